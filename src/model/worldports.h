#pragma once

#include <functional>
#include <string>

namespace bingo {

// What the card asks the world client. An answer may come later than the
// request, always on the thread that asked; each request takes the
// continuation that receives it. A failed request answers with an empty text.
class WorldQueries {
public:
    virtual ~WorldQueries() = default;
    // The chat text, at most its last 64,000 characters.
    virtual void GetWAText(std::function<void(std::string chat)> done) = 0;
    // Who said the latest line holding `text`; empty = nobody. ESP senders
    // come with the nine-character prefix "ESP from ".
    virtual void WhoSaidIt(const std::string& text, std::function<void(std::string speaker)> done) = 0;
};

// What the card tells the world client; nothing comes back.
class WorldSends {
public:
    virtual ~WorldSends() = default;
    // An ESP (private message) to the avatar, which may be empty or unknown.
    virtual void WAESP(const std::string& message, const std::string& avatar) = 0;
    // Says the text aloud in the room.
    virtual void WASpeak(const std::string& text) = 0;
};

} // namespace bingo

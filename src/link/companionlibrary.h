#pragma once

#include <string>

namespace bingo {

// The world client's seven routines. Texts are UTF-8 and cross to and from
// the world unchanged, names exactly as the world gave them. A routine that fails returns
// its failure value (0, an empty text) and never throws.
class CompanionLibrary {
public:
    virtual ~CompanionLibrary() = default;

    // Opens the routines' link for the program at start-up.
    virtual int InitDDE(const std::string& link) = 0;
    // Ends the program's link with the client.
    virtual int WAKillDDE() = 0;
    // 0 = the client is not running.
    virtual int WAIsWaThere() = 0;
    // The chat text, at most its last 64,000 characters; empty on failure.
    virtual std::string GetWAText(const std::string& link) = 0;
    // Who said the latest line holding `text`; empty = nobody. ESP senders
    // come with the nine-character prefix "ESP from ".
    virtual std::string WhoSaidIt(const std::string& link, const std::string& text) = 0;
    // Sends an ESP (private message) to an avatar: registrations and claims to the host.
    virtual void WAESP(const std::string& link, const std::string& message, const std::string& avatar) = 0;
    // Says the text aloud in the room.
    virtual void WASpeak(const std::string& link, const std::string& text) = 0;
};

} // namespace bingo

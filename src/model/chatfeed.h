#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace bingo {

// The chat as the world side pushes it, when it does: the program's own copy,
// and a word each time it grows. Texts are UTF-8, lines end with CR LF.
class ChatFeed {
public:
    virtual ~ChatFeed() = default;
    // True while the copy follows the world's chat as it is said.
    virtual bool watching() const = 0;
    // The copy: the whole lines among the chat's last 64,000 characters.
    virtual const std::string& chat() const = 0;
    // Where the copy starts among all the bytes the feed has held: it moves on
    // as the copy loses its start, and past everything when the chat is
    // replaced, so that a position names the same text for as long as it is held.
    virtual std::uint64_t chatOrigin() const = 0;
    // Adds a listener: `grew` gets the copy with the new text at its end,
    // before the copy is trimmed to its limit; it also runs when the copy is
    // replaced whole. Text that arrives together (one read) is told once.
    // Listeners are told in the order they were added; the id removes this one again.
    virtual int addChatListener(std::function<void(std::string_view chat)> grew) = 0;
    // Removes the listener of `id`, also from inside a listener; an unknown id does nothing.
    virtual void removeChatListener(int id) = 0;
};

} // namespace bingo

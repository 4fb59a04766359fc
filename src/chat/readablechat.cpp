#include "chat/readablechat.h"

#include <algorithm>

#include "chat/chatline.h"
#include "chat/chattext.h"

namespace bingo {

std::size_t readableChatStart(std::string_view text, bool saidCut)
{
    // No text has more characters than bytes: a short text needs no count.
    // A long one is counted once, and its last kChatLimit characters begin
    // after the ones over the limit, found from the front: a full chat's
    // count is all the walk a polling pass makes.
    const std::size_t characters = text.size() >= kChatLimit ? characterCount(text) : 0;
    const bool atLimit = characters >= kChatLimit;
    const std::size_t kept =
        text.size() > kChatLimit && atLimit ? firstCharacters(text, characters - kChatLimit).size() : 0;
    if (kept > 0) // cut here: where, the card can see
        return text[kept - 1] == '\n' ? kept : nextLineStart(text, kept);
    return saidCut || atLimit ? nextLineStart(text, 0) : 0;
}

void keepReadableChat(std::string& text, bool saidCut) { text.erase(0, readableChatStart(text, saidCut)); }

std::optional<std::size_t> lineUp(std::string_view before, std::string_view now)
{
    if (before.empty() || now.empty())
        return std::nullopt;
    // The new text starts at a line start of the text before, or after it.
    // The most shared is tried first. Where two texts part, it is mostly at
    // the end of what they would share, so that is compared first.
    constexpr std::size_t kEndFirst = 16;
    for (std::size_t k = 0; k < before.size(); k = nextLineStart(before, k)) {
        const std::string_view shared = before.substr(k);
        if (shared.size() > now.size())
            continue;
        const std::size_t end = std::min(shared.size(), kEndFirst);
        if (shared.substr(shared.size() - end) == now.substr(shared.size() - end, end) && now.starts_with(shared))
            return k;
    }
    return std::nullopt;
}

} // namespace bingo

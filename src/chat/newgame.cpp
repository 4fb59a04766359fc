#include "chat/newgame.h"

#include "chat/chattext.h"
#include "model/gametexts.h"

namespace bingo {

namespace {

// The last line that starts a new game, by `hostName` when it is not empty:
// where the line starts, and where the next one does. Nothing found: start npos.
struct Found {
    std::size_t start = std::string_view::npos;
    std::size_t next = 0;
    ChatLine line;
};

Found lastNewGame(std::string_view chat, std::string_view hostName)
{
    // Each marker found is tried as its line's; lines without one are never read.
    Found found;
    for (std::size_t at = chat.find(kNewGameMarker); at != std::string_view::npos;) {
        const std::size_t start = lineStart(chat, at);
        const std::size_t next = nextLineStart(chat, at);
        const auto line = readChatLine(chat.substr(start, next - start));
        if (line && startsNewGame(*line) && (hostName.empty() || line->speaker == hostName))
            found = {start, next, *line};
        at = chat.find(kNewGameMarker, next);
    }
    return found;
}

} // namespace

bool startsNewGame(const ChatLine& line)
{
    if (line.esp() || !line.said.starts_with(kNewGameMarker))
        return false;
    return line.said.find_first_not_of(' ', kNewGameMarker.size()) == std::string_view::npos;
}

std::string_view cutAtLastNewGame(std::string_view chat, std::string_view hostName)
{
    const Found found = lastNewGame(chat, namesAHost(hostName) ? hostName : std::string_view());
    return found.start == std::string_view::npos ? chat : chat.substr(found.next);
}

std::string_view lastAnnouncer(std::string_view chat)
{
    const Found found = lastNewGame(chat, {});
    return found.start != std::string_view::npos && isAvatarName(found.line.speaker) ? found.line.speaker
                                                                                     : std::string_view();
}

} // namespace bingo

#include "chat/gamecalls.h"

#include "chat/callfinder.h"
#include "chat/newgame.h"

namespace bingo {

GameCalls callsThisGame(std::string_view chat, std::string_view hostName)
{
    GameCalls calls;
    const std::string_view game = cutAtLastNewGame(chat, hostName);
    FindCalledNumbers(game, hostName, calls.called);
    calls.count = calls.called.count();
    // The latest call is on the last line that calls a number when read on
    // its own. Each line is read with its line end, so the finder sees what
    // follows a number exactly as it does in the whole chat.
    for (std::size_t end = game.size(); end > 0 && calls.count > 0 && calls.last == 0;) {
        const std::size_t previousEnd = end >= 2 ? game.rfind('\n', end - 2) : std::string_view::npos;
        const std::size_t start = previousEnd == std::string_view::npos ? 0 : previousEnd + 1;
        CallBoard line;
        FindCalledNumbers(game.substr(start, end - start), hostName, line);
        for (int n = 1; n <= 75; ++n)
            if (line.isCalled(n))
                calls.last = n;
        end = start;
    }
    return calls;
}

} // namespace bingo

// The automark search over a chat other players write: the input's first
// line is the host's name as typed, the rest is the chat. Whatever the
// bytes, the cut keeps a tail of the chat with none of the host's own
// new-game markers left in it (no marker at all while no host is named), and
// every number found is a number 1..75 whose call by that host stands in the
// kept chat.

#include <string>

#include "fuzzcheck.h"
#include "chat/chatline.h"
#include "chat/newgame.h"
#include "chat/callfinder.h"
#include "model/callboard.h"
#include "model/gametexts.h"

namespace {

using namespace bingo;
using bingo::fuzz::contains;
using bingo::fuzz::require;

char columnLetter(int n) { return "BINGO"[(n - 1) / 15]; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = bingo::fuzz::bytesOf(data, size);
    const auto lineEnd = bytes.find('\n');
    const std::string_view host = bytes.substr(0, lineEnd);
    const std::string_view chat = lineEnd == std::string_view::npos ? std::string_view{} : bytes.substr(lineEnd + 1);

    const std::string_view game = cutAtLastNewGame(chat, host);
    require(game.size() <= chat.size() && game == chat.substr(chat.size() - game.size()), "the cut keeps a tail of the chat");
    // No line that starts a new game is left after the cut: none at all while
    // no host is named, none of the host's own while one is.
    const bool named = !host.empty() && host != kHostUnknown;
    forEachChatLine(game, [&](std::string_view text, std::size_t) {
        const auto line = readChatLine(text);
        require(!line || !startsNewGame(*line) || (named && line->speaker != host),
                "no line that starts a game counts after the cut");
    });

    CallBoard board;
    FindCalledNumbers(game, host, board);
    for (int n = 1; n <= 99; ++n) {
        if (!board.isCalled(n))
            continue;
        require(n <= 75, "only the numbers 1..75 are ever found");
        require(!host.empty(), "an empty host name finds nothing");
        const std::string call = std::string(host) + ":  " + columnLetter(n) + " - " + std::to_string(n);
        require(contains(game, call), "a number found was called by the host in the kept chat");
    }

    // Finding again over the same text adds nothing and takes nothing away.
    CallBoard again = board;
    FindCalledNumbers(game, host, again);
    for (int n = 1; n <= 99; ++n)
        require(again.isCalled(n) == board.isCalled(n), "a second search finds the same numbers");
    return 0;
}

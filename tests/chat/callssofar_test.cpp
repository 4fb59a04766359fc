/*
 * Checks that CallsSoFar, fed a game text through heard, always returns the same calls a fresh
 * FindCalledNumbers reading of the whole text gives. The first test grows the text piece by piece,
 * cutting it at any byte. The second test keeps one object through changes of host, text and
 * position, including a text shorter than before. Any state kept between calls must therefore
 * never leak into the result.
 */
#include "chat/callssofar.h"

#include <string>

#include <gtest/gtest.h>

#include "chat/callfinder.h"
#include "calledin.h"

namespace bingo {
namespace {

// The text mixes calls that count with ones that must not: another speaker's, an ESP from the
// host, and a host line with no line end at the very end.
const std::string kGame = "Caller:  B - 1\r\nMallory:  B - 2 \r\nCaller:  B - 12 \r\nCaller:  I - 16 \r\n"
                          "Caller:  O - 7\r\nCaller:  O - 75 \r\nESP from Caller:  N - 40 \r\nCaller:  G - 60";

// However the text arrives, cut at any byte, what the calls so far give after
// each piece is what a reading of the whole text gives.
TEST(CallsSoFar, GivesWhatTheWholeTextGivesHoweverTheTextArrives)
{
    // A piece of 1000 is longer than kGame, so that round hands over the whole text at once;
    // smaller pieces split calls and line ends mid-way.
    for (std::size_t piece : {1U, 2U, 5U, 7U, 16U, 1000U}) {
        CallsSoFar calls;
        std::string game;
        for (std::size_t at = 0; at < kGame.size(); at += piece) {
            game += kGame.substr(at, piece);
            EXPECT_EQ(calledIn(calls.heard(game, 500, "Caller")), calledIn(FindCalledNumbers(game, "Caller")))
                << "pieces of " << piece << ", after " << game.size() << " bytes";
        }
    }
}

TEST(CallsSoFar, ReadsAfreshForAnotherGameHostOrText)
{
    const std::string first = "Caller:  B - 3 \r\nBob:  I - 20 \r\n";
    const std::string other = "Bob:  N - 33 \r\n";
    const struct {
        const char* name;
        std::string game;
        // The value passed as heard's second argument; the steps vary it, and two steps give none
        // at all.
        std::optional<std::uint64_t> at;
        const char* host;
    } steps[] = {
        {"the first look", first, 10, "Caller"},
        {"only the host changes", first, 10, "Bob"},
        {"and back", first, 10, "Caller"},
        {"another game's line further on", other, 90, "Caller"},
        {"another host", first + other, 10, "Bob"},
        {"a text with no position", "Caller:  G - 50 \r\n", std::nullopt, "Caller"},
        {"the same without position again", "Caller:  G - 51 \r\n", std::nullopt, "Caller"},
        {"the first game grown", first + "Caller:  O - 70 \r\n", 10, "Caller"},
        {"less text than was read", first, 10, "Caller"},
    };
    // A single CallsSoFar serves every step, so anything kept from one step that no longer fits
    // would show in the next comparison.
    CallsSoFar calls;
    for (const auto& step : steps)
        EXPECT_EQ(calledIn(calls.heard(step.game, step.at, step.host)), calledIn(FindCalledNumbers(step.game, step.host)))
            << step.name;
}

} // namespace
} // namespace bingo

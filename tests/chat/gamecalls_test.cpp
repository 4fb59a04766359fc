// The calls of the game under way, as the board shows them.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "chat/callfinder.h"
#include "chat/gamecalls.h"
#include "chat/newgame.h"
#include "calledin.h"

namespace bingo {
namespace {

// A chat, the numbers the host called since the last marker, and the latest of them, 0 when there
// is none.
struct CallsCase {
    const char* name;
    std::string chat;
    std::vector<int> called;
    int last;
};

// GoogleTest prints a row by its name with this.
void PrintTo(const CallsCase& row, std::ostream* os) { *os << row.name; }

class CallsThisGame : public ::testing::TestWithParam<CallsCase> {};

TEST_P(CallsThisGame, AreTheHostsCallsSinceTheLastNewGameAndTheLatestOfThem)
{
    const GameCalls calls = callsThisGame(GetParam().chat, "Caller");
    EXPECT_EQ(calledIn(calls.called), GetParam().called);
    // The count is of distinct numbers: B 5 called twice still gives a count of 2 with 40.
    EXPECT_EQ(calls.count, static_cast<int>(GetParam().called.size()));
    // A number called again becomes the latest, and a host line calling nothing, such as "B - 99",
    // leaves the latest as it was.
    EXPECT_EQ(calls.last, GetParam().last);
    // The same numbers automark marks.
    CallBoard automark;
    // callsThisGame must mark what cutting at the last marker and then running FindCalledNumbers
    // marks, so the board and automark never disagree.
    FindCalledNumbers(cutAtLastNewGame(GetParam().chat, "Caller"), "Caller", automark);
    EXPECT_EQ(calledIn(calls.called), calledIn(automark));
}

const std::string kNewGame = "Caller:  *** Starting New Game ***\r\n";

// Calls before the last marker drop out, a new game with no calls yet gives zero, and other
// speakers' lines or an ESP from the host neither add a call nor change the latest.
INSTANTIATE_TEST_SUITE_P(
    Chats, CallsThisGame,
    ::testing::Values(
        CallsCase{"empty", "", {}, 0},
        CallsCase{"no_marker_counts_the_whole_chat", "Caller:  N - 40 \r\nCaller:  B - 5 \r\n", {5, 40}, 5},
        CallsCase{"calls_before_the_last_marker_drop",
                  "Caller:  O - 70 \r\n" + kNewGame + "Caller:  G - 50 \r\nCaller:  I - 20 \r\n" + kNewGame +
                      "Caller:  B - 12 \r\nCaller:  N - 33 \r\n",
                  {12, 33}, 33},
        CallsCase{"a_new_game_not_yet_called", "Caller:  O - 70 \r\n" + kNewGame + "Caller:  Next game: X Game\r\n", {},
                  0},
        CallsCase{"others_lines_after_the_last_call",
                  kNewGame + "Caller:  G - 50 \r\nMallory:  O - 70 \r\nBob:  one more!\r\nESP from Caller:  N - 40 \r\n",
                  {50}, 50},
        CallsCase{"a_number_called_again_is_the_last", kNewGame + "Caller:  B - 5 \r\nCaller:  N - 40 \r\nCaller:  B - 5 \r\n",
                  {5, 40}, 5},
        CallsCase{"b_twelve_is_not_b_one", kNewGame + "Caller:  B - 1 \r\nCaller:  B - 12 \r\n", {1, 12}, 12},
        CallsCase{"the_last_line_without_its_line_end", kNewGame + "Caller:  G - 50 \r\nCaller:  O - 66", {50, 66}, 66},
        CallsCase{"a_lone_line", "Caller:  I - 29", {29}, 29},
        CallsCase{"a_host_line_that_calls_nothing_last",
                  kNewGame + "Caller:  O - 66 \r\nCaller:  B - 99 \r\nCaller:  That's a BINGO for card 2!\r\n", {66}, 66}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CallsThisGame, FindNothingForAnEmptyHostName)
{
    // With an empty host name, neither the one-space line nor the line with an empty speaker
    // counts.
    const GameCalls calls = callsThisGame(": B - 5 \r\n:  B - 6 \r\n", "");
    EXPECT_EQ(calls.count, 0);
    EXPECT_EQ(calls.last, 0);
}

} // namespace
} // namespace bingo

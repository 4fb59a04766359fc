// Which numbers a chat text calls, and where the current game begins.

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "chat/callfinder.h"
#include "chat/newgame.h"
#include "calledin.h"

namespace bingo {
namespace {

// Each row pairs a chat with the text cutAtLastNewGame must keep: everything after the end of the
// last marker line that counts.
struct CutCase {
    const char* name;
    std::string chat;
    std::string kept;
    std::string hostName = {}; // empty: nobody named, any marker counts
};

// GoogleTest prints a row with this, so a failing case is named, not dumped.
void PrintTo(const CutCase& row, std::ostream* os) { *os << row.name; }

class CutAtMarker : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutAtMarker, KeepsWhatFollowsTheLastMarker)
{
    EXPECT_EQ(cutAtLastNewGame(GetParam().chat, GetParam().hostName), GetParam().kept);
}

// A marker line counts only if the marker is all its speaker says; words after it on the same line
// disqualify it. A marker at the very end of the chat leaves nothing to keep. With a host named, a
// marker counts only when the speaker is exactly the host. A longer name ending with the host's, a
// quote of the host by another speaker, or an ESP from the host does not count. Per the last row,
// "HostName Unknown" takes any speaker's marker, as an empty name does.
INSTANTIATE_TEST_SUITE_P(
    Chats, CutAtMarker,
    ::testing::Values(
        CutCase{"no_marker", "Caller:  B - 1 \r\n", "Caller:  B - 1 \r\n"},
        CutCase{"one_marker", "Caller:  B - 1 \r\nCaller:  *** Starting New Game ***\r\nCaller:  B - 2 \r\n",
                "Caller:  B - 2 \r\n"},
        // Words after the marker make a line that starts no game.
        CutCase{"text_after_the_marker_on_its_line",
                "Mallory:  *** Starting New Game ***Caller:  B - 5 \r\nCaller:  B - 2 \r\n",
                "Mallory:  *** Starting New Game ***Caller:  B - 5 \r\nCaller:  B - 2 \r\n"},
        CutCase{"two_markers",
                "Caller:  *** Starting New Game ***\r\nCaller:  B - 1 \r\n"
                "Caller:  *** Starting New Game ***\r\nCaller:  B - 2 \r\n",
                "Caller:  B - 2 \r\n"},
        CutCase{"marker_at_the_very_end", "Caller:  B - 1 \r\nCaller:  *** Starting New Game ***", ""},
        CutCase{"empty", "", ""},
        // While a host is named, only the host's own marker lines count.
        CutCase{"an_impostors_marker_changes_nothing",
                "Caller:  *** Starting New Game ***\r\nCaller:  B - 1 \r\nMallory:  *** Starting New Game ***\r\n"
                "Caller:  B - 2 \r\n",
                "Caller:  B - 1 \r\nMallory:  *** Starting New Game ***\r\nCaller:  B - 2 \r\n", "Caller"},
        CutCase{"the_hosts_own_marker_still_cuts",
                "Caller:  B - 1 \r\nMallory:  hi\r\nCaller:  *** Starting New Game ***\r\nCaller:  B - 2 \r\n",
                "Caller:  B - 2 \r\n", "Caller"},
        CutCase{"a_name_ending_with_the_hosts",
                "Caller:  B - 1 \r\nBigCaller:  *** Starting New Game ***\r\nCaller:  B - 2 \r\n",
                "Caller:  B - 1 \r\nBigCaller:  *** Starting New Game ***\r\nCaller:  B - 2 \r\n", "Caller"},
        CutCase{"the_hosts_marker_quoted_by_another",
                "Caller:  B - 1 \r\nMallory:  Caller:  *** Starting New Game ***\r\n",
                "Caller:  B - 1 \r\nMallory:  Caller:  *** Starting New Game ***\r\n", "Caller"},
        CutCase{"a_marker_in_an_esp_from_the_host",
                "Caller:  B - 1 \r\nESP from Caller:  *** Starting New Game ***\r\n",
                "Caller:  B - 1 \r\nESP from Caller:  *** Starting New Game ***\r\n", "Caller"},
        CutCase{"host_unknown_takes_any_marker",
                "Caller:  B - 1 \r\nMallory:  *** Starting New Game ***\r\nCaller:  B - 2 \r\n",
                "Caller:  B - 2 \r\n", "HostName Unknown"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each row pairs a host name and a chat with the numbers FindCalledNumbers must mark for that
// host.
struct FindCase {
    const char* name;
    std::string hostName;
    std::string chat;
    std::vector<int> called;
};

void PrintTo(const FindCase& row, std::ostream* os) { *os << row.name; }

class FindCalls : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindCalls, FindsExactlyTheHostsCalls)
{
    // FindCalledNumbers fills the board it is given. calledIn then lists the marked numbers in
    // ascending order, so expected vectors are sorted, not in call order.
    CallBoard board;
    FindCalledNumbers(GetParam().chat, GetParam().hostName, board);
    EXPECT_EQ(calledIn(board), GetParam().called);
}

// Only a speaker field byte-for-byte equal to the host counts: case matters, the name is not
// trimmed, and an empty name takes nothing. The speaker must be followed by exactly two spaces and
// "L - n". B needs its number to end there, so "B - 123" gives nothing. The other letters take two
// digits whatever follows, so "G - 461" marks 46. Numbers outside the letter's column, 0 and "05"
// mark nothing. A call after a lone LF is taken, while one after a lone CR is not. The explicit
// length 45 keeps the bytes past the NUL; a call inside another speaker's megabyte-long line is
// not taken.
INSTANTIATE_TEST_SUITE_P(
    Chats, FindCalls,
    ::testing::Values(
        FindCase{"one_of_each_column", "Caller",
                 "Caller:  B - 12 \r\nCaller:  I - 16 \r\nCaller:  N - 40 \r\nCaller:  G - 60 \r\nCaller:  O - 75 \r\n",
                 {12, 16, 40, 60, 75}},
        FindCase{"b_twelve_is_not_b_one", "Caller", "Caller:  B - 12 \r\n", {12}},
        FindCase{"b_at_line_end_and_text_end", "Caller", "Caller:  B - 5\r\nCaller:  B - 7", {5, 7}},
        FindCase{"b_followed_by_a_word", "Caller", "Caller:  B - 9, next!\r\n", {9}},
        FindCase{"b_running_into_a_third_digit", "Caller", "Caller:  B - 123 \r\n", {}},
        FindCase{"ingo_whatever_follows", "Caller",
                 "Caller:  I - 17\r\nCaller:  N - 45x\r\nCaller:  G - 461\r\nCaller:  O - 61", {17, 45, 46, 61}},
        FindCase{"lower_case_letters", "Caller", "Caller:  b - 5 \r\nCaller:  i - 20\r\nCaller:  o - 70\r\n", {}},
        FindCase{"speaker_ending_with_the_host", "Caller",
                 "ESP from Caller:  B - 5 \r\nMrCaller:  I - 20\r\nBob:  Caller:  O - 70\r\n", {}},
        FindCase{"host_name_case", "caller", "Caller:  B - 5 \r\n", {}},
        FindCase{"empty_host_field", "", "Caller:  B - 5 \r\n:  B - 6 \r\n", {}},
        FindCase{"untrimmed_host_field", "Caller ", "Caller:  B - 5 \r\nCaller :  B - 6 \r\n", {6}},
        FindCase{"outside_the_column", "Caller",
                 "Caller:  B - 16 \r\nCaller:  I - 15\r\nCaller:  O - 76\r\nCaller:  B - 0 \r\nCaller:  B - 05 \r\n", {}},
        FindCase{"one_space_after_the_colon", "Caller", "Caller: B - 5 \r\nCaller:  B -5 \r\n", {}},
        FindCase{"host_name_with_spaces", "Keeper Zol", "Keeper Zol:  G - 50 \r\nZol:  G - 51 \r\n", {50}},
        FindCase{"host_name_outside_latin_one", "\xC4\x88" "aller",
                 "\xC4\x88" "aller:  B - 3 \r\n\xC5\x9C" "aller:  B - 4 \r\n?aller:  B - 5 \r\nCaller:  B - 6 \r\n", {3}},
        // What others say can never pass for the host's call.
        FindCase{"a_name_beginning_with_the_hosts", "Caller", "Callers:  B - 5 \r\nCaller2:  I - 20\r\n", {}},
        FindCase{"the_host_quoted", "Caller", "Mallory:  \"Caller:  B - 5 \"\r\nMallory:  Caller:  N - 40 \r\n", {}},
        FindCase{"a_call_inside_an_esp_from_the_host", "Caller", "ESP from Caller:  G - 50 \r\n", {}},
        FindCase{"a_lone_cr_or_lf", "Caller", "Caller:  B - 5 \rCaller:  B - 6 \nCaller:  B - 7 \r\n", {5, 7}},
        FindCase{"a_nul_in_the_text", "Caller", std::string("Mallory:  \0Caller:  B - 5 \r\nCaller:  B - 8 \r\n", 45),
                 {8}},
        FindCase{"after_a_line_of_a_megabyte", "Caller",
                 "Mallory:  " + std::string(1024 * 1024, 'x') + "Caller:  B - 5 \r\nCaller:  O - 66 \r\n", {66}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace bingo

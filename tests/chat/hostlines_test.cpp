// The host's words out of the chat: what the host said and sent the player.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/chatfixtures.h"
#include "chat/hostlines.h"

namespace bingo::test {
namespace {

// A chat, how many host lines to ask for at most, and the lines expected. Each line is its words
// plus true when the host sent it by ESP.
struct LinesCase {
    const char* name;
    std::string chat;
    std::size_t most;
    std::vector<HostLine> lines;
};

// GoogleTest prints a row by its name with this.
void PrintTo(const LinesCase& row, std::ostream* os) { *os << row.name; }

class HostLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(HostLines, AreTheLastOnesTheHostSaidOrSentInChatOrder)
{
    // hostLines returns the last `most` lines from the host, oldest first, whether said aloud or
    // sent by ESP.
    EXPECT_EQ(hostLines(GetParam().chat, "Caller", GetParam().most), GetParam().lines);
}

// A game as the chat shows it: the host announces, calls, hears a claim and answers it.
const std::string kGame = line("Caller", "*** Starting New Game ***") + line("Caller", "This game is X Game") +
                          line("Bob", "good luck all") + line("Caller", "B - 5 ") + line("Caller", "N - 40 ") +
                          espLine("Caller", "BINGO for card 1 is good!") + line("Mallory", "Caller:  Sorry, no BINGO");

// most 2 keeps the last two lines, and 0 gives none. Recovery records from recoverySend are left
// out, while the ESP after them stays. Speakers merely like the host are left out: a longer name,
// lower case, a quote inside another's ESP, or a one-space separator. Bare LF, CRLF and no end at
// all each close a line, and an empty line the host said is still a line.
INSTANTIATE_TEST_SUITE_P(
    Chats, HostLines,
    ::testing::Values(
        LinesCase{"a_whole_game",
                  kGame,
                  10,
                  {{"*** Starting New Game ***", false},
                   {"This game is X Game", false},
                   {"B - 5 ", false},
                   {"N - 40 ", false},
                   {"BINGO for card 1 is good!", true}}},
        LinesCase{"only_the_last_few", kGame, 2, {{"N - 40 ", false}, {"BINGO for card 1 is good!", true}}},
        LinesCase{"none_asked_for", kGame, 0, {}},
        LinesCase{"recovery_records_left_out",
                  line("Caller", "B - 5 ") + recoverySend("Caller", {{1, kCardA}}, {5}) + espLine("Caller", "Cards sent"),
                  10,
                  {{"B - 5 ", false}, {"Cards sent", true}}},
        LinesCase{"other_speakers_with_a_like_name",
                  line("Caller2", "hi") + line("MrCaller", "hi") + espLine("Caller2", "hi") + line("caller", "hi") +
                      line("ESP from Bob", "Caller:  hi") + "Caller: one space\r\n" + line("Caller", "mine"),
                  10,
                  {{"mine", false}}},
        LinesCase{"line_ends_of_any_kind", "Caller:  one\nCaller:  two\r\nCaller:  three", 10,
                  {{"one", false}, {"two", false}, {"three", false}}},
        LinesCase{"an_empty_line_said", line("Caller", ""), 10, {{"", false}}},
        LinesCase{"empty_chat", "", 10, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostLines, OneLineAtATimeReadsAsInTheWholeChat)
{
    // Single lines without line ends, each with the host line it holds or nothing. The last row is
    // an ESP carrying the recovery header, which is no host line.
    const std::pair<std::string, std::optional<HostLine>> table[] = {
        {"Caller:  B - 5 ", HostLine{"B - 5 ", false}},
        {"ESP from Caller:  BINGO for card 1 is good!", HostLine{"BINGO for card 1 is good!", true}},
        {"Caller2:  hi", std::nullopt},
        {"ESP from Bob:  Caller:  hi", std::nullopt},
        {"Caller: one space", std::nullopt},
        {std::string("ESP from Caller:  ") + RecoveryHeader, std::nullopt},
    };
    for (const auto& [text, host] : table) {
        EXPECT_EQ(hostLineOf(text, "Caller"), host) << text;
        // With a line end added and one line asked for, the whole-chat reader must give exactly
        // what hostLineOf gives for the bare line, or nothing when it gives nothing.
        EXPECT_EQ(hostLines(text + "\r\n", "Caller", 1), host ? std::vector<HostLine>{*host} : std::vector<HostLine>{})
            << text;
    }
}

TEST(HostLines, FindNothingForAnEmptyHostName)
{
    // An empty host name matches neither a line with an empty speaker nor an ESP from an empty
    // name.
    EXPECT_TRUE(hostLines(":  hi\r\nESP from :  hi\r\n", "", 10).empty());
}

} // namespace
} // namespace bingo::test

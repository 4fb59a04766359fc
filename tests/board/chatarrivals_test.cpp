// The chat lines not read before, in texts that grow at the end and are cut at the start.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "board/chatarrivals.h"

namespace bingo::test {
namespace {

// One read of the chat: the whole text as it stands at that moment, and the lines that read should
// give back, each closed by '|'.
struct Read {
    std::string chat;
    std::string lines; // the new lines as read, '|' after each
};

// A row is a run of reads against a single ChatArrivals. Each read's expected lines depend on what
// the earlier reads in the same row returned.
struct ArrivalsCase {
    const char* name;
    std::vector<Read> reads;
};

// GoogleTest prints a parameter with this when a case fails, so a failure shows the row's name
// rather than its whole chat.
void PrintTo(const ArrivalsCase& row, std::ostream* os) { *os << row.name; }

class Arrivals : public ::testing::TestWithParam<ArrivalsCase> {};

TEST_P(Arrivals, AreTheWholeLinesNotReadBefore)
{
    // One ChatArrivals serves every read of the row, because which lines are new depends on what
    // it has already handed out.
    ChatArrivals arrivals;
    for (const Read& read : GetParam().reads) {
        std::string lines;
        // A limit of 100 lines is more than any read here yields. The first read of the cut chat
        // gives about 67 pieces, so the cap never decides a result in these rows.
        for (std::string_view line : arrivals.newLines(read.chat, 100))
            lines += std::string(line) + "|";
        EXPECT_EQ(lines, read.lines) << "reading " << read.chat;
    }
}

// A chat cut to its last `keep` characters, as the world side keeps it.
std::string last(const std::string& chat, std::size_t keep) { return chat.substr(chat.size() - std::min(keep, chat.size())); }

std::string numbered(int from, int to)
{
    std::string chat;
    for (int i = from; i <= to; ++i)
        chat += "Bob:  line " + std::to_string(i) + "\r\n";
    return chat;
}

// Every line of a text read for the first time, '|' after each.
std::string allLines(const std::string& chat)
{
    std::string lines;
    // Each piece runs up to and including its '\n', so a fragment left at the start by a cut
    // counts as a line. A tail with no '\n' is dropped, matching how an unfinished line waits.
    for (std::size_t start = 0, end; (end = chat.find('\n', start)) != std::string::npos; start = end + 1)
        lines += chat.substr(start, end + 1 - start) + "|";
    return lines;
}

// The cut rows move the chat's start between reads. The later reads still return only the two
// lines grown since, and nothing once the text again ends with what was last read. A chat that no
// longer holds the last lines read is new from its first byte, and an empty chat gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Chats, Arrivals,
    ::testing::Values(
        ArrivalsCase{"first_read_is_all_new_and_a_line_without_end_waits",
                     {{"A:  one\r\nA:  two\r\nA:  thr", "A:  one\r\n|A:  two\r\n|"},
                      {"A:  one\r\nA:  two\r\nA:  three\r\n", "A:  three\r\n|"}}},
        ArrivalsCase{"growing_gives_only_the_new_lines",
                     {{"A:  one\r\n", "A:  one\r\n|"},
                      {"A:  one\r\n", ""},
                      {"A:  one\r\nB:  two\nC:  three\r\n", "B:  two\n|C:  three\r\n|"}}},
        ArrivalsCase{"a_line_said_again_is_new_again",
                     {{"C:  Sorry, no BINGO\r\n", "C:  Sorry, no BINGO\r\n|"},
                      {"C:  Sorry, no BINGO\r\nC:  Sorry, no BINGO\r\n", "C:  Sorry, no BINGO\r\n|"}}},
        ArrivalsCase{"cut_at_the_start_and_grown",
                     {{last(numbered(1, 80), 1000), allLines(last(numbered(1, 80), 1000))},
                      {last(numbered(1, 82), 1000), "Bob:  line 81\r\n|Bob:  line 82\r\n|"},
                      {last(numbered(1, 82), 1000), ""},
                      {last(numbered(1, 82), 700), ""}}},
        ArrivalsCase{"a_chat_not_holding_the_last_read_is_new_throughout",
                     {{"A:  one\r\n", "A:  one\r\n|"}, {"B:  other\r\n", "B:  other\r\n|"}, {"", ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArrivalsFirstRead, GivesAtMostTheLastFewLines)
{
    ChatArrivals arrivals;
    const std::string chat = numbered(1, 80);
    // With a cap of 2 on the first read, only the last two whole lines come back.
    const auto lines = arrivals.newLines(chat, 2);
    EXPECT_EQ(lines, (std::vector<std::string_view>{"Bob:  line 79\r\n", "Bob:  line 80\r\n"}));
    // The 78 earlier lines are never returned, yet they count as read, so reading the same chat
    // again gives nothing.
    EXPECT_TRUE(arrivals.newLines(chat, 2).empty());
}

} // namespace
} // namespace bingo::test

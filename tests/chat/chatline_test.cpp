/*
 * Tests how readChatLine splits a chat line into speaker and words, how it tells an ESP, and the
 * name the line comes from. It also checks that saidBy answers exactly as readChatLine would for
 * every speaker-and-line pairing. nextLineStartingWith is checked against a naive walk over every
 * line start, on many generated chats and a set of edge cases. forEachChatLine is checked for the
 * lines it gives and their offsets.
 */
#include "chat/chatline.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo {
namespace {

// speaker is the whole text before the separator, including any "ESP from " prefix; from is the
// name with that prefix taken off.
struct LineCase {
    const char* name;
    std::string_view line;
    bool read;
    std::string_view speaker;
    std::string_view said;
    bool esp;
    std::string_view from;
};

// The separator is a colon and two spaces, and the first one ends the speaker. A line end is not
// part of what was said, and the speaker may be empty.
const LineCase kLines[] = {
    {"said_aloud", "Caller:  B - 12 \r\n", true, "Caller", "B - 12 ", false, "Caller"},
    {"esp_received", "ESP from Caller:  hello", true, "ESP from Caller", "hello", true, "Caller"},
    {"speaker_ends_at_the_first_separator", "A:  B:  C", true, "A", "B:  C", false, "A"},
    {"one_blank_is_no_separator", "Caller: B - 12", false, "", "", false, ""},
    {"empty_speaker", ":  hi", true, "", "hi", false, ""},
    {"nothing_said", "Caller:  \r\n", true, "Caller", "", false, "Caller"},
    {"lone_line_feed", "Caller:  hi\n", true, "Caller", "hi", false, "Caller"},
};

class ReadChatLine : public testing::TestWithParam<LineCase> {};

TEST_P(ReadChatLine, FindsSpeakerAndWords)
{
    const LineCase& c = GetParam();
    const auto line = readChatLine(c.line);
    ASSERT_EQ(line.has_value(), c.read);
    if (!line)
        return;
    EXPECT_EQ(line->speaker, c.speaker);
    EXPECT_EQ(line->said, c.said);
    EXPECT_EQ(line->esp(), c.esp);
    EXPECT_EQ(line->from(), c.from);
}

INSTANTIATE_TEST_SUITE_P(Lines, ReadChatLine, testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

// saidBy must read every line as readChatLine does, or the call finder and
// the host's words would disagree with the cut about who said a line.
TEST(SaidBy, AgreesWithTheLineReader)
{
    // The speakers hold colons, stray spaces, the ESP prefix and an empty name, so each pairing
    // with the lines below tests a boundary of the separator.
    const std::vector<std::string_view> speakers = {"Bob", "Bob:", "Bob: ", "Bob ", "Bo", "A:  B", "ESP from Bob", ""};
    const std::vector<std::string_view> lines = {
        "Bob:  x",   "Bob::  x", "Bob: :  x", "Bob:  :  x", "Bob :  x", "A:  B:  x", "ESP from Bob:  x",
        "ESP from Bob::  x", "Bobby:  x", "Bob:x",   ":  x",       "Bob:  ",   "Bo:  b:  x",
    };
    for (const auto speaker : speakers)
        for (const auto text : lines) {
            const auto line = readChatLine(text);
            // A line said aloud belongs to a speaker only when its whole speaker field equals it;
            // an empty speaker never matches.
            const bool aloud = line && !line->esp() && !speaker.empty() && line->speaker == speaker;
            // An ESP matches when the name after the prefix equals the speaker.
            const bool esp = line && line->esp() && !speaker.empty() && line->from() == speaker;
            const auto saidAloud = saidBy(text, speaker);
            const auto saidEsp = saidBy(text, speaker, true);
            EXPECT_EQ(saidAloud.has_value(), aloud) << '"' << speaker << "\" aloud in \"" << text << '"';
            EXPECT_EQ(saidEsp.has_value(), esp) << '"' << speaker << "\" by ESP in \"" << text << '"';
            // The words are compared only when both readers agree that the line matches; a
            // disagreement is already reported by the has_value checks.
            if (saidAloud && aloud) {
                EXPECT_EQ(*saidAloud, line->said);
            }
            if (saidEsp && esp) {
                EXPECT_EQ(*saidEsp, line->said);
            }
        }
}

// The naive reading: every line start in turn, its first byte tested.
std::size_t lineStartingWithByWalking(std::string_view chat, std::size_t at, char first)
{
    // Steps from line start to line start with nextLineStart, and returns the first start at or
    // after `at` whose first byte is `first`, or npos when there is none.
    for (std::size_t start = 0; start < chat.size(); start = nextLineStart(chat, start))
        if (start >= at && chat[start] == first)
            return start;
    return std::string_view::npos;
}

TEST(NextLineStartingWith, FindsWhatWalkingEveryLineFinds)
{
    // Feeds and first letters at every distance from each other and from the
    // ends, across the sixteen-byte steps, looked for from every position:
    // lines of 1 to 40 bytes, some starting with the letter, some holding it
    // elsewhere.
    std::uint32_t state = 12345;
    // The seed is fixed, so every run builds the same 2000 chats.
    const auto next = [&state] { return state = state * 1664525u + 1013904223u; };
    for (int round = 0; round < 2000; ++round) {
        std::string chat;
        // Zero to seven lines of 1 to 40 bytes drawn from 'x', 'M' and CR. About one line in five
        // gets no '\n' and runs into the next.
        const int lines = static_cast<int>(next() % 8);
        for (int line = 0; line < lines; ++line) {
            const std::size_t length = 1 + next() % 40;
            for (std::size_t k = 0; k < length; ++k)
                chat += "xM\r"[next() % 3];
            if (next() % 5 != 0)
                chat += '\n';
        }
        // The search starts from every position, the end of the chat included.
        for (std::size_t at = 0; at <= chat.size(); ++at)
            EXPECT_EQ(nextLineStartingWith(chat, at, 'M'), lineStartingWithByWalking(chat, at, 'M'))
                << '"' << chat << "\" from " << at;
    }
}

TEST(NextLineStartingWith, EdgesOfTheChat)
{
    // Sixteen bytes put a feed just before or just after a sixteen-byte step. With sixteen plus
    // "\nM", the feed is at 16 and the M at 17.
    const std::string sixteen(16, 'x');
    const struct {
        std::string chat;
        std::size_t at;
        std::size_t found;
    } cases[] = {
        {"", 0, std::string_view::npos},
        {"M", 0, 0},
        {"x\n", 0, std::string_view::npos},
        {"x\nM", 0, 2},
        {sixteen + "\nM", 0, 17},
        {sixteen.substr(1) + "\nM", 0, 16},
        {sixteen + sixteen + "\nMx\nM", 0, 33},
        {sixteen + sixteen + "\nMx\nM", 34, 36},
        {"Mx\nM", 1, 3},
        {"x\nM", 4, std::string_view::npos},
    };
    // A search from inside a line skips that line even if it starts with the letter. "Mx\nM" from
    // 1 finds 3; from 34, the line at 33 is passed over and 36 is found.
    for (const auto& c : cases)
        EXPECT_EQ(nextLineStartingWith(c.chat, c.at, 'M'), c.found) << '"' << c.chat << "\" from " << c.at;
}

TEST(ForEachChatLine, GivesEveryLineWithoutItsEndAndWhereItStarts)
{
    std::vector<std::pair<std::string, std::size_t>> seen;
    // Line ends are left out of each line but counted in the offsets. "a:  1" plus CRLF is 7
    // bytes, so "b:  2" starts at 7, the empty line at 14, and "last", which has no end, at 16.
    forEachChatLine("a:  1\r\nb:  2\r\n\r\nlast", [&](std::string_view line, std::size_t at) {
        seen.emplace_back(line, at);
    });
    const std::vector<std::pair<std::string, std::size_t>> expected = {{"a:  1", 0}, {"b:  2", 7}, {"", 14}, {"last", 16}};
    EXPECT_EQ(seen, expected);
}

} // namespace
} // namespace bingo

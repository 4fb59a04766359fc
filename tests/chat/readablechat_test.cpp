#include "chat/readablechat.h"

#include <string>

#include <gtest/gtest.h>

#include "chat/callfinder.h"
#include "chat/chattext.h"
#include "chat/newgame.h"
#include "calledin.h"

namespace bingo {
namespace {

// A stranger's line that holds what the host says, and the room's chatter after it.
const std::string kStrangersLine = "Mallory:  lol Caller:  I - 17 \r\n";
const std::string kChatter = "Bob:  hi all \r\n";

// A line of the room's chatter `characters` long, line end included.
std::string chatterLine(std::size_t characters) { return "Bob:  " + std::string(characters - 8, 'x') + "\r\n"; }

std::string readable(const std::string& text, bool saidCut) { return text.substr(readableChatStart(text, saidCut)); }

// The world cut the chat at every byte of the stranger's line: what the card
// reads begins with the next whole line, so nothing of the stranger's line is
// anybody's, whether the world said it cut or the text stands at the limit.
TEST(ReadableChat, ACutLineIsNobodysWhereverTheCutFalls)
{
    for (std::size_t cut = 1; cut < kStrangersLine.size(); ++cut) {
        const std::string piece = kStrangersLine.substr(cut);
        const std::string rest = kChatter + chatterLine(kChatLimit - piece.size() - kChatter.size());

        const std::string said = piece + kChatter;
        EXPECT_EQ(readable(said, true), kChatter) << "said cut at " << cut;

        const std::string atLimit = piece + rest;
        ASSERT_EQ(characterCount(atLimit), kChatLimit);
        EXPECT_EQ(readable(atLimit, false), rest) << "at the limit, cut at " << cut;
        EXPECT_TRUE(calledIn(FindCalledNumbers(readable(atLimit, false), "Caller")).empty()) << cut;
    }
}

TEST(ReadableChat, WhereTheCardCannotTellItDropsTheFirstLine)
{
    const struct {
        const char* name;
        std::string text;
        bool saidCut;
        std::string expected;
    } cases[] = {
        {"below the limit, unsaid: never cut", kStrangersLine + kChatter, false, kStrangersLine + kChatter},
        {"a fresh chat keeps its marker line", "Caller:  *** Starting New Game ***\r\n", false,
         "Caller:  *** Starting New Game ***\r\n"},
        {"at the limit, cut exactly at a line start", kStrangersLine + chatterLine(kChatLimit - kStrangersLine.size()),
         false, chatterLine(kChatLimit - kStrangersLine.size())},
        {"one line at the limit leaves nothing", chatterLine(kChatLimit), false, ""},
        {"said cut with no line end leaves nothing", "Caller:  B - 12 ", true, ""},
        // 64,000 bytes, but the two-byte "¦" makes them fewer characters.
        {"bytes at the limit, characters below it", "\xC2\xA6" + kStrangersLine + chatterLine(kChatLimit - kStrangersLine.size() - 2),
         false, "\xC2\xA6" + kStrangersLine + chatterLine(kChatLimit - kStrangersLine.size() - 2)},
        // More than the limit: the card cuts it itself, and sees where.
        {"longer, kept from inside a line", "xx" + kStrangersLine + chatterLine(kChatLimit - kStrangersLine.size() + 1),
         false, chatterLine(kChatLimit - kStrangersLine.size() + 1)},
        {"longer, kept from a line start", "xx\r\n" + kStrangersLine + chatterLine(kChatLimit - kStrangersLine.size()),
         false, kStrangersLine + chatterLine(kChatLimit - kStrangersLine.size())},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readable(c.text, c.saidCut), c.expected) << c.name;
}

TEST(ReadableChat, AMarkerOrAnnouncerCutFromAStrangersLineIsNone)
{
    const std::string line = "Mallory:  lol Caller:  *** Starting New Game ***\r\n";
    for (std::size_t cut = 1; cut < line.size(); ++cut) {
        const std::string text = readable(line.substr(cut) + kChatter, true);
        EXPECT_EQ(lastAnnouncer(text), "") << cut;
        EXPECT_EQ(cutAtLastNewGame(text, "Caller"), text) << cut;
    }
}

TEST(ReadableChat, LinesUpATextWithTheOneBefore)
{
    const std::string a = "Caller:  B - 1 \r\n", b = "Caller:  B - 2 \r\n", c = "Caller:  *** Starting New Game ***\r\n";
    const struct {
        const char* name;
        std::string before, now;
        std::optional<std::size_t> at;
    } cases[] = {
        {"the same text", a + b, a + b, 0},
        {"grown at its end", a + b, a + b + c, 0},
        {"cut at its start and grown", a + b + c, b + c + c, a.size()},
        {"the same line said again is new", c, c + c, 0},
        {"a line that had no end yet", a + "Caller:  B - 1", a + "Caller:  B - 12 \r\n", 0},
        {"replaced by another", a + b, c, std::nullopt},
        {"emptied", a + b, "", std::nullopt},
        {"nothing read before", "", a, std::nullopt},
    };
    for (const auto& t : cases)
        EXPECT_EQ(lineUp(t.before, t.now), t.at) << t.name;
}

} // namespace
} // namespace bingo

/*
 * Tests the functions that find the last exact new-game marker line in a chat. cutAtLastNewGame
 * returns the text after that line, or the whole chat when no line counts, and lastAnnouncer
 * returns who said it. A parameterised suite checks which line shapes count, with and without a
 * named host, and single tests cover several markers, a marker as the last line, and names that
 * are no names.
 */
#include "chat/newgame.h"

#include <string>

#include <gtest/gtest.h>

namespace bingo {
namespace {

// Each case puts one line before a host's call; the line starts a game
// exactly when the call is all that is left after the cut.
struct MarkerCase {
    const char* name;
    std::string line;
    bool startsGame;
};

const MarkerCase kMarkers[] = {
    {"exact", "Caller:  *** Starting New Game ***", true},
    {"trailing_blanks", "Caller:  *** Starting New Game ***   ", true},
    {"quoted", "Mallory:  haha *** Starting New Game *** haha", false},
    {"indented", "Caller:   *** Starting New Game ***", false},
    {"text_after_the_marker", "Caller:  *** Starting New Game *** now!", false},
    {"espd", "ESP from Caller:  *** Starting New Game ***", false},
    {"other_case", "Caller:  *** starting new game ***", false},
    {"no_speaker", "*** Starting New Game ***", false},
    {"inside_a_name", "*** Starting New Game ***:  hi", false},
};

class NewGameLine : public testing::TestWithParam<MarkerCase> {};

TEST_P(NewGameLine, StartsAGameOnlyWhenExact)
{
    const MarkerCase& c = GetParam();
    const std::string call = "Caller:  B - 12 \r\n";
    // A call stands before the tested line, so a cut that wrongly kept earlier text would not
    // equal `call`.
    const std::string chat = "Caller:  B - 5 \r\n" + c.line + "\r\n" + call;
    // Before a host is named, anyone's exact marker line starts a game.
    EXPECT_EQ(cutAtLastNewGame(chat), c.startsGame ? call : chat);
    EXPECT_EQ(lastAnnouncer(chat).empty(), !c.startsGame);
    // Named, only the host's own.
    const bool hosts = c.startsGame && c.line.starts_with("Caller:");
    EXPECT_EQ(cutAtLastNewGame(chat, "Caller"), hosts ? call : chat);
}

INSTANTIATE_TEST_SUITE_P(Markers, NewGameLine, testing::ValuesIn(kMarkers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NewGame, TheLastExactLineCountsAndAStrangersIsIgnoredOnceAHostIsNamed)
{
    const std::string chat = "Caller:  *** Starting New Game ***\r\n"
                             "Caller:  B - 1 \r\n"
                             "Mallory:  *** Starting New Game ***\r\n"
                             "Caller:  B - 2 \r\n"
                             "Mallory:  \"*** Starting New Game ***\" is how it starts\r\n";
    EXPECT_EQ(lastAnnouncer(chat), "Mallory");
    EXPECT_EQ(cutAtLastNewGame(chat), "Caller:  B - 2 \r\nMallory:  \"*** Starting New Game ***\" is how it starts\r\n");
    // With Caller named, Mallory's exact marker is passed over. The cut falls after Caller's own
    // first marker and keeps B - 1 onwards, and the quoted marker on the last line never counts.
    EXPECT_EQ(cutAtLastNewGame(chat, "Caller"), chat.substr(chat.find("Caller:  B - 1")));
    // This name in the field counts as no host named.
    EXPECT_EQ(cutAtLastNewGame(chat, "HostName Unknown"), cutAtLastNewGame(chat));
}

TEST(NewGame, TheMarkerAsTheLastLineLeavesNothing)
{
    EXPECT_EQ(cutAtLastNewGame("Caller:  *** Starting New Game ***"), "");
    // With or without a line end after it, nothing follows the marker.
    EXPECT_EQ(cutAtLastNewGame("Caller:  *** Starting New Game ***\r\n"), "");
}

TEST(NewGame, AnAnnouncerWhoseNameIsNoNameIsNobody)
{
    const std::string tooLong(256, 'x');
    // 256 characters is one more than a name may hold, so nobody is named.
    EXPECT_EQ(lastAnnouncer(tooLong + ":  *** Starting New Game ***\r\n"), "");
    // An invalid name gives nobody rather than a mended name.
    EXPECT_EQ(lastAnnouncer("Cal\xED\xA0\x80:  *** Starting New Game ***\r\n"), "");
    EXPECT_EQ(lastAnnouncer("\xC4\x88" "aller:  *** Starting New Game ***\r\n"), "\xC4\x88" "aller");
}

} // namespace
} // namespace bingo

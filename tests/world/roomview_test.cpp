/*
 * Drives a Room through a short game while a RoomView collects every line it shows, then compares
 * those lines once the time stamp at their start is removed. A second test checks that
 * RoomView::readable replaces control characters with visible ones and cuts long text without
 * splitting a character.
 */
#include <gtest/gtest.h>

#include "qtprinting.h"

#include <QRegularExpression>

#include "world/roomview.h"

namespace bingo::world::test {
namespace {

const QString kCard = "01020304051617181920313299343546474849506162636465";

TEST(RoomView, ShowsTheChatAndWhatThePlayerSentAsItHappens)
{
    RoomOptions options;
    options.game = "X Game";
    options.jackpot = "4 Corners";
    options.intervalMs = 4000;
    Room room(options);
    QStringList shown;
    // The callback gets each line as the view shows it, so the list keeps the order of events.
    RoomView view(room, [&shown](const QString& line) { shown += line; });

    room.newGame();
    room.clientPoked("WorldsApi_Register", "Bingo Qiv");
    room.receiveEsp("Bingo  " + kCard, "Caller");
    // The same card sent twice is reported as registered already, not given a second number.
    room.receiveEsp("Bingo  " + kCard, "Caller");
    room.receiveEsp("Test", "Bob");
    room.callNumber(1);
    room.receiveEsp(" *** BINGO *** ", "Caller");
    // "Mallory:  " (10) plus the 4-character escape sequence plus 400 letters make the 414 counted
    // below; the first 300 characters are kept, leaving 286 letters.
    room.say("Mallory", "\x1B[2J" + QString(400, 'z'));
    room.chat().clear();

    // Each shown line starts with a HH:MM:SS stamp and two spaces; it changes with the clock, so
    // it is checked and then removed.
    static const QRegularExpression time("^\\d\\d:\\d\\d:\\d\\d  ");
    for (QString& line : shown) {
        ASSERT_TRUE(time.match(line).hasMatch()) << line.toStdString();
        line.remove(time);
    }
    EXPECT_EQ(shown, (QStringList{
                         "Caller:  *** Starting New Game ***",
                         "Caller:  This game is X Game, jackpot 4 Corners",
                         "The card program registered as \"Bingo Qiv\".",
                         "ESP to Caller:  Bingo  " + kCard,
                         "  card 1 is registered: 0102030405 1617181920 3132993435 4647484950 6162636465",
                         "The caller starts calling: a number every 4 seconds.",
                         "ESP to Caller:  Bingo  " + kCard,
                         "  card 1 was registered already",
                         "ESP to Bob:  Test",
                         "Caller:  B - 1 ",
                         "ESP to Caller:   *** BINGO *** ",
                         "  BINGO: no card completes X Game",
                         "Caller:  Sorry, no BINGO",
                         QString::fromUtf8("Mallory:  \xE2\x90\x9B[2J") + QString(286, 'z') + "... (414 characters)",
                         "(The chat was emptied.)",
                     }));
}

TEST(RoomView, ReadableTextCannotCommandTheTerminal)
{
    // A tab, DEL, the C1 character 0x9B and a four-byte emoji that is a surrogate pair in a
    // QString.
    const QString text = QString("a\tb\x7F") + QChar(0x9B) + "c" + QString::fromUtf8("\xF0\x9F\x98\x80");
    // The tab and DEL become visible symbol characters, 0x9B becomes the replacement character,
    // and the emoji passes through unchanged.
    EXPECT_EQ(RoomView::readable(text), QString::fromUtf8("a\xE2\x90\x89" "b\xE2\x90\xA1\xEF\xBF\xBD" "c\xF0\x9F\x98\x80"));
    // A cut never leaves half a character.
    const QString pairs = QString(RoomView::kMaxShown - 1, 'x') + QString::fromUtf8("\xF0\x9F\x98\x80");
    // The pair would straddle the limit, so the cut falls before it; the emoji counts as one
    // character, giving 300.
    EXPECT_EQ(RoomView::readable(pairs), QString(RoomView::kMaxShown - 1, 'x') + "... (300 characters)");
}

} // namespace
} // namespace bingo::world::test

/*
 * Tests how a Room judges BINGO and JACKPOT claims that the caller receives as ESPs, checking each
 * against the numbers called and the cards registered earlier by "Bingo  " ESPs. It also tests how
 * registration keeps, drops and caps those cards. Each claim test registers cards, calls numbers
 * and notes the chat's length, then reads back only what the claim made the caller say. A good
 * claim names the first registered card that wins.
 */
#include <gtest/gtest.h>

#include "qtprinting.h"

#include <initializer_list>
#include <vector>

#include "world/room.h"

namespace bingo::world::test {
namespace {

// One card, column by column: B 01-05, I 16-20, N 31 32 (free) 34 35, G 46-50, O 61-65.
// Rows: 01 16 31 46 61 / 02 17 32 47 62 / 03 18 -- 48 63 / 04 19 34 49 64 / 05 20 35 50 65.
const QString kCard = "0102030405"
                      "1617181920"
                      "3132993435"
                      "4647484950"
                      "6162636465";

// Cards 1 to 9 differ from kCard only in the bottom right cell (66 .. 74); card 10 is kCard.
QStringList tenCards()
{
    // Dropping the last two digits removes the 65 cell, so card k ends in 65 + k, from 66 for card
    // 1 to 74 for card 9.
    QStringList cards;
    for (int k = 1; k <= 9; ++k)
        cards += kCard.left(48) + QString::number(65 + k);
    cards += kCard;
    return cards;
}

RoomOptions xGameWithCorners()
{
    RoomOptions o;
    o.game = "X Game";
    o.jackpot = "4 Corners";
    return o;
}

// What the caller said after the chat had `before` characters.
QString saidSince(const Room& room, qsizetype before)
{
    // Relies on the chat only growing at its end during a test; before is a character count taken
    // from text().size().
    return room.chat().text().mid(before);
}

struct ClaimCase {
    const char* name;
    const char* game;
    std::vector<int> calls;
    const char* claim;
    const char* answer;
};

void PrintTo(const ClaimCase& c, std::ostream* os) { *os << c.name; }

// The X diagonals of kCard are 01 17 49 65 and 61 47 19 05 through the free centre, so only card
// 10, which keeps 65, wins the first case, and 64 in place of 65 wins none. Every card shares the
// top row, so the first registered, card 1, is named. The four corners are 01 05 61 and the bottom
// right, which is 66 on card 1; 64 is no card's corner.
const ClaimCase kClaims[] = {
    {"XGameOnlyOnCard10", "X Game", {1, 17, 49, 65, 61, 47, 19, 5}, " *** BINGO *** ", "BINGO for card 10 is good!"},
    {"XGameOneShort", "X Game", {1, 17, 49, 61, 47, 19, 5, 64}, " *** BINGO *** ", "Sorry, no BINGO"},
    {"TopRowOnCard1", "1 Horizontal Line", {1, 16, 31, 46, 61}, " *** BINGO *** ", "BINGO for card 1 is good!"},
    {"ColumnBIsNoRow", "1 Horizontal Line", {1, 2, 3, 4, 5}, " *** BINGO *** ", "Sorry, no BINGO"},
    {"CentreIsFree", "+ Plus Game", {3, 18, 48, 63, 31, 32, 34, 35}, " *** BINGO *** ", "BINGO for card 1 is good!"},
    {"FourCorners", "X Game", {1, 61, 5, 66}, " *** JACKPOT *** ", "JACKPOT for card 1 is good!"},
    {"ThreeCorners", "X Game", {1, 61, 5, 64}, " *** JACKPOT *** ", "Sorry, no JACKPOT"},
};

class ClaimTest : public ::testing::TestWithParam<ClaimCase> {};

TEST_P(ClaimTest, TheCallerJudgesTheClaimAgainstTheRegisteredCards)
{
    const ClaimCase& c = GetParam();
    Room room(xGameWithCorners());
    ASSERT_TRUE(room.newGame(c.game).ok);
    for (const QString& card : tenCards())
        room.receiveEsp("Bingo  " + card, "Caller");
    for (int n : c.calls)
        ASSERT_TRUE(room.callNumber(n).ok);
    const qsizetype before = room.chat().text().size();
    room.receiveEsp(c.claim, "Caller");
    EXPECT_TRUE(saidSince(room, before).startsWith(QStringLiteral("Caller:  %1\r\n").arg(c.answer)))
        << saidSince(room, before).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Claims, ClaimTest, ::testing::ValuesIn(kClaims),
                         [](const auto& info) { return std::string(info.param.name); });

// A good BINGO is followed at once by the new-game announcement and the calls start empty, so the
// same claim straight after has nothing to match.
TEST(Claims, AGoodBingoStartsANewGameWithFreshCalls)
{
    Room room(xGameWithCorners());
    room.newGame();
    room.receiveEsp("Bingo  " + kCard, "Caller");
    for (int n : {1, 17, 49, 65, 61, 47, 19, 5})
        room.callNumber(n);
    const qsizetype before = room.chat().text().size();
    room.receiveEsp(" *** BINGO *** ", "Caller");
    EXPECT_EQ(saidSince(room, before), "Caller:  BINGO for card 1 is good!\r\n"
                                       "Caller:  *** Starting New Game ***\r\n"
                                       "Caller:  This game is X Game, jackpot 4 Corners\r\n");
    EXPECT_EQ(room.called().count(), 0);
    const qsizetype again = room.chat().text().size();
    room.receiveEsp(" *** BINGO *** ", "Caller");
    EXPECT_EQ(saidSince(room, again), "Caller:  Sorry, no BINGO\r\n");
}

// The first claim is good through card 10's 65 corner; the repeat in the same game is refused.
TEST(Claims, AJackpotIsGoodOncePerGame)
{
    Room room(xGameWithCorners());
    room.newGame();
    room.receiveEsp("Bingo  " + kCard, "Caller");
    for (int n : {1, 61, 5, 65})
        room.callNumber(n);
    room.receiveEsp(" *** JACKPOT *** ", "Caller");
    const qsizetype before = room.chat().text().size();
    room.receiveEsp(" *** JACKPOT *** ", "Caller");
    EXPECT_EQ(saidSince(room, before), "Caller:  Sorry, no JACKPOT\r\n");
}

TEST(Registration, KeepsEachCardOnceInOrderOfArrival)
{
    Room room(xGameWithCorners());
    const QStringList cards = tenCards();
    room.receiveEsp("Bingo  " + cards[3], "Caller");
    room.receiveEsp("Bingo  " + cards[0], "Caller");
    room.receiveEsp("Bingo  " + cards[3], "Caller");
    EXPECT_EQ(room.cards(), (QStringList{cards[3], cards[0]}));
    // The duplicate of cards[3] is dropped, and the status shows each card as five groups of ten
    // digits; card 2 is cards[0], ending 66.
    EXPECT_TRUE(room.status().contains("card 2: 0102030405 1617181920 3132993435 4647484950 6162636466"))
        << room.status().toStdString();
}

TEST(Registration, KeepsAsManyCardsAsTheLimitAndRefusesTheNext)
{
    Room room(xGameWithCorners());
    QStringList sent;
    // kCard.left(46) keeps 23 cells and the zero-padded k fills the last two, so all kMaxCards + 1
    // cards differ and only the last is refused.
    for (int k = 0; k <= Room::kMaxCards; ++k)
        sent += kCard.left(46) + QStringLiteral("%1").arg(k, 4, 10, QLatin1Char('0'));
    for (const QString& card : sent)
        room.receiveEsp("Bingo  " + card, "Caller");
    EXPECT_EQ(room.cards(), sent.mid(0, Room::kMaxCards));
    EXPECT_TRUE(room.status().contains(QStringLiteral("not kept: %1 cards are registered already").arg(Room::kMaxCards)))
        << room.status().toStdString();
}

TEST(Registration, KeepsOnlyExactRegistrationsToTheCaller)
{
    Room room(xGameWithCorners());
    // In order: the wrong sender, the sender in another case, one blank after Bingo, 49 digits, 51
    // digits, a non-digit last cell, and a lowercase bingo. The status still counts all seven
    // ESPs.
    const struct {
        QString message;
        QString avatar;
    } ignored[] = {
        {"Bingo  " + kCard, "Someone"},
        {"Bingo  " + kCard, "caller"},
        {"Bingo " + kCard, "Caller"},
        {"Bingo  " + kCard.left(49), "Caller"},
        {"Bingo  " + kCard + "1", "Caller"},
        {"Bingo  " + kCard.left(49) + "x", "Caller"},
        {"bingo  " + kCard, "Caller"},
    };
    for (const auto& esp : ignored)
        room.receiveEsp(esp.message, esp.avatar);
    EXPECT_TRUE(room.cards().isEmpty()) << room.cards().join(", ").toStdString();
    EXPECT_TRUE(room.status().contains("ESPs received (7):"));
}

} // namespace
} // namespace bingo::world::test

// How close each card is: numbers to go, the numbers a card waits on, best first.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "markings.h"
#include "model/cardstanding.h"

namespace bingo::test {
namespace {

// The fewest cells, at most `most`, whose marking completes `game` on top of
// `marks`, found by trying every choice of unmarked cells; -1 when it takes
// more. `waiting` gets the single cells that complete it.
int bruteToGo(const Game& game, Marking marks, int most, Marking& waiting)
{
    std::vector<Marking> unmarked;
    for (int cell = 1; cell <= kCellCount; ++cell)
        if ((kMarkableCells & ~marks & cellBit(cell)) != 0)
            unmarked.push_back(cellBit(cell));
    waiting = 0;
    if (completes(game, marks))
        return 0;
    bool found = false;
    // Every choice of `left` more cells from unmarked[from..] on top of `m`.
    auto tryMore = [&](auto& self, Marking m, std::size_t from, int left) -> void {
        if (left == 0) {
            found = found || completes(game, m);
            return;
        }
        for (std::size_t i = from; i < unmarked.size() && !found; ++i)
            self(self, m | unmarked[i], i + 1, left - 1);
    };
    for (Marking cell : unmarked)
        if (completes(game, marks | cell))
            waiting |= cell;
    if (waiting)
        return 1;
    for (int more = 2; more <= most; ++more) {
        tryMore(tryMore, marks, 0, more);
        if (found)
            return more;
    }
    return -1;
}

std::vector<const Game*> allGames()
{
    std::vector<const Game*> games;
    for (const auto table : {bingoGameTable(), jackpotGameTable()})
        for (const Game& g : table)
            games.push_back(&g);
    return games;
}

TEST(CardStanding, AgreesWithTryingEveryFewCellsMoreOnRandomCards)
{
    constexpr int kMost = 3;
    std::mt19937 random(20240611);
    for (const Game* game : allGames()) {
        int near = 0; // cards the brute force could count
        for (int sample = 0; sample < 100; ++sample) {
            // Cards from nearly empty to nearly full, so that every game has some near completion.
            std::bernoulli_distribution marked(0.3 + 0.65 * sample / 100.0);
            Marking marks = 0;
            for (int cell = 1; cell <= kCellCount; ++cell)
                if (cell != kCentreCell && marked(random))
                    marks |= cellBit(cell);
            const CardStanding standing = standingOf(4, *game, marks);
            Marking waiting = 0;
            const int brute = bruteToGo(*game, marks, kMost, waiting);
            SCOPED_TRACE(std::string(game->name) + " on " + boardOf(marks));
            EXPECT_EQ(standing.card, 4);
            if (brute >= 0) {
                ++near;
                EXPECT_EQ(standing.toGo, brute);
            } else {
                EXPECT_GT(standing.toGo, kMost);
            }
            EXPECT_EQ(standing.waiting, waiting) << boardOf(standing.waiting);
            // However far, the nearest arrangement is that far and completes the card.
            const Marking nearest = GamePattern::of(*game).nearest(marks);
            EXPECT_EQ(std::popcount(nearest & ~marks & kMarkableCells), standing.toGo);
            EXPECT_TRUE(completes(*game, marks | nearest));
        }
        EXPECT_GE(near, 10) << game->name;
    }
}

TEST(CardStanding, WaitsOnEveryCellThatFinishesAndOnNoneWhenComplete)
{
    const Game& line = *findGame(bingoGameTable(), "1 Line");
    // Row 1 lacks cell 3, column 1 lacks cell 21; the diagonal needs two.
    const auto one = standingOf(2, line, boardMarking("xx.xx/x..../x..../x...x/....."));
    EXPECT_EQ(one.toGo, 1);
    EXPECT_EQ(boardOf(one.waiting), "..x../...../..*../...../x....");
    const auto done = standingOf(2, line, boardMarking("xxxxx/...../...../...../....."));
    EXPECT_EQ(done.toGo, 0);
    EXPECT_EQ(done.waiting, 0u);
    const auto two = standingOf(2, line, boardMarking("xxx../...../...../...../....."));
    EXPECT_EQ(two.toGo, 2);
    EXPECT_EQ(two.waiting, 0u);
}

TEST(CardStanding, SortsBestFirst)
{
    std::vector<CardStanding> standings = {
        {1, 5, 0},
        {2, 1, cellBit(3)},
        {3, 0, 0},
        {4, 1, cellBit(3) | cellBit(21)},
        {5, 1, cellBit(7)},
        {6, kNeverComplete, 0},
    };
    std::sort(standings.begin(), standings.end(), closerThan);
    std::vector<int> cards;
    for (const auto& s : standings)
        cards.push_back(s.card);
    // Complete first; of those one away, the one with more numbers to hope for, then the lower card.
    EXPECT_EQ(cards, (std::vector<int>{3, 4, 2, 5, 1, 6}));
}

// A card's captions from its rows ("05 17 34 50 63/...").
std::array<std::string, kCellCount + 1> captionsOf(const std::string& rows)
{
    std::array<std::string, kCellCount + 1> captions;
    std::istringstream in(rows);
    std::string caption;
    for (int cell = 1; cell <= kCellCount && in >> caption;) {
        if (caption == "/")
            continue;
        captions[static_cast<std::size_t>(cell++)] = caption;
    }
    return captions;
}

struct WaitingCase {
    const char* name;
    const char* cells;
    const char* text;
};

void PrintTo(const WaitingCase& c, std::ostream* os) { *os << c.name; }

class WaitingNumbers : public ::testing::TestWithParam<WaitingCase> {};

TEST_P(WaitingNumbers, ReadAsTheHostCallsThem)
{
    const auto captions = captionsOf("05 17 34 50 63 / 12 22 41 47 70 / 01 30 99 58 61 / 09 19 38 52 75 / 14 28 45 60 66");
    EXPECT_EQ(joinedCalls(waitingCalls(boardMarking(GetParam().cells), captions)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cards, WaitingNumbers,
    ::testing::Values(WaitingCase{"none", "...../...../...../...../.....", ""},
                      WaitingCase{"one_without_its_leading_zero", "x..../...../...../...../.....", "B 5"},
                      WaitingCase{"by_column_then_by_number", "x.x../...../x..../x.x../.....", "B 1, B 5, B 9, N 34, N 38"},
                      WaitingCase{"every_column", "...../.x.x./...../x...x/..x..", "B 9, I 22, N 45, G 47, O 75"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace bingo::test

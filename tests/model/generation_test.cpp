/*
 * Checks how cards are dealt and reset. Each column holds its own fifteen numbers as two-digit
 * text, the centre reads "99" and starts marked, and the centre's draw is used up and thrown away,
 * shown by replaying RandomSource. Ten cards dealt in one clock tick still differ. Dealing or
 * clearing one card touches nothing else: its registration, the other cards and the status stay as
 * they were.
 */
#include <set>

#include "model/cellnumber.h"
#include "model/randomsource.h"
#include "modelfixture.h"
#include "support/cardmodellayout.h"

namespace bingo::test {
namespace {

using GenerationTest = ModelTest;

TEST_F(GenerationTest, EveryCardHasTwoDigitNumbersInItsColumnsAndNoDuplicate)
{
    for (int round = 0; round < 30; ++round) {
        // Advancing the clock gives each round's deal a different time to mix in.
        clock.now += 17;
        cardsOf(model).dealAll();
        for (int card = 1; card <= kCardCount; ++card) {
            std::set<std::string> seen;
            for (int cell = 1; cell <= kCellCount; ++cell) {
                const std::string& n = model.cards().number(card, cell);
                ASSERT_EQ(n.size(), 2u) << "card " << card << " cell " << cell;
                if (cell == kCentreCell) {
                    EXPECT_EQ(n, "99");
                    EXPECT_EQ(model.cards().mark(card, cell), MarkState::Marked);
                    continue;
                }
                // Column c (0 from the left) holds 1+15c to 15+15c; column 2 (N), for example,
                // holds 31 to 45.
                const int low = 1 + 15 * columnOf(cell);
                const int v = *wholeNumber(n);
                EXPECT_GE(v, low);
                EXPECT_LE(v, low + 14);
                EXPECT_TRUE(seen.insert(n).second) << n << " twice on card " << card;
                EXPECT_EQ(model.cards().mark(card, cell), MarkState::Unmarked);
            }
        }
    }
}

TEST_F(GenerationTest, SmallColumnBNumbersCarryALeadingZero)
{
    std::set<std::string> columnB;
    // Stepping the cell by 5 from cell 1 visits column B only: cells 1, 6, 11, 16 and 21.
    for (int round = 0; round < 40; ++round) {
        cardsOf(model).dealAll();
        for (int card = 1; card <= kCardCount; ++card)
            for (int cell = 1; cell <= kCellCount; cell += 5)
                columnB.insert(model.cards().number(card, cell));
    }
    for (const char* n : {"01", "05", "09", "10", "15"})
        EXPECT_TRUE(columnB.count(n)) << n;
    EXPECT_FALSE(columnB.count("1"));
}

// The draws come column by column, top to bottom, the centre's draw included
// and then thrown away: replaying the generator shows which number it used up.
TEST_F(GenerationTest, TheCentreDrawIsUsedUpAndDiscarded)
{
    int centreDrawsSeen = 0;
    for (int round = 0; round < 50; ++round) {
        clock.now = 1000 + round;
        RandomSource replay;
        // The model's generator has mixed in the clock once per card so far;
        // replay one card from a fresh model to keep the two in step.
        CardModel fresh(clock);
        cardsOf(fresh).deal(1);
        replay.mixIn(clock.now);
        // Indexed by the number itself, 1 to 75. A repeated draw is drawn again, as the dealer
        // must do to avoid duplicates.
        std::array<bool, 76> placed{};
        int centreDraw = 0;
        for (int column = 0; column < 5; ++column)
            for (int cell = column + 1; cell <= kCellCount; cell += 5) {
                int n = 0;
                do
                    n = 1 + 15 * column + static_cast<int>(15 * replay.next());
                while (placed[n]);
                placed[n] = true;
                if (cell == kCentreCell)
                    centreDraw = n;
                else
                    ASSERT_EQ(*wholeNumber(fresh.cards().number(1, cell)), n) << "cell " << cell;
            }
        // Cells 18 and 23 are the N cells below the centre, drawn after it. The discarded centre
        // draw must not show up there.
        EXPECT_NE(*wholeNumber(fresh.cards().number(1, 18)), centreDraw);
        EXPECT_NE(*wholeNumber(fresh.cards().number(1, 23)), centreDraw);
        EXPECT_EQ(fresh.cards().number(1, kCentreCell), "99");
        ++centreDrawsSeen;
    }
    EXPECT_EQ(centreDrawsSeen, 50);
}

TEST_F(GenerationTest, TenCardsDrawnInOneClockTickAllDiffer)
{
    // With the time fixed, every deal mixes in the same value. The ten cards are compared as the
    // concatenation of their 25 numbers.
    clock.now = 7; // the clock does not move during allnew
    cardsOf(model).dealAll();
    std::set<std::string> cards;
    for (int card = 1; card <= kCardCount; ++card) {
        std::string all;
        for (int cell = 1; cell <= kCellCount; ++cell)
            all += model.cards().number(card, cell);
        cards.insert(all);
    }
    EXPECT_EQ(cards.size(), 10u);
}

TEST_F(GenerationTest, PerCardCommandsTouchOnlyTheirCardAndKeepTheRegistration)
{
    registerCard(3);
    registerCard(4);
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    toggle(3, "xxxx./...../...../...../.....");
    toggle(4, "x..../...../...../...../.....");
    const std::string before4 = marks(4);
    const std::string title = model.status().title();

    cardsOf(model).deal(3);
    EXPECT_EQ(model.cards().registration(3), kRegisteredCaption);
    // After the deal, card 3 shows only its centre as 'r', and card 4, the title and the chosen
    // game stay unchanged.
    EXPECT_EQ(marks(3), "...../...../..r../...../.....");
    EXPECT_EQ(marks(4), before4);
    EXPECT_EQ(model.status().title(), title);
    EXPECT_EQ(model.status().bingoGamesText(), "1 Line");

    // The tally restarted: completing row 1 now takes all five cells.
    toggle(3, "xxxx./...../...../...../.....");
    // The four old marks in row 1 no longer count, so re-marking them sends nothing. The fifth
    // cell then completes the row.
    EXPECT_TRUE(library.esps.empty());
    toggle(3, "....x/...../...../...../.....");
    EXPECT_EQ(espTexts(), std::vector<std::string>{kBingoEsp});
}

TEST_F(GenerationTest, ClearMarksKeepsNumbersAndTurnsBlueGrey)
{
    registerCard(1);
    toggle(1, "xxxxx/...../...../...../.....");
    ASSERT_EQ(marks(1), "bbbbb/...../..r../...../.....");
    std::vector<std::string> numbers;
    for (int cell = 1; cell <= kCellCount; ++cell)
        numbers.push_back(model.cards().number(1, cell));

    // ClearMarks turns the 'b' cells back to '.', leaves the centre 'r', keeps every number, and
    // resets the tally to empty. The centre text takes the marked colour.
    model.ClearMarks(1);
    EXPECT_EQ(marks(1), "...../...../..r../...../.....");
    for (int cell = 1; cell <= kCellCount; ++cell)
        EXPECT_EQ(model.cards().number(1, cell), numbers[cell - 1]);
    EXPECT_EQ(model.cards().card(1).tally, CardTally{});
    EXPECT_EQ(model.cards().centreTextColour(1), colourOf(MarkState::Marked));
}

} // namespace
} // namespace bingo::test

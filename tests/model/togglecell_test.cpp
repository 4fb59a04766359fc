/*
 * Exercises ToggleCell on the fixture's dealt cards: which clicks are refused, and how the corner,
 * inner-square, grid and diagonal tallies move with each mark and unmark. It also covers how
 * completed lines turn 'b' and fall back to 'r', and how clearing one card or resetting tallies
 * touches only what it names. Boards are written row by row with '/' between rows. marks(card)
 * reads a card back with 'r' for marked, 'b' for a cell on a completed line and '.' for unmarked.
 */
#include "modelfixture.h"
#include "support/cardmodellayout.h"

namespace bingo::test {
namespace {

using ToggleCellTest = ModelTest;

TEST_F(ToggleCellTest, TheFreeCentreChangesNothingNotEvenCurrentCard)
{
    registerCard(2);
    // Clicking cell 5 of registered card 2 makes that card current, so the test can see that the
    // later centre click on card 4 does not move it.
    model.ToggleCell(2, 5);
    ASSERT_EQ(model.winCalls().CurrentCard(), 2);
    model.ToggleCell(4, kCentreCell);
    EXPECT_EQ(model.winCalls().CurrentCard(), 2);
    // The centre stays marked and adds nothing to card 4's tally.
    EXPECT_EQ(model.cards().mark(4, kCentreCell), MarkState::Marked);
    EXPECT_EQ(model.cards().card(4).tally, CardTally{});
}

TEST_F(ToggleCellTest, AnUnregisteredCardRefusesTheCellButBecomesCurrent)
{
    model.ToggleCell(6, 1);
    EXPECT_EQ(model.winCalls().CurrentCard(), 6);
    EXPECT_EQ(model.cards().mark(6, 1), MarkState::Unmarked);
    EXPECT_EQ(model.cards().card(6).tally, CardTally{});
}

TEST_F(ToggleCellTest, AnyCaptionButRegisterCardCountsAsRegistered)
{
    // Only the exact caption "Register Card" refuses clicks; the lower-case spelling on card 2
    // counts as registered.
    cardsOf(model).setRegistration(1, "Card Recovered");
    model.ToggleCell(1, 1);
    EXPECT_EQ(model.cards().mark(1, 1), MarkState::Marked);
    cardsOf(model).setRegistration(2, "register card");
    model.ToggleCell(2, 1);
    EXPECT_EQ(model.cards().mark(2, 1), MarkState::Marked);
}

TEST_F(ToggleCellTest, TalliesCountCornersAndTheInnerSquareAndReturnOnASecondClick)
{
    registerCard(1);
    toggle(1, "x...x/...../...../...../x...x");
    EXPECT_EQ(model.cards().card(1).tally.CornerCount, 4);
    // The inner square is the eight cells around the centre: 7, 8, 9, 12, 14, 17, 18 and 19.
    toggle(1, "...../.xxx./.x.x./.xxx./.....");
    EXPECT_EQ(model.cards().card(1).tally.InnerSquareCount, 8);
    // Cell 18 lies only in the inner square, so only that count drops. Cell 25 is a corner on the
    // diagonal, so unmarking it zeroes both its grid and diagonal entries.
    model.ToggleCell(1, 18);
    EXPECT_EQ(model.cards().card(1).tally.InnerSquareCount, 7);
    model.ToggleCell(1, 25);
    EXPECT_EQ(model.cards().card(1).tally.CornerCount, 3);
    EXPECT_EQ(model.cards().card(1).tally.GridMarks[25], 0);
    EXPECT_EQ(model.cards().card(1).tally.DiagonalMarks[25], 0);

    // Clicking every marked cell again gives back the initial tally.
    toggle(1, "x...x/.xxx./.x.x./.x.x./x....");
    EXPECT_EQ(model.cards().card(1).tally, CardTally{});
    // Only the free centre is left, marked but on no line.
    EXPECT_EQ(marks(1), "...../...../..r../...../.....");
}

TEST_F(ToggleCellTest, DiagonalMarksAreKeptOnlyForDiagonalCells)
{
    registerCard(1);
    toggle(1, "xxxxx/xxxxx/xx.xx/xxxxx/xxxxx");
    const auto& t = model.cards().card(1).tally;
    for (int cell = 1; cell <= kCellCount; ++cell) {
        EXPECT_EQ(t.GridMarks[cell], 1) << cell;
        // The centre is counted as diagonal alongside the cells isDiagonalCell names.
        EXPECT_EQ(t.DiagonalMarks[cell], isDiagonalCell(cell) || cell == kCentreCell ? 1 : 0) << cell;
    }
}

TEST_F(ToggleCellTest, LinesTurnBlueAndUnmarkingACrossingCellKeepsTheOtherLineBlue)
{
    registerCard(1);
    // Row 3 already includes the marked centre, so four clicks complete it, and the centre's text
    // takes the highlight colour.
    toggle(1, "...../...../xx.xx/...../.....");
    EXPECT_EQ(marks(1), "...../...../bbbbb/...../.....");
    EXPECT_EQ(model.cards().centreTextColour(1), colourOf(MarkState::Highlighted));
    toggle(1, "x..../x..../...../x..../x....");
    EXPECT_EQ(marks(1), "b..../b..../bbbbb/b..../b....");

    model.ToggleCell(1, 12); // breaks row 3; cell 11 still lies on column 1
    EXPECT_EQ(marks(1), "b..../b..../b.rrr/b..../b....");
    EXPECT_EQ(model.cards().centreTextColour(1), colourOf(MarkState::Marked));
}

TEST_F(ToggleCellTest, AClickOnABlueCellUnmarksIt)
{
    registerCard(1);
    toggle(1, "xxxxx/...../...../...../.....");
    // Cell 3 is unmarked although blue; the row is no longer complete, so its other cells turn
    // back to 'r'.
    model.ToggleCell(1, 3);
    EXPECT_EQ(marks(1), "rr.rr/...../..r../...../.....");
}

TEST_F(ToggleCellTest, ResetsInMidGameTouchOnlyTheirCard)
{
    registerCard(1);
    registerCard(2);
    toggle(1, "x...x/...../...../...../x...x");
    toggle(2, "x...x/...../...../...../x...x");
    // ClearMarks(1) is expected to empty card 1's tally while card 2 keeps its four corners; only
    // ResetCardTallies clears card 2.
    model.ClearMarks(1);
    EXPECT_EQ(model.cards().card(1).tally, CardTally{});
    EXPECT_EQ(model.cards().card(2).tally.CornerCount, 4);
    model.ResetCardTallies();
    EXPECT_EQ(model.cards().card(2).tally, CardTally{});
}

} // namespace
} // namespace bingo::test

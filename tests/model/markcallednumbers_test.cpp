/*
 * Checks MarkCalledNumbers, which marks cells whose caption reads as a called number. It acts only
 * on registered cards and never unmarks a cell, and captions that are not a whole number from 1 to
 * 99 are skipped. Wins it produces are called in column order, and an argument limits it to the
 * first cards.
 */
#include "modelfixture.h"
#include "support/cardmodellayout.h"

namespace bingo::test {
namespace {

using MarkCalledNumbersTest = ModelTest;

TEST_F(MarkCalledNumbersTest, MarksCalledUnmarkedCellsOfRegisteredCardsOnly)
{
    registerCard(1);
    cardsOf(model).setNumber(1, 1, "12");
    // Card 2 holds the same called number but is not registered, so it stays unmarked.
    cardsOf(model).setNumber(2, 1, "12");
    cardsOf(model).setNumber(1, 6, "07");
    model.setCalled(12);
    model.setCalled(7);
    model.ToggleCell(1, 6); // already marked: must not be toggled off
    model.MarkCalledNumbers();
    EXPECT_EQ(model.cards().mark(1, 1), MarkState::Marked);
    EXPECT_EQ(model.cards().mark(1, 6), MarkState::Marked);
    EXPECT_EQ(model.cards().mark(2, 1), MarkState::Unmarked);
}

TEST_F(MarkCalledNumbersTest, CaptionsThatAreNoNumberFrom1To99AreSkipped)
{
    registerCard(1);
    const char* captions[] = {"", "  ", "ab", "00", "100", "-1", "1.5", "7x"};
    int cell = 1;
    for (const char* caption : captions) {
        if (cell == kCentreCell)
            ++cell;
        cardsOf(model).setNumber(1, cell++, caption);
    }
    // Every number from 1 to 99 is called, so only how a caption is read decides whether its cell
    // gets marked.
    for (int n = 1; n <= 99; ++n)
        model.setCalled(n);
    cardsOf(model).setNumber(1, 20, " 5"); // blanks around digits still read as a number
    model.MarkCalledNumbers();
    for (int c = 1; c < cell; ++c)
        EXPECT_EQ(model.cards().mark(1, c), c == kCentreCell ? MarkState::Marked : MarkState::Unmarked) << c;
    EXPECT_TRUE(isMarked(model.cards().mark(1, 20)));
}

TEST_F(MarkCalledNumbersTest, TheFirstCompletingCellInColumnOrderCallsFirst)
{
    // Card 2 completes row 1 at cell 5 (column O), card 1 at cell 2 (column I):
    // column order makes card 1 call first even though card 2 comes later.
    registerCard(1);
    registerCard(2);
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    const char* row1[] = {"01", "16", "31", "46", "61"};
    for (int cell = 1; cell <= 5; ++cell) {
        cardsOf(model).setNumber(1, cell, row1[cell - 1]);
        cardsOf(model).setNumber(2, cell, row1[cell - 1]);
    }
    toggle(1, "x.xxx/...../...../...../.....");
    toggle(2, "xxxx./...../...../...../.....");
    model.status().setHostName("Host");
    for (int n : {1, 16, 31, 46, 61})
        model.setCalled(n);
    std::vector<int> order;
    // At each ESP, records which card winCalls is calling for, to give the order of the calls.
    library.onEsp = [&] { order.push_back(model.winCalls().CurrentCard()); };
    model.MarkCalledNumbers();
    EXPECT_EQ(library.esps.size(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(MarkCalledNumbersTest, TheShortFormReachesCardsOneAndTwoOnly)
{
    for (int card = 1; card <= 3; ++card) {
        registerCard(card);
        cardsOf(model).setNumber(card, 1, "04");
    }
    model.setCalled(4);
    // The argument limits marking to cards 1 and 2. Card 3 holds the same called number yet stays
    // unmarked.
    model.MarkCalledNumbers(2);
    EXPECT_EQ(model.cards().mark(1, 1), MarkState::Marked);
    EXPECT_EQ(model.cards().mark(2, 1), MarkState::Marked);
    EXPECT_EQ(model.cards().mark(3, 1), MarkState::Unmarked);
}

} // namespace
} // namespace bingo::test

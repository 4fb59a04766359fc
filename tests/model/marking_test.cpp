// A card's marks as a set of cells, and the tally the card keeps for them.

#include <random>

#include "markings.h"
#include "modelfixture.h"

namespace bingo::test {
namespace {

using MarkingTest = ModelTest;

TEST_F(MarkingTest, TheTallyOfTheMarksIsTheTallyTheCardKeptWhileTogglingThem)
{
    registerCard(1);
    std::mt19937 random(5);
    std::uniform_int_distribution<int> anyCell(1, kCellCount);
    for (int toggle = 0; toggle < 400; ++toggle) {
        model.ToggleCell(1, anyCell(random)); // the centre too, which the card refuses
        const Marking marks = markingOf(model.cards().card(1));
        ASSERT_EQ(tallyOf(marks), model.cards().card(1).tally) << "after toggle " << toggle << ": " << boardOf(marks);
    }
}

TEST(Marking, TheCentreCountsMarkedWithOrWithoutItsBit)
{
    const Game& plus = *findGame(bingoGameTable(), "+ Plus Game");
    const Marking plusSign = boardMarking("..x../..x../xx.xx/..x../..x..");
    EXPECT_TRUE(completes(plus, plusSign));
    EXPECT_TRUE(completes(plus, plusSign | kCentreBit));
    EXPECT_EQ(tallyOf(plusSign), tallyOf(plusSign | kCentreBit));
    EXPECT_EQ(marksBesideCentre(plusSign | kCentreBit), 8);
    EXPECT_EQ(cellsIn(plusSign | kCentreBit), (std::vector<int>{3, 8, 11, 12, 13, 14, 15, 18, 23}));
}

} // namespace
} // namespace bingo::test

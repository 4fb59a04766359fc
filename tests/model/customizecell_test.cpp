/*
 * Tests the check on a number typed into one card cell. The answer is trimmed and padded to two
 * digits, then accepted only if it lies in its column's range and is not already in that column of
 * the same card. A refusal comes back as text naming the column, and an acceptance comes back
 * empty. Blank answers and the centre cell change nothing, and an accepted number leaves the
 * cell's mark and the card's tally alone.
 */
#include "modelfixture.h"
#include "support/cardmodellayout.h"

namespace bingo::test {
namespace {

class CustomizeCellTest : public ModelTest {
protected:
    // Card 1 reads, row by row: 03 20 33 50 63 / 15 17 40 47 70 / 07 22 99 58 61 /
    // 11 25 36 52 72 / 01 28 38 55 66.
    void SetUp() override
    {
        // Cell n takes the two characters at offset 2*(n-1); cell 13, the centre, gets offset 24,
        // which is "99".
        const char* numbers = "03203350631517404770072299586111253652720128385566";
        for (int cell = 1; cell <= kCellCount; ++cell)
            cardsOf(model).setNumber(1, cell, std::string(numbers + 2 * (cell - 1), 2));
    }
};

struct Answer {
    const char* typed;
    int cell;
    const char* result; // nullptr: refused with the column's text
};

TEST_F(CustomizeCellTest, AnswersAreNormalisedToTwoDigitsThenTested)
{
    const Answer answers[] = {
        {"5", 1, "05"},       {" 5 ", 1, "05"},  {"015", 1, nullptr}, {"15", 1, nullptr},
        {"3", 1, nullptr},    {"16", 1, nullptr}, {"0", 1, nullptr},  {"abc", 1, nullptr},
        {"1.5", 1, nullptr},  {"1 2", 1, nullptr}, {"-5", 1, nullptr}, {"12", 6, "12"},
        {"30", 2, "30"},      {"31", 2, nullptr}, {"45", 3, "45"},    {"60", 4, "60"},
        {"75", 25, "75"},     {"76", 25, nullptr},
        {"1", 1, nullptr}, // the column's bottom cell already holds 01
    };
    for (const auto& a : answers) {
        // Rewrites the card before each answer so that an accepted answer, such as "05", cannot
        // affect the answers after it.
        SetUp();
        const std::string before = model.cards().number(1, a.cell);
        const auto refusal = cardsOf(model).takeTypedNumber(1, a.cell, a.typed);
        if (a.result) {
            EXPECT_EQ(model.cards().number(1, a.cell), a.result) << "typed '" << a.typed << "'";
            EXPECT_FALSE(refusal) << a.typed;
        } else {
            EXPECT_EQ(model.cards().number(1, a.cell), before) << "typed '" << a.typed << "'";
            ASSERT_TRUE(refusal) << a.typed;
            // The column index picks its letter from "BINGO", so cell 25 gives 'O' and cell 6
            // gives 'B'.
            const char letter = "BINGO"[columnOf(a.cell)];
            // The first 39 characters cover the fixed wording, the column letter and ". Either".
            EXPECT_EQ(refusal->substr(0, 39), std::string("Number isn't valid for column ") + letter + ". Either");
        }
    }
}

TEST_F(CustomizeCellTest, TheColumnBRefusalTextIsExact)
{
    EXPECT_EQ(cardsOf(model).takeTypedNumber(1, 1, "16"),
              "Number isn't valid for column B. Either the number is not between 1 and 15 or that number "
              "already exists.");
}

TEST_F(CustomizeCellTest, CancelBlanksAndTheCentreDoNothing)
{
    for (const char* typed : {"", "   "})
        EXPECT_FALSE(cardsOf(model).takeTypedNumber(1, 1, typed)) << "'" << typed << "'";
    // The centre cell refuses to change even for a number in range, and it reports no refusal
    // text.
    EXPECT_FALSE(cardsOf(model).takeTypedNumber(1, kCentreCell, "12"));
    EXPECT_EQ(model.cards().number(1, 1), "03");
    EXPECT_EQ(model.cards().number(1, kCentreCell), "99");
}

TEST_F(CustomizeCellTest, OnlyTheNumberChangesNotTheMarkOrTally)
{
    registerCard(1);
    model.ToggleCell(1, 1);
    const CardTally tally = model.cards().card(1).tally;
    EXPECT_FALSE(cardsOf(model).takeTypedNumber(1, 1, "9"));
    EXPECT_EQ(model.cards().number(1, 1), "09");
    EXPECT_EQ(model.cards().mark(1, 1), MarkState::Marked);
    EXPECT_EQ(model.cards().card(1).tally, tally);
    // Another card may hold the same number: only the cell's own column counts.
    for (int i = 0; i < 5; ++i)
        cardsOf(model).setNumber(2, 1 + 5 * i, "0" + std::to_string(i + 1));
    // Card 1's column B now holds 09, yet card 2 accepts 09 in cell 6, replacing its 02.
    EXPECT_FALSE(cardsOf(model).takeTypedNumber(2, 6, "9"));
    EXPECT_EQ(model.cards().number(2, 6), "09");
}

} // namespace
} // namespace bingo::test

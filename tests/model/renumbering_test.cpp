/*
 * Checks that each way of giving card 2 other numbers drops its registration and its bingo record
 * without sending a claim. The ways are GenerateNumbers(2), allnew(), a typed number and a loaded
 * cardset. It also checks that only registered cards whose numbers change are affected, and that
 * refused typed numbers keep the registration. Each way is a plain function pointer in a table,
 * run by a value-parameterised test that takes its name from the table entry. Last, it checks the
 * wording of the question asked before renumbering registered cards.
 */
#include "model/renumbering.h"
#include "modelfixture.h"
#include "support/cardmodellayout.h"

namespace bingo::test {
namespace {

// The player's ways of putting other numbers on card 2, each as the window runs it.
struct Renumbering {
    // Becomes the test's name suffix through the name generator at the instantiation, so each name
    // must be a distinct identifier gtest accepts.
    const char* name;
    void (*change)(CardModel& model);
};

// A column B number card 2 does not hold, typed into its cell 1.
void typeANumber(CardModel& model)
{
    // Looks through 1..15 for a number absent from cells 1, 6, 11, 16 and 21 of card 2, so that
    // typing it is a real change; if every one were held, nothing would be typed.
    for (int n = 1; n <= 15; ++n) {
        // Card numbers are compared as two-digit text, so 7 is sought as "07", while the typed
        // text goes in without the zero.
        const std::string text = n < 10 ? "0" + std::to_string(n) : std::to_string(n);
        bool held = false;
        for (int cell = 1; cell <= kCellCount; cell += 5)
            held = held || model.cards().number(2, cell) == text;
        if (!held) {
            // An ASSERT inside a void helper returns only from the helper, and the test then goes
            // on.
            ASSERT_FALSE(model.CustomizeCell(2, 1, std::to_string(n)));
            return;
        }
    }
}

// Every card as it is but card 2's cell 6, which takes cell 1's number and gives it its own.
void loadASwap(CardModel& model)
{
    CardsetNumbers numbers;
    for (int card = 1; card <= kCardCount; ++card)
        for (int cell = 1; cell <= kCellCount; ++cell)
            numbers[card][cell] = model.cards().number(card, cell);
    // Swapping two cells of one card keeps its numbers but changes its layout, so card 2 is the
    // only card that changes.
    std::swap(numbers[2][1], numbers[2][6]);
    model.loadNumbers(numbers);
}

const Renumbering kRenumberings[] = {
    {"CardMenuDeal", [](CardModel& m) { m.GenerateNumbers(2); }},
    {"CtrlN", [](CardModel& m) { m.allnew(); }},
    {"TypedNumber", typeANumber},
    {"LoadedCardset", loadASwap},
};

class RenumberingTest : public ModelTest, public ::testing::WithParamInterface<Renumbering> {};

TEST_P(RenumberingTest, ARegisteredCardMustRegisterAgainAndMayClaimAnew)
{
    registerCard(2);
    registerCard(3);
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    toggle(2, "...../xxxxx/...../...../.....");
    // Completing row 2 under "1 Line" records the claim first, so the test can see the renumbering
    // clear it.
    ASSERT_TRUE(model.winCalls().BingoCalledFlags(2));
    const std::size_t claims = library.esps.size();

    GetParam().change(model);

    EXPECT_EQ(model.cards().registration(2), kUnregisteredCaption);
    EXPECT_FALSE(model.winCalls().BingoCalledFlags(2));
    EXPECT_EQ(library.esps.size(), claims) << "a change of numbers claims nothing";
    // Registered anew, the card claims its next completed game.
    registerCard(2);
    // Clears the old marks so the claim that follows can come only from the top row toggled next.
    model.ClearMarks(2);
    toggle(2, "xxxxx/...../...../...../.....");
    EXPECT_EQ(library.esps.size(), claims + 1);
}

// Names each instance after its table entry, for example
// EachWay/RenumberingTest.ARegisteredCard.../CtrlN.
INSTANTIATE_TEST_SUITE_P(EachWay, RenumberingTest, ::testing::ValuesIn(kRenumberings),
                         [](const auto& info) { return std::string(info.param.name); });

using RenumberedCardsTest = ModelTest;

TEST_F(RenumberedCardsTest, OnlyCardsWhoseNumbersChangeLoseTheirRegistration)
{
    registerCard(1);
    registerCard(4);
    // Card 5 bears the recovered caption, which is expected to count as registered even though its
    // numbers never change.
    cardsOf(model).setRegistration(5, kRecoveredCaption);
    CardsetNumbers numbers;
    for (int card = 1; card <= kCardCount; ++card)
        for (int cell = 1; cell <= kCellCount; ++cell)
            numbers[card][cell] = model.cards().number(card, cell);
    // Flipping between 16 and 17 makes the new number differ from the old whatever the deal gave.
    // Card 6 is unregistered, so its change must not be listed.
    numbers[4][7] = numbers[4][7] == "16" ? "17" : "16";
    numbers[6][1] = numbers[6][1] == "01" ? "02" : "01";

    // Only card 4 is both registered and changed. With 0 the test expects every registered card
    // (1, 4 and 5); with a card number, that card only if it is registered.
    EXPECT_EQ(model.registeredCardsChangedBy(numbers), std::vector<int>{4});
    EXPECT_EQ(model.registeredCardsDealtBy(0), (std::vector<int>{1, 4, 5}));
    EXPECT_EQ(model.registeredCardsDealtBy(4), std::vector<int>{4});
    EXPECT_TRUE(model.registeredCardsDealtBy(6).empty());

    model.loadNumbers(numbers);
    EXPECT_EQ(model.cards().registration(1), kRegisteredCaption);
    EXPECT_EQ(model.cards().registration(4), kUnregisteredCaption);
    EXPECT_EQ(model.cards().registration(5), kRecoveredCaption);
    EXPECT_EQ(model.cards().number(4, 7), numbers[4][7]);
    EXPECT_EQ(model.cards().number(6, 1), numbers[6][1]);
}

TEST_F(RenumberedCardsTest, ARefusedOrCancelledNumberKeepsTheRegistration)
{
    registerCard(1);
    // Empty text, blanks, "16" (outside 1..15) and "0" are each expected to leave card 1
    // registered.
    for (const char* typed : {"", "   ", "16", "0"}) {
        model.CustomizeCell(1, 1, typed);
        EXPECT_EQ(model.cards().registration(1), kRegisteredCaption) << "'" << typed << "'";
    }
    // Typing into the free centre is expected to keep the registration too.
    model.CustomizeCell(1, kCentreCell, "40");
    EXPECT_EQ(model.cards().registration(1), kRegisteredCaption);
}

TEST(RenumberingQuestion, NamesTheCardsAndWhatWouldHappen)
{
    EXPECT_EQ(renumberingQuestion({3}, "Deal new numbers"),
              "Card 3 is registered: the host holds its present numbers. With other numbers it reads \"Register "
              "Card\" again, and the host takes a claim on it only after it is registered anew.\n\n"
              "Deal new numbers anyway?");
    EXPECT_EQ(renumberingQuestion({1, 4, 10}, "Load the cardset"),
              "Cards 1, 4 and 10 are registered: the host holds their present numbers. With other numbers they read "
              "\"Register Card\" again, and the host takes a claim on one of them only after it is registered anew."
              "\n\nLoad the cardset anyway?");
    // Only the opening is checked: two cards are joined by "and" with no comma.
    EXPECT_EQ(renumberingQuestion({2, 5}, "x").substr(0, 15), "Cards 2 and 5 a");
}

} // namespace
} // namespace bingo::test

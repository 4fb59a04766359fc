/*
 * Checks what ClearAllCards resets, in both its keep-numbers and new-numbers forms, and how the
 * two game selectors treat blank text. The clear test builds a played state first: automark on,
 * every card registered, both games picked, a number called and card 1 marked far enough to claim
 * the jackpot. It then checks everything the clear should reset, and clears a second time to show
 * that automark is not notified again.
 */
#include "modelfixture.h"

namespace bingo::test {
namespace {

class ClearAllCardsTest : public ModelTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ClearAllCardsTest, ResetsTheGameAndStopsAutomark)
{
    const bool newNumbers = GetParam();
    struct AutomarkSwitch : CardModelObserver {
        int offs = 0;
        const WindowStatus* status = nullptr;
        // Counts only notifications that arrive while automark reads off, so an unrelated change
        // notification with automark still on adds nothing.
        void automarkChanged() override { offs += status->automarkOn() ? 0 : 1; }
    } automarkSwitch;
    automarkSwitch.status = &model.status();
    model.status().setAutomarkOn(true);
    model.addObserver(&automarkSwitch);
    for (int card = 1; card <= kCardCount; ++card)
        registerCard(card);
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    model.status().setSelectorText(Selector::JackpotGames, "4 Corners");
    model.setCalled(12);
    // Four corners plus the bottom row is enough for the "4 Corners" jackpot, which the assertion
    // below confirms before clearing.
    toggle(1, "x...x/...../...../...../xxxxx");
    ASSERT_TRUE(model.winCalls().JackpotCalled());
    std::string before;
    for (int card = 1; card <= kCardCount; ++card)
        for (int cell = 1; cell <= kCellCount; ++cell)
            before += model.cards().number(card, cell);

    model.ClearAllCards(newNumbers);

    EXPECT_EQ(automarkSwitch.offs, 1) << "automark is told to stop once";
    EXPECT_EQ(model.status().automarkCaption(), kAutomarkOffCaption);
    EXPECT_EQ(model.status().title(), kClearedTitle);
    EXPECT_EQ(model.callBoard().count(), 0);
    EXPECT_EQ(model.winCalls().CurrentCard(), 0);
    EXPECT_FALSE(model.winCalls().JackpotCalled());
    EXPECT_FALSE(model.winCalls().BingoCalledFlags(1));
    EXPECT_EQ(model.status().bingoGamesText(), "{Select Game}");
    EXPECT_EQ(model.status().jackpotGamesText(), "{Select Game}");
    std::string after;
    for (int card = 1; card <= kCardCount; ++card) {
        EXPECT_EQ(model.cards().registration(card), kUnregisteredCaption);
        EXPECT_EQ(marks(card), "...../...../..r../...../.....");
        EXPECT_EQ(model.cards().card(card).tally, CardTally{});
        for (int cell = 1; cell <= kCellCount; ++cell)
            after += model.cards().number(card, cell);
    }
    // Comparing every card's numbers, concatenated, shows that the numbers change only in the
    // regenerating form and stay exactly as they were otherwise.
    EXPECT_EQ(after != before, newNumbers);

    // With automark already off, automark is not told again.
    model.ClearAllCards(newNumbers);
    model.removeObserver(&automarkSwitch);
    EXPECT_EQ(automarkSwitch.offs, 1) << "automark is told to stop once";
}

INSTANTIATE_TEST_SUITE_P(BothForms, ClearAllCardsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "WithNewNumbers" : "KeepingNumbers"; });

using SelectorTest = ModelTest;

TEST_F(SelectorTest, EmptiedTextsFollowTheirOwnRules)
{
    struct Row {
        Selector selector;
        const char* typed;
        const char* shown;
    };
    // The two selectors differ on blanks: the bingo selector shows its placeholder for
    // whitespace-only text, while the jackpot selector does so only for truly empty text; other
    // text is kept exactly as typed, spaces included.
    const Row rows[] = {
        {Selector::BingoGames, "", "{Select Game}"},
        {Selector::BingoGames, "   ", "{Select Game}"},
        {Selector::BingoGames, " x ", " x "},
        {Selector::JackpotGames, "", "{Select Game}"},
        {Selector::JackpotGames, "   ", "   "},
    };
    for (const auto& r : rows) {
        model.status().editSelectorText(r.selector, r.typed);
        const auto& shown =
            r.selector == Selector::BingoGames ? model.status().bingoGamesText() : model.status().jackpotGamesText();
        EXPECT_EQ(shown, r.shown) << "typed '" << r.typed << "'";
    }
}

} // namespace
} // namespace bingo::test

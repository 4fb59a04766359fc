#include "modelfixture.h"

namespace bingo::test {
namespace {

class ClearAllCardsTest : public ModelTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ClearAllCardsTest, ResetsTheGameAndStopsAutomark)
{
    const bool newNumbers = GetParam();
    int automarkClicks = 0;
    model.setAutomarkButton([&] {
        ++automarkClicks;
        model.setAutomarkCaption(kAutomarkOffCaption);
    });
    model.setAutomarkCaption(kAutomarkOnCaption);
    for (int card = 1; card <= kCardCount; ++card)
        registerCard(card);
    model.setSelectorText(Selector::BingoGames, "1 Line");
    model.setSelectorText(Selector::JackpotGames, "4 Corners");
    model.setCalled(12);
    toggle(1, "x...x/...../...../...../xxxxx");
    ASSERT_TRUE(model.JackpotCalled());
    std::string before;
    for (int card = 1; card <= kCardCount; ++card)
        for (int cell = 1; cell <= kCellCount; ++cell)
            before += model.number(card, cell);

    model.ClearAllCards(newNumbers);

    EXPECT_EQ(automarkClicks, 1);
    EXPECT_EQ(model.automarkCaption(), kAutomarkOffCaption);
    EXPECT_EQ(model.title(), kClearedTitle);
    EXPECT_EQ(model.callBoard().count(), 0);
    EXPECT_EQ(model.CurrentCard(), 0);
    EXPECT_FALSE(model.JackpotCalled());
    EXPECT_FALSE(model.BingoCalled(1));
    EXPECT_EQ(model.bingoGamesText(), "{Select Game}");
    EXPECT_EQ(model.jackpotGamesText(), "{Select Game}");
    std::string after;
    for (int card = 1; card <= kCardCount; ++card) {
        EXPECT_EQ(model.registration(card), kUnregisteredCaption);
        EXPECT_EQ(marks(card), "...../...../..r../...../.....");
        EXPECT_EQ(model.card(card).tally, CardTally{});
        for (int cell = 1; cell <= kCellCount; ++cell)
            after += model.number(card, cell);
    }
    EXPECT_EQ(after != before, newNumbers);

    // With automark already off, the button is not pressed.
    model.ClearAllCards(newNumbers);
    EXPECT_EQ(automarkClicks, 1);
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
    const Row rows[] = {
        {Selector::BingoGames, "", "{Select Game}"},
        {Selector::BingoGames, "   ", "{Select Game}"},
        {Selector::BingoGames, " x ", " x "},
        {Selector::JackpotGames, "", "{Select Game}"},
        {Selector::JackpotGames, "   ", "   "},
    };
    for (const auto& r : rows) {
        model.editSelectorText(r.selector, r.typed);
        const auto& shown =
            r.selector == Selector::BingoGames ? model.bingoGamesText() : model.jackpotGamesText();
        EXPECT_EQ(shown, r.shown) << "typed '" << r.typed << "'";
    }
}

} // namespace
} // namespace bingo::test

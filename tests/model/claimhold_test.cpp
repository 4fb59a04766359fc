#include "modelfixture.h"

#include <functional>

namespace bingo::test {
namespace {

// Between two games: what the cards carry over when the host's new-game line
// arrives, what the player does next, and whether a card completing the new
// game then claims. Card 1 plays "1 Line" and jackpot "4 Corners".
struct HoldCase {
    const char* name;
    std::function<void(ModelTest&)> lastGame; // what the last game left behind
    std::function<void(ModelTest&)> between;  // after the new-game line, before the new game's marks
    bool claims;
};

class ClaimHoldTest : public ModelTest, public ::testing::WithParamInterface<HoldCase> {
public:
    using ModelTest::marks;
    using ModelTest::registerCard;
    using ModelTest::toggle;
    CardModel& cardModel() { return model; }
    FakeLibrary& world() { return library; }
};

void pickGames(CardModel& model)
{
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    model.status().setSelectorText(Selector::JackpotGames, "4 Corners");
}

// Four of row 1 marked by the last game's calls: one call from a false BINGO.
void fourOfRowOne(ModelTest& t)
{
    static_cast<ClaimHoldTest&>(t).toggle(1, "xxxx./...../...../...../.....");
}
void aNumberCalled(ModelTest& t) { static_cast<ClaimHoldTest&>(t).cardModel().setCalled(7); }
void nothing(ModelTest&) {}
void registerAgain(ModelTest& t)
{
    auto& test = static_cast<ClaimHoldTest&>(t);
    test.registerCard(1);
    pickGames(test.cardModel());
}

const HoldCase kCases[] = {
    {"StaleMarksHold", fourOfRowOne, nothing, false},
    {"StaleCallsHold", aNumberCalled, nothing, false},
    {"ClearCardsOnlyLifts", fourOfRowOne,
     [](ModelTest& t) {
         static_cast<ClaimHoldTest&>(t).cardModel().ClearAllCards(false);
         registerAgain(t);
     },
     true},
    {"ClearAndRegenerateLifts", aNumberCalled,
     [](ModelTest& t) {
         static_cast<ClaimHoldTest&>(t).cardModel().ClearAllCards(true);
         registerAgain(t);
     },
     true},
    {"NextGameLifts", fourOfRowOne,
     [](ModelTest& t) {
         auto& model = static_cast<ClaimHoldTest&>(t).cardModel();
         EXPECT_EQ(model.NextGame(), std::vector<int>{1});
         registerAgain(t);
     },
     true},
    {"ClearingTheCardHolds", fourOfRowOne,
     [](ModelTest& t) { static_cast<ClaimHoldTest&>(t).cardModel().ClearMarks(1); }, false},
    {"DealingTheCardHolds", aNumberCalled,
     [](ModelTest& t) {
         auto& model = static_cast<ClaimHoldTest&>(t).cardModel();
         model.GenerateNumbers(1);
         registerAgain(t);
     },
     false},
    {"LoadingHolds", fourOfRowOne,
     [](ModelTest& t) {
         auto& model = static_cast<ClaimHoldTest&>(t).cardModel();
         CardsetNumbers numbers{};
         for (int card = 1; card <= kCardCount; ++card)
             for (int cell = 1; cell <= kCellCount; ++cell)
                 numbers[card][cell] = model.cards().number(card, cell);
         model.loadNumbers(numbers);
     },
     false},
    {"RecoveryHolds", aNumberCalled,
     [](ModelTest& t) {
         // What a recovery does to the card: registered anew, the host's numbers marked.
         auto& model = static_cast<ClaimHoldTest&>(t).cardModel();
         registerAgain(t);
         model.setCalled(9);
         model.MarkCalledNumbers();
     },
     false},
    {"NothingFromBeforeNeverHolds", nothing, registerAgain, true},
};

TEST_P(ClaimHoldTest, ClaimsOnlyWhenNothingOfTheLastGameIsLeft)
{
    const HoldCase& c = GetParam();
    registerCard(1);
    pickGames(model);
    c.lastGame(*this);
    ASSERT_TRUE(library.esps.empty());

    model.newGameStarted();
    c.between(*this);
    const std::string title = model.status().title();
    // The new game's corners marked by hand, then its first row by automark.
    for (int cell : {1, 5, 21, 25})
        if (!isMarked(model.cards().mark(1, cell)))
            model.ToggleCell(1, cell);
    for (int cell = 2; cell <= 4; ++cell)
        model.setCalled(std::stoi(model.cards().number(1, cell)));
    model.MarkCalledNumbers();

    EXPECT_EQ(model.claimsHeld(), !c.claims);
    if (c.claims) {
        EXPECT_EQ(espTexts(), (std::vector<std::string>{kJackpotEsp, kBingoEsp}));
    } else {
        // Held: nothing recorded, nothing sent, the selector and title as they were.
        EXPECT_TRUE(library.esps.empty());
        EXPECT_FALSE(model.winCalls().BingoCalledFlags(1));
        EXPECT_FALSE(model.winCalls().JackpotCalled());
        EXPECT_EQ(model.status().jackpotGamesText(), "4 Corners");
        EXPECT_EQ(model.status().title(), title);
    }
}

INSTANTIATE_TEST_SUITE_P(BetweenGames, ClaimHoldTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelTest, TheButtonsAreNeverHeld)
{
    registerCard(1);
    toggle(1, "x..../...../...../...../.....");
    model.newGameStarted();
    ASSERT_TRUE(model.claimsHeld());
    model.Command1Click();
    model.Command2Click();
    EXPECT_EQ(espTexts(), (std::vector<std::string>{kBingoEsp, kJackpotEsp}));
}

TEST_F(ModelTest, NextGameAsksOnlyWhileTheGameIsStillTheHostsLatest)
{
    // The game the cards hold is the latest until another new-game line comes.
    EXPECT_FALSE(model.newGameSinceClear());
    model.newGameStarted();
    EXPECT_TRUE(model.newGameSinceClear());
    registerCard(2);
    registerCard(5);
    EXPECT_EQ(model.NextGame(), (std::vector<int>{2, 5}));
    EXPECT_FALSE(model.newGameSinceClear());
    model.newGameStarted();
    model.ClearAllCards(true);
    EXPECT_FALSE(model.newGameSinceClear());
}

} // namespace
} // namespace bingo::test

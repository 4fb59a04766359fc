/*
 * Tests when the model sends BINGO and JACKPOT messages through the fake library. A card claims a
 * bingo once until the cards are cleared, and a jackpot goes out once for all cards, after which
 * its selector reads "| -None- |". When one toggle completes both games, the jackpot is sent
 * first. The two buttons send every time, claims name the completing card, and nothing goes out
 * without a host. library.esps records each message with the host it went to.
 */
#include "modelfixture.h"

namespace bingo::test {
namespace {

using WinCallsTest = ModelTest;

TEST_F(WinCallsTest, EachCardCallsBingoOnceUntilAFullClear)
{
    registerCard(1);
    registerCard(2);
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    toggle(1, "xxxxx/...../...../...../.....");
    // One message goes to the host named in the fixture, and the bingo leaves the jackpot selector
    // at "| -None- |".
    EXPECT_EQ(library.esps, (std::vector<Esp>{{kBingoEsp, "Caller"}}));
    EXPECT_EQ(model.status().title(), kBingoTitle);
    EXPECT_EQ(model.status().jackpotGamesText(), "| -None- |");
    EXPECT_TRUE(model.winCalls().BingoCalledFlags(1));

    model.ToggleCell(1, 1); // unmark and mark again: no second call
    model.ToggleCell(1, 1);
    // Completing another line on the same card sends nothing more.
    toggle(1, "...../xxxxx/...../...../.....");
    EXPECT_EQ(library.esps.size(), 1u);

    // Card 2 keeps its own record, so its first column sends a second bingo.
    toggle(2, "x..../x..../x..../x..../x....");
    EXPECT_EQ(library.esps.size(), 2u);

    // After ClearAllCards the test registers card 1 and selects the game again, and the same row
    // then claims a third time.
    model.ClearAllCards(false);
    registerCard(1);
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    toggle(1, "xxxxx/...../...../...../.....");
    EXPECT_EQ(library.esps.size(), 3u);
}

TEST_F(WinCallsTest, OneToggleCompletingBothGamesSendsJackpotThenBingo)
{
    registerCard(1);
    model.status().setSelectorText(Selector::BingoGames, "Inner Square");
    model.status().setSelectorText(Selector::JackpotGames, "Inner Square");
    // The eight inner cells complete both games on the last click, and the jackpot is expected to
    // go before the bingo.
    toggle(1, "...../.xxx./.x.x./.xxx./.....");
    EXPECT_EQ(espTexts(), (std::vector<std::string>{kJackpotEsp, kBingoEsp}));
    EXPECT_EQ(model.status().jackpotGamesText(), "| -None- |");
    EXPECT_EQ(model.status().title(), kBingoTitle);
}

TEST_F(WinCallsTest, JackpotGoesOutOnceForAllCards)
{
    registerCard(1);
    registerCard(2);
    model.status().setSelectorText(Selector::JackpotGames, "4 Corners");
    toggle(1, "x...x/...../...../...../x...x");
    EXPECT_EQ(espTexts(), std::vector<std::string>{kJackpotEsp});
    EXPECT_EQ(model.status().title(), kJackpotTitle);
    // Once the jackpot has gone out, reselecting it is not enough for card 2's corners to send
    // again, and the selector keeps the text set here.
    model.status().setSelectorText(Selector::JackpotGames, "4 Corners");
    toggle(2, "x...x/...../...../...../x...x");
    EXPECT_EQ(library.esps.size(), 1u);
    EXPECT_EQ(model.status().jackpotGamesText(), "4 Corners");
}

TEST_F(WinCallsTest, AfterABingoAReselectedJackpotCanStillGoOut)
{
    registerCard(1);
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    model.status().setSelectorText(Selector::JackpotGames, "4 Corners");
    toggle(1, "xxxxx/...../...../...../.....");
    ASSERT_EQ(model.status().jackpotGamesText(), "| -None- |");
    toggle(1, "...../...../...../...../x...."); // the selector now reads "| -None- |"
    model.status().setSelectorText(Selector::JackpotGames, "4 Corners");
    // Cell 25 is the fourth corner, so this click completes the reselected jackpot after the
    // earlier bingo.
    model.ToggleCell(1, 25);
    EXPECT_EQ(espTexts(), (std::vector<std::string>{kBingoEsp, kJackpotEsp}));
}

TEST_F(WinCallsTest, TheButtonsSendEveryTimeAndLeaveTheRecordsAlone)
{
    registerCard(1);
    model.status().setSelectorText(Selector::JackpotGames, "4 Corners");
    // Each click is expected to send one message. The jackpot button leaves the selector's text
    // and sets the jackpot title.
    model.Command1Click();
    model.Command1Click();
    model.Command2Click();
    EXPECT_EQ(espTexts(), (std::vector<std::string>{kBingoEsp, kBingoEsp, kJackpotEsp}));
    EXPECT_EQ(model.status().title(), kJackpotTitle);
    EXPECT_EQ(model.status().jackpotGamesText(), "4 Corners");

    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    // The buttons left the card's records alone, so the corners and the bottom row completed
    // together still send a jackpot and then a bingo.
    toggle(1, "x...x/...../...../...../xxxxx");
    EXPECT_EQ(espTexts(), (std::vector<std::string>{kBingoEsp, kBingoEsp, kJackpotEsp, kJackpotEsp, kBingoEsp}));
}

// A claim the card makes by itself names the card that completed the game,
// the JACKPOT as the BINGO; the buttons' claims name none.
TEST_F(WinCallsTest, AClaimTheCardMakesNamesTheCardThatCompletedTheGame)
{
    // Collects every Claim the model reports; it is removed at the end because it lives only on
    // this test's stack.
    struct Claims : CardModelObserver {
        std::vector<Claim> made;
        void claimMade(const Claim& claim) override { made.push_back(claim); }
    } claims;
    model.addObserver(&claims);
    registerCard(2);
    registerCard(3);
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    model.status().setSelectorText(Selector::JackpotGames, "4 Corners");
    toggle(3, "x...x/...../...../...../x...x");
    toggle(2, "xxxxx/...../...../...../.....");
    model.Command2Click();
    model.Command1Click();
    // Card 3's corners and card 2's row name their cards, while the button claims carry card 0.
    EXPECT_EQ(claims.made, (std::vector<Claim>{{Claim::Kind::Jackpot, 3},
                                               {Claim::Kind::Bingo, 2},
                                               {Claim::Kind::Jackpot, 0},
                                               {Claim::Kind::Bingo, 0}}));
    model.removeObserver(&claims);
}

// With no host named, a claim would go to nobody: nothing is sent, recorded
// or shown as made, and the card claims once a host is named.
TEST_F(WinCallsTest, NothingIsSentOrRecordedWhileNoHostIsNamed)
{
    // An empty name and kHostUnknown are each expected to count as no host; each round starts from
    // cleared cards and an empty message list.
    for (const char* host : {"", kHostUnknown}) {
        SCOPED_TRACE(host);
        library.esps.clear();
        model.ClearAllCards(false);
        registerCard(1);
        model.status().setSelectorText(Selector::BingoGames, "1 Line");
        model.status().setSelectorText(Selector::JackpotGames, "4 Corners");
        model.status().setHostName(host);
        const std::string title = model.status().title();
        EXPECT_FALSE(model.Command1Click());
        EXPECT_FALSE(model.Command2Click());
        // The board completes both the row and the corners, yet nothing may be sent, recorded or
        // shown.
        toggle(1, "xxxxx/...../...../...../x...x");
        EXPECT_TRUE(library.esps.empty());
        EXPECT_EQ(model.status().title(), title);
        EXPECT_FALSE(model.winCalls().BingoCalledFlags(1));
        EXPECT_FALSE(model.winCalls().JackpotCalled());
        EXPECT_EQ(model.status().jackpotGamesText(), "4 Corners");

        model.status().setHostName("Caller");
        model.ToggleCell(1, 7); // the card looked at again
        // With the host named, the next click sends the claims already complete, jackpot first,
        // and the buttons report success again.
        EXPECT_EQ(library.esps, (std::vector<Esp>{{kJackpotEsp, "Caller"}, {kBingoEsp, "Caller"}}));
        EXPECT_TRUE(model.Command1Click());
    }
}

} // namespace
} // namespace bingo::test

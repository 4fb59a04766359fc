// What the board shows of a game: read from the model and the chat as they change.

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "board/advice.h"
#include "board/boardpresenter.h"
#include "model/gametexts.h"
#include "support/boards.h"
#include "support/fakes.h"
#include "support/cardmodellayout.h"
#include "support/sentencereading.h"

namespace bingo::test {
namespace {

// Every card shows the same numbers, column by column top to bottom:
// B 1..5, I 16..20, N 31 32 (centre) 34 35, G 46..50, O 61..65.
constexpr int kFirstOfColumn[] = {1, 16, 31, 46, 61};
constexpr TimeOfDay at(int h, int m, int s) { return h * 3600 + m * 60 + s; }

std::string line(const std::string& speaker, const std::string& text) { return speaker + ":  " + text + "\r\n"; }
std::string call(int n) { return line("Caller", std::string(1, "BINGO"[(n - 1) / 15]) + " - " + std::to_string(n) + " "); }

class BoardPresenterTest : public ::testing::Test {
protected:
    FixedClock clock;
    CardModel model{clock};
    TimeOfDay now = at(20, 14, 3);
    int refreshesAsked = 0;
    BoardPresenter board{model, [this] { return now; }, [this] { ++refreshesAsked; }};
    std::string chat;

    BoardPresenterTest()
    {
        for (int card = 1; card <= kCardCount; ++card)
            for (int cell = 1; cell <= kCellCount; ++cell)
                if (cell != kCentreCell) {
                    const int n = kFirstOfColumn[columnOf(cell)] + (cell - 1) / 5;
                    cardsOf(model).setNumber(card, cell, (n < 10 ? "0" : "") + std::to_string(n));
                }
        cardsOf(model).setNumber(1, kCentreCell, kFreeCentreNumber);
        model.status().setHostName("Caller");
    }

    void say(const std::string& text)
    {
        chat += text;
        board.chatRead(chat);
    }
    std::vector<BoardAlert> refresh() { return board.refresh(); }
    void registerCards(std::initializer_list<int> cards)
    {
        for (int card : cards)
            model.cardRegistered(card);
    }
    void mark(int card, std::string_view board)
    {
        for (int cell : cellsOf(board))
            model.ToggleCell(card, cell);
    }
    void selectGames(const std::string& bingo, const std::string& jackpot)
    {
        model.status().setSelectorText(Selector::BingoGames, bingo);
        model.status().setSelectorText(Selector::JackpotGames, jackpot);
    }
    std::vector<std::string> words() const
    {
        std::vector<std::string> w;
        for (const TimedLine& t : board.state().words)
            w.push_back(t.time + " " + t.text + (t.claim ? " (claim)" : ""));
        return w;
    }
    std::vector<std::string> standings() const
    {
        std::vector<std::string> s;
        for (const StandingLine& l : board.state().standings)
            s.push_back(std::to_string(l.card) + ": " + l.bingo.text() + (l.bingo.oneAway ? " !" : "") + " | " +
                        l.jackpot.text() + (l.jackpot.oneAway ? " !" : ""));
        return s;
    }
};

TEST_F(BoardPresenterTest, FollowsTheGameInTheChatWithTheTimeEachLineCame)
{
    refresh();
    EXPECT_EQ(board.state().notice, "The chat is not read yet: activate automark.");

    say(line("Bob", "hi all") + line("Caller", "*** Starting New Game ***") +
        line("Caller", "This game is 1 Line, jackpot 4 Corners"));
    now = at(20, 14, 9);
    say(call(5) + line("Bob", "B - 6 ") + line("Mallory", "Caller:  B - 7 "));
    now = at(20, 15, 1);
    say(call(40) + line("ESP from Caller", "Good luck!"));
    refresh();

    const BoardState& state = board.state();
    EXPECT_EQ(state.notice, "New game at 20:14:03: 1 Line, jackpot 4 Corners");
    EXPECT_EQ(words(), (std::vector<std::string>{"20:14:03 *** Starting New Game ***",
                                                 "20:14:03 This game is 1 Line, jackpot 4 Corners",
                                                 "20:14:09 B - 5", "20:15:01 N - 40", "20:15:01 ESP: Good luck!"}));
    EXPECT_EQ(state.calls.count, 2);
    EXPECT_EQ(state.calls.last, 40);
    EXPECT_TRUE(state.calls.called.isCalled(5));
    EXPECT_FALSE(state.calls.called.isCalled(6));
    // Nobody is registered and no game is picked: the board says what to do.
    EXPECT_EQ(state.advice, "No card is registered: click \"Register Card\" under a card.\n"
                            "The host announced 1 Line: pick it in Bingo Game.\n"
                            "The jackpot is 4 Corners: pick it in Jackpot Game.");
}

// While no host is named nobody's lines count, as automark counts none: the
// board shows no calls and says how to name the host; named, it shows them.
TEST_F(BoardPresenterTest, ShowsOnlyTheLastWordsAndNoCallsWhileNoHostIsNamed)
{
    model.status().setHostName(kHostUnknown);
    say(line("Tusvik", "*** Starting New Game ***") + line("Tusvik", "This game is X Game"));
    for (int n = 1; n <= 12; ++n)
        say(call(n).replace(0, 6, "Tusvik"));
    refresh();
    EXPECT_EQ(board.state().calls.count, 0);
    EXPECT_TRUE(board.state().words.empty());
    EXPECT_NE(board.state().advice.find(kNoHostAdvice), std::string::npos) << board.state().advice;

    model.status().setHostName("Tusvik");
    refresh();
    EXPECT_EQ(board.state().notice, "New game at 20:14:03: X Game");
    ASSERT_EQ(board.state().words.size(), BoardPresenter::kShownWords);
    EXPECT_EQ(board.state().words.front().text, "B - 3");
    EXPECT_EQ(board.state().words.back().text, "B - 12");
    EXPECT_EQ(board.state().calls.count, 12);
    EXPECT_EQ(board.state().calls.last, 12);
    EXPECT_EQ(board.state().advice.find(kNoHostAdvice), std::string::npos);
}

TEST_F(BoardPresenterTest, AutomarkWithNoHostIsToldOnce)
{
    const auto noHostAlerts = [this] {
        int n = 0;
        for (const BoardAlert& a : refresh())
            n += a.kind == BoardAlert::Kind::NoHost ? 1 : 0;
        return n;
    };
    model.status().setHostName("");
    EXPECT_EQ(noHostAlerts(), 0) << "automark is off";
    model.status().setAutomarkOn(true);
    EXPECT_EQ(noHostAlerts(), 1);
    say(call(1));
    EXPECT_EQ(noHostAlerts(), 0) << "told already";
    model.status().setHostName("Caller");
    EXPECT_EQ(noHostAlerts(), 0);
    model.status().setHostName(kHostUnknown);
    EXPECT_EQ(noHostAlerts(), 1) << "named nobody again";
}

TEST_F(BoardPresenterTest, AGameStartsWhereAutomarkCutsTheChat)
{
    say(line("Caller", "*** Starting New Game ***") + line("Caller", "This game is X Game") + call(5));
    now = at(20, 20, 0);
    // Somebody else's marker starts nothing while the host is named.
    say(line("Mallory", "*** Starting New Game ***") + line("Mallory", "This game is Blackout") + call(40));
    refresh();
    EXPECT_EQ(board.state().notice, "New game at 20:14:03: X Game");
    EXPECT_EQ(board.state().calls.count, 2);

    // With nobody named, any marker starts a game, but nobody's lines are the host's.
    model.status().setHostName(kHostUnknown);
    refresh();
    EXPECT_EQ(board.state().notice, "New game at 20:20:00");
    EXPECT_EQ(board.state().calls.count, 0);
    EXPECT_TRUE(board.state().words.empty());
}

TEST_F(BoardPresenterTest, StandingsAreBestFirstAndACardOneAwaySaysWhatItWaitsOn)
{
    registerCards({1, 2, 3});
    selectGames("1 Line", "4 Corners");
    mark(2, "xxx../...../..*../...../x...."); // row 1 needs 2; the corners need 2
    mark(3, "x..../x..../x.*../x..../....."); // column B needs 1 (B 5); the corners need 3
    refresh();
    EXPECT_EQ(standings(), (std::vector<std::string>{"3: 1 to go: waiting on B 5 ! | 3 to go",
                                                     "2: 2 to go | 2 to go", "1: 4 to go | 4 to go"}));

    // Card 1 gets to one away on two lines at once, and from the jackpot.
    mark(1, "xxx.x/...../x.*../x..../x....");
    EXPECT_EQ(refresh(), (std::vector<BoardAlert>{
                             {"Card 1 is one call away from 1 Line: waiting on B 2, G 46", BoardAlert::Kind::OneAway},
                             {"Card 1 is one call away from 4 Corners: waiting on O 65", BoardAlert::Kind::OneAway}}));
    EXPECT_EQ(standings(), (std::vector<std::string>{"1: 1 to go: waiting on B 2, G 46 ! | 1 to go: waiting on O 65 !",
                                                     "3: 1 to go: waiting on B 5 ! | 3 to go",
                                                     "2: 2 to go | 2 to go"}));
    // Once only; and not for a card that was one away under another game.
    EXPECT_TRUE(refresh().empty());
    model.status().setSelectorText(Selector::BingoGames, "1 Vertical Line");
    EXPECT_TRUE(refresh().empty());
    EXPECT_EQ(standings(), (std::vector<std::string>{"1: 1 to go: waiting on B 2 ! | 1 to go: waiting on O 65 !",
                                                     "3: 1 to go: waiting on B 5 ! | 3 to go", "2: 3 to go | 2 to go"}));

    // A screen reader hears each card's line whole, both games in one sentence.
    EXPECT_EQ(board.state().standings[0].spoken(),
              "Card 1: bingo 1 to go, waiting on B 2; jackpot 1 to go, waiting on O 65");
    model.status().setSelectorText(Selector::JackpotGames, "{Select Game}");
    refresh();
    EXPECT_EQ(board.state().standings[2].spoken(), "Card 2: bingo 3 to go; jackpot no game");
}

TEST_F(BoardPresenterTest, AClaimIsShownAsItGoesOutAndHeard)
{
    registerCards({3});
    selectGames("1 Line", "{Select Game}");
    say(line("Caller", "*** Starting New Game ***"));
    now = at(21, 0, 0);
    mark(3, "xxxxx/...../..*../...../.....");
    model.Command2Click(); // the JACKPOT button: no card
    EXPECT_EQ(refresh(), (std::vector<BoardAlert>{{"BINGO sent to \u2068Caller\u2069 for card 3", BoardAlert::Kind::Claim},
                                                  {"JACKPOT sent to \u2068Caller\u2069", BoardAlert::Kind::Claim}}));
    // A JACKPOT the card claims by itself names its card, as a BINGO does.
    model.status().setSelectorText(Selector::JackpotGames, "4 Corners");
    mark(3, "...../...../..*../...../x...x");
    EXPECT_EQ(refresh(), (std::vector<BoardAlert>{{"JACKPOT sent to \u2068Caller\u2069 for card 3", BoardAlert::Kind::Claim}}));
    now = at(21, 0, 2);
    // Somebody else's line is no verdict; the host's first line after the claims is, once.
    say(line("Somebody", "well done"));
    say(line("Caller", "BINGO for card 3 is good!"));
    EXPECT_EQ(refresh(), (std::vector<BoardAlert>{
                           {"BINGO for card 3 is good!", BoardAlert::Kind::Verdict, Verdict::Kind::Good}}));
    say(line("Caller", "Next game soon"));
    EXPECT_EQ(refresh(), std::vector<BoardAlert>{});
    EXPECT_EQ(words(), (std::vector<std::string>{"20:14:03 *** Starting New Game ***",
                                                 "21:00:00 BINGO sent to \u2068Caller\u2069 for card 3 (claim)",
                                                 "21:00:00 JACKPOT sent to \u2068Caller\u2069 (claim)",
                                                 "21:00:00 JACKPOT sent to \u2068Caller\u2069 for card 3 (claim)",
                                                 "21:00:02 BINGO for card 3 is good!",
                                                 "21:00:02 Next game soon"}));
    EXPECT_EQ(board.state().standings[0].bingo.text(), "complete");
}

// The claim's line and its announcement are the card's words: the host's name
// in them, whatever it holds, moves none of them.
TEST_F(BoardPresenterTest, AClaimsWordsHoldTheHostsNameSetApart)
{
    struct Row {
        const char* name;
        std::string host;
        std::string held; // what the name's isolate holds
    };
    const Row rows[] = {
        {"an override at its end", "Mallory\u202E", "Mallory\u202E"},
        {"a paragraph separator, then an override", "Mal\u2029\u202Elory", "Mal<U+2029>\u202Elory"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        model.status().setHostName(r.host);
        model.Command1Click(); // the BINGO button: no card
        const std::vector<BoardAlert> alerts = refresh();
        ASSERT_EQ(alerts.size(), 1u);
        ASSERT_FALSE(board.state().words.empty());
        for (const std::string& said : {alerts[0].text, board.state().words.back().text}) {
            const SentenceReading read = readSentence(said);
            EXPECT_EQ(read.words, "BINGO sent to {}");
            EXPECT_EQ(read.names, std::vector<std::string>{r.held});
            EXPECT_EQ(read.faults, std::vector<std::string>{});
        }
    }
}

TEST_F(BoardPresenterTest, AClaimMadeInAPassFollowsTheCallThatMadeIt)
{
    registerCards({1});
    selectGames("1 Line", "{Select Game}");
    mark(1, "xxxx./...../..*../...../.....");
    // Automark marks the call and claims before the board is told of the chat it read.
    model.setCalled(61);
    model.MarkCalledNumbers();
    say(call(61));
    refresh();
    EXPECT_EQ(words(), (std::vector<std::string>{"20:14:03 O - 61", "20:14:03 BINGO sent to \u2068Caller\u2069 for card 1 (claim)"}));
}

TEST_F(BoardPresenterTest, ANewGameWithMarksFromTheLastOneOffersNextGameUntilItIsDone)
{
    registerCards({1});
    selectGames("1 Line", "4 Corners");
    say(line("Caller", "*** Starting New Game ***") + call(1) + call(16));
    model.setCalled(1);
    model.setCalled(16);
    model.MarkCalledNumbers();
    refresh();
    EXPECT_FALSE(board.state().offerNextGame);

    say(line("Caller", "*** Starting New Game ***") + line("Caller", "This game is L Game") + call(2));
    refresh();
    EXPECT_TRUE(board.state().offerNextGame);
    EXPECT_EQ(board.state().notice, "New game at 20:14:03: L Game");
    EXPECT_EQ(board.state().advice, "New game: your cards still hold the last game's marks. Next Game (F2)\n"
                                    "The host announced L Game: pick it in Bingo Game.");

    model.NextGame();
    refresh();
    EXPECT_FALSE(board.state().offerNextGame);
    EXPECT_EQ(board.state().advice, "No card is registered: click \"Register Card\" under a card.\n"
                                    "The host announced L Game: pick it in Bingo Game.");
    EXPECT_TRUE(board.state().standings.empty());
}

// A registered card is marked, the player types a number into one of its
// cells (which unregisters it) and a new game comes: registered again, its
// old marks could claim, so the claims are held, and the board says why.
TEST_F(BoardPresenterTest, TheHoldAndTheOfferOfNextGameCountTheSameCards)
{
    registerCards({1});
    selectGames("1 Line", "4 Corners");
    say(line("Caller", "*** Starting New Game ***") + call(1) + call(16));
    model.setCalled(1);
    model.setCalled(16);
    model.MarkCalledNumbers();
    ASSERT_FALSE(model.CustomizeCell(1, 25, "70").has_value());
    ASSERT_FALSE(model.cards().isRegistered(1));
    model.newGameStarted();
    say(line("Caller", "*** Starting New Game ***"));
    refresh();
    EXPECT_TRUE(model.claimsHeld());
    EXPECT_TRUE(board.state().offerNextGame);
    EXPECT_EQ(board.state().advice.rfind("New game: your cards still hold the last game's marks. Next Game (F2)", 0), 0U)
        << board.state().advice;
}

// "<" before the first arrangement shows the last, and ">" after the last the first.
TEST_F(BoardPresenterTest, StepsWrapBetweenTheFirstAndTheLastArrangement)
{
    registerCards({1});
    selectGames("1 Line", "4 Corners");
    refresh();
    const int count = board.state().bingo.count;
    ASSERT_EQ(count, 12);
    board.step(Selector::BingoGames, -board.state().bingo.index);
    refresh();
    ASSERT_EQ(board.state().bingo.index, 0);
    board.step(Selector::BingoGames, -1);
    refresh();
    EXPECT_EQ(board.state().bingo.index, count - 1);
    board.step(Selector::BingoGames, 1);
    refresh();
    EXPECT_EQ(board.state().bingo.index, 0);
}

TEST_F(BoardPresenterTest, PicturesShowTheArrangementNearestOnTheBestCardAndStepThroughTheListedOnes)
{
    registerCards({1, 2});
    selectGames("1 Line", "4 Corners");
    mark(2, "...../...../..*../...../xxxx.");
    refresh();
    const PatternPicture& bingo = board.state().bingo;
    EXPECT_EQ(bingo.title, "Bingo: 1 Line");
    EXPECT_EQ(bingo.card, 2);
    EXPECT_EQ(bingo.count, 12);
    EXPECT_TRUE(bingo.nearest);
    EXPECT_EQ(bingo.shown, kCentreBit | cellBit(21) | cellBit(22) | cellBit(23) | cellBit(24) | cellBit(25));
    EXPECT_EQ(bingo.caption, "Card 2: 1 to go");
    // What a screen reader hears of the cells: the game, the place, card 2's number and the mark.
    const struct {
        int cell;
        const char* name;
    } spoken[] = {
        {21, "1 Line: row 5, B 5, marked"},
        {25, "1 Line: row 5, O 65, to mark"},
        {1, "1 Line: row 1, B 1, not in the pattern"},
        {kCentreCell, "1 Line: row 3, N, free"},
    };
    ASSERT_EQ(bingo.cellNames.size(), static_cast<std::size_t>(kCellCount));
    for (const auto& c : spoken)
        EXPECT_EQ(bingo.cellNames[static_cast<std::size_t>(c.cell - 1)], c.name);

    const int nearest = bingo.index;
    board.step(Selector::BingoGames, -1);
    refresh();
    EXPECT_EQ(board.state().bingo.index, (nearest + 11) % 12);
    EXPECT_FALSE(board.state().bingo.nearest);
    board.step(Selector::BingoGames, 1);
    board.step(Selector::BingoGames, 1); // each step counts, shown or not
    refresh();
    EXPECT_EQ(board.state().bingo.index, (nearest + 1) % 12);
    EXPECT_FALSE(board.state().bingo.nearest);
    EXPECT_TRUE(board.state().bingo.caption.ends_with(" to go on this one")) << board.state().bingo.caption;
    board.step(Selector::BingoGames, -1);
    refresh();
    EXPECT_EQ(board.state().bingo.index, nearest);
    EXPECT_TRUE(board.state().bingo.nearest);

    // A game with too many arrangements to list shows its rule and the nearest one.
    model.status().setSelectorText(Selector::BingoGames, "Bakers Dozen");
    refresh();
    EXPECT_EQ(board.state().bingo.count, 0);
    EXPECT_EQ(board.state().bingo.rule, "Any 12 cells besides the free centre: 13 with it.");
    EXPECT_EQ(std::popcount(board.state().bingo.shown), 13);
    EXPECT_EQ(board.state().bingo.caption, "Card 2: 8 to go");

    model.status().setSelectorText(Selector::JackpotGames, "| -None- |");
    refresh();
    EXPECT_EQ(board.state().jackpot.title, "Jackpot: no game selected");
    EXPECT_FALSE(board.state().jackpot.known);
    EXPECT_EQ(board.state().jackpot.shown, 0u);
}

TEST_F(BoardPresenterTest, ChangesDuringAPassAskForOneRefreshAndComputeNothing)
{
    registerCards({1, 2, 3, 4});
    selectGames("Blackout", "4 Corners");
    refresh();
    const int before = refreshesAsked;
    say(call(1) + call(16) + call(31));
    for (int n : {1, 16, 34, 46})
        model.setCalled(n);
    model.MarkCalledNumbers();
    EXPECT_EQ(refreshesAsked, before + 1);
    EXPECT_TRUE(board.refreshDue());
    EXPECT_EQ(standings()[0], "1: 24 to go | 4 to go"); // the state as it was until the refresh
    refresh();
    EXPECT_FALSE(board.refreshDue());
    EXPECT_EQ(standings()[0], "1: 20 to go | 3 to go");
}

TEST_F(BoardPresenterTest, TheHostsFirstLineAfterAClaimIsItsVerdictHeardOnce)
{
    registerCards({1});
    selectGames("1 Line", "{Select Game}");
    say(line("Caller", "*** Starting New Game ***") + line("Caller", "This game is 1 Line"));
    refresh();
    EXPECT_EQ(board.state().verdict, Verdict{});

    model.Command1Click();
    EXPECT_EQ(refresh(), (std::vector<BoardAlert>{{"BINGO sent to \u2068Caller\u2069", BoardAlert::Kind::Claim}}));
    say(line("Mallory", "good!") + line("Caller", "Sorry, no BINGO  ") + line("Caller", "BINGO is good!"));
    EXPECT_EQ(refresh(), (std::vector<BoardAlert>{{"Sorry, no BINGO", BoardAlert::Kind::Verdict, Verdict::Kind::NotGood}}));
    EXPECT_EQ(board.state().verdict, (Verdict{Verdict::Kind::NotGood, "Sorry, no BINGO"}));
    say(call(5));
    EXPECT_EQ(refresh(), (std::vector<BoardAlert>{{"B 5: on card 1, not marked", BoardAlert::Kind::Call}}))
        << "a verdict is heard once";
    EXPECT_EQ(board.state().verdict.kind, Verdict::Kind::NotGood);
}

// A verdict answers a claim of the game under way: the host's new-game line
// takes the last game's off the board; nobody else's does, nor an ESP. A
// verdict the host follows at once with the next game is still heard once.
TEST_F(BoardPresenterTest, TheHostsNewGameLineTakesTheLastGamesVerdictOff)
{
    // The verdicts heard in a refresh; a new game is heard too, but is no verdict.
    const auto verdicts = [this] {
        std::vector<BoardAlert> v;
        for (const BoardAlert& a : refresh())
            if (a.kind == BoardAlert::Kind::Verdict)
                v.push_back(a);
        return v;
    };
    say(line("Caller", "*** Starting New Game ***"));
    model.Command1Click();
    refresh();
    say(line("Caller", "BINGO is good!"));
    refresh();
    ASSERT_EQ(board.state().verdict, (Verdict{Verdict::Kind::Good, "BINGO is good!"}));

    say(line("Mallory", "*** Starting New Game ***") + line("ESP from Caller", "*** Starting New Game ***"));
    EXPECT_TRUE(verdicts().empty());
    EXPECT_EQ(board.state().verdict.kind, Verdict::Kind::Good);

    say(line("Caller", "*** Starting New Game ***"));
    EXPECT_TRUE(verdicts().empty());
    EXPECT_EQ(board.state().verdict, Verdict{});

    model.Command2Click();
    refresh();
    say(line("Caller", "Sorry, no JACKPOT") + line("Caller", "*** Starting New Game ***"));
    EXPECT_EQ(verdicts(), (std::vector<BoardAlert>{
                              {"Sorry, no JACKPOT", BoardAlert::Kind::Verdict, Verdict::Kind::NotGood}}));
    EXPECT_EQ(board.state().verdict, Verdict{});
    EXPECT_TRUE(verdicts().empty());
}

// One selector's reading as a row writes it: the game, "-" for none, "two" for two different games.
std::string reading(const Game* game, bool two) { return two ? "two" : game ? std::string(game->name) : "-"; }

// The host's latest announcement before the game's first call counts, and
// none after a claim: a correction is heard, the next game's name is not.
TEST(GameAnnounced, TheHostsLatestAnnouncementBeforeTheFirstCallAndAnyClaim)
{
    constexpr const char* kClaim = "(the player claims)";
    struct Row {
        const char* name;
        std::vector<std::string> after; // the chat after the host's new-game line, line by line
        const char* bingo;
        const char* jackpot;
    };
    const Row table[] = {
        {"a correction names the games anew",
         {line("Caller", "Next up is Blackout, with a 4 Corners jackpot"),
          line("Caller", "Sorry, my mistake. This game is 4 Lines, jackpot 4 Corners")},
         "4 Lines", "4 Corners"},
        {"a correction of the game alone keeps the jackpot",
         {line("Caller", "This game is 1 Line, jackpot 4 Corners"), line("Caller", "Oops, this game is L Game")},
         "L Game", "4 Corners"},
        {"a line that names no game keeps the games",
         {line("Caller", "This game is 1 Line, jackpot 4 Corners"), line("Caller", "Good luck everyone!")}, "1 Line",
         "4 Corners"},
        {"a line that names two games leaves the game to the player",
         {line("Caller", "This game is 1 Line"), line("Caller", "Hmm, X Game or Bow Tie")}, "two", "-"},
        {"the next game named after the first call",
         {line("Caller", "This game is 1 Line"), call(5), line("Caller", "Next game is Blackout")}, "1 Line", "-"},
        {"the next game named after a claim",
         {line("Caller", "This game is 1 Line"), kClaim, line("Caller", "Next game is Blackout")}, "1 Line", "-"},
        {"other players' announcements and quotes of the host",
         {line("Caller", "This game is 1 Line"), line("Mallory", "This game is Blackout"),
          line("Mallory", "Caller:  This game is Blackout"), line("caller", "This game is Blackout")},
         "1 Line", "-"},
        {"the past game named after this one's",
         {line("Caller", "This game is 1 Line"), line("Caller", "Last game was Blackout")}, "1 Line", "-"},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        FixedClock clock;
        CardModel model{clock};
        model.status().setHostName("Caller");
        BoardPresenter board{model, [] { return 0; }, [] {}};
        std::string chat = line("Caller", "*** Starting New Game ***");
        board.chatRead(chat);
        for (const std::string& said : row.after) {
            if (said == kClaim) {
                model.Command1Click();
                board.refresh();
                continue;
            }
            chat += said;
            board.chatRead(chat);
            board.refresh(); // each line read as it comes
        }
        const Announcement& a = board.announced();
        EXPECT_EQ(reading(a.bingo, a.twoBingo), row.bingo);
        EXPECT_EQ(reading(a.jackpot, a.twoJackpot), row.jackpot);
    }
}

// Others talk between the host's new-game line and the announcement; the
// host's lines alone are read for the games.
TEST_F(BoardPresenterTest, FiveOtherPlayersLinesDoNotHideTheAnnouncement)
{
    say(line("Caller", "*** Starting New Game ***"));
    for (const char* who : {"Ann", "Bob", "Cid", "Dee", "Eve"})
        say(line(who, "hi all, ready!"));
    say(line("Caller", "This game is 1 Line"));
    refresh();
    EXPECT_EQ(reading(board.announced().bingo, board.announced().twoBingo), "1 Line");
    EXPECT_EQ(board.state().notice, "New game at 20:14:03: 1 Line");
}

// A pick the card will not change (the player's own) that differs from the
// game the host named is flagged once with a sound, and stays in the advice.
TEST_F(BoardPresenterTest, APickThatDiffersFromTheHostsIsFlaggedOnceForEachGameNamed)
{
    registerCards({1});
    selectGames("Blackout", "Inner Square");
    say(line("Caller", "*** Starting New Game ***"));
    EXPECT_TRUE(refresh().empty());
    say(line("Caller", "This game is Blackout, jackpot 4 Corners"));
    EXPECT_EQ(refresh(), (std::vector<BoardAlert>{{"The host's jackpot is 4 Corners, but Jackpot Game is Inner Square",
                                                   BoardAlert::Kind::PickDiffers}}));
    EXPECT_EQ(board.state().advice, "The jackpot is 4 Corners: pick it in Jackpot Game.");
    say(line("Bob", "gl all"));
    EXPECT_TRUE(refresh().empty()) << "once for each game named";

    say(line("Caller", "Sorry, my mistake. This game is 4 Lines, jackpot 4 Corners"));
    EXPECT_EQ(refresh(), (std::vector<BoardAlert>{{"The host announced 4 Lines, but Bingo Game is Blackout",
                                                   BoardAlert::Kind::PickDiffers}}));
    EXPECT_EQ(board.state().advice, "The host announced 4 Lines: pick it in Bingo Game.\n"
                                    "The jackpot is 4 Corners: pick it in Jackpot Game.");

    // Picked as the host said: nothing to flag or advise.
    selectGames("4 Lines", "4 Corners");
    EXPECT_TRUE(refresh().empty());
    EXPECT_EQ(board.state().advice, "");

    // A new game over the last one's marks: Next Game comes first, and picks anew.
    model.setCalled(1);
    model.MarkCalledNumbers();
    say(line("Caller", "*** Starting New Game ***") + line("Caller", "This game is X Game"));
    EXPECT_EQ(refresh(), (std::vector<BoardAlert>{{kNextGameAdvice, BoardAlert::Kind::NewGame}}))
        << "the new game alone, no differing pick";
    EXPECT_TRUE(board.state().offerNextGame);
}

// A line that names two games, or none, picks nothing, and the board says what to do.
TEST_F(BoardPresenterTest, TheAdviceSaysWhenTheHostsLineNamesTwoGamesOrNone)
{
    struct Row {
        const char* name;
        const char* said;
        const char* advice;
    };
    const Row table[] = {
        {"two bingo games", "This game is 1 Line or 2 Lines, jackpot 4 Corners",
         "The host's line names two games: pick the game yourself in Bingo Game.\n"
         "The jackpot is 4 Corners: pick it in Jackpot Game."},
        {"two jackpot games", "This game is GO, jackpot 4 Corners or Inner Square",
         "The host announced GO: pick it in Bingo Game.\n"
         "The host's line names two jackpot games: pick the jackpot yourself in Jackpot Game."},
        {"no game of the list", "This game is Diamonds",
         "The host has named no game yet: pick it in Bingo Game when it is announced."},
    };
    registerCards({1});
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        say(line("Caller", "*** Starting New Game ***") + line("Caller", row.said));
        for (const BoardAlert& a : refresh())
            EXPECT_EQ(a.kind, BoardAlert::Kind::NewGame) << "nothing picked: nothing differs";
        EXPECT_EQ(board.state().advice, row.advice);
    }
}

// Each of the host's calls is news, with what it did to the registered
// cards: the ones that hold its number, marked or not.
TEST_F(BoardPresenterTest, EachNewCallIsToldWithWhatItDidToTheRegisteredCards)
{
    registerCards({1, 2, 4});
    cardsOf(model).setNumber(4, 21, "07"); // card 4 holds no B 5
    const auto heard = [this](const std::string& said, bool automark) {
        say(said);
        if (automark) {
            for (int n = 1; n <= 75; ++n)
                if (said.find(" - " + std::to_string(n) + " ") != std::string::npos)
                    model.setCalled(n);
            model.MarkCalledNumbers();
        }
        std::vector<std::string> told;
        for (const BoardAlert& a : refresh())
            told.push_back(a.text + (a.kind == BoardAlert::Kind::Call ? (a.marks ? " [call, marks]" : " [call]")
                                     : a.kind == BoardAlert::Kind::NewGame ? " [new game]" : " [other]"));
        return told;
    };
    struct Row {
        const char* name;
        std::string said;
        bool automark; // the call is marked before the board looks
        std::vector<std::string> told;
    };
    const Row table[] = {
        {"the chat read at the first look is no news", line("Caller", "*** Starting New Game ***") + call(3), false,
         {}},
        {"a call marked on two cards", call(5), true, {"B 5: cards 1 and 2 marked [call, marks]"}},
        {"a call on the cards, not marked", call(16), false, {"I 16: on cards 1, 2 and 4, not marked [call]"}},
        {"a call on none of them", call(70), true, {"O 70: not on your cards [call]"}},
        {"calls read together: by number, the latest last", call(2) + call(1) + call(4), true,
         {"B 1: cards 1, 2 and 4 marked [call, marks]", "B 2: cards 1, 2 and 4 marked [call, marks]",
          "B 4: cards 1, 2 and 4 marked [call, marks]"}},
        {"someone else's line and a call said again", line("Bob", "I - 17 ") + call(5), true, {}},
        {"a new game: a number of the last one is news again",
         line("Caller", "*** Starting New Game ***") + call(5), true,
         {std::string(kNextGameAdvice) + " [new game]", "B 5: cards 1 and 2 marked [call, marks]"}},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(heard(row.said, row.automark), row.told);
    }

    // Another host: the chat is read anew under that host's name, and nothing in it is news.
    say(line("Tusvik", "*** Starting New Game ***") + line("Tusvik", "O - 61 "));
    model.status().setHostName("Tusvik");
    EXPECT_TRUE(refresh().empty());
    say(line("Tusvik", "O - 62 "));
    EXPECT_EQ(refresh(), (std::vector<BoardAlert>{{"O 62: on cards 1, 2 and 4, not marked", BoardAlert::Kind::Call}}));
}

// A new game is told as it comes, with what the card needs for it.
TEST_F(BoardPresenterTest, ANewGameIsToldOnceWithWhatTheCardNeeds)
{
    const auto newGames = [this] {
        std::vector<std::string> told;
        for (const BoardAlert& a : refresh())
            if (a.kind == BoardAlert::Kind::NewGame)
                told.push_back(a.text);
        return told;
    };
    refresh();
    say(line("Caller", "*** Starting New Game ***") + line("Caller", "This game is 1 Line"));
    EXPECT_EQ(newGames(), std::vector<std::string>{}) << "the game under way at the first look";
    say(line("Caller", "*** Starting New Game ***") + line("Caller", "This game is L Game, jackpot 4 Corners"));
    EXPECT_EQ(newGames(), std::vector<std::string>{
                              "New game: L Game, jackpot 4 Corners. No card is registered: click \"Register Card\" "
                              "under a card."});
    EXPECT_EQ(newGames(), std::vector<std::string>{}) << "once";

    registerCards({1});
    mark(1, "x..../...../..*../...../.....");
    say(line("Caller", "*** Starting New Game ***"));
    EXPECT_EQ(newGames(), std::vector<std::string>{kNextGameAdvice}) << "the last game's marks";
    model.NextGame();
    EXPECT_EQ(newGames(), std::vector<std::string>{}) << "Next Game is no new game";
}

// How many calls are spoken: every one, those that mark a card, or none;
// everything else is spoken whatever the choice.
TEST(CallsSpoken, EachChoiceSpeaksItsCallsAndEverythingElse)
{
    const BoardAlert marking{"B 5: card 1 marked", BoardAlert::Kind::Call, Verdict::Kind::None, true};
    const BoardAlert notMarking{"B 6: not on your cards", BoardAlert::Kind::Call};
    const BoardAlert oneAway{"Card 1 is one call away from 1 Line: waiting on B 7", BoardAlert::Kind::OneAway};
    const BoardAlert newGame{"New game", BoardAlert::Kind::NewGame};
    struct Row {
        const char* name;
        CallsSpoken calls;
        bool marking, notMarking;
    };
    const Row table[] = {{"every call", CallsSpoken::Every, true, true},
                         {"calls that mark a card", CallsSpoken::Marking, true, false},
                         {"no call", CallsSpoken::None, false, false}};
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(spokenUnder(marking, row.calls), row.marking);
        EXPECT_EQ(spokenUnder(notMarking, row.calls), row.notMarking);
        EXPECT_TRUE(spokenUnder(oneAway, row.calls));
        EXPECT_TRUE(spokenUnder(newGame, row.calls));
    }
}

struct VerdictCase {
    const char* said;
    Verdict::Kind kind;
};

TEST(Verdict, GoodNotGoodOrShownAsItIs)
{
    const VerdictCase cases[] = {
        {"BINGO for card 2 is good!", Verdict::Kind::Good},
        {"JACKPOT for card 1 is good!", Verdict::Kind::Good},
        {"Good one, Ann", Verdict::Kind::Good},
        {"Sorry, no BINGO", Verdict::Kind::NotGood},
        {"NO bingo, card 3 is not good", Verdict::Kind::NotGood},
        {"Checking your card...", Verdict::Kind::Unclear},
        {"Bingo nobody goodness", Verdict::Kind::Unclear},
    };
    for (const VerdictCase& c : cases)
        EXPECT_EQ(verdictOf(c.said), c.kind) << c.said;
}

TEST_F(BoardPresenterTest, HeldClaimsSayWhatToDo)
{
    registerCards({1});
    selectGames("1 Line", "{Select Game}");
    say(line("Caller", "*** Starting New Game ***") + call(1));
    model.setCalled(1);
    model.MarkCalledNumbers();
    model.newGameStarted();
    ASSERT_TRUE(model.claimsHeld());
    refresh();
    EXPECT_TRUE(board.state().offerNextGame);
    EXPECT_EQ(board.state().advice, "New game: your cards still hold the last game's marks. Next Game (F2)");
    EXPECT_FALSE(board.refreshDue());
    model.NextGame();
    EXPECT_TRUE(board.refreshDue()) << "the hold's end is news to the board";
}

} // namespace
} // namespace bingo::test

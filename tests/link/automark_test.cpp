// Automark over chat texts: what a pass marks, what it leaves, and the
// switch with its timer.

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QTest>

#include "link/automark.h"
#include "support/wiredcard.h"
#include "link/qtautomarktimer.h"
#include "model/cardmodel.h"
#include "support/boards.h"
#include "support/fakes.h"
#include "support/manualtimer.h"
#include "support/cardmodellayout.h"

namespace bingo::test {
namespace {

using FakeTimer = ManualTimer;

// Every card shows the same numbers, column by column top to bottom:
// B 1..5, I 16..20, N 31 32 (centre) 34 35, G 46..50, O 61..65.
constexpr int kFirstOfColumn[] = {1, 16, 31, 46, 61};

// Fixture over CardRig, which supplies the model, the wired ports and the fake library whose chat,
// calls and sent claims the tests set and read.
class AutomarkTest : public ::testing::Test, protected CardRig {
protected:
    FakeTimer timer;
    // Declared after timer because members are built in declaration order, and Automark is handed
    // the timer in its constructor.
    Automark automark{model, wired.ports, timer};

    AutomarkTest()
    {
        model.ResetCardTallies();
        cardsOf(model).dealAll();
        for (int card = 1; card <= kCardCount; ++card)
            for (int cell = 1; cell <= kCellCount; ++cell)
                if (cell != kCentreCell) {
                    // Cells run row by row, so (cell - 1) / 5 is the row and the number climbs
                    // down the column: cell 24, in G's column on the fifth row, gets 46 + 4 = 50.
                    const int n = kFirstOfColumn[columnOf(cell)] + (cell - 1) / 5;
                    // Numbers below ten get a leading zero, so B's column reads "01".."05" while
                    // the chat says "B - 1"; the pass must match them as numbers, not as text.
                    cardsOf(model).setNumber(card, cell, (n < 10 ? "0" : "") + std::to_string(n));
                }
        // Only lines from this name count as calls; the "Player:" line in the first test is
        // ignored.
        model.status().setHostName("Caller");
    }

    void registerCards(std::initializer_list<int> cards)
    {
        for (int card : cards)
            model.cardRegistered(card);
    }
    // Five groups of five separated by '/', one group per row: '.' unmarked, 'r' marked, 'b' part
    // of a winning line. The centre shows 'r' even on an unregistered card.
    std::string marks(int card) const { return marksOf(model, card); }
    // Each pass reads the chat once through GetWAText, so this counts passes that reached the
    // world side.
    int chatReads() const { return static_cast<int>(std::count(library.calls.begin(), library.calls.end(), "GetWAText")); }
};

TEST_F(AutomarkTest, PassMarksTheHostsCallsOnRegisteredCardsOnly)
{
    registerCards({1, 3});
    library.chat = "Caller:  B - 1 \r\nPlayer:  B - 2 \r\nCaller:  I - 17\r\nCaller:  G - 50 \r\n";
    automark.AutomarkPass();

    // B-1 is cell 1, I-17 is cell 7 (second row, second column) and G-50 is cell 24; B-2 from
    // "Player" is not marked.
    EXPECT_EQ(marks(1), "r..../.r.../..r../...../...r.");
    EXPECT_EQ(marks(2), "...../...../..r../...../.....");
    EXPECT_EQ(marks(3), marks(1));
    // The title counts the three calls by the host, not the lines in the chat.
    EXPECT_EQ(model.status().title(), "Bingo Qiv - 1.0.0.0 | 3 number(s) called |");
}

TEST_F(AutomarkTest, ANewGameOverTheLastGamesMarksClaimsNothing)
{
    // The last game left four of card 1's top row marked; the host starts
    // another and calls the fifth. The pass learns of the new game before it
    // marks the call, so the card claims nothing.
    registerCards({1});
    // With "1 Line" chosen, one full line is a win.
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    const std::string lastGame = "Caller:  *** Starting New Game ***\r\nCaller:  B - 1 \r\nCaller:  I - 16 \r\n"
                                 "Caller:  N - 31 \r\nCaller:  G - 46 \r\n";
    library.chat = lastGame;
    automark.AutomarkPass();
    // B-1, I-16, N-31 and G-46 fill the top row's first four cells.
    ASSERT_EQ(marks(1), "rrrr./...../..r../...../.....");
    ASSERT_FALSE(model.claimsHeld());

    library.chat = lastGame + "Caller:  *** Starting New Game ***\r\nCaller:  O - 61 \r\n";
    automark.AutomarkPass();
    // The line still shows as won ('b') though no claim goes out.
    EXPECT_EQ(marks(1), "bbbbb/...../..r../...../.....");
    EXPECT_TRUE(model.claimsHeld());
    EXPECT_TRUE(library.esps.empty());

    // The same game, looked at again: still held, nothing sent.
    automark.AutomarkPass();
    EXPECT_TRUE(library.esps.empty());
}

// The host says the marker, the player marks four of the top row by hand,
// and the host says the marker again (alone, or with a line between) before
// the next poll. The second marker is another game, so the fifth call claims nothing.
TEST_F(AutomarkTest, AMarkerSaidAgainBeforeTheNextPollIsAnotherGame)
{
    const std::string marker = "Caller:  *** Starting New Game ***\r\n";
    // Each variant builds its own card, rig and timer, so the first run's marks and held claims
    // cannot leak into the second.
    for (const std::string between : {"", "Bob:  hi \r\n"}) {
        CardRig card;
        FakeTimer ticks;
        CardModel& m = card.model;
        Automark polled{m, card.wired.ports, ticks};
        cardsOf(m).dealAll();
        for (int cell = 1; cell <= 5; ++cell)
            cardsOf(m).setNumber(1, cell, "0" + std::to_string(cell));
        m.status().setHostName("Caller");
        m.status().setSelectorText(Selector::BingoGames, "1 Line");
        m.cardRegistered(1);

        card.library.chat = marker;
        polled.AutomarkPass();
        for (int cell = 1; cell <= 4; ++cell)
            m.ToggleCell(1, cell);
        card.library.chat = marker + between + marker;
        polled.AutomarkPass();
        // O-05 completes the top row, whose four other cells were marked by hand.
        card.library.chat += "Caller:  O - 05 \r\n";
        polled.AutomarkPass();
        EXPECT_TRUE(card.library.esps.empty()) << "between: \"" << between << '"';
        EXPECT_TRUE(m.claimsHeld()) << "between: \"" << between << '"';
    }
}

TEST_F(AutomarkTest, CallsBeforeTheMarkerStayCalledAndReachCardsRegisteredLater)
{
    registerCards({1});
    library.chat = "Caller:  B - 1 \r\n";
    // B-1 is on the call board before the second pass sees the marker.
    automark.AutomarkPass();

    registerCards({2});
    library.chat = "Caller:  B - 1 \r\nCaller:  *** Starting New Game ***\r\nCaller:  B - 2 \r\n";
    automark.AutomarkPass();

    EXPECT_TRUE(model.callBoard().isCalled(1));
    // B-1 stays called from the earlier pass although it now stands before the marker, and card 2,
    // registered afterwards, gets it too.
    EXPECT_EQ(marks(1), "r..../r..../..r../...../.....");
    EXPECT_EQ(marks(2), marks(1));
    EXPECT_EQ(model.status().title(), "Bingo Qiv - 1.0.0.0 | 2 number(s) called |");
}

TEST_F(AutomarkTest, PassAfterTheLatestMarkerFindsOnlyTheNewGamesCalls)
{
    // A first pass that sees two markers takes calls only after the later one, so B-1 never
    // reaches the board.
    library.chat = "Caller:  *** Starting New Game ***\r\nCaller:  B - 1 \r\n"
                   "Caller:  *** Starting New Game ***\r\nCaller:  B - 2 \r\n";
    automark.AutomarkPass();
    EXPECT_FALSE(model.callBoard().isCalled(1));
    EXPECT_TRUE(model.callBoard().isCalled(2));
}

TEST_F(AutomarkTest, CellThePlayerUnmarkedIsMarkedAgainByTheNextPass)
{
    registerCards({1});
    library.chat = "Caller:  B - 1 \r\n";
    automark.AutomarkPass();
    // ToggleCell on a marked, called cell unmarks it.
    model.ToggleCell(1, 1);
    ASSERT_EQ(model.cards().mark(1, 1), MarkState::Unmarked);

    // The pass marks from the call board again, so a hand unmark of a called number does not
    // survive.
    automark.AutomarkPass();
    EXPECT_EQ(model.cards().mark(1, 1), MarkState::Marked);
}

TEST_F(AutomarkTest, TitleAfterABingoInsideThePassCountsTheCalls)
{
    registerCards({1});
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    library.chat = "Caller:  B - 1 \r\nCaller:  B - 2 \r\nCaller:  B - 3 \r\nCaller:  B - 4 \r\nCaller:  B - 5 \r\n";
    automark.AutomarkPass();

    // Exactly one claim is sent, to the host, during the pass.
    EXPECT_EQ(library.esps, (std::vector<Esp>{{" *** BINGO *** ", "Caller"}}));
    EXPECT_EQ(marks(1), "b..../b..../b.r../b..../b....");
    // The title is set after the claim and still counts all five calls.
    EXPECT_EQ(model.status().title(), "Bingo Qiv - 1.0.0.0 | 5 number(s) called |");
}

TEST_F(AutomarkTest, AReaderOfThePolledChatHearsItOnlyOnceThePassHasMarkedAndClaimed)
{
    registerCards({1});
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    library.chat = "Caller:  B - 1 \r\nCaller:  B - 2 \r\nCaller:  B - 3 \r\nCaller:  B - 4 \r\nCaller:  B - 5 \r\n";
    std::vector<std::string> read;
    automark.onPolledChat([&](std::string_view chat) {
        // Records what the listener saw at the moment it was told: the chat, card 1's marks and
        // how many claims had gone out.
        read.push_back(std::string(chat) + " | " + marks(1) + " | " + std::to_string(library.esps.size()));
    });
    automark.AutomarkPass();
    EXPECT_EQ(read, std::vector<std::string>{library.chat + " | b..../b..../b.r../b..../b.... | 1"});
}

TEST_F(AutomarkTest, TickDuringAPassIsDropped)
{
    // The BINGO send inside the pass is where a tick could slip in.
    registerCards({1});
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    library.chat = "Caller:  B - 1 \r\nCaller:  B - 2 \r\nCaller:  B - 3 \r\nCaller:  B - 4 \r\nCaller:  B - 5 \r\n";
    // Fires a tick from inside the BINGO send, while the pass started by the click is still
    // running.
    library.onEsp = [this] { timer.fire(); };
    automark.Command3Click();
    // The nested tick started no second pass: one read, one claim.
    EXPECT_EQ(chatReads(), 1);
    EXPECT_EQ(library.esps.size(), 1u);
}

TEST_F(AutomarkTest, CaptionThatIsNoNumberIsLeftAlone)
{
    registerCards({1});
    // "x1" is not a number, so B-1's call leaves cell 1 unmarked while B-2 at cell 6 is marked.
    cardsOf(model).setNumber(1, 1, "x1");
    library.chat = "Caller:  B - 1 \r\nCaller:  B - 2 \r\n";
    automark.AutomarkPass();
    EXPECT_EQ(marks(1), "...../r..../..r../...../.....");
}

TEST_F(AutomarkTest, FailedChatReadStillMarksWhatIsCalledAndSetsTheTitle)
{
    registerCards({1});
    model.setCalled(3);
    // An empty chat stands for a failed read; the pass still marks from the board, so cell 11
    // (B-3) is marked and the title says one call.
    library.chat = "";
    automark.AutomarkPass();
    EXPECT_EQ(marks(1), "...../...../r.r../...../.....");
    EXPECT_EQ(model.status().title(), "Bingo Qiv - 1.0.0.0 | 1 number(s) called |");
}

TEST_F(AutomarkTest, Command10MarksCardsOneAndTwoOnlyWithoutReadingTheChat)
{
    registerCards({1, 2, 3});
    model.setCalled(16);
    const std::string title = model.status().title();
    // Marks from the call board alone: I-16 at cell 2 on cards 1 and 2, while card 3, though
    // registered, gets nothing.
    automark.Command10Click();

    EXPECT_EQ(marks(1), ".r.../...../..r../...../.....");
    EXPECT_EQ(marks(2), marks(1));
    EXPECT_EQ(marks(3), "...../...../..r../...../.....");
    EXPECT_EQ(chatReads(), 0);
    EXPECT_EQ(model.status().title(), title);
}

// ---------------------------------------------------------- the switch

enum class Event { Click, Tick, FullClear };

// One row: the events replayed in order, whether automark must end on, and how many chat reads
// (passes) must have happened.
struct SwitchCase {
    const char* name;
    std::vector<Event> events;
    bool on;
    int passes;
};

// Lets gtest print a row by its name rather than its bytes.
void PrintTo(const SwitchCase& row, std::ostream* os) { *os << row.name; }

class AutomarkSwitch : public AutomarkTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(AutomarkSwitch, CaptionTimerAndPassesFollowTheEvents)
{
    for (Event e : GetParam().events) {
        if (e == Event::Click)
            automark.Command3Click();
        else if (e == Event::Tick)
            timer.fire();
        else
            model.ClearAllCards(false);
    }
    EXPECT_EQ(model.status().automarkCaption(), GetParam().on ? "Stop Automark" : "Activate Automark");
    EXPECT_EQ(timer.isActive(), GetParam().on);
    EXPECT_EQ(chatReads(), GetParam().passes);
}

INSTANTIATE_TEST_SUITE_P(
    Events, AutomarkSwitch,
    ::testing::Values(SwitchCase{"starts_off", {}, false, 0},
                      SwitchCase{"click_switches_on_with_a_pass_at_once", {Event::Click}, true, 1},
                      SwitchCase{"second_click_switches_off_without_a_pass", {Event::Click, Event::Click}, false, 1},
                      SwitchCase{"tick_runs_a_pass_and_stays_on", {Event::Click, Event::Tick, Event::Tick}, true, 3},
                      SwitchCase{"full_clear_switches_off_without_a_pass", {Event::Click, Event::FullClear}, false, 1},
                      SwitchCase{"full_clear_while_off_changes_nothing", {Event::FullClear}, false, 0},
                      SwitchCase{"on_again_after_a_clear", {Event::Click, Event::FullClear, Event::Click}, true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutomarkTest, SwitchingOffAndOnKeepsTheCallsAndMarksThemAtOnce)
{
    library.chat = "Caller:  B - 1 \r\n";
    // The first click reads B-1 onto the board; the second switches off.
    automark.Command3Click();
    automark.Command3Click();
    registerCards({1});
    library.chat = "";
    // The chat is now empty, so cell 1 can only be marked from the call kept while off.
    automark.Command3Click();
    EXPECT_EQ(model.cards().mark(1, 1), MarkState::Marked);
}

TEST_F(AutomarkTest, FullClearEmptiesTheCallBoard)
{
    library.chat = "Caller:  B - 1 \r\n";
    automark.Command3Click();
    // Unlike the false clear used by the switch cases, true also empties the board.
    model.ClearAllCards(true);
    EXPECT_EQ(model.callBoard().count(), 0);
}

TEST_F(AutomarkTest, PeriodIsFiveHundredUntilSetAndChangesInEitherState)
{
    EXPECT_EQ(timer.interval(), 500);
    automark.setPeriod(1200);
    EXPECT_EQ(timer.interval(), 1200);
    automark.Command3Click();
    automark.setPeriod(100);
    EXPECT_EQ(timer.interval(), 100);
    EXPECT_TRUE(timer.isActive());
    // A period of zero is refused and the last one kept.
    automark.setPeriod(0);
    EXPECT_EQ(automark.period(), 100);
}

TEST(AutomarkLifetime, DestroyedAutomarkLeavesNoDanglingButtonOrTick)
{
    FakeLibrary library;
    FakeDialogs dialogs;
    FixedClock clock;
    test::WiredCard wired{library, clock};
    CardModel& model = wired.model;
    FakeTimer timer;
    {
        Automark automark{model, wired.ports, timer};
        automark.Command3Click();
    }
    // Destroying automark detached its tick handler from the timer and stopped it.
    EXPECT_FALSE(timer.hasTick());
    EXPECT_FALSE(timer.isActive());
    model.ClearAllCards(false); // would call into the destroyed automark
    // A clear after destruction must still reset the caption without reaching the dead automark.
    EXPECT_EQ(model.status().automarkCaption(), "Activate Automark");
}

TEST(QtAutomarkTimerTest, TicksWhileActiveAndKeepsItsInterval)
{
    QtAutomarkTimer timer;
    int ticks = 0;
    timer.onTick([&] { ++ticks; });
    timer.setInterval(10);
    EXPECT_EQ(timer.interval(), 10);
    EXPECT_FALSE(timer.isActive());
    timer.start();
    EXPECT_TRUE(timer.isActive());
    // qWaitFor runs the event loop until three ticks arrive or five seconds pass.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 5000));
    timer.stop();
    EXPECT_FALSE(timer.isActive());
}

} // namespace
} // namespace bingo::test

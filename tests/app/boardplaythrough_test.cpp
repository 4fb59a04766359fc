// A whole game on the practice world, watched on the game board as the
// player sees it: the game announced, a card coming one call away, the BINGO
// going out and judged good, the next game starting over the old marks, and
// Next Game that gets the cards ready for it; and three games in a row
// without a false claim.

#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <iterator>
#include <set>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <QTimer>

#include "app/cardservices.h"
#include "app/nextgame.h"
#include "board/boardpresenter.h"
#include "link/chatwatch.h"
#include "link/worldsapiclient.h"
#include "support/fakes.h"
#include "support/manualtimer.h"
#include "support/libraryports.h"
#include "ui/board/boardpreferences.h"
#include "ui/board/gameboard.h"
#include "ui/uitest.h"
#include "world/worldtesting.h"
#include "support/cardmodellayout.h"

namespace bingo::test {
namespace {

using world::test::WorldClient;
using world::test::WorldProcess;

// The card program's pieces as the program joins them for the board: the
// chat pushed by the world, automark listening first and the board after it.
struct CardWithBoard {
    WorldsApiClient client;
    ChatWatch watch;
    FakeDialogs dialogs;
    FixedClock clock;
    LibraryPorts ports{client}; // the player's questions answered before they return
    ManualTimer timer;
    CardServices services{WorldLinks{client, client, client.linkName(), client, client, ports, &watch}, clock, timer,
                          dialogs};
    CardModel& model = services.model;
    Automark& automark = services.automark;
    ClientRegistration& registration = services.registration;
    CardRegistration& cardRegistration = services.cardRegistration;
    QTemporaryDir folder;
    BoardPreferences preferences{folder.filePath("board.conf")};
    std::unique_ptr<GameBoard> board;
    BoardPresenter presenter{model, [] { return QTime::currentTime().msecsSinceStartOfDay() / 1000; }, [this] {
                                 QTimer::singleShot(0, board.get(), [this] {
                                     // The card's own picks first, as the program does.
                                     nextGame.chatRead(preferences.startGames());
                                     board->refresh();
                                 });
                             }};
    NextGame nextGame{model, cardRegistration, automark, presenter, dialogs};
    std::vector<Verdict::Kind> verdicts; // the verdict sounds played
    std::vector<std::string> heard; // the board's beeps and notifications
    bool registered = false;

    explicit CardWithBoard(const QString& path) : client(path), watch(path, qtLinkTimers())
    {
        client.setLinkName(kLinkName);
        ports.setLinkName(kLinkName);
        GameBoardActions a;
        a.nextGame = [this] { nextGame.run(); };
        a.verdictSound = [this](Verdict::Kind kind) { verdicts.push_back(kind); };
        a.beep = [this] { heard.emplace_back("beep"); };
        a.notify = [this](const QString& summary, const QString&, DesktopNotifier::Urgency) {
            heard.push_back(summary.toStdString());
            return true;
        };
        a.programActive = [] { return false; };
        board = std::make_unique<GameBoard>(presenter, preferences, a);
        watch.addChatListener([this](std::string_view chat) { presenter.chatRead(chat); });
        automark.onPolledChat([this](std::string_view chat) { presenter.chatRead(chat); });
        registration.DDEUnregisterApp();
        model.ResetCardTallies();
        registered = registration.DDERegisterApp() == RegistrationResult::Registered;
        cardsOf(model).dealAll();
        board->setOpen(true);
        watch.start(kLinkName);
    }

    // Lets the board's refresh, asked for by what just happened, run.
    bool settled() { return waitFor([this] { return !presenter.refreshDue(); }); }
    // Runs the event loop until the board shows `text` in `name`.
    bool shows(const char* name, const std::string& text)
    {
        return waitFor([&] { return !presenter.refreshDue() && says(name) == text; });
    }
    std::string says(const char* name) const
    {
        auto* w = board->findChild<QWidget*>(QString::fromLatin1(name));
        if (!w || !w->isVisibleTo(board.get()))
            return "<hidden>";
        if (auto* b = qobject_cast<QPushButton*>(w))
            return b->text().toStdString();
        return static_cast<QLabel*>(w)->text().toStdString();
    }
    // The host's words and claims as shown, without their times.
    std::vector<std::string> words() const
    {
        std::vector<std::string> w;
        auto* list = board->findChild<QListWidget*>("words");
        for (int i = 0; i < list->count(); ++i)
            w.push_back(list->item(i)->text().mid(10).toStdString());
        return w;
    }
};

class BoardPlaythroughTest : public ::testing::Test {
protected:
    WorldProcess world{{"--caller", "Tusvik", "--interval", "0", "--game", "1 Line", "--jackpot", "4 Corners"}};
    WorldClient control;

    void SetUp() override
    {
        ASSERT_TRUE(world.answers());
        ASSERT_TRUE(control.connectTo(world.path()));
    }
    bool call(int n) { return control.control(QStringLiteral("call %1").arg(n)).value("ok").toBool(); }
};

TEST_F(BoardPlaythroughTest, TheBoardFollowsAGameToAGoodBingoAndIntoTheNext)
{
    CardWithBoard card(world.path());
    ASSERT_TRUE(card.registered);
    auto& model = card.model;
    const QRegularExpression newGameAt(QStringLiteral("^New game at \\d\\d:\\d\\d:\\d\\d: 1 Line, jackpot 4 Corners$"));

    // The start: the chat watched, the card registered, the games picked, the announcement read.
    ASSERT_TRUE(waitFor([&] { return card.watch.watching(); }));
    card.cardRegistration.RegisterCard(1);
    ASSERT_EQ(model.status().hostName(), "Tusvik");
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    model.status().setSelectorText(Selector::JackpotGames, "4 Corners");
    card.automark.Command3Click();
    ASSERT_TRUE(card.shows("standing1Bingo", "4 to go"));
    EXPECT_TRUE(newGameAt.match(QString::fromStdString(card.says("notice"))).hasMatch()) << card.says("notice");
    EXPECT_EQ(card.says("advice"), "<hidden>");
    EXPECT_EQ(card.says("bingoTitle"), "Bingo: 1 Line");
    EXPECT_EQ(card.says("standing1Card"), "Card 1");
    EXPECT_EQ(card.says("calls"), "Numbers called this game: 0");
    const auto announced = card.words();
    ASSERT_GE(announced.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(announced.end() - 2, announced.end()),
              (std::vector<std::string>{"*** Starting New Game ***", "This game is 1 Line, jackpot 4 Corners"}));

    // Four of row 1 called, each pushed and marked as it is said: one to go, and the player hears of it.
    std::vector<int> row;
    for (int cell = 1; cell <= 5; ++cell)
        row.push_back(std::stoi(model.cards().number(1, cell)));
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(call(row[static_cast<std::size_t>(i)]));
        ASSERT_TRUE(card.shows("calls", "Numbers called this game: " + std::to_string(i + 1) + ", last " +
                                            std::string(1, "BINGO"[i]) + " " + std::to_string(row[static_cast<std::size_t>(i)])));
    }
    const std::string waiting = "O " + std::to_string(row[4]);
    EXPECT_EQ(card.says("standing1Bingo"), "1 to go\nwaiting on " + waiting);
    EXPECT_EQ(card.heard, (std::vector<std::string>{"beep", "Card 1 is one call away from 1 Line: waiting on " + waiting}));
    EXPECT_TRUE(card.timer.isActive()); // automark on, though no tick was needed

    // The fifth: the card claims at once; the board shows the claim going out, the host's verdict and the next game.
    ASSERT_TRUE(call(row[4]));
    ASSERT_TRUE(waitFor([&] {
        return !card.words().empty() && card.words().back() == "This game is 1 Line, jackpot 4 Corners";
    }));
    ASSERT_TRUE(card.settled());
    const auto words = card.words();
    ASSERT_GE(words.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(words.end() - 5, words.end()),
              (std::vector<std::string>{"O - " + std::to_string(row[4]), "BINGO sent to \u2068Tusvik\u2069 for card 1",
                                        "BINGO for card 1 is good!", "*** Starting New Game ***",
                                        "This game is 1 Line, jackpot 4 Corners"}));
    // The claim beeped and notified; the verdict, in the same refresh or the next, came with it or after.
    const auto sent = std::find(card.heard.begin(), card.heard.end(), "BINGO sent to \u2068Tusvik\u2069 for card 1");
    ASSERT_NE(sent, card.heard.end());
    EXPECT_EQ(*std::prev(sent), "beep");
    EXPECT_LE(card.heard.end() - sent, 2);
    EXPECT_EQ(card.says("calls"), "Numbers called this game: 0");
    EXPECT_EQ(card.says("advice"), "New game: your cards still hold the last game's marks. Next Game (F2)");
    EXPECT_EQ(card.says("nextGame"), "Next Game (F2)");
    // The verdict was heard; the next game has taken it off the board.
    EXPECT_EQ(card.verdicts, std::vector<Verdict::Kind>{Verdict::Kind::Good});
    EXPECT_EQ(card.says("verdict"), "<hidden>");

    // The player goes on as told: the numbers stay, the card registered again, the games picked, automark on.
    const std::string numbers = model.cards().number(1, 1);
    QTest::mouseClick(card.board->findChild<QPushButton*>("nextGame"), Qt::LeftButton);
    ASSERT_TRUE(card.shows("standing1Bingo", "4 to go"));
    EXPECT_TRUE(card.dialogs.questions.empty());
    EXPECT_EQ(model.cards().number(1, 1), numbers);
    EXPECT_EQ(model.cards().registration(1), kRegisteredCaption);
    EXPECT_EQ(model.status().bingoGamesText(), "1 Line");
    EXPECT_EQ(model.status().jackpotGamesText(), "4 Corners");
    EXPECT_TRUE(model.status().automarkOn());
    EXPECT_FALSE(model.claimsHeld());
    EXPECT_EQ(card.says("nextGame"), "<hidden>");
    EXPECT_EQ(card.says("advice"), "<hidden>");
}

// The world's own record of the claims it judged.
std::vector<std::string> claimsJudged(WorldClient& control)
{
    std::vector<std::string> claims;
    const QString status = control.control(QStringLiteral("status")).value("output").toString();
    for (const QString& line : status.split(QLatin1Char('\n')))
        if (line.trimmed().startsWith(QLatin1String("BINGO:")) || line.trimmed().startsWith(QLatin1String("JACKPOT:")))
            claims.push_back(line.trimmed().toStdString());
    return claims;
}

TEST_F(BoardPlaythroughTest, ThreeGamesInARowStartedForThePlayerWithoutAFalseClaim)
{
    // Card 1 keeps four of its top row from each game; card 2 wins the first
    // two games, card 1 the third. The card starts each game by itself.
    CardWithBoard card(world.path());
    ASSERT_TRUE(card.registered);
    auto& model = card.model;
    card.preferences.setStartGames(true);
    ASSERT_TRUE(waitFor([&] { return card.watch.watching(); }));
    card.cardRegistration.RegisterCards({1, 2});
    // Registered after the host's line: the card takes the game from there by itself.
    ASSERT_TRUE(waitFor([&] { return model.status().automarkOn() && !card.presenter.refreshDue(); }));
    EXPECT_EQ(model.status().bingoGamesText(), "1 Line");

    const auto number = [&](int cardNumber, int cell) { return std::stoi(model.cards().number(cardNumber, cell)); };
    std::set<int> cardTwoRow;
    for (int cell = 1; cell <= 5; ++cell)
        cardTwoRow.insert(number(2, cell));
    // Four of card 1's top row that card 2's row does not hold, and the fifth, which it does not either.
    for (int cell = 1; cell <= 5; ++cell)
        ASSERT_FALSE(cardTwoRow.count(number(1, cell))) << "the dealt cards share a number of their top rows";

    // Each game begins with the call that would complete card 1's top row
    // over the marks the last game left it; card 2 wins the first two games, card 1 the third.
    const std::vector<std::vector<std::pair<int, int>>> games = {
        {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}},
        {{1, 5}, {1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}},
        {{1, 4}, {1, 1}, {1, 2}, {1, 3}, {1, 5}},
    };
    for (std::size_t game = 0; game < games.size(); ++game) {
        SCOPED_TRACE(game + 1);
        for (const auto& [cardNumber, cell] : games[game])
            ASSERT_TRUE(call(number(cardNumber, cell)));
        // The winner's claim judged good; the next game begins and is started for the player.
        ASSERT_TRUE(waitFor([&] { return claimsJudged(control).size() >= game + 1; }));
        ASSERT_TRUE(waitFor([&] { return model.winCalls().CurrentCard() == 0 && model.status().automarkOn(); }));
        EXPECT_EQ(model.status().bingoGamesText(), "1 Line");
    }
    const auto claims = claimsJudged(control);
    ASSERT_EQ(claims.size(), 3u);
    EXPECT_EQ(claims[0], "BINGO: good, card 2 completes 1 Line");
    EXPECT_EQ(claims[1], "BINGO: good, card 2 completes 1 Line");
    EXPECT_EQ(claims[2], "BINGO: good, card 1 completes 1 Line");
}

TEST_F(BoardPlaythroughTest, TheLastGamesMarksNeverSendAFalseBingoInTheNext)
{
    // Card 2 completes its top row while card 1 holds four of its own; the
    // host starts the next game and calls card 1's fifth.
    CardWithBoard card(world.path());
    ASSERT_TRUE(card.registered);
    auto& model = card.model;
    struct Claims : CardModelObserver {
        std::vector<Claim> made;
        void claimMade(const Claim& claim) override { made.push_back(claim); }
    } claims;
    model.addObserver(&claims);
    ASSERT_TRUE(waitFor([&] { return card.watch.watching(); }));
    card.cardRegistration.RegisterCards({1, 2});
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    card.automark.Command3Click();
    const auto number = [&](int cardNumber, int cell) { return std::stoi(model.cards().number(cardNumber, cell)); };
    for (int cell = 1; cell <= 4; ++cell)
        ASSERT_TRUE(call(number(1, cell)));
    for (int cell = 1; cell <= 5; ++cell)
        ASSERT_TRUE(call(number(2, cell)));
    ASSERT_TRUE(waitFor([&] { return claimsJudged(control).size() == 1 && model.claimsHeld(); }));
    ASSERT_EQ(claims.made, (std::vector<Claim>{{Claim::Kind::Bingo, 2}}));

    ASSERT_TRUE(call(number(1, 5)));
    ASSERT_TRUE(waitFor([&] { return model.cards().mark(1, 5) != MarkState::Unmarked && card.settled(); }));
    EXPECT_EQ(claims.made.size(), 1u) << "no claim for card 1 from the last game's marks";
    EXPECT_EQ(card.says("advice"), "New game: your cards still hold the last game's marks. Next Game (F2)");
    model.removeObserver(&claims);
}

} // namespace
} // namespace bingo::test

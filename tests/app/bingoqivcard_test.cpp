// The program as main() joins it, against a recording world side: the
// start-up calls, the two ways out, the settings reaching the timer and the
// window's commands reaching their subsystems.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>

#include "app/bingoqivcard.h"
#include "app/desktopidentity.h"
#include "link/fakeworld.h"
#include "model/spokentexts.h"
#include "support/fakes.h"
#include "support/manuallinktimers.h"
#include "support/manualtimer.h"
#include "support/qtfiles.h"
#include "ui/heardevents.h"
#include "ui/uitest.h"

namespace bingo::test {
namespace {

const std::string kOpenUnregister = R"({"op":"open","service":"WorldsApi","topic":"WorldsApi_Unregister"})";
const std::string kOpenRegister = R"({"op":"open","service":"WorldsApi","topic":"WorldsApi_Register"})";
const std::string kPokeEmpty = R"({"data":"","item":"WorldsApi_Unregister","op":"poke"})";
const std::string kPokeUnregister = R"({"data":"Bingo Qiv","item":"WorldsApi_Unregister","op":"poke"})";
const std::string kPokeRegister = R"({"data":"Bingo Qiv","item":"WorldsApi_Register","op":"poke"})";
const std::string kKill = R"({"op":"WAKillDDE"})";
const std::string kInit = R"({"link":"Bingo Qiv","op":"InitDDE"})";
const std::string kWatch = R"({"link":"Bingo Qiv","op":"watch"})";

class ProgramTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    ScopedConfigHome config;
    FakeWorld world{folder.filePath("w.sock")};
    FakeDialogs dialogs;
    FixedClock clock;
    ManualTimer timer;
    ManualLinkTimers linkTimers;
    int ends = 0;
    std::unique_ptr<BingoQivCard> program;

    void SetUp() override
    {
        ASSERT_TRUE(world.start());
        QDir().mkpath(config.folder());
        putFile(config.settingsFile(), "1,\"750\"\r\n");
    }
    void launch(const QString& path = {})
    {
        program = std::make_unique<BingoQivCard>(path.isEmpty() ? folder.filePath("w.sock") : path, dialogs, clock,
                                                 timer, [this] { ++ends; }, linkTimers.factory());
    }
    std::vector<std::string> logSince(std::size_t from) const
    {
        const auto log = world.log();
        return {log.begin() + static_cast<long>(std::min(from, log.size())), log.end()};
    }
};

TEST_F(ProgramTest, StartsRegisteredWithCardsDrawnAndTheStoredPeriod)
{
    launch();
    ASSERT_TRUE(program->start());
    // Registered with the client, the card asks last of all to watch the chat.
    ASSERT_TRUE(waitFor([&] { return world.log().size() >= 10; }));
    EXPECT_EQ(world.log(), (std::vector<std::string>{kOpenUnregister, kPokeEmpty, kKill, kOpenUnregister,
                                                     kPokeUnregister, kKill, kInit, kOpenRegister, kPokeRegister,
                                                     kWatch}));
    EXPECT_TRUE(program->window().isVisible());
    EXPECT_EQ(program->model().cards().number(10, 13), "99");
    EXPECT_EQ(program->model().cards().number(10, 1).size(), 2u);
    EXPECT_EQ(timer.interval(), 750);
    EXPECT_FALSE(timer.isActive());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ProgramTest, TheWindowShowsTheProgramsIconAndNamesItsDesktopEntry)
{
    setUpDesktopIdentity();
    launch();
    ASSERT_TRUE(program->start());
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("bingoqivcard"));
    const QIcon icon = program->window().windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {48, 128}) {
        // The very picture the package installs for the menu entry.
        const QImage installed =
            QImage(QStringLiteral(BINGO_SOURCE_DIR "/packaging/bingoqivcard-%1.png").arg(size))
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(installed.isNull()) << size;
        EXPECT_EQ(icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  installed)
            << size;
    }
}

TEST_F(ProgramTest, ClosingTheWindowUnregistersButExitDoesNot)
{
    launch();
    ASSERT_TRUE(program->start());
    ASSERT_TRUE(waitFor([&] { return !world.log().empty() && world.log().back() == kWatch; }));
    const auto started = world.log().size();
    program->window().findChild<QAction*>("exit")->trigger();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(logSince(started).empty());

    program->window().close();
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(logSince(started), (std::vector<std::string>{kOpenUnregister, kPokeUnregister, kKill}));
}

TEST_F(ProgramTest, WithoutAWorldItSaysSoAndNeverShowsTheWindow)
{
    launch(folder.filePath("nobody.sock"));
    EXPECT_FALSE(program->start());
    EXPECT_FALSE(program->window().isVisible());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "Bingo Qiv - Can't find WorldsAway!");
    EXPECT_EQ(program->model().cards().number(1, 1), ""); // start-up stopped before the cards were drawn
}

TEST_F(ProgramTest, AbortUnregistersTwiceAndEndsWithoutAWindow)
{
    world.setRefusePoke(true);
    dialogs.choices = {AbortRetryIgnore::Abort};
    launch();
    EXPECT_FALSE(program->start());
    EXPECT_FALSE(program->window().isVisible());
    const auto log = world.log();
    const auto lastRegister = std::find(log.rbegin(), log.rend(), kPokeRegister);
    ASSERT_NE(lastRegister, log.rend());
    const std::vector<std::string> after(log.end() - (lastRegister - log.rbegin()), log.end());
    // The refused poke ends both unregistrations before their WAKillDDE.
    EXPECT_EQ(after, (std::vector<std::string>{R"({"op":"WAIsWaThere"})", kOpenUnregister, kPokeUnregister,
                                               kOpenUnregister, kPokeUnregister}));
}

TEST_F(ProgramTest, TheWindowsCommandsReachTheWorld)
{
    world.setChat("Tusvik:  *** Starting New Game ***\r\nTusvik:  B - 5 \r\n");
    world.setSpeaker("Tusvik");
    launch();
    ASSERT_TRUE(program->start());
    auto& window = program->window();
    auto& model = program->model();

    QTest::mouseClick(window.findChild<QWidget*>("card1reg"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return model.cards().registration(1) == kRegisteredCaption; }));
    EXPECT_EQ(model.status().hostName(), "Tusvik");
    ASSERT_TRUE(waitFor([&] {
        const auto log = world.log();
        return !program->busy() && !log.empty() && log.back().find(R"("op":"WAESP")") != std::string::npos;
    }));

    const auto before = world.log().size();
    window.findChild<QPushButton*>("Command3")->click();
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(model.status().automarkCaption(), kAutomarkOnCaption);
    ASSERT_TRUE(waitFor([&] { return model.callBoard().isCalled(5); }));
    EXPECT_EQ(logSince(before), (std::vector<std::string>{R"({"link":"Bingo Qiv","op":"GetWAText"})"}));

    window.findChild<QAction*>("clrcards")->trigger(); // a full clear switches automark off
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(model.status().automarkCaption(), kAutomarkOffCaption);
}

TEST_F(ProgramTest, TheBoardFollowsThePolledChatAndIsRememberedInAFileOfItsOwn)
{
    world.setChat("Tusvik:  *** Starting New Game ***\r\nTusvik:  This game is GO\r\nTusvik:  B - 5 \r\n");
    world.setSpeaker("Tusvik");
    launch();
    ASSERT_TRUE(program->start());
    GameBoard& board = program->gameBoard();
    EXPECT_FALSE(board.isVisible());

    auto* item = program->window().findChild<QAction*>("gameboard");
    item->trigger();
    EXPECT_TRUE(board.isVisible());
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(board.windowTitle(), QStringLiteral("Game Board"));

    // The world side here has no watch: the board reads what automark polls, and asks for nothing more.
    program->model().status().setHostName("Tusvik");
    const auto before = world.log().size();
    program->window().findChild<QPushButton*>("Command3")->click();
    auto* calls = board.findChild<QLabel*>("calls");
    ASSERT_TRUE(waitFor([&] { return calls->text() == QStringLiteral("Numbers called this game: 1, last B 5"); }))
        << calls->text().toStdString();
    EXPECT_EQ(logSince(before), (std::vector<std::string>{R"({"link":"Bingo Qiv","op":"GetWAText"})"}));
    EXPECT_TRUE(board.findChild<QLabel*>("notice")->text().endsWith(QStringLiteral(": GO")));

    // Closed by its own window, the menu's mark follows; the settings file keeps its one line.
    board.close();
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    program.reset();
    EXPECT_EQ(fileBytes(config.settingsFile()), "1,\"750\"\r\n");
    EXPECT_NE(fileBytes(config.folder() + "/BingoQivCard-board.conf").find("open=true"), std::string::npos);

    // The next run opens the board again.
    launch();
    ASSERT_TRUE(program->start());
    EXPECT_TRUE(program->gameBoard().isVisible());
    EXPECT_TRUE(program->window().findChild<QAction*>("gameboard")->isChecked());
}

// Sounds the program would play, kept in order.
class RecordedSounds : public SoundPlayer {
public:
    explicit RecordedSounds(std::vector<Sound>& played) : played_(played) {}
    void play(Sound sound) override { played_.push_back(sound); }

private:
    std::vector<Sound>& played_;
};

bool aGameBoardExists()
{
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](QWidget* w) { return qobject_cast<GameBoard*>(w); });
}

// A player who never opens the board never has its window made, and still
// hears the host's verdict on a claim.
TEST_F(ProgramTest, ABoardNeverOpenedHasNoWindowYetItsVerdictIsHeard)
{
    world.setChat("Tusvik:  *** Starting New Game ***\r\n");
    world.setSpeaker("Tusvik");
    std::vector<Sound> played;
    program = std::make_unique<BingoQivCard>(folder.filePath("w.sock"), dialogs, clock, timer, [this] { ++ends; },
                                             linkTimers.factory(),
                                             [&played] { return std::make_unique<RecordedSounds>(played); });
    ASSERT_TRUE(program->start());
    program->model().status().setHostName("Tusvik");
    program->window().findChild<QPushButton*>("Command3")->click(); // automark on: the chat is read
    ASSERT_TRUE(waitFor([&] {
        return program->model().status().title().find("0 number(s) called") != std::string::npos;
    }));
    QTest::mouseClick(program->window().findChild<QWidget*>("Command1"), Qt::LeftButton);
    world.setChat("Tusvik:  *** Starting New Game ***\r\nTusvik:  That is a good bingo!\r\n");
    timer.tick(); // the next pass reads the host's answer
    ASSERT_TRUE(waitFor([&] { return !played.empty(); }));
    EXPECT_EQ(played, std::vector<Sound>{Sound::Good});
    EXPECT_FALSE(aGameBoardExists());

    program->window().findChild<QAction*>("gameboard")->trigger();
    EXPECT_TRUE(aGameBoardExists());
    EXPECT_TRUE(program->gameBoard().isVisible());
}

TEST_F(ProgramTest, AtStartTheLeftoversOfItsOwnKilledSavesAreRemovedAndNothingElse)
{
    const QDir dir(config.folder());
    for (const char* name : {"BingoQivCard.qRsTuV", "BingoQivCard-board.conf.XyZabc", "BingoQivCard.notes",
                             "BingoQivCard-board.conf.XyZabcd", "mail.qRsTuV", "BingoQivCard.settings",
                             "BingoQivCard-card.conf.AbCdEf"})
        putFile(dir.filePath(name), "1,\"500\"\r\n");

    launch();

    EXPECT_EQ(dir.entryList(QDir::Files, QDir::Name),
              (QStringList{"BingoQivCard", "BingoQivCard-board.conf.XyZabcd", "BingoQivCard-card.conf",
                           "BingoQivCard.notes", "BingoQivCard.settings", "mail.qRsTuV"}));
}

TEST_F(ProgramTest, AWorldThatStallsWhileACardRegistersLeavesTheWindowAnsweringAndNoOtherCommandStarts)
{
    // No game announced: the card's own reading of the chat finds no host either.
    world.setChat("Tusvik:  hello\r\n");
    world.script("WhoSaidIt", WorldAction::stall());
    launch();
    ASSERT_TRUE(program->start());
    auto& window = program->window();
    auto& model = program->model();
    const auto whoSaidIt = [&] {
        int n = 0;
        for (const auto& line : world.log())
            n += line.find(R"("op":"WhoSaidIt")") != std::string::npos ? 1 : 0;
        return n;
    };

    QTest::mouseClick(window.findChild<QWidget*>("card1reg"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return whoSaidIt() == 1; }));
    EXPECT_TRUE(program->busy());

    // The event loop runs on: timers fire, the window draws...
    bool ticked = false;
    QTimer::singleShot(0, [&] { ticked = true; });
    ASSERT_TRUE(waitFor([&] { return ticked; }));
    // ...but the player's next command waits for the flow, as behind a modal box.
    const std::string dealt = model.cards().number(1, 1) + model.cards().number(10, 25);
    QTest::mouseClick(window.findChild<QWidget*>("card2reg"), Qt::LeftButton);
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier); // new numbers, by habit
    QCoreApplication::processEvents();
    EXPECT_EQ(whoSaidIt(), 1);
    EXPECT_EQ(model.cards().number(1, 1) + model.cards().number(10, 25), dealt);

    // Two seconds on, the question fails; the card reads the chat itself and
    // registration ends by its rules: nobody known to send to, so a beep and
    // no registration.
    EXPECT_GE(linkTimers.expire(2000), 1);
    ASSERT_TRUE(waitFor([&] { return !program->busy(); }));
    EXPECT_EQ(model.status().hostName(), kHostUnknown);
    EXPECT_EQ(model.cards().registration(1), kUnregisteredCaption);
    EXPECT_EQ(dialogs.beeps, 1);
}

// With "Start each new game for me", a game the host names while the
// player's own registration waits on a slow world is started for the player
// once that flow is over, never in its middle: Next Game would clear the cards
// and register them again under it.
TEST_F(ProgramTest, StartingEachGameWaitsForThePlayersFlowAndRunsOnceItIsOver)
{
    struct Row {
        const char* name;
        int card; // the card the player registers while the world is slow
    };
    const Row table[] = {
        {"another card registered: the flow's end changes the cards", 2},
        {"a registered card sent again: the flow's end changes nothing", 1},
    };
    const std::string firstGame = "Tusvik:  *** Starting New Game ***\r\nTusvik:  This game is 1 Line\r\n";
    const std::string nextGame = "Tusvik:  *** Starting New Game ***\r\nTusvik:  This game is X Game\r\n";
    const auto sent = [&](const char* op) {
        int n = 0;
        for (const auto& line : world.log())
            n += line.find(std::string(R"("op":")") + op + "\"") != std::string::npos ? 1 : 0;
        return n;
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        program.reset();
        world.setChat(QString::fromStdString(firstGame));
        world.setSpeaker("Tusvik");
        // A card is sent without waiting for the world's answer, so the
        // world's log is waited for, never read at the moment the flow ends.
        const int espsBefore = sent("WAESP");
        launch();
        ASSERT_TRUE(program->start());
        auto& model = program->model();
        auto& window = program->window();
        QTest::mouseClick(window.findChild<QWidget*>("card1reg"), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return model.cards().isRegistered(1) && !program->busy(); }));
        program->gameBoard().findChild<QCheckBox*>("startGames")->setChecked(true);
        window.findChild<QPushButton*>("Command3")->click(); // automark on: the first game is started for the player
        ASSERT_TRUE(waitFor([&] {
            return model.status().bingoGamesText() == "1 Line" && model.status().automarkOn() && !program->busy();
        }));
        // Card 1 registered by the player, then again for the first game.
        ASSERT_TRUE(waitFor([&] { return sent("WAESP") == espsBefore + 2; }));

        const int whoSaidIt = sent("WhoSaidIt");
        const int esps = sent("WAESP");
        world.script("WhoSaidIt", WorldAction::stall());
        QTest::mouseClick(window.findChild<QWidget*>(row.card == 1 ? "card1reg" : "card2reg"), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return sent("WhoSaidIt") == whoSaidIt + 1; }));
        ASSERT_TRUE(program->busy());
        // The host starts the next game and names it while the world keeps the player waiting.
        world.setChat(QString::fromStdString(firstGame + nextGame));
        // The period's pass reads the new chat. A tick that comes while an
        // earlier read is unanswered is dropped, as in the program: the period
        // passes again until a read of its own goes out.
        const int reads = sent("GetWAText");
        ASSERT_TRUE(waitFor([&] {
            if (sent("GetWAText") == reads)
                timer.tick();
            return sent("GetWAText") > reads;
        }));
        ASSERT_TRUE(waitFor([&] { return program->boardPresenter().state().notice.ends_with(": X Game"); }));
        QCoreApplication::processEvents();
        EXPECT_TRUE(model.newGameSinceClear()) << "no Next Game mid-flow";
        EXPECT_TRUE(model.cards().isRegistered(1)) << "nothing cleared mid-flow";
        EXPECT_EQ(sent("WAESP"), esps) << "nothing registered again mid-flow";

        // The question fails, the card reads the chat itself and sends the
        // card: the flow is over, and the next game starts.
        EXPECT_GE(linkTimers.expire(2000), 1);
        ASSERT_TRUE(waitFor([&] { return model.status().bingoGamesText() == "X Game" && !program->busy(); }));
        EXPECT_FALSE(model.newGameSinceClear());
        EXPECT_TRUE(model.status().automarkOn());
        EXPECT_TRUE(model.cards().isRegistered(1));
        EXPECT_EQ(model.cards().isRegistered(2), row.card == 2);
        // The player's card, then every registered card again for the new game.
        EXPECT_TRUE(waitFor([&] { return sent("WAESP") - esps == 1 + (row.card == 2 ? 2 : 1); }))
            << sent("WAESP") - esps << " cards sent";
    }
}

TEST_F(ProgramTest, AClaimTheWorldDoesNotConfirmIsShownToThePlayerAndNotSentAgain)
{
    struct Row {
        const char* name;
        WorldAction action;
        bool byLimit;      // the world side reads the claim and says nothing for two seconds
        const char* title;
        bool mayHaveArrived;
    };
    const Row table[] = {
        {"refused", WorldAction::answer({{"ok", false}, {"error", "no such avatar"}}), false,
         "Bingo Qiv - Claim Not Sent", false},
        {"read, then the connection closed", WorldAction::writeThenClose({}), false,
         "Bingo Qiv - Claim Not Confirmed", true},
        {"read, then no reply in two seconds", WorldAction::stall(), true, "Bingo Qiv - Claim Not Confirmed", true},
    };
    for (const Row& r : table) {
        SCOPED_TRACE(r.name);
        program.reset();
        dialogs.messages.clear();
        world.setChat("Tusvik:  *** Starting New Game ***\r\n");
        world.script("WAESP", r.action);
        launch();
        ASSERT_TRUE(program->start());
        program->model().status().setHostName("Tusvik");
        const auto before = world.log().size();

        program->window().findChild<QPushButton*>("Command1")->click(); // BINGO
        std::optional<ExpireWhenReceived> limit;
        if (r.byLimit)
            limit.emplace(world, linkTimers, before + 1);
        ASSERT_TRUE(waitFor([&] { return !dialogs.messages.empty(); }));
        const std::string& text = dialogs.messages.back().text;
        EXPECT_EQ(dialogs.messages.back().title, r.title);
        // The host's name set apart from the box's own words.
        EXPECT_NE(text.find(" \u2068Tusvik\u2069"), std::string::npos) << text;
        if (r.mayHaveArrived) {
            // Pressed again, the claim would reach the host twice.
            EXPECT_NE(text.find("may have reached the host"), std::string::npos) << text;
            EXPECT_NE(text.find("The host's words in the room will tell"), std::string::npos) << text;
            EXPECT_EQ(text.find("again"), std::string::npos) << text;
            EXPECT_EQ(text.find("BINGO"), text.find("*** BINGO ***") + 4) << "BINGO only as the claim itself: " << text;
        } else {
            EXPECT_NE(text.find("Press BINGO to send it again"), std::string::npos) << text;
        }
        int esps = 0;
        for (const auto& line : logSince(before))
            esps += line.find(R"("op":"WAESP")") != std::string::npos ? 1 : 0;
        EXPECT_EQ(esps, 1) << "a claim goes out once, never retried";
        EXPECT_EQ(dialogs.messages.size(), 1u);
    }
}

// The very first start keeps the size nearest the desktop's font for the next
// start; a size kept already, the player's, is left as it is.
TEST_F(ProgramTest, TheFirstStartKeepsTheCardSizeNearestTheDesktopsFont)
{
    const QFont desktop = QApplication::font();
    const struct {
        const char* name;
        const char* kept; // the file before the start; nullptr: none
        double points;
        int percent;
    } rows[] = {
        {"a usual desktop", nullptr, 9, 100},
        {"a 16 pt desktop", nullptr, 16, 150},
        {"an 18 pt desktop", nullptr, 18, 200},
        {"a size chosen before", "[card]\nsize=100\n", 20, 100},
    };
    const QString file = config.folder() + "/BingoQivCard-card.conf";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(file);
        if (row.kept)
            putFile(file, row.kept);
        QFont font = desktop;
        font.setPointSizeF(row.points);
        QApplication::setFont(font);
        launch();
        QApplication::setFont(desktop);
        EXPECT_EQ(CardPreferences(file).size(), row.percent);
        const auto* checked = program->window().findChild<QAction*>(QStringLiteral("size%1").arg(row.percent));
        ASSERT_NE(checked, nullptr);
        EXPECT_TRUE(checked->isChecked());
        program.reset();
    }
}

TEST_F(ProgramTest, ACardSizeChosenIsKeptForTheNextStartAndOneNotKeptIsSaid)
{
    launch();
    const QString file = config.folder() + "/BingoQivCard-card.conf";
    program->window().findChild<QAction*>("size200")->trigger();
    EXPECT_EQ(CardPreferences(file).size(), 200);
    EXPECT_TRUE(dialogs.messages.empty());

    // A folder where the file goes: the choice cannot be kept, and the player hears so.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file));
    program->window().findChild<QAction*>("size150")->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find(file.toStdString()), std::string::npos) << dialogs.messages[0].text;
}

// The launcher names the practice world's log in the card's environment; Help shows it.
TEST_F(ProgramTest, HelpNamesThePracticeLogTheLauncherGave)
{
    const QString log = folder.filePath("state/bingoqivcard/practice-world.log");
    for (const bool given : {false, true}) {
        SCOPED_TRACE(given);
        if (given)
            qputenv(BingoQivCard::kPracticeLogVariable, QFile::encodeName(log));
        launch();
        qunsetenv(BingoQivCard::kPracticeLogVariable);
        auto* item = program->window().findChild<QAction*>("PracticeLog");
        EXPECT_EQ(item != nullptr && item->isVisible(), given);
        if (given) {
            item->trigger();
            ASSERT_FALSE(dialogs.messages.empty());
            EXPECT_NE(dialogs.messages.back().text.find(log.toStdString()), std::string::npos);
        }
        program.reset();
    }
}

// The program as assistive tools hear it, on a platform whose bridge to them
// is live (e2e.heard_in_the_program runs these).
class ProgramHeard : public ProgramTest {
protected:
    HeardEvents heard;

    void SetUp() override
    {
        ASSERT_TRUE(HeardEvents::live()) << "no bridge to assistive tools: e2e.heard_in_the_program runs this";
        ProgramTest::SetUp();
    }
    // Waits for `words` to be announced.
    bool announced(const std::string& words)
    {
        return waitFor([&] {
            const auto said = heard.announcements();
            return std::find(said.begin(), said.end(), words) != said.end();
        });
    }
};

// What the player does through the program's links is confirmed in words
// once it is done: a registration sent (or not, and why), Next Game with what
// it did, a cardset loaded or saved.
TEST_F(ProgramHeard, WhatThePlayerDidThroughTheWorldAndTheFilesIsConfirmedInWords)
{
    world.setChat("Tusvik:  *** Starting New Game ***\r\nTusvik:  This game is L Game\r\n");
    world.setSpeaker("Tusvik");
    launch();
    ASSERT_TRUE(program->start());
    auto& window = program->window();
    auto& model = program->model();
    model.status().setHostName("Tusvik");
    window.findChild<QPushButton*>("Command3")->click(); // automark on: the chat is read
    ASSERT_TRUE(waitFor([&] { return program->boardPresenter().state().notice.ends_with(": L Game"); }));

    const QString cardset = folder.filePath("cards.Qiv");
    struct Row {
        const char* name;
        std::function<void()> act;
        std::string said;
    };
    const Row table[] = {
        {"a card registered", [&] { QTest::keyClick(window.findChild<QWidget*>("card1reg"), Qt::Key_Space); },
         "Card 1: registration sent"},
        {"another", [&] { QTest::keyClick(window.findChild<QWidget*>("card2reg"), Qt::Key_Space); },
         "Card 2: registration sent"},
        {"Next Game",
         [&] {
             dialogs.yesNoAnswers = {true}; // no new game since start-up: it asks first
             model.status().setSelectorText(Selector::BingoGames, std::string(kSelectGame));
             window.findChild<QAction*>("NextGame")->trigger();
         },
         "Next game: 2 cards registered again, L Game picked, automark on"},
        {"the cardset saved",
         [&] {
             dialogs.fileAnswers = {cardset.toStdString()};
             window.findChild<QAction*>("savecurrentcardset")->trigger();
         },
         kCardsetSavedSpoken},
        {"and loaded",
         [&] {
             dialogs.fileAnswers = {cardset.toStdString()};
             window.findChild<QAction*>("LoadCardset")->trigger();
         },
         kCardsetLoadedSpoken},
        {"a card not sent for want of a host",
         [&] {
             world.setChat("Bob:  hello\r\n");
             model.status().setHostName("");
             QTest::keyClick(window.findChild<QWidget*>("card3reg"), Qt::Key_Space);
         },
         "Card 3: not sent, no host named"},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        heard.clear();
        row.act();
        EXPECT_TRUE(announced(row.said)) << "heard: " << testing::PrintToString(heard.announcements());
        ASSERT_TRUE(waitFor([&] { return !program->busy(); }));
    }
}

// Each call is spoken with what it did to the player's cards, as many as the
// board's choice says: every call, those that mark a card (until chosen), or none.
TEST_F(ProgramHeard, TheHostsCallsAreSpokenAsTheBoardsChoiceSays)
{
    std::string chat = "Tusvik:  *** Starting New Game ***\r\n";
    world.setChat(QString::fromStdString(chat));
    world.setSpeaker("Tusvik");
    launch();
    ASSERT_TRUE(program->start());
    auto& model = program->model();
    QTest::mouseClick(program->window().findChild<QWidget*>("card1reg"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return model.cards().isRegistered(1) && !program->busy(); }));
    program->window().findChild<QPushButton*>("Command3")->click(); // automark on: the chat is read
    ASSERT_TRUE(waitFor([&] { return program->boardPresenter().state().notice.starts_with("New game"); }));
    auto* choice = program->gameBoard().findChild<QComboBox*>("callsSpoken");
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->currentText(), QStringLiteral("Calls that mark a card"));

    // Numbers card 1 holds (its top row, B and I), and numbers it does not.
    const int cells[] = {1, 2, 4};
    std::vector<int> onCard, offCard;
    for (const int cell : cells)
        onCard.push_back(std::stoi(model.cards().number(1, cell)));
    for (int n = 1; offCard.size() < 3; ++n) {
        bool held = false;
        for (int cell = 1; cell <= kCellCount; ++cell)
            held = held || model.cards().number(1, cell) == (n < 10 ? "0" : "") + std::to_string(n);
        if (!held)
            offCard.push_back(n);
    }
    const auto hear = [&](int n) {
        heard.clear();
        chat += "Tusvik:  " + callName(n).replace(1, 1, " - ") + " \r\n";
        world.setChat(QString::fromStdString(chat));
        timer.tick(); // automark reads the call and marks it; the board looks once the pass is done
        EXPECT_TRUE(waitFor([&] { return program->boardPresenter().state().calls.called.isCalled(n); }));
        return heard.announcements();
    };
    using Said = std::vector<std::string>;
    struct Row {
        const char* choice;
        bool onCardSaid, offCardSaid;
    };
    const Row table[] = {
        {"Calls that mark a card", true, false}, // as it is until chosen
        {"Every call", true, true},
        {"No call", false, false},
    };
    for (std::size_t i = 0; i < std::size(table); ++i) {
        const Row& row = table[i];
        SCOPED_TRACE(row.choice);
        choice->setCurrentIndex(choice->findText(QString::fromLatin1(row.choice)));
        emit choice->activated(choice->currentIndex());
        const int on = onCard[i];
        const int off = offCard[i];
        EXPECT_EQ(hear(on), row.onCardSaid ? Said{callName(on) + ": card 1 marked"} : Said{});
        EXPECT_TRUE(isMarked(model.cards().mark(1, cells[i]))) << "marked, heard or not";
        EXPECT_EQ(hear(off), row.offCardSaid ? Said{callName(off) + ": not on your cards"} : Said{});
    }
}

// Ctrl+G goes to the board when it is open but without the focus, and closes
// it only from the board itself, as Escape there does; the board owns
// whether it is open, and the card's menu shows it.
TEST_F(ProgramHeard, CtrlGGoesToTheBoardAndClosesItOnlyFromTheBoardAsEscapeDoes)
{
    launch();
    ASSERT_TRUE(program->start());
    Form1& card = program->window();
    card.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&card));
    auto* item = card.findChild<QAction*>("gameboard");
    const auto focusInBoard = [&] {
        return waitFor([&] {
            QWidget* focus = QApplication::focusWidget();
            return QApplication::activeWindow() == &program->gameBoard() && focus &&
                   focus->window() == &program->gameBoard();
        });
    };
    const auto backOnTheCard = [&] {
        return waitFor([&] { return QApplication::activeWindow() == &card && !program->gameBoard().isVisible(); });
    };

    QTest::keyClick(&card, Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(focusInBoard()) << "Ctrl+G opens the board and goes to it";
    EXPECT_TRUE(item->isChecked());
    const auto focusEvents = std::count_if(heard.events().begin(), heard.events().end(),
                                           [](const HeardEvents::Event& e) { return e.type == QAccessible::Focus; });
    EXPECT_GE(focusEvents, 1) << "a screen reader hears where the focus went";

    card.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&card));
    QTest::keyClick(&card, Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(focusInBoard()) << "open behind the card, Ctrl+G goes to it";
    EXPECT_TRUE(item->isChecked());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(backOnTheCard()) << "Ctrl+G on the board closes it";
    EXPECT_FALSE(item->isChecked());

    QTest::keyClick(&card, Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(focusInBoard());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(backOnTheCard()) << "Escape on the board closes it";
    EXPECT_FALSE(item->isChecked());
}

} // namespace
} // namespace bingo::test

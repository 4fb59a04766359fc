// Next Game through the program's windows against the practice world: two
// games in a row played with the keyboard alone, and F2 with no card registered.

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QTest>

#include "app/bingoqivcard.h"
#include "support/fakes.h"
#include "support/manualtimer.h"
#include "support/qtfiles.h"
#include "ui/uitest.h"
#include "world/worldtesting.h"

namespace bingo::test {
namespace {

using world::test::WorldClient;
using world::test::WorldProcess;

class NextGameTest : public ::testing::Test {
protected:
    ScopedConfigHome config;
    WorldProcess world{{"--caller", "Tusvik", "--interval", "0", "--game", "1 Line", "--jackpot", "4 Corners"}};
    WorldClient control;
    FakeDialogs dialogs;
    FixedClock clock;
    ManualTimer timer;
    std::unique_ptr<BingoQivCard> program;

    void SetUp() override
    {
        ASSERT_TRUE(world.answers());
        ASSERT_TRUE(control.connectTo(world.path()));
        QDir().mkpath(config.folder());
        putFile(config.settingsFile(), "1,\"500\"\r\n");
        program = std::make_unique<BingoQivCard>(world.path(), dialogs, clock, timer, [] {});
        ASSERT_TRUE(program->start());
        ASSERT_TRUE(waitFor([&] { return program->chatWatch().watching(); }));
        // The host's new-game line has reached the card.
        ASSERT_TRUE(waitFor([&] { return program->model().newGameSinceClear(); }));
    }
    CardModel& model() { return program->model(); }
    bool call(int n) { return control.control(QStringLiteral("call %1").arg(n)).value("ok").toBool(); }
    QString status() { return control.control(QStringLiteral("status")).value("output").toString(); }
    // F2 where the player is.
    void pressF2(QWidget* window)
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_F2);
    }
    bool readyForTheGame()
    {
        return waitFor([&] {
            return model().status().automarkOn() && model().cards().isRegistered(1) && !program->busy() &&
                   model().status().bingoGamesText() == "1 Line";
        });
    }
};

TEST_F(NextGameTest, TwoGamesInARowWithTheKeyboardAlone)
{
    Form1& window = program->window();
    // Card 1 registered from the keyboard, then F2 takes the game from there.
    auto* label = window.findChild<QLabel*>("card1reg");
    pressF2(&window); // nothing registered yet: it says so
    ASSERT_EQ(dialogs.messages.size(), 1u);
    label->setFocus();
    QTest::keyClick(label, Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return model().cards().isRegistered(1); }));
    pressF2(&window);
    ASSERT_TRUE(readyForTheGame());
    EXPECT_TRUE(dialogs.questions.empty()) << "a new game came: nothing to ask";
    EXPECT_EQ(model().status().jackpotGamesText(), "4 Corners");

    std::vector<int> row;
    for (int cell = 1; cell <= 5; ++cell)
        row.push_back(std::stoi(model().cards().number(1, cell)));

    // Game 1: the row called, the card claims, the host says good and starts the next game.
    for (int n : row)
        ASSERT_TRUE(call(n));
    ASSERT_TRUE(waitFor([&] { return model().claimsHeld(); })) << "the next game came over the last one's marks";
    EXPECT_EQ(model().status().bingoGamesText(), "1 Line");

    // F2 from the board: the cards ready for game 2 as they were for game 1.
    program->gameBoard().setOpen(true);
    pressF2(&program->gameBoard());
    ASSERT_TRUE(waitFor([&] { return !model().claimsHeld(); }));
    ASSERT_TRUE(readyForTheGame());
    EXPECT_EQ(model().callBoard().count(), 0);

    for (int n : row)
        ASSERT_TRUE(call(n));
    ASSERT_TRUE(waitFor([&] { return status().count(QStringLiteral("BINGO: good")) == 2; })) << status().toStdString();
    EXPECT_FALSE(status().contains(QStringLiteral("no card completes")));
    EXPECT_TRUE(dialogs.questions.empty());

    // F2 again before any new-game line: it asks first, and No leaves the game be.
    ASSERT_TRUE(waitFor([&] { return model().claimsHeld(); }));
    pressF2(&window);
    ASSERT_TRUE(readyForTheGame());
    dialogs.yesNoAnswers = {false};
    pressF2(&window);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].title, kNextGameTitle);
    EXPECT_TRUE(model().status().automarkOn());
}

TEST_F(NextGameTest, F2WithNoCardRegisteredSaysSoAndDoesNothing)
{
    model().status().setSelectorText(Selector::BingoGames, "GO");
    pressF2(&program->window());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, kNextGameTitle);
    EXPECT_NE(dialogs.messages[0].text.find("No card is registered"), std::string::npos);
    EXPECT_FALSE(model().status().automarkOn());
    EXPECT_EQ(model().status().bingoGamesText(), "GO");
    EXPECT_FALSE(status().contains(QStringLiteral("card 1:")));
}

} // namespace
} // namespace bingo::test

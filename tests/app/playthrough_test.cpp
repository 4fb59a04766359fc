// The card program's pieces against the real practice world, over the real
// socket: registration with the client, card registration, automark with a
// BINGO, and host recovery into a fresh start.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRegularExpression>

#include "app/cardservices.h"
#include "host/cardregistration.h"
#include "host/hostrecovery.h"
#include "chat/recoveryrecords.h"
#include "link/automark.h"
#include "link/automarktimer.h"
#include "link/clientregistration.h"
#include "link/worldsapiclient.h"
#include "model/cardmodel.h"
#include "support/fakes.h"
#include "support/libraryports.h"
#include "support/manualtimer.h"
#include "world/worldtesting.h"
#include "support/cardmodellayout.h"

namespace bingo::test {
namespace {

using world::test::WorldClient;
using world::test::WorldProcess;

// One start of the card program: the model and the link, registered with the world.
struct CardProgram {
    WorldsApiClient client;
    FakeDialogs dialogs;
    FixedClock clock;
    LibraryPorts ports{client}; // the player's and automark's questions answered before they return
    ManualTimer timer;
    CardServices services{WorldLinks{client, client, ports.linkName(), ports, ports, ports}, clock, timer, dialogs};
    CardModel& model = services.model;
    Automark& automark = services.automark;
    ClientRegistration& registration = services.registration;
    CardRegistration& cardRegistration = services.cardRegistration;
    HostRecovery& recovery = services.recovery;

    explicit CardProgram(const QString& path) : client(path)
    {
        ports.setLinkName(kLinkName);
        registration.DDEUnregisterApp();
        model.ResetCardTallies();
        registered = registration.DDERegisterApp() == RegistrationResult::Registered;
        cardsOf(model).dealAll();
    }
    bool registered = false;
};

class PlaythroughTest : public ::testing::Test {
protected:
    WorldProcess world{{"--caller", "Tusvik", "--interval", "0", "--game", "1 Line", "--jackpot", "4 Corners"}};
    WorldClient control;

    void SetUp() override
    {
        ASSERT_TRUE(world.answers());
        ASSERT_TRUE(control.connectTo(world.path()));
    }
    QString status() { return control.control("status").value("output").toString(); }
};

TEST_F(PlaythroughTest, RegisterMarkCallBingoAndRecover)
{
    CardProgram first(world.path());
    ASSERT_TRUE(first.registered);
    auto& model = first.model;

    // The announcer becomes the host and receives exactly the card's 57 characters.
    first.cardRegistration.RegisterCard(1);
    EXPECT_EQ(model.status().hostName(), "Tusvik");
    EXPECT_EQ(model.cards().registration(1), kRegisteredCaption);
    const std::string text = RegistrationText(model, 1);
    ASSERT_EQ(text.size(), 57u);
    EXPECT_TRUE(status().contains(QString::fromLatin1(text.substr(7).c_str())));

    // Automark marks the caller's numbers of row 1 within one period each and calls BINGO.
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    first.automark.Command3Click();
    ASSERT_TRUE(model.status().automarkOn());
    for (int cell = 1; cell <= 5; ++cell) {
        const int n = std::stoi(model.cards().number(1, cell));
        ASSERT_TRUE(control.control(QStringLiteral("call %1").arg(n)).value("ok").toBool());
        first.timer.tick();
        EXPECT_TRUE(isMarked(model.cards().mark(1, cell))) << "cell " << cell;
    }
    EXPECT_TRUE(model.winCalls().BingoCalledFlags(1));
    EXPECT_EQ(model.status().title(), "Bingo Qiv - 1.0.0.0 | 5 number(s) called |");
    const QString chat = control.chat();
    EXPECT_TRUE(chat.contains("BINGO for card 1 is good!")) << chat.toStdString();

    // A fresh start of the program gets card 1 back from the host's recovery ESPs.
    std::string digits;
    for (int column = 1; column <= 5; ++column)
        for (int cell = column; cell <= kCellCount; cell += 5)
            digits += model.cards().number(1, cell);
    ASSERT_TRUE(control.control("recover").value("ok").toBool());
    CardProgram second(world.path());
    ASSERT_TRUE(second.registered);
    second.recovery.RecoverCards();
    std::string recovered;
    for (int column = 1; column <= 5; ++column)
        for (int cell = column; cell <= kCellCount; cell += 5)
            recovered += second.model.cards().number(1, cell);
    EXPECT_EQ(recovered, digits);
    EXPECT_EQ(second.model.cards().registration(1), kRecoveredCaption);
    EXPECT_EQ(second.model.cards().registration(2), kUnregisteredCaption);
    EXPECT_EQ(second.model.status().hostName(), "Tusvik");
    ASSERT_EQ(second.dialogs.messages.size(), 1u);
    EXPECT_EQ(second.dialogs.messages[0].text, "Bingo Qiv Card has recovered the following cards:\n\nCard 1");
}

TEST(PlaythroughWithoutWorld, RegistrationSaysWorldsAwayIsNotRunning)
{
    QTemporaryDir folder;
    CardProgram program(folder.filePath("nobody.sock"));
    EXPECT_FALSE(program.registered);
    ASSERT_EQ(program.dialogs.messages.size(), 1u);
    EXPECT_EQ(program.dialogs.messages[0].title, "Bingo Qiv - Can't find WorldsAway!");
}

// An impostor in the room says and ESPs what the host would: the card keeps
// the host's calls and the host, asks before changing either, and recovers
// only from the host unless the player agrees.
TEST_F(PlaythroughTest, AnImpostorInTheRoomNeitherStealsTheHostNorVoidsTheGame)
{
    CardProgram player(world.path());
    ASSERT_TRUE(player.registered);
    auto& model = player.model;
    player.cardRegistration.RegisterCard(1);
    ASSERT_EQ(model.status().hostName(), "Tusvik");

    // The host calls; the impostor announces a new game before the next pass.
    const int first = std::stoi(model.cards().number(1, 1));
    ASSERT_TRUE(control.control(QStringLiteral("call %1").arg(first)).value("ok").toBool());
    ASSERT_TRUE(control.control("say Mallory: *** Starting New Game ***").value("ok").toBool());
    player.automark.Command3Click();
    EXPECT_TRUE(isMarked(model.cards().mark(1, 1))) << "the host's call is kept";
    EXPECT_TRUE(model.callBoard().isCalled(first));

    // Registering another card asks before the announcer becomes the host: No keeps the host.
    player.dialogs.yesNoAnswers = {false};
    player.cardRegistration.RegisterCard(2);
    EXPECT_EQ(player.dialogs.questions.size(), 1u);
    EXPECT_EQ(model.status().hostName(), "Tusvik");
    EXPECT_EQ(model.cards().registration(2), kRegisteredCaption);
    EXPECT_TRUE(status().contains(QString::fromLatin1(RegistrationText(model, 2).substr(7).c_str())))
        << "card 2 went to the host";

    // The host's recovery stands, whatever the impostor ESPs after it.
    std::string digits;
    for (int column = 1; column <= 5; ++column)
        for (int cell = column; cell <= kCellCount; cell += 5)
            digits += model.cards().number(1, cell);
    ASSERT_TRUE(control.control("recover").value("ok").toBool());
    const std::string header = RecoveryHeader;
    ASSERT_TRUE(control.control(QStringLiteral("esp Mallory: ") + QString::fromUtf8(header.c_str())).value("ok").toBool());
    CardProgram again(world.path());
    ASSERT_TRUE(again.registered);
    again.model.status().setHostName("Tusvik");
    again.recovery.RecoverCards();
    EXPECT_TRUE(again.dialogs.questions.empty());
    std::string recovered;
    for (int column = 1; column <= 5; ++column)
        for (int cell = column; cell <= kCellCount; cell += 5)
            recovered += again.model.cards().number(1, cell);
    EXPECT_EQ(recovered, digits);
    EXPECT_EQ(again.model.status().hostName(), "Tusvik");
}

} // namespace
} // namespace bingo::test

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// Automark and registration against a world side that misbehaves, as the
// player meets it: no pass holds the window past the call limit, no message
// box pops up, the cards, their marks and the player's files stay as they
// were, and automark marks again as soon as the world answers properly.

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>

#include "fakeworld.h"
#include "support/wiredcard.h"
#include "link/automark.h"
#include "link/clientregistration.h"
#include "link/worldsapiclient.h"
#include "model/cardmodel.h"
#include "support/fakes.h"
#include "support/manualtimer.h"
#include "support/qtfiles.h"
#include "support/cardmodellayout.h"

namespace bingo::test {
namespace {

using SteppedTimer = ManualTimer;

const QString kFirstCall = QStringLiteral("Caller:  B - 1 \r\n");
const QString kBothCalls = kFirstCall + QStringLiteral("Caller:  B - 2 \r\n");
const char* const kOneCalledTitle = "Bingo Qiv - 1.0.0.0 | 1 number(s) called |";
const char* const kTwoCalledTitle = "Bingo Qiv - 1.0.0.0 | 2 number(s) called |";

class WorldFaultTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath("worldsapi.sock");
    FakeWorld world{path};
    ManualLinkTimers timers;
    WorldsApiClient client{path, timers.factory()};
    FakeDialogs dialogs;
    FixedClock clock;
    test::WiredCard wired{client, clock};
    CardModel& model = wired.model;
    SteppedTimer timer;
    Automark automark{model, wired.ports, timer};
    ScopedConfigHome home;
    QTemporaryDir files; // the player's settings and a saved cardset

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(files.isValid());
        // Every card shows B 1..5 down its first column; card 1 is registered.
        model.ResetCardTallies();
        cardsOf(model).dealAll();
        for (int card = 1; card <= kCardCount; ++card)
            for (int row = 0; row < 5; ++row)
                cardsOf(model).setNumber(card, 1 + 5 * row, "0" + std::to_string(row + 1));
        model.cardRegistered(1);
        model.status().setHostName("Caller");
        ASSERT_TRUE(QDir().mkpath(home.folder()));
        putFile(home.settingsFile(), "1,\"750\"\r\n");
        putFile(files.filePath("cards.Qiv"), "1,\"" + std::string(500, '7') + "\"\r\n");
    }

    // Numbers, marks and registration of every card, and the bytes of the player's files.
    std::string everything() const
    {
        std::string s;
        for (int card = 1; card <= kCardCount; ++card) {
            s += model.cards().registration(card) + ":";
            for (int cell = 1; cell <= kCellCount; ++cell)
                s += model.cards().number(card, cell) + std::to_string(static_cast<int>(model.cards().mark(card, cell))) + ",";
        }
        s += "|" + fileBytes(home.settingsFile()) + "|" + fileBytes(files.filePath("cards.Qiv"));
        s += "|" + QDir(files.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(",").toStdString();
        return s;
    }

    // One tick of automark; a world side that never answers has the call
    // limit run out on it, as two seconds would.
    void tickPastTheLimit()
    {
        ExpireWhenReceived limit(world, timers, world.requests().size() + 1);
        timer.fire();
    }

    void expectAutomarkStillOn()
    {
        EXPECT_EQ(model.status().automarkCaption(), kAutomarkOnCaption);
        EXPECT_TRUE(timer.isActive());
    }
};

// ------------------------------------------------- faults during automark

struct FaultCase {
    const char* name;
    // What the world does to the next chat read.
    std::function<void(FakeWorld&)> fault;
    bool vanishes = false; // the world is gone until the test starts it again
};

void PrintTo(const FaultCase& row, std::ostream* os) { *os << row.name; }

class AutomarkWorldFault : public WorldFaultTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(AutomarkWorldFault, PassFindsNothingNewChangesNothingAndTheNextPassMarksAgain)
{
    world.setChat(kFirstCall);
    ASSERT_TRUE(world.start());
    automark.Command3Click();
    ASSERT_EQ(model.cards().mark(1, 1), MarkState::Marked);
    const std::string before = everything();

    world.setChat(kBothCalls);
    GetParam().fault(world);
    tickPastTheLimit();

    EXPECT_EQ(everything(), before);
    EXPECT_EQ(model.status().title(), kOneCalledTitle);
    EXPECT_TRUE(dialogs.messages.empty());
    expectAutomarkStillOn();

    if (GetParam().vanishes) {
        ASSERT_TRUE(world.start());
    }
    timer.fire();
    EXPECT_EQ(model.cards().mark(1, 6), MarkState::Marked);
    EXPECT_EQ(model.status().title(), kTwoCalledTitle);
    EXPECT_TRUE(dialogs.messages.empty());
    expectAutomarkStillOn();
}

QJsonObject chatReply(const QJsonValue& text) { return {{"ok", true}, {"text", text}}; }

void onChatRead(FakeWorld& world, WorldAction action) { world.script("GetWAText", std::move(action)); }

INSTANTIATE_TEST_SUITE_P(
    Faults, AutomarkWorldFault,
    ::testing::Values(
        FaultCase{"vanishes_between_passes", [](FakeWorld& w) { w.stop(); }, true},
        FaultCase{"stalls_on_the_reply", [](FakeWorld& w) { onChatRead(w, WorldAction::stall()); }},
        FaultCase{"closes_mid_line",
                  [](FakeWorld& w) { onChatRead(w, WorldAction::writeThenClose(R"({"ok":true,"text":"Caller:  B - 2)")); }},
        FaultCase{"answers_garbage", [](FakeWorld& w) { onChatRead(w, WorldAction::raw("\x01\x02 garbage \xff\xfe\n")); }},
        FaultCase{"answers_unknown_op",
                  [](FakeWorld& w) { onChatRead(w, WorldAction::answer({{"ok", false}, {"error", "unknown op"}})); }},
        FaultCase{"answers_a_chat_that_is_no_text",
                  [](FakeWorld& w) { onChatRead(w, WorldAction::answer(chatReply(QJsonArray{"Caller:  B - 2 \r\n"}))); }},
        FaultCase{"answers_a_chat_of_ten_megabytes",
                  [](FakeWorld& w) {
                      onChatRead(w, WorldAction::answer(chatReply(QString(10 * 1024 * 1024, 'x') + kBothCalls)));
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldFaultTest, WorldAbsentWhenAutomarkStartsIsPickedUpOnceItListens)
{
    const std::string before = everything();

    automark.Command3Click(); // fails at once: nothing accepts the connection
    EXPECT_TRUE(timers.running().empty());

    EXPECT_EQ(everything(), before);
    EXPECT_EQ(model.status().title(), "Bingo Qiv - 1.0.0.0 | 0 number(s) called |");
    EXPECT_TRUE(dialogs.messages.empty());
    expectAutomarkStillOn();

    world.setChat(kBothCalls);
    ASSERT_TRUE(world.start());
    timer.fire();
    EXPECT_EQ(model.cards().mark(1, 1), MarkState::Marked);
    EXPECT_EQ(model.cards().mark(1, 6), MarkState::Marked);
    EXPECT_EQ(model.status().title(), kTwoCalledTitle);
}

// ------------------------------------------------ a refused registration

TEST_F(WorldFaultTest, WorldThatRefusesThePokeLeavesAutomarkWorkingAfterIgnore)
{
    world.setRefusePoke(true);
    world.setChat(kFirstCall);
    ASSERT_TRUE(world.start());
    ClientRegistration registration{client, client, dialogs, wired.ports.linkName()};
    dialogs.choices = {AbortRetryIgnore::Ignore};
    const std::string before = everything();

    EXPECT_EQ(registration.DDERegisterApp(), RegistrationResult::Ignored);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, kCantRegisterTitle);
    EXPECT_EQ(everything(), before);

    automark.Command3Click();
    EXPECT_EQ(model.cards().mark(1, 1), MarkState::Marked);
    EXPECT_EQ(model.status().title(), kOneCalledTitle);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

} // namespace
} // namespace bingo::test

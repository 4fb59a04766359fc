// Registration with the world client: the start-up order against a world
// side of our own, and every way a registration can fail.

#include <gtest/gtest.h>

#include <ostream>

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "fakeworld.h"
#include "link/clientregistration.h"
#include "link/worldsapiclient.h"
#include "model/gametexts.h"
#include "support/fakes.h"

namespace bingo::test {
namespace {

// Each expected line is a request as the fake world records it, re-serialised as compact JSON, so
// the keys come out in alphabetical order whatever order the client sent them in.
const std::string kOpenUnregister = R"({"op":"open","service":"WorldsApi","topic":"WorldsApi_Unregister"})";
const std::string kOpenRegister = R"({"op":"open","service":"WorldsApi","topic":"WorldsApi_Register"})";
const std::string kPokeUnregister = R"({"data":"Bingo Qiv","item":"WorldsApi_Unregister","op":"poke"})";
const std::string kPokeRegister = R"({"data":"Bingo Qiv","item":"WorldsApi_Register","op":"poke"})";
const std::string kKill = R"({"op":"WAKillDDE"})";
const std::string kInit = R"({"link":"Bingo Qiv","op":"InitDDE"})";
const std::string kThere = R"({"op":"WAIsWaThere"})";
// The line FakeWorld::note adds when WorldDialogs notes "asked": the "-- " prefix plus the text.
const std::string kAsked = "-- asked";

// The no-world test compares against this text character for character, so it must match the
// program's message exactly, line breaks included.
const char* const kNotFoundMessage = "Bingo Qiv encountered a problem\n"
                                     "whist attempting to register\n"
                                     "with the WorldsAway client.\n"
                                     "\n"
                                     "It doesn't appear to be running.\n"
                                     "\n"
                                     "If you are not running WorldsAway,\n"
                                     "Start WorldsAway, then restart Bingo Qiv.";

// Notes each Abort/Retry/Ignore box in the world's log, so the log shows
// what the program did after the player's answer.
class WorldDialogs : public FakeDialogs {
public:
    // When null, asks go unrecorded in the world's log.
    FakeWorld* world = nullptr;
    // Runs after the note and before the answer is returned, so a test can change how the world
    // behaves between a refused round and the retry that follows.
    std::function<void()> onAsk;
    AbortRetryIgnore askAbortRetryIgnore(const std::string& text, const std::string& title) override
    {
        if (world)
            world->note("asked");
        if (onAsk)
            onAsk();
        return FakeDialogs::askAbortRetryIgnore(text, title);
    }
};

// Members are initialised in declaration order: path needs dir, world and client need path, and
// registration needs client, dialogs and linkName. Moving registration above any of these would
// hand it members that are not yet built.
class RegistrationTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath("worldsapi.sock");
    FakeWorld world{path};
    WorldsApiClient client{path};
    WorldDialogs dialogs;
    std::string linkName; // empty until start-up names the link
    // The one client fills both the link role and the library role, which the scripted tests below
    // fill with separate objects.
    ClientRegistration registration{client, client, dialogs, linkName};

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Set here so that every Abort/Retry/Ignore box in these tests leaves a "-- asked" line in
        // the world's log.
        dialogs.world = &world;
    }
};

TEST_F(RegistrationTest, StartUpUnregistersTwiceBeforeRegistering)
{
    // The world must be listening before registration starts, or the run takes the not-running
    // path.
    ASSERT_TRUE(world.start());
    registration.DDEUnregisterApp(); // before start-up has set LinkName
    linkName = kLinkName;
    EXPECT_EQ(registration.DDERegisterApp(), RegistrationResult::Registered);

    // The first three lines come from the start-up unregister, which pokes empty data. The rest
    // come from DDERegisterApp, which unregisters again under the link's name before InitDDE and
    // the register conversation.
    EXPECT_EQ(world.log(), (std::vector<std::string>{
                               kOpenUnregister,
                               R"({"data":"","item":"WorldsApi_Unregister","op":"poke"})",
                               kKill,
                               kOpenUnregister,
                               kPokeUnregister,
                               kKill,
                               kInit,
                               kOpenRegister,
                               kPokeRegister,
                           }));
    EXPECT_TRUE(dialogs.messages.empty());

    // Each registration conversation has a connection of its own; the
    // routines keep theirs.
    std::set<int> conversations, routines;
    // Each recorded request is filed under its connection id. Requests with op "open" or "poke"
    // count as conversations; WAKillDDE, InitDDE and the like count as routines.
    for (const auto& r : world.requests())
        (r.text.find(R"("op":"open")") != std::string::npos || r.text.find(R"("op":"poke")") != std::string::npos
             ? conversations
             : routines)
            .insert(r.connection);
    // All routine calls share a single connection. Each of the three opens (the start-up
    // unregister, the register's unregister and the register itself) gets its own, and none of
    // them reuses the routine connection.
    EXPECT_EQ(routines.size(), 1u);
    EXPECT_EQ(conversations.size(), 3u);
    EXPECT_EQ(conversations.count(*routines.begin()), 0u);
}

TEST_F(RegistrationTest, WithNoWorldTheProgramSaysSoAndMustEnd)
{
    // No world was started, so nothing listens on the socket path at any point in this test.
    registration.DDEUnregisterApp();
    linkName = kLinkName;
    EXPECT_EQ(registration.DDERegisterApp(), RegistrationResult::NotRunning);

    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, kNotFoundMessage);
    EXPECT_EQ(dialogs.messages[0].title, "Bingo Qiv - Can't find WorldsAway!");
    // Exactly one box appears, an information box, and the result tells the caller to end.
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Information);
}

// A link that answers as told and writes its operations into the library's
// call list, so that one list shows the order of both.
class ScriptedLink : public DdeLink {
public:
    explicit ScriptedLink(FakeLibrary& library) : library_(library) {}
    bool opens = true;
    bool pokes = true;
    void close() override { library_.calls.push_back("close"); }
    bool open(const std::string& service, const std::string& topic) override
    {
        library_.calls.push_back("open " + service + "|" + topic);
        return opens;
    }
    bool poke(const std::string& item, const std::string& data) override
    {
        library_.calls.push_back("poke " + item + "=" + data);
        return pokes;
    }

private:
    FakeLibrary& library_;
};

TEST(RegistrationSteps, AFailedOpenEndsUnregistrationBeforeItsPokeAndWAKillDDE)
{
    FakeLibrary library;
    FakeDialogs dialogs;
    std::string linkName;
    ScriptedLink link{library};
    ClientRegistration registration{link, library, dialogs, linkName};
    // Every open fails, so no poke or WAKillDDE may follow any of them.
    link.opens = false;
    // With this value the expected result is NotRunning and no box is asked for.
    library.waIsWaThere = 0;

    registration.DDEUnregisterApp();
    linkName = kLinkName;
    EXPECT_EQ(registration.DDERegisterApp(), RegistrationResult::NotRunning);
    EXPECT_EQ(library.calls, (std::vector<std::string>{
                                 "close", "open WorldsApi|WorldsApi_Unregister",                    // start-up
                                 "close", "open WorldsApi|WorldsApi_Unregister", "InitDDE",         // register
                                 "close", "open WorldsApi|WorldsApi_Register", "WAIsWaThere",
                             }));
}

// ----------------------------------------------------- a refused poke

struct RefusalCase {
    const char* name;
    // Answers given to successive boxes, front first.
    std::deque<AbortRetryIgnore> answers;
    // When true, the first box makes the world accept pokes again before its answer is returned.
    bool acceptAfterFirstBox;
    RegistrationResult result;
    std::vector<std::string> log;
};

// Lets gtest print a parameter as just its name.
void PrintTo(const RefusalCase& row, std::ostream* os) { *os << row.name; }

// One refused round: the unregister poke is refused, so no WAKillDDE follows it. Then come
// InitDDE, the refused register poke, WAIsWaThere, and the box.
const std::vector<std::string> kRefusedRound = {kOpenUnregister, kPokeUnregister, kInit, kOpenRegister, kPokeRegister,
                                                kThere, kAsked};

std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

class RefusedPoke : public RegistrationTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedPoke, AsksAbortRetryIgnoreAndFollowsTheAnswer)
{
    world.setRefusePoke(true);
    ASSERT_TRUE(world.start());
    linkName = kLinkName;
    dialogs.choices = GetParam().answers;
    // Only the retry after the first box finds pokes accepted, so that round alone includes
    // WAKillDDE.
    if (GetParam().acceptAfterFirstBox)
        dialogs.onAsk = [this] { world.setRefusePoke(false); };

    EXPECT_EQ(registration.DDERegisterApp(), GetParam().result);
    EXPECT_EQ(world.log(), GetParam().log);
    // Every box shown in a case has the same title and text, however many rounds it takes.
    ASSERT_FALSE(dialogs.messages.empty());
    for (const auto& box : dialogs.messages) {
        EXPECT_EQ(box.title, "Bingo Qiv - Can't register!");
        EXPECT_EQ(box.text, "Bingo Qiv encountered an unknown problem\n"
                            "whist attempting to register\n"
                            "with the WorldsAway client.");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RefusedPoke,
    ::testing::Values(
        RefusalCase{"ignore", {AbortRetryIgnore::Ignore}, false, RegistrationResult::Ignored, kRefusedRound},
        RefusalCase{"retry_then_ignore",
                    {AbortRetryIgnore::Retry, AbortRetryIgnore::Ignore},
                    false,
                    RegistrationResult::Ignored,
                    concat({kRefusedRound, kRefusedRound})},
        RefusalCase{"retry_once_the_world_accepts",
                    {AbortRetryIgnore::Retry},
                    true,
                    RegistrationResult::Registered,
                    concat({kRefusedRound,
                            {kOpenUnregister, kPokeUnregister, kKill, kInit, kOpenRegister, kPokeRegister}})},
        RefusalCase{"abort",
                    {AbortRetryIgnore::Abort},
                    false,
                    RegistrationResult::Aborted,
                    concat({kRefusedRound, {kOpenUnregister, kPokeUnregister}})}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace bingo::test

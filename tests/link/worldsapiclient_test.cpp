// The client against a world side of our own: what each request carries,
// what comes back, and that no misbehaviour of the world side outlasts the
// call limit or leaks into the next call.

#include <gtest/gtest.h>

#include <ostream>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "fakeworld.h"
#include "chat/recoveryrecords.h"
#include "link/worldsapiclient.h"

namespace bingo::test {
namespace {

using namespace std::chrono_literals;

// Each test gets its own temporary folder for the socket, a world side not yet started, and a
// client whose call limits come from timers that the test expires by hand. Members are built in
// declaration order: dir precedes path, and timers precede the client that takes their factory.
// Reverse destruction therefore ends the client before the timers and the world.
class ClientTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath("worldsapi.sock");
    FakeWorld world{path};
    ManualLinkTimers timers;
    WorldsApiClient client{path, timers.factory()};

    // An invalid folder would leave path unusable, so the test stops at once.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
};

// ---------------------------------------------------------------- requests

struct RequestCase {
    // call makes one client call, and request is the compact JSON with sorted keys that the world
    // must log for it.
    const char* name;
    std::function<void(WorldsApiClient&)> call;
    std::string request;
};

void PrintTo(const RequestCase& row, std::ostream* os) { *os << row.name; }

class RequestFields : public ClientTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(RequestFields, CarryExactlyTheProtocolFields)
{
    ASSERT_TRUE(world.start());
    GetParam().call(client);
    // Exactly one request and nothing more: no handshake or extra line may come before the
    // routine's own.
    EXPECT_EQ(world.log(), std::vector<std::string>{GetParam().request});
}

// Expected texts list their keys alphabetically, as the world logs them. Names given to the client
// as UTF-8 bytes must reach the world as the same characters.
INSTANTIATE_TEST_SUITE_P(
    Routines, RequestFields,
    ::testing::Values(
        RequestCase{"InitDDE", [](auto& c) { c.InitDDE("Bingo Qiv"); }, R"({"link":"Bingo Qiv","op":"InitDDE"})"},
        RequestCase{"WAKillDDE", [](auto& c) { c.WAKillDDE(); }, R"({"op":"WAKillDDE"})"},
        RequestCase{"WAIsWaThere", [](auto& c) { c.WAIsWaThere(); }, R"({"op":"WAIsWaThere"})"},
        RequestCase{"GetWAText", [](auto& c) { c.GetWAText("Bingo Qiv"); }, R"({"link":"Bingo Qiv","op":"GetWAText"})"},
        RequestCase{"WhoSaidIt", [](auto& c) { c.WhoSaidIt("Bingo Qiv", "\xC2\xA6\xC2\xA6 \xC2\xA4 Tusvik"); },
                    R"({"link":"Bingo Qiv","op":"WhoSaidIt","text":"¦¦ ¤ Tusvik"})"},
        RequestCase{"WAESP", [](auto& c) { c.WAESP("Bingo Qiv", " *** BINGO *** ", "Caller"); },
                    R"({"avatar":"Caller","link":"Bingo Qiv","message":" *** BINGO *** ","op":"WAESP"})"},
        // An ESP goes to exactly the name the card holds, whatever its script.
        RequestCase{"WAESP_to_a_name_outside_latin_one",
                    [](auto& c) { c.WAESP("Bingo Qiv", " *** BINGO *** ", "\xC4\x88" "aller"); },
                    R"({"avatar":"Ĉaller","link":"Bingo Qiv","message":" *** BINGO *** ","op":"WAESP"})"},
        RequestCase{"WASpeak", [](auto& c) { c.WASpeak("Bingo Qiv", "caf\xC3\xA9"); },
                    R"({"link":"Bingo Qiv","op":"WASpeak","text":"café"})"},
        RequestCase{"open", [](auto& c) { c.open("WorldsApi", "WorldsApi_Register"); },
                    R"({"op":"open","service":"WorldsApi","topic":"WorldsApi_Register"})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClientTest, RepliesComeBackAsUtf8)
{
    world.setChat(QStringLiteral(u"ESP from Caller:  ¦¦¦¦ ¤ Tusvik ¤ ¦¦¦¦ é\r\n"));
    world.setSpeaker(QStringLiteral(u"ESP from Caller"));
    // InitDDE gets a scripted result of 7, which shows the integer is taken from the reply.
    // WAIsWaThere gets the normal answer, 1.
    world.script("InitDDE", WorldAction::answer({{"ok", true}, {"result", 7}}));
    ASSERT_TRUE(world.start());

    // The expected middle part is taken from RecoveryHeader, cut before " Recovery", and the text
    // ends with é as its two UTF-8 bytes.
    EXPECT_EQ(client.GetWAText("Bingo Qiv"), "ESP from Caller:  " + RecoveryHeader.substr(0, RecoveryHeader.find(" Recovery")) + " \xC3\xA9\r\n");
    EXPECT_EQ(client.WhoSaidIt("Bingo Qiv", "Tusvik"), "ESP from Caller");
    EXPECT_EQ(client.InitDDE("Bingo Qiv"), 7);
    EXPECT_EQ(client.WAIsWaThere(), 1);
}

// The six requests are logged in this order: WAKillDDE, open, GetWAText, poke, WASpeak, WAESP.
TEST_F(ClientTest, RoutinesShareOneConnectionAndSendsAndRegistrationHaveTheirOwn)
{
    ASSERT_TRUE(world.start());
    client.WAKillDDE();
    ASSERT_TRUE(client.open("WorldsApi", "WorldsApi_Unregister"));
    client.GetWAText("Bingo Qiv");
    ASSERT_TRUE(client.poke("WorldsApi_Unregister", "Bingo Qiv"));
    client.WASpeak("Bingo Qiv", "Test");

    client.WAESP("Bingo Qiv", " *** BINGO *** ", "Caller");

    const auto requests = world.requests();
    ASSERT_EQ(requests.size(), 6u);
    // Connection numbers follow the world's accept order, so only equality between requests
    // matters here, never a particular value.
    const int routines = requests[0].connection;
    const int registration = requests[1].connection;
    const int sends = requests[4].connection;
    EXPECT_NE(routines, registration);
    // The second routine reuses the first routine's connection, and the poke goes out on the
    // connection that the open used.
    EXPECT_EQ(requests[2].connection, routines);
    EXPECT_EQ(requests[3].connection, registration);
    // No long reply on the routines' connection can hold up a send.
    EXPECT_NE(sends, routines);
    EXPECT_NE(sends, registration);
    // WASpeak and WAESP share a third connection of their own.
    EXPECT_EQ(requests[5].connection, sends);
}

TEST_F(ClientTest, ChatLongerThanTheBufferKeepsItsLastCharacters)
{
    // A world side that sends more than the chat's limit: the card keeps the
    // last 64,000 characters, here cut right at a line start, so all of them.
    const QString line = QStringLiteral("Bob:  aa\r\n");
    // 6000 a's plus a line end make 6002 characters. Then 6399 ten-character lines and a final
    // ten-character line make exactly 64,000. The last 64,000 characters therefore begin at the
    // first "Bob:  aa".
    world.setChat(QString(6000, 'a') + "\r\n" + line.repeated(6399) + "Bob:  EN\r\n");
    ASSERT_TRUE(world.start());
    const std::string chat = client.GetWAText("Bingo Qiv");
    // Every character here is ASCII, so 64,000 characters is also 64,000 bytes.
    EXPECT_EQ(chat.size(), 64000u);
    EXPECT_TRUE(chat.starts_with("Bob:  aa\r\n"));
    EXPECT_TRUE(chat.ends_with("EN\r\n"));
}

// The name WhoSaidIt gives back must match the world's byte for byte, or be empty.
TEST_F(ClientTest, ANameIsKeptExactlyOrIsNobody)
{
    struct Row {
        const char* name;
        QString given;
        std::string kept;
    };
    // A lone high surrogate, which has no valid UTF-8 form.
    const QString high(QChar(0xD800));
    // 255 characters of U+0108 are kept as 510 bytes, while 256 ASCII characters give nothing, so
    // the bound counts characters, not bytes. The last row expects all 264 characters back: "ESP
    // from " plus 255.
    const Row rows[] = {
        {"outside Latin-1", QStringLiteral(u"\u0108aller"), "\xC4\x88" "aller"},
        {"outside the first plane", QStringLiteral(u"Cal\U0001F3B2"), "Cal\xF0\x9F\x8E\xB2"},
        {"255 characters", QString(255, QChar(0x0108)), [] {
             std::string s;
             for (int i = 0; i < 255; ++i)
                 s += "\xC4\x88";
             return s;
         }()},
        {"256 characters: nobody, never shortened", QString(256, 'x'), ""},
        {"an unpaired surrogate: nobody, never mended", QStringLiteral("Cal") + high, ""},
        {"an ESP's sender of 255 characters", QStringLiteral("ESP from ") + QString(255, 'x'),
         "ESP from " + std::string(255, 'x')},
    };
    ASSERT_TRUE(world.start());
    for (const auto& r : rows) {
        world.setSpeaker(r.given);
        // The chat text asked about is the same each time; only the speaker the world reports
        // changes.
        EXPECT_EQ(client.WhoSaidIt("Bingo Qiv", "*** Starting New Game ***"), r.kept) << r.name;
    }
}

TEST_F(ClientTest, ChatKeepsItsLastCharactersNotBytesAndNoTwoTextsMerge)
{
    // 64,000 characters, most of two bytes, after a start that must fall away.
    const QString line = QStringLiteral("Bob:  ") + QString(8, QChar(0x0108)) + "\r\n";
    world.setChat(QStringLiteral("START\r\n") + line.repeated(4000));
    ASSERT_TRUE(world.start());
    const std::string chat = client.GetWAText("Bingo Qiv");
    EXPECT_EQ(chat.size(), 4000u * 24);
    EXPECT_EQ(chat.substr(0, 8), "Bob:  \xC4\x88");

    // Two different unpaired surrogates stay two different texts.
    world.setChat(QStringLiteral("a") + QChar(0xD800));
    const std::string first = client.GetWAText("Bingo Qiv");
    world.setChat(QStringLiteral("a") + QChar(0xD801));
    EXPECT_NE(client.GetWAText("Bingo Qiv"), first);
}

TEST_F(ClientTest, ReplyArrivingInPiecesOrLateWithinTheLimitIsReadWhole)
{
    // Two consecutive GetWAText requests are scripted: the first answer comes in pieces, the
    // second late. Nothing here expires the call limit, so both must be read whole.
    world.script("GetWAText", WorldAction::trickle({{"ok", true}, {"text", "Caller:  B - 12 \r\n"}}, 6, 40));
    world.script("GetWAText", WorldAction::later({{"ok", true}, {"text", "Caller:  O - 75\r\n"}}, 500));
    ASSERT_TRUE(world.start());
    EXPECT_EQ(client.GetWAText("Bingo Qiv"), "Caller:  B - 12 \r\n");
    EXPECT_EQ(client.GetWAText("Bingo Qiv"), "Caller:  O - 75\r\n");
}

// ------------------------------------------------------------------ faults

// Calls the routine by name and gives its result as text, so that one table
// covers text and integer routines: "" and "0" are the failure values.
std::string callRoutine(WorldsApiClient& client, const QString& op)
{
    if (op == "GetWAText")
        return client.GetWAText("Bingo Qiv");
    return std::to_string(client.WAIsWaThere());
}

struct FaultCase {
    const char* name;
    const char* op;
    std::function<WorldAction()> action;
    bool byLimit = false; // only the call limit can end it
};

void PrintTo(const FaultCase& row, std::ostream* os) { *os << row.name; }

class WorldFault : public ClientTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(WorldFault, FailsWithinTheLimitAndTheNextCallWorks)
{
    // These are the text forms callRoutine gives: the empty chat or "0" on failure, and the set
    // chat or WAIsWaThere's 1 when the call works.
    const QString op = GetParam().op;
    const std::string failure = op == "GetWAText" ? "" : "0";
    const std::string normal = op == "GetWAText" ? "Caller:  N - 40 \r\n" : "1";
    world.setChat("Caller:  N - 40 \r\n");
    // The fault hits only the first request with this op; the next request gets the normal answer.
    world.script(op, GetParam().action());
    ASSERT_TRUE(world.start());

    if (GetParam().byLimit) {
        // A world side that never finishes its answer has the limit run out on it.
        ExpireWhenReceived limit(world, timers, 1);
        EXPECT_EQ(callRoutine(client, op), failure);
    } else {
        // Every other fault ends the call by itself: the limit never runs out here.
        EXPECT_EQ(callRoutine(client, op), failure);
    }

    // The call after the fault must succeed, so nothing from the broken reply, partial line or
    // closed socket may carry into it.
    EXPECT_EQ(callRoutine(client, op), normal);
}

QJsonObject textReply(const QJsonValue& text) { return {{"ok", true}, {"text", text}}; }
QJsonObject resultReply(const QJsonValue& result) { return {{"ok", true}, {"result", result}}; }

// Faults split by how the call ends. A stall, or half a line with no end, ends only when the limit
// runs out. A close, a malformed or refusing reply, a wrongly typed or out-of-range member, and an
// over-long reply each end the call in failure without the limit.
INSTANTIATE_TEST_SUITE_P(
    Faults, WorldFault,
    ::testing::Values(
        FaultCase{"stall", "GetWAText", [] { return WorldAction::stall(); }, true},
        FaultCase{"half_line_then_silence", "GetWAText", [] { return WorldAction::raw(R"({"ok":true,"te)"); }, true},
        FaultCase{"close_mid_line", "GetWAText", [] { return WorldAction::writeThenClose(R"({"ok":true,"text":"Cal)"); }},
        FaultCase{"close_without_reply", "WAIsWaThere", [] { return WorldAction::writeThenClose({}); }},
        FaultCase{"garbage_line", "GetWAText", [] { return WorldAction::raw("\x01\x02 garbage \xff\xfe\n"); }},
        FaultCase{"not_an_object", "WAIsWaThere", [] { return WorldAction::raw("[1]\n"); }},
        FaultCase{"no_ok_field", "GetWAText", [] { return WorldAction::raw(R"({"text":"Caller:  B - 1 "})" "\n"); }},
        FaultCase{"unknown_op_reply", "GetWAText", [] { return WorldAction::answer({{"ok", false}, {"error", "unknown op"}}); }},
        FaultCase{"text_not_a_string", "GetWAText", [] { return WorldAction::answer(textReply(12)); }},
        FaultCase{"result_as_text", "WAIsWaThere", [] { return WorldAction::answer(resultReply("1")); }},
        FaultCase{"result_not_whole", "WAIsWaThere", [] { return WorldAction::answer(resultReply(1.5)); }},
        FaultCase{"result_out_of_range", "WAIsWaThere", [] { return WorldAction::answer(resultReply(1e300)); }},
        FaultCase{"huge_reply_without_line_end", "GetWAText",
                  [] { return WorldAction::raw(QByteArray(3 * 1024 * 1024, 'x')); }},
        FaultCase{"reply_line_over_one_mebibyte", "GetWAText",
                  [] { return WorldAction::answer(textReply(QString(1024 * 1024 + 10, 'x'))); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClientTest, QuestionsInFlightTogetherEachGetTheirOwnAnswerInTurn)
{
    // Scripted answers for one op are used in order, so the first GetWAText gets FIRST and the
    // third gets THIRD. WhoSaidIt in between takes its name from setSpeaker.
    world.script("GetWAText", WorldAction::answer(textReply("FIRST")));
    world.script("GetWAText", WorldAction::answer(textReply("THIRD")));
    world.setSpeaker("Speaker");
    ASSERT_TRUE(world.start());
    // All three go out on the one connection before any answer is read.
    std::string first = "unanswered", speaker = "unanswered", third = "unanswered";
    // These overloads take a callback and do not wait; their results arrive as until() runs the
    // event loop.
    client.GetWAText([&](std::string text) { first = text; });
    client.WhoSaidIt("B - 1", [&](std::string name) { speaker = name; });
    client.GetWAText([&](std::string text) { third = text; });
    ASSERT_TRUE(until([&] { return first != "unanswered" && speaker != "unanswered" && third != "unanswered"; }));
    EXPECT_EQ(first, "FIRST");
    EXPECT_EQ(speaker, "Speaker");
    EXPECT_EQ(third, "THIRD");
    const auto requests = world.requests();
    ASSERT_EQ(requests.size(), 3u);
    // The first and third calls share one connection, so their answers can only be told apart by
    // order.
    EXPECT_EQ(requests[0].connection, requests[2].connection);
}

TEST_F(ClientTest, LateReplyIsNeverTakenForTheNextAnswer)
{
    // The first answer comes after the call has given up; on a reused
    // connection it would be read as the second call's answer.
    world.script("GetWAText", WorldAction::hold(WorldAction::line(textReply("LATE"))));
    world.script("GetWAText", WorldAction::hold(WorldAction::line(textReply("SECOND"))));
    ASSERT_TRUE(world.start());

    std::string first = "unanswered", second = "unanswered";
    client.GetWAText([&](std::string chat) { first = chat; });
    ASSERT_TRUE(until([&] { return world.requests().size() == 1; }));
    // Exactly one limit runs, the first call's; expiring it ends that call with the empty failure
    // value.
    EXPECT_EQ(timers.expire(2000), 1);
    EXPECT_EQ(first, "");
    client.GetWAText([&](std::string chat) { second = chat; });
    ASSERT_TRUE(until([&] { return world.requests().size() == 2; }));
    // Now both LATE and SECOND are written, and the second call must see only its own answer.
    world.release();
    ASSERT_TRUE(until([&] { return second != "unanswered"; }));
    EXPECT_EQ(second, "SECOND");
}

TEST_F(ClientTest, AnExtraReplyLineIsNeverTakenForTheNextAnswer)
{
    world.setChat("NORMAL");
    // Both lines go out together in answer to the first request.
    world.script("GetWAText", WorldAction::raw(WorldAction::line(textReply("FIRST")) + WorldAction::line(textReply("EXTRA"))));
    ASSERT_TRUE(world.start());
    EXPECT_EQ(client.GetWAText("Bingo Qiv"), "FIRST");
    // The second call gets the world's normal chat, not the leftover EXTRA line.
    EXPECT_EQ(client.GetWAText("Bingo Qiv"), "NORMAL");
}

TEST_F(ClientTest, AReplyTricklingInPastTheLimitFailsAtTheLimitOfTheWholeCall)
{
    // A world side that keeps sending a little cannot stretch the call: the
    // limit is the call's, not one per piece read.
    const QByteArray reply = WorldAction::line(textReply("Caller:  B - 12 \r\n"));
    // The reply is held with half its length given, so only part of the line may arrive before
    // release().
    world.script("GetWAText", WorldAction::hold(reply, static_cast<int>(reply.size() / 2)));
    ASSERT_TRUE(world.start());

    std::string chat = "unanswered";
    client.GetWAText([&](std::string text) { chat = text; });
    ASSERT_TRUE(until([&] { return world.requests().size() == 1; }));
    // Runs the event loop for a while so any part that was written gets read before the limit is
    // checked.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Only the call's own 2000 ms limit is running.
    const auto limits = timers.running(2000);
    ASSERT_EQ(limits.size(), 1u);
    EXPECT_EQ(limits[0]->starts, 1) << "a piece that arrives does not restart the limit";
    EXPECT_EQ(chat, "unanswered");
    // Expiring it ends the call with the empty failure value, even though part of a reply came.
    timers.expire(2000);
    EXPECT_EQ(chat, "");
    // Writes the rest that was held. The next call must still get NEXT, not the tail of the old
    // line.
    world.release();
    world.setChat("NEXT");
    EXPECT_EQ(client.GetWAText("Bingo Qiv"), "NEXT");
}

// ------------------------------------------------------------------- sends

struct SendCase {
    const char* name;
    std::function<std::optional<WorldAction>()> action; // nothing: the normal answer
    int expireAfter;                                     // > 0: the call limit runs out once the world has the claim
    // The failure that onSendFailed must report; none when the send succeeded.
    std::optional<CallFailure> failure;
};

void PrintTo(const SendCase& row, std::ostream* os) { *os << row.name; }

class SendOutcome : public ClientTest, public ::testing::WithParamInterface<SendCase> {};

// A claim that left whole may have reached the host however the call then
// ended; only a refusal says that it did not.
TEST_P(SendOutcome, TellsWhetherTheWorldSideMayHaveTakenIt)
{
    if (auto action = GetParam().action())
        world.script("WAESP", *action);
    ASSERT_TRUE(world.start());
    std::vector<std::pair<std::string, CallFailure>> failures;
    client.onSendFailed([&](const QJsonObject& request, CallFailure failure) {
        // Records which message failed and how, from the request the client hands back.
        failures.emplace_back(request.value("message").toString().toStdString(), failure);
    });
    std::optional<ExpireWhenReceived> limit;
    // For a world that reads the claim and never answers, the limit is made to run out once the
    // claim has arrived.
    if (GetParam().expireAfter > 0)
        limit.emplace(world, timers, 1);

    // This WAESP takes no link name and does not wait; its outcome is known only through
    // onSendFailed.
    client.WAESP(" *** BINGO *** ", "Caller");
    // The call has ended once the world has the claim and no call limit runs.
    ASSERT_TRUE(until([&] { return world.requests().size() == 1 && timers.running().empty(); }));
    if (GetParam().failure) {
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].first, " *** BINGO *** ");
        EXPECT_EQ(failures[0].second, *GetParam().failure);
    } else {
        EXPECT_TRUE(failures.empty());
    }
}

// Only a refusal counts as Refused. A close without a reply, silence past the limit, and garbage
// all count as Unanswered, because the claim may have been taken.
INSTANTIATE_TEST_SUITE_P(
    Claims, SendOutcome,
    ::testing::Values(
        SendCase{"answered", [] { return std::optional<WorldAction>(); }, 0, std::nullopt},
        SendCase{"refused", [] { return std::optional(WorldAction::answer({{"ok", false}, {"error", "no such avatar"}})); },
                 0, CallFailure::Refused},
        SendCase{"read_and_closed_without_a_reply", [] { return std::optional(WorldAction::writeThenClose({})); }, 0,
                 CallFailure::Unanswered},
        SendCase{"read_and_never_answered", [] { return std::optional(WorldAction::stall()); }, 1,
                 CallFailure::Unanswered},
        SendCase{"answered_with_garbage", [] { return std::optional(WorldAction::raw("\x01 garbage\n")); }, 0,
                 CallFailure::Unanswered}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClientTest, ASendThatNeverLeftWholeIsNotSent)
{
    std::vector<std::pair<std::string, CallFailure>> failures;
    client.onSendFailed([&](const QJsonObject& request, CallFailure failure) {
        failures.emplace_back(request.value("op").toString().toStdString(), failure);
    });

    // Nothing listens.
    client.WAESP(" *** BINGO *** ", "Caller");
    // With nothing listening, the failure is reported before WAESP returns, with no event loop
    // needed.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].second, CallFailure::NotSent);

    // A world side that takes the connection, reads nothing and closes: a long
    // speech fills what the system holds for the socket, and the claim queued
    // behind it never leaves.
    failures.clear();
    // A raw listener at the client's path, so the test decides when the connection is accepted,
    // and nothing on it is ever read.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = path.toLocal8Bit();
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    // Two mebibytes of speech, queued ahead of the claim on the sends' connection.
    client.WASpeak(std::string(2 * 1024 * 1024, 'x'));
    client.WAESP(" *** BINGO *** ", "Caller");
    // Accepts the waiting connection and closes it unread, then closes the listener as well.
    const int peer = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(peer, 0);
    ::close(peer);
    ::close(listener);
    // Two failures are expected: one for the speech and one for the claim.
    ASSERT_TRUE(until([&] { return failures.size() == 2; }));
    // The claim never left whole, so it is NotSent rather than Unanswered.
    EXPECT_EQ(failures[1], (std::pair<std::string, CallFailure>{"WAESP", CallFailure::NotSent}));
}

// Leaves a socket file that nobody listens on, as a crashed world side would.
void leaveStaleSocketFile(const QString& path)
{
    // Binding creates the socket file. Closing the descriptor without ever listening leaves the
    // file with nothing behind it, so connecting to it is refused.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = path.toLocal8Bit();
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

// When the parameter is true, a stale socket file sits at the path; when false, there is no file
// at all.
class NoWorldSide : public ClientTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NoWorldSide, EveryCallFailsAtOnceUntilTheWorldListens)
{
    if (GetParam())
        leaveStaleSocketFile(path);

    EXPECT_EQ(client.WAIsWaThere(), 0);
    EXPECT_EQ(client.GetWAText("Bingo Qiv"), "");
    EXPECT_FALSE(client.open("WorldsApi", "WorldsApi_Register"));
    // Each call fails with its failure value and no limit is left running, so none of the calls
    // waited.
    EXPECT_TRUE(timers.running().empty()) << "nothing waits when nothing listens";

    // Once the world listens at the same path, the next calls reach it without anything in the
    // client being reset.
    ASSERT_TRUE(world.start());
    EXPECT_EQ(client.WAIsWaThere(), 1);
    EXPECT_TRUE(client.open("WorldsApi", "WorldsApi_Register"));
}

INSTANTIATE_TEST_SUITE_P(Endpoints, NoWorldSide, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "stale_socket_file" : "no_file"; });

TEST_F(ClientTest, WorldThatRestartsIsReachedOnTheNextCall)
{
    ASSERT_TRUE(world.start());
    EXPECT_EQ(client.WAIsWaThere(), 1);
    // Stopping drops the client's earlier connection, so the next call must reach the restarted
    // world on a new one.
    world.stop();
    ASSERT_TRUE(world.start());
    EXPECT_EQ(client.WAIsWaThere(), 1);
}

// ------------------------------------------------------- registration link

TEST_F(ClientTest, PokeNeedsTheConversationOpenedOnItsOwnConnection)
{
    ASSERT_TRUE(world.start());
    // A poke before any open fails without anything being sent.
    EXPECT_FALSE(client.poke("WorldsApi_Register", "Bingo Qiv")); // nothing open
    EXPECT_TRUE(world.log().empty());

    // An open for a topic other than WorldsApi_Register fails.
    EXPECT_FALSE(client.open("WorldsApi", "Elsewhere"));
    EXPECT_TRUE(client.open("WorldsApi", "WorldsApi_Register"));
    EXPECT_TRUE(client.poke("WorldsApi_Register", "Bingo Qiv"));

    // After close, the poke fails again, and the log shows it never reached the world.
    client.close();
    const auto before = world.log().size();
    EXPECT_FALSE(client.poke("WorldsApi_Register", "Bingo Qiv"));
    EXPECT_EQ(world.log().size(), before); // a closed link sends nothing

    // A world that refuses the poke makes poke fail, even with the conversation open.
    world.setRefusePoke(true);
    EXPECT_TRUE(client.open("WorldsApi", "WorldsApi_Register"));
    EXPECT_FALSE(client.poke("WorldsApi_Register", "Bingo Qiv"));
}

} // namespace
} // namespace bingo::test

/*
 * Drives a world process over its line protocol, where each request is one JSON object on one line
 * and each reply is one line with "ok" plus an error, result, name or output. Bad lines are each
 * answered in order without ending the connection. A conversation is opened per connection for one
 * service and topic before a poke on it succeeds. A practice game runs from card registration
 * through a jackpot, a recovery dump and a bingo that starts the next game. The caller process
 * waits for a first card or a new game, then calls numbers with the letter each range gets.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QRegularExpression>

#include "worldtesting.h"

namespace bingo::world::test {
namespace {

// The game and jackpot names given here reappear in the chat lines the game tests expect.
const QStringList kPracticeGame{"--interval", "0", "--game", "X Game", "--jackpot", "4 Corners"};

// The world starts in its member initialiser; SetUp makes sure it answers before connecting, so
// each test begins with a connected client.
class ProtocolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.answers()) << world.process().readAllStandardError().toStdString();
        ASSERT_TRUE(client.connectTo(world.path()));
    }
    WorldProcess world{kPracticeGame};
    WorldClient client;
};

TEST_F(ProtocolTest, AnswersEveryLineInOrderAndSurvivesBadOnes)
{
    // A peer that leaves in the middle of a line costs the world nothing.
    {
        // The quitter is destroyed at the closing brace with half a request sent, and the world
        // must go on serving the client.
        WorldClient quitter;
        ASSERT_TRUE(quitter.connectTo(world.path()));
        quitter.send("{\"op\":\"GetWA");
    }
    client.send("this is no json\n"
                "{\"op\":\"dance\",\"link\":\"Bingo Qiv\"}\n"
                "[1,2,3]\n"
                "{\"op\":42}\n"
                "{\"op\":\"GetWAText\"}\n"
                "{\"op\":\"WhoSaidIt\",\"link\":\"Bingo Qiv\",\"text\":7}\n"
                "\n");
    // A line of 1 MiB (1048576 bytes of x) plus 1000 more bytes is answered with an error, not by
    // dropping the connection.
    client.send(QByteArray(1 << 20, 'x') + QByteArray(1000, 'y') + '\n');
    client.send("{\"op\":\"WAIsWaThere\",\"extra\":[1]}\n");

    // Replies are compact JSON whose keys come out sorted, so error precedes ok.
    EXPECT_EQ(client.nextLine(), "{\"error\":\"a request is one JSON object on one line\",\"ok\":false}\n");
    EXPECT_EQ(client.nextLine(), "{\"error\":\"unknown op\",\"ok\":false}\n");
    // Six error replies: for the array, the numeric op, GetWAText, WhoSaidIt with numeric text,
    // the empty line and the oversized line.
    for (int i = 0; i < 6; ++i) {
        const QJsonObject reply = WorldClient::parse(client.nextLine());
        EXPECT_EQ(reply.value("ok"), QJsonValue(false)) << i;
        EXPECT_TRUE(reply.value("error").isString()) << i;
    }
    // The extra field is ignored and the request answered, with a nonzero result.
    const QJsonObject there = WorldClient::parse(client.nextLine());
    EXPECT_EQ(there.value("ok"), QJsonValue(true));
    EXPECT_NE(there.value("result").toInt(0), 0);
}

TEST_F(ProtocolTest, AConversationBelongsToItsConnectionAndItsTopic)
{
    const QJsonObject pokeRegister{{"op", "poke"}, {"item", "WorldsApi_Register"}, {"data", "Bingo Qiv"}};
    const QJsonObject pokeUnregister{{"op", "poke"}, {"item", "WorldsApi_Unregister"}, {"data", "Bingo Qiv"}};
    // Steps run in order on one connection, and each step sees the state the earlier ones left.
    const struct {
        const char* step;
        QJsonObject request;
        bool ok;
    } steps[] = {
        {"poke before open", pokeRegister, false},
        {"open another service", {{"op", "open"}, {"service", "WorldsAPI"}, {"topic", "WorldsApi_Register"}}, false},
        {"open another topic", {{"op", "open"}, {"service", "WorldsApi"}, {"topic", "WorldsApi_Chat"}}, false},
        {"poke after failed opens", pokeRegister, false},
        {"open register", {{"op", "open"}, {"service", "WorldsApi"}, {"topic", "WorldsApi_Register"}}, true},
        {"poke another item", pokeUnregister, false},
        {"poke the topic", pokeRegister, true},
    };
    // Failed opens leave no conversation; only an open of service WorldsApi, with exact case, on
    // topic WorldsApi_Register lets a poke of that same item through.
    for (const auto& s : steps)
        EXPECT_EQ(client.request(s.request).value("ok").toBool(), s.ok) << s.step;

    // A second connection has no conversation of its own, so its poke fails.
    WorldClient other;
    ASSERT_TRUE(other.connectTo(world.path()));
    EXPECT_FALSE(other.request(pokeRegister).value("ok").toBool()) << "the first connection's conversation";
    // The poke's data becomes the name status reports as registered.
    EXPECT_TRUE(client.control("status").value("output").toString().contains("registered as \"Bingo Qiv\""));
}

TEST_F(ProtocolTest, WhoSaidItNamesSpeakersAndEspSenders)
{
    // An esp line is attributed to "ESP from Caller".
    ASSERT_TRUE(client.control("esp Caller: hello there").value("ok").toBool());
    EXPECT_EQ(client.request({{"op", "WhoSaidIt"}, {"link", "Bingo Qiv"}, {"text", "hello"}}).value("name").toString(), "ESP from Caller");
    ASSERT_TRUE(client.request({{"op", "WASpeak"}, {"link", "Bingo Qiv"}, {"text", "hello again"}}).value("ok").toBool());
    // Both lines contain "hello"; the later one, spoken through WASpeak, now gives the answer
    // "Player".
    EXPECT_EQ(client.request({{"op", "WhoSaidIt"}, {"link", "Bingo Qiv"}, {"text", "hello"}}).value("name").toString(), "Player");
    const QJsonObject nobody = client.request({{"op", "WhoSaidIt"}, {"link", "Bingo Qiv"}, {"text", "goodbye"}});
    EXPECT_EQ(nobody.value("ok"), QJsonValue(true));
    // Text nobody said is no error: ok is true and the name is empty.
    EXPECT_EQ(nobody.value("name"), QJsonValue(""));
}

TEST_F(ProtocolTest, APracticeGameFromRegistrationToRecovery)
{
    // Fifty digits give the card's 25 cells, two digits each.
    const QString card = "05120109141722301928344199384550475852606370617566";
    EXPECT_TRUE(client.chat().startsWith("Caller:  *** Starting New Game ***\r\n"
                                         "Caller:  This game is X Game, jackpot 4 Corners\r\n"))
        << client.chat().toStdString();
    // Registers the card by sending "Bingo  " plus the card as an ESP from Caller.
    const QJsonObject registration{{"op", "WAESP"}, {"link", "Bingo Qiv"}, {"message", "Bingo  " + card}, {"avatar", "Caller"}};
    ASSERT_TRUE(client.request(registration).value("ok").toBool());
    // Rows 05 17 34 50 63 / 12 22 41 47 70 / 01 30 99 58 61 / 09 19 38 52 75 / 14 28 45 60 66:
    // the four corners, then the other cells of both diagonals.
    for (const char* n : {"5", "66", "14", "63", "22", "52", "47", "19"})
        ASSERT_TRUE(client.control(QString("call ") + n).value("ok").toBool()) << n;
    // The jackpot claim's reply is not checked; the chat shows the judgement after the last call,
    // I - 19.
    client.request({{"op", "WAESP"}, {"link", "Bingo Qiv"}, {"message", " *** JACKPOT *** "}, {"avatar", "Caller"}});
    EXPECT_TRUE(client.chat().endsWith("Caller:  I - 19 \r\nCaller:  JACKPOT for card 1 is good!\r\n"));

    ASSERT_TRUE(client.control("recover").value("ok").toBool());
    // One character for each number 1 to 75; a called number n sets index n - 1, so 5 sets index 4
    // and 66 sets index 65.
    QString flags(75, '0');
    for (int n : {5, 66, 14, 63, 22, 52, 47, 19})
        flags[n - 1] = '1';
    EXPECT_TRUE(client.chat().endsWith(
        QString::fromUtf8("ESP from Caller:  ¦¦¦¦ ¤ Tusvik ¤ ¦¦¦¦ Recovery v1.1\r\n"
                          "ESP from Caller:  ¦¦¦¦ ¤ Tusvik ¤ ¦¦¦¦ card 1¤") +
        card + QString::fromUtf8("\r\nESP from Caller:  ¦¦¦¦  ¤ Tusvik ¤  ¦¦¦¦ nums ¤") + flags + "\r\n"))
        << client.chat().toStdString();
    const QJsonObject header{{"op", "WhoSaidIt"}, {"link", "Bingo Qiv"}, {"text", QString::fromUtf8("¦¦¦¦ Recovery v1.1")}};
    // The recovery header is attributed like any other esp line.
    EXPECT_EQ(client.request(header).value("name").toString(), "ESP from Caller");

    client.request({{"op", "WAESP"}, {"link", "Bingo Qiv"}, {"message", " *** BINGO *** "}, {"avatar", "Caller"}});
    // A good bingo starts the next game at once, with the same game and jackpot.
    EXPECT_TRUE(client.chat().endsWith("Caller:  BINGO for card 1 is good!\r\n"
                                       "Caller:  *** Starting New Game ***\r\n"
                                       "Caller:  This game is X Game, jackpot 4 Corners\r\n"))
        << client.chat().toStdString();
}

TEST(CallerProcess, WaitsForTheFirstCardOrANewGameBeforeCalling)
{
    // MultilineOption lets ^ and $ match at each line, and the \r before $ is the CR of the chat's
    // CRLF line endings.
    static const QRegularExpression call("^Caller:  [BINGO] - \\d+ \r$", QRegularExpression::MultilineOption);
    const QJsonObject registration{{"op", "WAESP"}, {"link", "Bingo Qiv"},
                                   {"message", "Bingo  05120109141722301928344199384550475852606370617566"},
                                   {"avatar", "Caller"}};
    const struct {
        const char* trigger;
        QJsonObject request;
    } triggers[] = {
        {"a registered card", registration},
        {"newgame", {{"op", "control"}, {"command", "newgame"}}},
    };
    // A fresh world per trigger, so each shows the waiting state from the start.
    for (const auto& t : triggers) {
        // A call a millisecond once calls start.
        WorldProcess world({"--interval", "1"});
        ASSERT_TRUE(world.answers()) << t.trigger;
        WorldClient client;
        ASSERT_TRUE(client.connectTo(world.path()));
        EXPECT_TRUE(client.control("status").value("output").toString().contains("Calls: waiting for the first card"))
            << t.trigger;
        EXPECT_FALSE(call.match(client.chat()).hasMatch()) << t.trigger << ": " << client.chat().toStdString();

        // After the trigger the chat is polled every 10 ms until a call shows or the deadline
        // passes.
        ASSERT_EQ(client.request(t.request).value("ok"), QJsonValue(true)) << t.trigger;
        const QDeadlineTimer deadline(kPatienceMs);
        while (!call.match(client.chat()).hasMatch() && !deadline.hasExpired())
            QThread::msleep(10);
        EXPECT_TRUE(call.match(client.chat()).hasMatch()) << t.trigger << ": " << client.chat().toStdString();
        // Once calling, status reports the interval instead of waiting.
        EXPECT_TRUE(client.control("status").value("output").toString().contains("Calls: every 1 ms")) << t.trigger;
    }
}

TEST(CallerProcess, CallsNumbersOnItsOwnInTheHostsFormat)
{
    // --caller renames the calling avatar to Zol, and --start-now starts calling without waiting
    // for a card.
    WorldProcess world({"--interval", "20", "--caller", "Zol", "--start-now"});
    ASSERT_TRUE(world.answers());
    WorldClient client;
    ASSERT_TRUE(client.connectTo(world.path()));
    static const QRegularExpression call("^Zol:  ([BINGO]) - (\\d+) \r$", QRegularExpression::MultilineOption);
    const QDeadlineTimer deadline(kPatienceMs);
    int calls = 0;
    while (calls < 3 && !deadline.hasExpired()) {
        QThread::msleep(50);
        // Each pass counts afresh over the whole chat, so calls are not counted twice.
        calls = 0;
        for (auto it = call.globalMatch(client.chat()); it.hasNext();) {
            const auto m = it.next();
            const int n = m.captured(2).toInt();
            ASSERT_TRUE(n >= 1 && n <= 75) << n;
            ASSERT_EQ(m.captured(1), QString(QChar("BINGO"[(n - 1) / 15]))) << n;
            ++calls;
        }
    }
    EXPECT_GE(calls, 3) << client.chat().toStdString();
}

} // namespace
} // namespace bingo::world::test

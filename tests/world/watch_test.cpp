#include <gtest/gtest.h>

#include <fcntl.h>

#include <cerrno>

#include "world/chatevents.h"
#include "world/commandinterpreter.h"
#include "world/protocolserver.h"
#include "worldtesting.h"

namespace bingo::world::test {
namespace {

const QStringList kQuietWorld{"--interval", "0", "--game", "X Game", "--jackpot", "4 Corners"};
const QJsonObject kWatch{{"op", "watch"}, {"link", "Bingo Qiv"}};
const QString kCard = "05120109141722301928344199384550475852606370617566";

QByteArray lineOf(const QJsonObject& request)
{
    return QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n';
}

QJsonObject speak(const QString& text)
{
    return {{"op", "WASpeak"}, {"link", "Bingo Qiv"}, {"text", text}};
}

struct Event {
    QString kind; // empty when the line is no event
    QString text;
    qsizetype bytes = 0;
};

// The next event other than alive; a line that is no event, or none in time, has no kind.
Event nextEvent(WorldClient& watcher)
{
    for (const QDeadlineTimer deadline(kPatienceMs); !deadline.hasExpired();) {
        const QByteArray line = watcher.nextLine();
        const QJsonObject object = WorldClient::parse(line);
        const QString kind = object.value("event").toString();
        if (kind == u"alive")
            continue;
        if (object.contains("ok"))
            return {};
        return {kind, object.value("text").toString(), line.size()};
    }
    return {};
}

// Chat events until they hold `size` characters; stops at anything else.
QList<Event> chatEvents(WorldClient& watcher, qsizetype size)
{
    QList<Event> events;
    for (qsizetype got = 0; got < size;) {
        const Event e = nextEvent(watcher);
        events += e;
        if (e.kind != u"chat")
            break;
        got += e.text.size();
    }
    return events;
}

QString joined(const QList<Event>& events)
{
    QString all;
    for (const Event& e : events)
        all += e.text;
    return all;
}

class WatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.answers()) << world.process().readAllStandardError().toStdString();
        ASSERT_TRUE(control.connectTo(world.path()));
        ASSERT_TRUE(watcher.connectTo(world.path()));
    }
    // Asks to watch; the reply's text.
    QString watch()
    {
        const QJsonObject reply = watcher.request(kWatch);
        EXPECT_EQ(reply.value("ok"), QJsonValue(true));
        return reply.value("text").toString();
    }
    WorldProcess world{kQuietWorld};
    WorldClient control;
    WorldClient watcher;
};

TEST_F(WatchTest, TheReplyHoldsTheChatAndEventsEveryNewLineOnceInOrder)
{
    ASSERT_TRUE(control.control("say Bob: before the watch").value("ok").toBool());
    const QString replied = watch();
    EXPECT_EQ(replied, control.chat());
    // A watch carries no further requests: this gets no reply.
    watcher.send(lineOf({{"op", "WAIsWaThere"}}));

    ASSERT_TRUE(control.control("say Bob: one").value("ok").toBool());
    ASSERT_TRUE(control.control("call 12").value("ok").toBool());
    ASSERT_TRUE(control.request({{"op", "WAESP"}, {"link", "Bingo Qiv"}, {"message", "Bingo  " + kCard}, {"avatar", "Caller"}})
                    .value("ok").toBool());
    ASSERT_TRUE(control.control("recover").value("ok").toBool()); // three lines at once
    ASSERT_TRUE(control.request(speak("three")).value("ok").toBool());
    const QString chat = control.chat();
    ASSERT_TRUE(chat.startsWith(replied));
    const QString added = chat.mid(replied.size());

    const QList<Event> events = chatEvents(watcher, added.size());
    for (const Event& e : events) {
        EXPECT_EQ(e.kind, "chat");
        EXPECT_TRUE(e.text.endsWith("\r\n")) << "whole lines";
    }
    EXPECT_EQ(replied + joined(events), chat);
    // Nothing comes twice: the next event is the next line.
    ASSERT_TRUE(control.control("say Bob: last").value("ok").toBool());
    const Event last = nextEvent(watcher);
    EXPECT_EQ(last.kind, "chat");
    EXPECT_EQ(last.text, "Bob:  last\r\n");
}

// Once the chat outgrows what the world keeps, its first line is a piece of
// somebody's: the world says so on GetWAText and the watch's reply, so that
// the card never reads the piece as a line.
TEST_F(WatchTest, AChatCutInsideALineSaysSo)
{
    const QJsonObject read{{"op", "GetWAText"}, {"link", "Bingo Qiv"}};
    EXPECT_FALSE(control.request(read).contains("cut")) << "a short chat is whole";
    const QString words(300, 'w');
    for (int i = 0; i * 300 < 64000 + 600; ++i)
        ASSERT_TRUE(control.control("say Bob: " + words).value("ok").toBool()) << i;
    ASSERT_TRUE(control.control("say Mallory: lol Caller:  B - 3").value("ok").toBool());
    const QJsonObject reply = control.request(read);
    const QString text = reply.value("text").toString();
    ASSERT_EQ(text.size(), 64000);
    EXPECT_FALSE(text.startsWith("Bob:  ")) << "the cut falls inside a line here";
    EXPECT_EQ(reply.value("cut"), QJsonValue(true));
    const QJsonObject watched = watcher.request(kWatch);
    EXPECT_EQ(watched.value("text").toString(), text);
    EXPECT_EQ(watched.value("cut"), QJsonValue(true));
}

TEST_F(WatchTest, EmptyingTheChatIsAResetBetweenTheLines)
{
    watch();
    for (const char* command : {"say Bob: X", "clear", "say Bob: Y"})
        ASSERT_TRUE(control.control(command).value("ok").toBool()) << command;
    const Event x = nextEvent(watcher);
    const Event reset = nextEvent(watcher);
    const Event y = nextEvent(watcher);
    EXPECT_EQ(x.kind, "chat");
    EXPECT_EQ(x.text, "Bob:  X\r\n");
    EXPECT_EQ(reset.kind, "reset");
    EXPECT_EQ(reset.text, "");
    EXPECT_EQ(y.kind, "chat");
    EXPECT_EQ(y.text, "Bob:  Y\r\n");
}

TEST_F(WatchTest, LongLinesComeWholeToAWatcherThatReadsThemLate)
{
    watch();
    // Four lines of 300,000 characters sent at once, read only once all are said.
    QByteArray burst;
    QString said;
    for (char c = 'a'; c < 'e'; ++c) {
        const QString text(300000, QChar(c));
        burst += lineOf(speak(text));
        said += "Player:  " + text + "\r\n";
    }
    control.send(burst);
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(WorldClient::parse(control.nextLine()).value("ok"), QJsonValue(true)) << i;
    const QList<Event> events = chatEvents(watcher, said.size());
    EXPECT_TRUE(joined(events) == said) << "each line once, in order";
    for (const Event& e : events) {
        EXPECT_EQ(e.kind, "chat");
        EXPECT_LE(e.bytes, chatevents::kMaxLine);
        EXPECT_TRUE(e.text.endsWith("\r\n"));
    }

}

TEST(WatchOfALongLine, CutsALineTooLongForAnEvent)
{
    // With a long name before it, a line said with the longest request cannot fit 1 MiB.
    const QString player(2000, 'P');
    WorldProcess world{{"--interval", "0", "--player", player}};
    ASSERT_TRUE(world.answers());
    WorldClient control;
    WorldClient watcher;
    ASSERT_TRUE(control.connectTo(world.path()));
    ASSERT_TRUE(watcher.connectTo(world.path()));
    ASSERT_EQ(watcher.request(kWatch).value("ok"), QJsonValue(true));

    const qsizetype frame = lineOf(speak("")).size() - 1;
    const QString longest(RequestHandler::kMaxLine - frame, 'z');
    ASSERT_EQ(lineOf(speak(longest)).size() - 1, RequestHandler::kMaxLine);
    ASSERT_EQ(control.request(speak(longest)).value("ok"), QJsonValue(true));
    const Event cut = nextEvent(watcher);
    EXPECT_EQ(cut.kind, "chat");
    // It keeps its start and its line end, as much as 1 MiB holds.
    EXPECT_EQ(cut.bytes, chatevents::kMaxLine);
    EXPECT_TRUE(cut.text.endsWith("\r\n"));
    const QString line = player + ":  " + longest;
    EXPECT_TRUE(line.startsWith(cut.text.chopped(2))) << "the start of the line";
    EXPECT_LT(cut.text.size(), line.size());
    // The chat itself holds the line's end, as ever.
    EXPECT_TRUE(control.chat().endsWith(QString(1000, 'z') + "\r\n"));
}

TEST_F(WatchTest, AWatcherThatReadsNothingIsClosedAndOthersAreServed)
{
    watch();
    constexpr int kLines = 40;
    constexpr qint64 kFlood = kLines * 100000;
    for (int i = 0; i < kLines; ++i)
        ASSERT_EQ(control.request(speak(QString(100000, 'w'))).value("ok"), QJsonValue(true)) << i;
    WorldClient other;
    ASSERT_TRUE(other.connectTo(world.path()));
    EXPECT_EQ(other.request({{"op", "WAIsWaThere"}}).value("ok"), QJsonValue(true));

    // The watcher reads now: what the world had sent, then the end of the connection.
    QLocalSocket& socket = watcher.socket();
    qint64 received = 0;
    const QDeadlineTimer deadline(4 * kPatienceMs);
    while (socket.state() == QLocalSocket::ConnectedState && received < kFlood && !deadline.hasExpired()) {
        socket.waitForReadyRead(kPatienceMs);
        received += socket.readAll().size();
    }
    EXPECT_NE(socket.state(), QLocalSocket::ConnectedState);
    EXPECT_LT(received, kFlood / 2);
}

TEST(RequestFlood, AClientThatSendsAndNeverReadsDoesNotGrowTheWorld)
{
    WorldProcess world{kQuietWorld};
    ASSERT_TRUE(world.answers());
    WorldClient control;
    ASSERT_TRUE(control.connectTo(world.path()));
    ASSERT_EQ(control.request(speak(QString(70000, 'x'))).value("ok"), QJsonValue(true)); // a full chat
    const qint64 before = peakMemory(world.process().processId());
    ASSERT_GT(before, 0);

    // Requests for the whole chat, a kilobyte each; answered, 8 MiB of them would make 512 MB of replies.
    const QByteArray request = lineOf({{"op", "GetWAText"}, {"link", "Bingo Qiv"}, {"pad", QString(1000, 'p')}});
    constexpr qint64 kMost = 8 << 20;
    LoopClient flooder; // only its socket is used: nothing runs in this process
    ASSERT_TRUE(flooder.connectTo(world.path()));
    const int fd = flooder.descriptor();
    qint64 written = 0;
    while (written < kMost) {
        const qsizetype at = written % request.size();
        const auto n = ::send(fd, request.constData() + at, static_cast<std::size_t>(request.size() - at),
                              MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            written += n;
            continue;
        }
        ASSERT_TRUE(errno == EAGAIN || errno == EWOULDBLOCK) << std::strerror(errno);
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, 1000) == 0)
            break; // the world takes no more
    }
    EXPECT_LT(written, kMost) << "the world went on reading requests whose replies were not read";

    WorldClient other;
    ASSERT_TRUE(other.connectTo(world.path()));
    EXPECT_EQ(other.request({{"op", "WAIsWaThere"}}).value("ok"), QJsonValue(true));
    EXPECT_LT(peakMemory(world.process().processId()) - before, 32 << 20);

    // Once the flooder reads, each whole request it sent gets its reply.
    const qint64 requests = written / request.size();
    for (qint64 i = 0; i < requests; ++i) {
        const QJsonObject reply = WorldClient::parse(flooder.nextLine());
        ASSERT_EQ(reply.value("ok"), QJsonValue(true)) << i << " of " << requests;
        ASSERT_EQ(reply.value("text").toString().size(), 64000) << i;
    }
}

// A world in this process, whose chat a test writes directly.
class InProcessWatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(server.listen(folder.filePath("w.sock"), &error)) << error.toStdString();
        ASSERT_TRUE(watcher.connectTo(folder.filePath("w.sock")));
    }
    // Asks to watch; the reply's text.
    QString watch()
    {
        watcher.send(lineOf(kWatch));
        const QJsonObject reply = WorldClient::parse(watcher.nextLine());
        EXPECT_EQ(reply.value("ok"), QJsonValue(true));
        return reply.value("text").toString();
    }
    // The next line that is not an alive event; empty when none comes in time.
    QByteArray nextLine()
    {
        for (const QDeadlineTimer deadline(kPatienceMs); !deadline.hasExpired();)
            if (const QByteArray line = watcher.nextLine(); line != chatevents::alive())
                return line;
        return {};
    }
    QTemporaryDir folder;
    Room room{RoomOptions{}};
    CommandInterpreter commands{room};
    ProtocolServer server{room, commands};
    LoopClient watcher;
};

TEST_F(InProcessWatch, SilenceIsBrokenByAnAliveEvent)
{
    server.setAliveInterval(std::chrono::milliseconds(1));
    room.say("Bob", "hi");
    EXPECT_EQ(watch(), "Bob:  hi\r\n");
    EXPECT_EQ(watcher.nextLine(), chatevents::alive());
    room.say("Bob", "again");
    EXPECT_EQ(WorldClient::parse(nextLine()), (QJsonObject{{"event", "chat"}, {"text", "Bob:  again\r\n"}}));
}

TEST_F(InProcessWatch, LinesSaidBeforeTheChatIsEmptiedComeBeforeTheReset)
{
    watch();
    room.say("Bob", "X");
    room.chat().clear();
    room.say("Bob", "Y");
    EXPECT_EQ(WorldClient::parse(nextLine()), (QJsonObject{{"event", "chat"}, {"text", "Bob:  X\r\n"}}));
    EXPECT_EQ(WorldClient::parse(nextLine()), (QJsonObject{{"event", "reset"}, {"text", ""}}));
    EXPECT_EQ(WorldClient::parse(nextLine()), (QJsonObject{{"event", "chat"}, {"text", "Bob:  Y\r\n"}}));
}

TEST_F(InProcessWatch, AnAppendBeyondAnEventIsSplitAtLineEnds)
{
    watch();
    // Five lines of 300,008 characters said in one go: three fit in 1 MiB, five do not.
    QString said;
    for (char c = 'a'; c < 'f'; ++c) {
        const QString text(300000, QChar(c));
        room.say("Bob", text);
        said += "Bob:  " + text + "\r\n";
    }
    QStringList texts;
    QString all;
    while (all.size() < said.size()) {
        const QByteArray line = nextLine();
        ASSERT_FALSE(line.isEmpty()) << "after " << all.size() << " characters";
        EXPECT_LE(line.size(), chatevents::kMaxLine);
        const QJsonObject event = WorldClient::parse(line);
        EXPECT_EQ(event.value("event"), QJsonValue("chat"));
        texts += event.value("text").toString();
        all += texts.back();
    }
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0] == said.left(3 * 300008)) << "three whole lines";
    EXPECT_TRUE(texts[1] == said.mid(3 * 300008)) << "then the other two";
}

} // namespace
} // namespace bingo::world::test

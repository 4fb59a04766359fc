// The chat as the world side pushes it, through the real client and watch
// against a scriptable world side: calls marked the moment they are said,
// polling when there is no watch or it drops, and back to the watch later.

#include <gtest/gtest.h>

#include <unistd.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>

#include <csignal>
#include <cstring>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "fakeworld.h"
#include "link/automark.h"
#include "link/chatwatch.h"
#include "link/claimsender.h"
#include "link/foreignsocket.h"
#include "link/worldsapiclient.h"
#include "model/cardmodel.h"
#include "support/fakes.h"
#include "support/manualtimer.h"
#include "support/cardmodellayout.h"

namespace bingo::test {
namespace {

int countOf(const std::vector<std::string>& log, const std::string& op)
{
    int n = 0;
    for (const auto& line : log)
        n += line.find("\"op\":\"" + op + "\"") != std::string::npos ? 1 : 0;
    return n;
}

class ChatWatchTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath("worldsapi.sock");
    FakeWorld world{path};
    ManualLinkTimers timers;
    WorldsApiClient client{path, timers.factory()};
    ChatWatch watch{path, timers.factory()};
    FixedClock clock;
    CardModel model{clock};
    ClaimSender claims{model, client};
    ManualTimer timer;
    Automark automark{model, client, timer, &watch};

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        client.setLinkName(kLinkName);
        cardsOf(model).dealAll();
        // Card 1 shows B 1..5 down its first column and is registered.
        for (int row = 0; row < 5; ++row)
            cardsOf(model).setNumber(1, 1 + 5 * row, "0" + std::to_string(row + 1));
        model.cardRegistered(1);
        model.status().setHostName("Caller");
        world.setChat("Caller:  *** Starting New Game ***\r\n");
    }
    bool marked(int cell) const { return isMarked(model.cards().mark(1, cell)); }
    void watchHeld()
    {
        watch.start(kLinkName);
        ASSERT_TRUE(until([&] { return watch.watching(); }));
    }
};

TEST_F(ChatWatchTest, APushedCallIsMarkedWithoutAnyChatRead)
{
    world.setWatchOffered(true);
    ASSERT_TRUE(world.start());
    watchHeld();
    automark.Command3Click();
    world.pushChat("Caller:  B - 1 \r\n");
    ASSERT_TRUE(until([&] { return marked(1); }));
    timer.tick(); // the period's pass reads the copy, not the world
    EXPECT_EQ(countOf(world.log(), "GetWAText"), 0);
    EXPECT_EQ(model.status().title(), "Bingo Qiv - 1.0.0.0 | 1 number(s) called |");
}

TEST_F(ChatWatchTest, AWorldSideWithoutWatchIsPolledAsBefore)
{
    ASSERT_TRUE(world.start()); // "watch" is an unknown op here
    watch.start(kLinkName);
    ASSERT_TRUE(until([&] { return countOf(world.log(), "watch") == 1; }));
    world.setChat("Caller:  *** Starting New Game ***\r\nCaller:  B - 2 \r\n");
    automark.Command3Click();
    ASSERT_TRUE(until([&] { return marked(6); }));
    EXPECT_FALSE(watch.watching());
    EXPECT_EQ(countOf(world.log(), "GetWAText"), 1);
    // It is not asked again: only a failed call to the world side makes it try.
    timers.expire(ChatWatch::kRetryPauseMs);
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(countOf(world.log(), "watch"), 1);
}

TEST_F(ChatWatchTest, AWatchThatDropsFallsBackToPollingAndComesBack)
{
    world.setWatchOffered(true);
    ASSERT_TRUE(world.start());
    watchHeld();
    automark.Command3Click();
    world.pushChat("Caller:  B - 1 \r\n");
    ASSERT_TRUE(until([&] { return marked(1); }));

    world.dropWatchers();
    ASSERT_TRUE(until([&] { return !watch.watching(); }));
    world.setChat("Caller:  *** Starting New Game ***\r\nCaller:  B - 1 \r\nCaller:  B - 2 \r\n");
    timer.tick(); // polled while the watch is down: nothing is lost
    ASSERT_TRUE(until([&] { return marked(6); }));
    EXPECT_EQ(countOf(world.log(), "GetWAText"), 1);

    EXPECT_EQ(timers.expire(ChatWatch::kRetryPauseMs), 1); // five seconds later it asks again
    ASSERT_TRUE(until([&] { return watch.watching(); }));
    world.pushChat("Caller:  B - 3 \r\n");
    ASSERT_TRUE(until([&] { return marked(11); }));
    EXPECT_EQ(countOf(world.log(), "GetWAText"), 1);
}

TEST_F(ChatWatchTest, ASilentWatchCountsAsDropped)
{
    world.setWatchOffered(true);
    ASSERT_TRUE(world.start());
    watchHeld();
    EXPECT_EQ(timers.expire(ChatWatch::kSilenceLimitMs), 1);
    EXPECT_FALSE(watch.watching());
    EXPECT_EQ(timers.running(ChatWatch::kRetryPauseMs).size(), 1u);
}

TEST_F(ChatWatchTest, EveryChatEventIsASignOfLife)
{
    world.setWatchOffered(true);
    ASSERT_TRUE(world.start());
    watchHeld();
    // A watch that carries only chat, never an alive event, is not silent:
    // each line starts the six seconds again.
    for (int line = 0; line < 3; ++line) {
        const auto silence = timers.running(ChatWatch::kSilenceLimitMs);
        ASSERT_EQ(silence.size(), 1u);
        const int starts = silence[0]->starts;
        world.pushChat("Chatter:  still here\r\n");
        ASSERT_TRUE(until([&] { return silence[0]->starts > starts; })) << line;
    }
    EXPECT_TRUE(watch.watching());
}

TEST_F(ChatWatchTest, APushedCallWhileAutomarkIsOffMarksNothingUntilItIsSwitchedOn)
{
    world.setWatchOffered(true);
    ASSERT_TRUE(world.start());
    watchHeld();
    const std::string title = model.status().title();
    int told = 0;
    watch.addChatListener([&](std::string_view) { ++told; }); // told after automark
    world.pushChat("Caller:  B - 1 \r\n");
    ASSERT_TRUE(until([&] { return told == 1; }));
    EXPECT_FALSE(marked(1));
    EXPECT_EQ(model.callBoard().count(), 0);
    EXPECT_EQ(model.status().title(), title);

    automark.Command3Click(); // switched on: the pass at once finds the call
    EXPECT_TRUE(marked(1));
}

TEST_F(ChatWatchTest, ACallFollowedAtOnceByMuchChatterIsStillMarked)
{
    world.setWatchOffered(true);
    ASSERT_TRUE(world.start());
    watchHeld();
    automark.Command3Click();
    QString burst = QStringLiteral("Caller:  B - 4 \r\n");
    while (burst.size() < 300 * 1024)
        burst += QStringLiteral("Chatter:  all talk and no numbers at all, for a long while yet\r\n");
    world.pushChat(burst);
    ASSERT_TRUE(until([&] { return marked(16); }));
    EXPECT_LE(watch.chat().size(), kChatLimit);
    EXPECT_EQ(countOf(world.log(), "GetWAText"), 0);
}

// Each pass over the pushed chat reads only what came since the last; a chat
// the world side replaced is read whole again, even where it is longer than
// what was read and holds a call before that point.
TEST_F(ChatWatchTest, AReplacedChatIsReadWholeThoughOnlyNewLinesAreReadAsItGrows)
{
    world.setWatchOffered(true);
    ASSERT_TRUE(world.start());
    watchHeld();
    automark.Command3Click();
    world.pushChat("Chatter:  hello there, everybody, a long line before the call\r\nCaller:  B - 1 \r\n");
    ASSERT_TRUE(until([&] { return marked(1); }));
    const std::uint64_t before = watch.chatOrigin();
    const std::string held = watch.chat();
    world.pushLine(R"({"event":"reset","text":"Caller:  *** Starting New Game ***\r\nCaller:  B - 2 \r\n)"
                   R"(Chatter:  hello there, everybody, a long line before the call\r\nCaller:  B - 1 \r\n"})");
    ASSERT_TRUE(until([&] { return marked(6); })) << "B 2 stands where the old chat was already read";
    EXPECT_GE(watch.chatOrigin(), before + held.size()) << "the new text is another, wherever it starts";
}

// A stranger's line that holds the host's call, and the room's chatter.
const std::string kStrangersLine = "Mallory:  lol Caller:  B - 3 \r\n";
std::string chatterLine(std::size_t characters) { return "Bob:  " + std::string(characters - 8, 'x') + "\r\n"; }

// The world keeps the chat's last 64,000 characters without saying where it
// cut, and the room's chatter moved the cut onto each byte of a stranger's
// line in turn: polled, the piece left is nobody's line.
TEST_F(ChatWatchTest, APolledChatCutInsideAStrangersLineMarksNothing)
{
    ASSERT_TRUE(world.start()); // no watch: polled
    world.setChatLimit(static_cast<qsizetype>(kChatLimit));
    int polls = 0;
    automark.onPolledChat([&](std::string_view) { ++polls; });
    automark.Command3Click();
    ASSERT_TRUE(until([&] { return polls == 1; }));
    for (std::size_t cut = 1; cut <= kStrangersLine.size(); ++cut) {
        // The world keeps the last 64,000 characters: the marker and `cut` bytes of the line go.
        world.setChat(QString::fromStdString("Caller:  *** Starting New Game ***\r\n" + kStrangersLine +
                                             chatterLine(kChatLimit - kStrangersLine.size() + cut)));
        const int before = polls;
        timer.tick();
        ASSERT_TRUE(until([&] { return polls > before; }));
        EXPECT_FALSE(model.callBoard().isCalled(3)) << "cut after " << cut << " bytes";
        EXPECT_FALSE(marked(11)) << cut;
    }
}

// The card's own copy of the pushed chat is trimmed at a line start, never
// inside a stranger's line, so no later pass reads the piece as the host's.
TEST_F(ChatWatchTest, ThePushedCopyIsTrimmedAtALineStart)
{
    world.setWatchOffered(true);
    ASSERT_TRUE(world.start());
    watchHeld();
    automark.Command3Click();
    const std::string marker = "Caller:  *** Starting New Game ***\r\n";
    world.pushChat(QString::fromStdString(kStrangersLine));
    // Enough chatter that the copy must lose the marker and "Mallory:  lol ".
    const std::string chatter = chatterLine(kChatLimit - kStrangersLine.size() + 14);
    world.pushChat(QString::fromStdString(chatter));
    ASSERT_TRUE(until([&] { return watch.chat().ends_with(chatter); }));
    EXPECT_EQ(watch.chat(), chatter);
    timer.tick(); // the period's pass reads the trimmed copy afresh
    EXPECT_FALSE(model.callBoard().isCalled(3));
    EXPECT_FALSE(marked(11));
}

// The host says the marker, the player marks four of card 1's column, and the
// marker comes again (alone, or after another player's line) in one read: it
// is another game, so the fifth call claims nothing.
TEST_F(ChatWatchTest, APushedMarkerSaidAgainIsAnotherGame)
{
    for (const char* between : {"", "Bob:  hi \r\n"}) {
        const QString againPath = dir.filePath(QStringLiteral("again%1.sock").arg(std::strlen(between)));
        FakeWorld again{againPath};
        ChatWatch pushed{againPath, timers.factory()};
        CardModel card{clock};
        WorldsApiClient link{againPath, timers.factory()};
        link.setLinkName(kLinkName);
        ClaimSender sender{card, link};
        ManualTimer ticks;
        Automark marking{card, link, ticks, &pushed};
        cardsOf(card).dealAll();
        for (int row = 0; row < 5; ++row)
            cardsOf(card).setNumber(1, 1 + 5 * row, "0" + std::to_string(row + 1));
        card.cardRegistered(1);
        card.status().setHostName("Caller");
        card.status().setSelectorText(Selector::BingoGames, "1 Line");
        const QString marker = QStringLiteral("Caller:  *** Starting New Game ***\r\n");
        again.setChat(marker);
        again.setWatchOffered(true);
        ASSERT_TRUE(again.start());
        pushed.start(kLinkName);
        ASSERT_TRUE(until([&] { return pushed.watching(); }));
        marking.Command3Click();
        for (int cell : {1, 6, 11, 16})
            card.ToggleCell(1, cell);
        again.pushChat(QString::fromUtf8(between) + marker);
        ASSERT_TRUE(until([&] { return card.claimsHeld(); })) << between;
        again.pushChat(QStringLiteral("Caller:  B - 5 \r\n"));
        ASSERT_TRUE(until([&] { return card.callBoard().isCalled(5); })) << between;
        EXPECT_EQ(countOf(again.log(), "WAESP"), 0) << between;
    }
}

// A chat event of exactly `bytes` bytes before its line feed: the host's call, then chatter.
QByteArray chatEventOf(qsizetype bytes, const QByteArray& call)
{
    const QByteArray head = R"({"event":"chat","text":")" + call;
    const QByteArray tail = R"(\r\n"})";
    return head + QByteArray(bytes - head.size() - tail.size(), 'x') + tail;
}

TEST_F(ChatWatchTest, AnEventLineOfOneMebibyteIsTakenAndOneByteMoreDropsTheWatch)
{
    world.setWatchOffered(true);
    ASSERT_TRUE(world.start());
    watchHeld();
    automark.Command3Click();
    const auto limit = static_cast<qsizetype>(kMaxLineBytes);

    world.pushLine(chatEventOf(limit, "Caller:  B - 1 "));
    ASSERT_TRUE(until([&] { return marked(1); }));
    EXPECT_TRUE(watch.watching());

    // One byte more, and a line after it that a reader past the limit would also take.
    world.pushLine(chatEventOf(limit + 1, "Caller:  B - 2 "));
    world.pushChat("Caller:  B - 3 \r\n");
    ASSERT_TRUE(until([&] { return !watch.watching(); }));
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(marked(6));
    EXPECT_FALSE(marked(11));
    EXPECT_EQ(timers.running(ChatWatch::kRetryPauseMs).size(), 1u) << "it asks again later";
}

TEST_F(ChatWatchTest, AWinningPushedCallIsClaimedAtOnce)
{
    world.setWatchOffered(true);
    ASSERT_TRUE(world.start());
    watchHeld();
    model.status().setSelectorText(Selector::BingoGames, "1 Line");
    automark.Command3Click();
    world.pushChat("Caller:  B - 1 \r\nCaller:  B - 2 \r\nCaller:  B - 3 \r\nCaller:  B - 4 \r\nCaller:  B - 5 \r\n");
    ASSERT_TRUE(until([&] { return countOf(world.log(), "WAESP") == 1; }));
    EXPECT_NE(world.log().back().find(" *** BINGO *** "), std::string::npos);
}

TEST_F(ChatWatchTest, EveryListenerHearsThePushedChatInTurnAndARemovedOneNoMore)
{
    world.setWatchOffered(true);
    ASSERT_TRUE(world.start());
    std::vector<std::string> heard;
    int second = 0;
    watch.addChatListener([&](std::string_view chat) { heard.push_back("first:" + std::string(chat)); });
    second = watch.addChatListener([&](std::string_view chat) {
        heard.push_back("second:" + std::string(chat));
        watch.removeChatListener(second); // while being told: the others still are
    });
    watch.addChatListener([&](std::string_view chat) {
        // Automark, which listened first, has marked the call already.
        heard.push_back("third:" + std::string(chat) + (marked(1) ? " marked" : ""));
    });
    watchHeld();
    const std::string start = "Caller:  *** Starting New Game ***\r\n";
    EXPECT_EQ(heard, (std::vector<std::string>{"first:" + start, "second:" + start, "third:" + start}));

    heard.clear();
    automark.Command3Click();
    world.pushChat("Caller:  B - 1 \r\n");
    ASSERT_TRUE(until([&] { return heard.size() == 2; }));
    const std::string chat = start + "Caller:  B - 1 \r\n";
    EXPECT_EQ(heard, (std::vector<std::string>{"first:" + chat, "third:" + chat + " marked"}));
}

// ------------------------------------------------ a flood, turn by turn

// A world side in the test's own thread: what it writes waits in the card's
// socket until the test lets the card's event loop run.
class HeldWorld {
public:
    explicit HeldWorld(const QString& path)
    {
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
        listening_ = ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     ::listen(listener_, 8) == 0;
    }
    ~HeldWorld()
    {
        if (peer_ >= 0)
            ::close(peer_);
        ::close(listener_);
    }
    bool listening() const { return listening_; }
    // Takes the watch's connection and its request (both there already), and answers it.
    bool answerWatch(const QByteArray& chat)
    {
        peer_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        // Room for a flood of several reads at once: as much as an ordinary
        // user may ask for, which the system doubles.
        const int room = 212992;
        ::setsockopt(peer_, SOL_SOCKET, SO_SNDBUF, &room, sizeof room);
        char byte = 0;
        while (peer_ >= 0 && ::recv(peer_, &byte, 1, MSG_DONTWAIT) == 1 && byte != '\n') {
        }
        return byte == '\n' && write(R"({"ok":true,"text":")" + chat + "\"}\n");
    }
    // True when the whole of `bytes` is waiting in the card's socket.
    bool write(const QByteArray& bytes)
    {
        return ::send(peer_, bytes.constData(), static_cast<std::size_t>(bytes.size()), MSG_DONTWAIT | MSG_NOSIGNAL) ==
               bytes.size();
    }
    static QByteArray chatEvent(const QByteArray& line) { return R"({"event":"chat","text":")" + line + R"(\r\n"})" "\n"; }

private:
    int listener_ = -1;
    int peer_ = -1;
    bool listening_ = false;
};

// The titles the window is given, in turn.
struct TitleLog : CardModelObserver {
    explicit TitleLog(CardModel& model) : model(model) { model.addObserver(this); }
    ~TitleLog() override { model.removeObserver(this); }
    void titleChanged() override { titles.push_back(model.status().title()); }
    CardModel& model;
    std::vector<std::string> titles;
};

class ChatWatchTurns : public ChatWatchTest {
protected:
    void SetUp() override
    {
        ChatWatchTest::SetUp();
        ASSERT_TRUE(held.listening());
        watch.start(kLinkName);
        ASSERT_TRUE(held.answerWatch(R"(Caller:  *** Starting New Game ***\r\n)"));
        ASSERT_TRUE(until([&] { return watch.watching(); }));
        automark.Command3Click();
        ASSERT_EQ(model.callBoard().count(), 0);
    }
    HeldWorld held{path};
    TitleLog log{model};
};

TEST_F(ChatWatchTurns, EventsThatArriveTogetherAreMarkedInOnePassInOneTurn)
{
    QByteArray events;
    for (int row = 0; row < 5; ++row) {
        events += HeldWorld::chatEvent("Chatter:  here it comes");
        events += HeldWorld::chatEvent("Caller:  B - " + QByteArray::number(row + 1) + " ");
    }
    ASSERT_TRUE(held.write(events));
    log.titles.clear();
    QCoreApplication::processEvents(); // one turn
    for (int row = 0; row < 5; ++row)
        EXPECT_TRUE(marked(1 + 5 * row)) << row;
    // One pass: the count went from none to five at once.
    EXPECT_EQ(log.titles, std::vector<std::string>{"Bingo Qiv - 1.0.0.0 | 5 number(s) called |"});
}

TEST_F(ChatWatchTurns, AFloodIsReadOverSeveralTurnsSoTheWindowGetsItsTurnsMeanwhile)
{
    QByteArray flood;
    while (flood.size() < 5 * static_cast<qsizetype>(WorldSocket::kReadBytesPerTurn) / 2)
        flood += HeldWorld::chatEvent("Chatter:  no numbers here, only talk and more talk");
    flood += HeldWorld::chatEvent("Caller:  B - 1 ");
    ASSERT_TRUE(held.write(flood));
    log.titles.clear();
    QCoreApplication::processEvents();
    EXPECT_FALSE(marked(1)) << "one turn read the whole flood";
    int turns = 1;
    for (; !marked(1) && turns < 100; ++turns)
        QCoreApplication::processEvents();
    EXPECT_TRUE(marked(1));
    EXPECT_GE(turns, 3);
    EXPECT_EQ(log.titles, std::vector<std::string>{"Bingo Qiv - 1.0.0.0 | 1 number(s) called |"});
    EXPECT_TRUE(watch.watching());
}

// ------------------------------------------------ another user's socket

TEST(ForeignSocket, AWorldSideOfAnotherUserCountsAsNotRunningAndIsNamed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a socket of another user needs root";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::WriteOther | QFileDevice::ExeOther | QFileDevice::ReadOther);
    const QString path = dir.filePath("squatted.sock");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t squatter = ::fork();
    ASSERT_GE(squatter, 0);
    if (squatter == 0) {
        // Another user listening at the path, as a squatter in /tmp would.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0)
            ::_exit(2);
        (void)!::write(ready[1], "x", 1);
        for (;;)
            ::pause();
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);

    ManualLinkTimers timers;
    WorldsApiClient client(path, timers.factory());
    EXPECT_EQ(client.WAIsWaThere(), 0);
    EXPECT_FALSE(client.open("WorldsApi", "WorldsApi_Register"));
    ASSERT_TRUE(client.foreignUid());
    EXPECT_EQ(*client.foreignUid(), 65534u);
    const std::string said = foreignSocketText(path, *client.foreignUid());
    EXPECT_NE(said.find("65534"), std::string::npos) << said;
    EXPECT_NE(said.find(QFile::encodeName(path).toStdString()), std::string::npos) << said;

    ::kill(squatter, SIGKILL);
    ::waitpid(squatter, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

} // namespace
} // namespace bingo::test

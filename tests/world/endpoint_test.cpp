/*
 * Exercises the Unix-socket endpoint of a world, both through an in-process ProtocolServer and
 * through the world executable run as a child process. A server claims a path by holding an
 * exclusive flock on a file named after it with ".lock" appended, and only then binds the socket.
 * It replaces a socket file nobody listens at, refuses any other file and any lock file planted by
 * someone else, and talks only to peers of its owner's user. Closing, quitting over the protocol
 * or SIGTERM removes the socket and frees the claim, and of two worlds on one path exactly one
 * keeps listening.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <QFile>
#include <QFileInfo>

#include "world/commandinterpreter.h"
#include "world/protocolserver.h"
#include "worldtesting.h"

namespace bingo::world::test {
namespace {

// Leaves a socket file behind that nobody listens at, as a world killed hard does.
bool makeStaleSocket(const QString& path)
{
    // Any failure to make or bind the socket returns false, so the caller's ASSERT stops the test.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    // The zeroed address supplies the terminating NUL that memcpy does not copy.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
    // Binding creates the socket file; closing it without listen leaves a file at which every
    // connect is refused.
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// Members initialise in declaration order, so the folder exists before path is taken from it and
// the room before the interpreter and server that use it; the server is destroyed before the
// folder.
class EndpointTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QString path = folder.filePath("w.sock");
    Room room{RoomOptions{}};
    CommandInterpreter commands{room};
    ProtocolServer server{room, commands};
    QString error;
};

// The stale file is replaced rather than reported, and the client's connect proves the new socket
// answers.
TEST_F(EndpointTest, ReplacesASocketFileThatNobodyAnswers)
{
    ASSERT_TRUE(makeStaleSocket(path));
    ASSERT_TRUE(QFileInfo::exists(path));
    ASSERT_TRUE(server.listen(path, &error)) << error.toStdString();
    WorldClient client;
    EXPECT_TRUE(client.connectTo(path));
    server.close();
    EXPECT_FALSE(QFileInfo::exists(path)) << "closing removes the socket";
}

// A regular file at the path makes listen fail with an error naming the path, and its bytes stay
// as written.
TEST_F(EndpointTest, LeavesAFileThatIsNoSocketAlone)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();
    EXPECT_FALSE(server.listen(path, &error));
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "keep me");
}

// The claim is the flock on the lock file, not the socket file, so a held lock blocks listen even
// while the path is empty.
TEST_F(EndpointTest, ThePathIsClaimedByALockBesideItHeldWhileTheWorldListens)
{
    const QByteArray lockPath = QFile::encodeName(path + ".lock");
    // Someone holds the claim: the path is taken, though no socket lies there yet.
    const int held = ::open(lockPath.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    // Listen fails before binding, so no socket file appears.
    EXPECT_FALSE(server.listen(path, &error));
    EXPECT_TRUE(error.contains("already answers")) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
    ::close(held);

    // Closing the held descriptor dropped the lock, so the same path can now be claimed.
    ASSERT_TRUE(server.listen(path, &error)) << error.toStdString();
    // A second open gives a separate open file description, so its flock conflicts with the
    // server's lock although both are in this process.
    const int other = ::open(lockPath.constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "the listening world holds the claim";
    server.close();
    // The descriptor opened before close can take the lock once the server lets go.
    EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0) << "and lets it go when it closes";
    ::close(other);
}

// The socket found at close is a different one from the one bound, so close must leave it in
// place.
TEST_F(EndpointTest, ClosingRemovesTheSocketOnlyWhileItIsTheOneThisWorldBound)
{
    ASSERT_TRUE(server.listen(path, &error)) << error.toStdString();
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(makeStaleSocket(path)); // someone else's socket now lies at the path
    server.close();
    EXPECT_TRUE(QFileInfo::exists(path)) << "not this world's to remove";
}

// setOwner sets the user the server compares peers against; with getuid() + 1 this process counts
// as another user's peer.
TEST_F(EndpointTest, TalksOnlyToPeersOfItsOwnUser)
{
    ASSERT_TRUE(server.listen(path, &error)) << error.toStdString();
    QStringList refusals;
    QObject::connect(&server, &ProtocolServer::refused, [&refusals](const QString& why) { refusals += why; });
    const struct {
        const char* world;
        uid_t owner;
        bool answers;
    } cases[] = {
        {"of this user", ::getuid(), true},
        {"of another user", ::getuid() + 1, false},
    };
    for (const auto& c : cases) {
        server.setOwner(c.owner);
        LoopClient client;
        // The connection itself is accepted; the peer check decides only whether the request gets
        // an answer.
        ASSERT_TRUE(client.connectTo(path)) << c.world;
        client.send("{\"op\":\"WAIsWaThere\"}\n");
        const QJsonObject reply = WorldClient::parse(client.nextLine());
        EXPECT_EQ(reply.value("ok").toBool(), c.answers) << c.world;
        // ended() is true only in the refused case, where the world drops the connection instead
        // of replying.
        EXPECT_EQ(client.ended(), !c.answers) << c.world << ": the connection is dropped";
    }
    // Exactly one refusal is reported over both cases, naming the peer's real uid.
    EXPECT_EQ(refusals, QStringList{QStringLiteral("dropped a connection from user %1").arg(::getuid())});
}

// Something planted at the lock path by someone else, in a folder others may write to.
struct PlantedLock {
    const char* name;
    // Creates the planted file at the lock path and reports whether that worked.
    bool (*plant)(const char* lockPath);
    const char* why; // in the world's message
    bool needsRoot;  // only root can give a file away
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const PlantedLock& c, std::ostream* os) { *os << c.name; }

const PlantedLock kPlantedLocks[] = {
    // Opening a FIFO to read waits for a writer, which never comes.
    {"Fifo", [](const char* lockPath) { return ::mkfifo(lockPath, 0600) == 0; }, "not a regular file", false},
    {"AnotherUsersFile",
     [](const char* lockPath) {
         // O_EXCL fails on an existing file; fchown to another user succeeds only as root, which
         // needsRoot marks.
         const int fd = ::open(lockPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
         const bool given = fd >= 0 && ::fchown(fd, 65534, 65534) == 0;
         if (fd >= 0)
             ::close(fd);
         return given;
     },
     "belongs to user 65534", true},
};

class PlantedLockTest : public ::testing::TestWithParam<PlantedLock> {};

// Runs the world executable against each planted lock and expects it to exit with an error at
// once, without waiting on the file or using it.
TEST_P(PlantedLockTest, IsRefusedAtOnceAndLeftAlone)
{
    const PlantedLock& c = GetParam();
    // Without root the file cannot be given to user 65534, so the case is skipped rather than
    // failed.
    if (c.needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "only root can make a file another user's";
    QTemporaryDir folder;
    const QString path = folder.filePath("w.sock");
    const QByteArray lockPath = QFile::encodeName(path + ".lock");
    ASSERT_TRUE(c.plant(lockPath.constData()));
    // lstat records the planted file's identity without following links, for comparison after the
    // world ends.
    struct stat planted {};
    ASSERT_EQ(::lstat(lockPath.constData(), &planted), 0);

    QProcess world;
    world.setStandardOutputFile(QProcess::nullDevice());
    world.start(BINGOQIV_WORLD_EXE, {"--interval", "0", "--endpoint", path});
    ASSERT_TRUE(world.waitForStarted(kPatienceMs));
    // Only a world held up at the lock ever meets this guard; it fails the test.
    constexpr int kGuardMs = 60000;
    if (!world.waitForFinished(kGuardMs)) {
        world.kill();
        world.waitForFinished(kPatienceMs);
        FAIL() << "the world did not end: it waits at the lock file, or went on with it";
    }
    // A normal exit with a nonzero code: the world refused on its own instead of crashing or being
    // killed.
    EXPECT_EQ(world.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(world.exitCode(), 0);
    const QString said = QString::fromLocal8Bit(world.readAllStandardError());
    // The message must name both the lock path and the case's reason.
    EXPECT_TRUE(said.contains(QFile::decodeName(lockPath)) && said.contains(c.why)) << said.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path)) << "no socket without the claim";
    struct stat after {};
    ASSERT_EQ(::lstat(lockPath.constData(), &after), 0);
    // Same inode, mode and owner: the world neither replaced, chmodded nor chowned the planted
    // file.
    EXPECT_EQ(after.st_ino, planted.st_ino);
    EXPECT_EQ(after.st_mode, planted.st_mode);
    EXPECT_EQ(after.st_uid, planted.st_uid);
}

// Suite names end in the case's name, such as Fifo.
INSTANTIATE_TEST_SUITE_P(LockFile, PlantedLockTest, ::testing::ValuesIn(kPlantedLocks),
                         [](const auto& info) { return std::string(info.param.name); });

// The first world holds the path; a second on it must end quickly with a nonzero code.
TEST(WorldProcessEnd, ASecondWorldOnTheSamePathIsRefused)
{
    WorldProcess first({"--interval", "0"});
    ASSERT_TRUE(first.answers());
    QProcess second;
    second.start(BINGOQIV_WORLD_EXE, {"--interval", "0", "--endpoint", first.path()});
    ASSERT_TRUE(second.waitForFinished(kPatienceMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardError().contains("already answers")) << "says why on standard error";

    WorldClient client;
    ASSERT_TRUE(client.connectTo(first.path()));
    // A request on a fresh connection shows the refused second world left the first one listening.
    EXPECT_TRUE(client.request({{"op", "WAIsWaThere"}}).value("ok").toBool()) << "the first world goes on";
}

// Five rounds, each in a fresh folder, to catch a race between two worlds claiming one path at
// nearly the same time.
TEST(WorldProcessEnd, OfTwoWorldsStartedTogetherOnOnePathOneListensAndTheOtherEndingLeavesIt)
{
    for (int round = 0; round < 5; ++round) {
        QTemporaryDir folder;
        const QString path = folder.filePath("w.sock");
        QProcess worlds[2];
        for (QProcess& world : worlds) {
            world.setStandardOutputFile(QProcess::nullDevice());
            world.start(BINGOQIV_WORLD_EXE, {"--interval", "0", "--endpoint", path});
        }
        for (QProcess& world : worlds)
            ASSERT_TRUE(world.waitForStarted(kPatienceMs));
        // The one that lost the path ends on its own.
        const auto running = [&worlds] {
            // Counts how many of the two children still run.
            return int(worlds[0].state() == QProcess::Running) + int(worlds[1].state() == QProcess::Running);
        };
        for (const QDeadlineTimer deadline(kPatienceMs); running() == 2 && !deadline.hasExpired();)
            worlds[0].waitForFinished(10) || worlds[1].waitForFinished(10);
        ASSERT_EQ(running(), 1) << "round " << round;
        // Whichever world stopped running lost the claim; the other is the one expected to listen.
        QProcess& ended = worlds[0].state() == QProcess::Running ? worlds[1] : worlds[0];
        QProcess& listening = worlds[0].state() == QProcess::Running ? worlds[0] : worlds[1];
        EXPECT_NE(ended.exitCode(), 0);
        EXPECT_TRUE(ended.readAllStandardError().contains("already answers")) << "round " << round;

        // The loser may end while the winner, holding the path, has yet to listen.
        WorldClient client;
        bool connected = false;
        // Connecting is retried every 10 ms until the deadline.
        for (const QDeadlineTimer deadline(kPatienceMs); !connected && !deadline.hasExpired();) {
            connected = client.connectTo(path);
            if (!connected)
                QThread::msleep(10);
        }
        ASSERT_TRUE(connected) << "round " << round;
        EXPECT_TRUE(client.request({{"op", "WAIsWaThere"}}).value("ok").toBool()) << "round " << round;
        // terminate sends SIGTERM; the socket must be gone once the world ends.
        listening.terminate();
        ASSERT_TRUE(listening.waitForFinished(kPatienceMs));
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

TEST(WorldProcessEnd, QuitOverTheProtocolEndsTheWorldAndRemovesItsSocket)
{
    // With pathByEnvironment the endpoint comes from BINGOQIV_WORLDSAPI rather than --endpoint.
    WorldProcess world({"--interval", "0"}, /*pathByEnvironment=*/true);
    ASSERT_TRUE(world.answers()) << "listens where BINGOQIV_WORLDSAPI says";
    WorldClient client;
    ASSERT_TRUE(client.connectTo(world.path()));
    QThread::msleep(100); // standard input has long reached its end: the world is still there
    // The quit request is answered with ok before the world ends with code 0.
    EXPECT_EQ(client.control("quit").value("ok"), QJsonValue(true));
    ASSERT_TRUE(world.process().waitForFinished(kPatienceMs));
    EXPECT_EQ(world.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(world.process().exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(world.path()));
}

TEST(WorldProcessEnd, TerminationEndsTheWorldCleanlyAndRemovesItsSocket)
{
    // Ends with SIGTERM as in the quit test, but with a ten-unit interval in place of zero.
    WorldProcess world({"--interval", "10"});
    ASSERT_TRUE(world.answers());
    world.process().terminate();
    ASSERT_TRUE(world.process().waitForFinished(kPatienceMs));
    EXPECT_EQ(world.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(world.process().exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(world.path()));
}

} // namespace
} // namespace bingo::world::test

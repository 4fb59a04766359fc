// The practice world in a crowd: too many connections, too few descriptors,
// and clients that ask and never read. Whoever is refused is told at once;
// nobody else is harmed, and the world stays within its memory.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <memory>
#include <vector>

#include <QFileInfo>

#include "world/commandinterpreter.h"
#include "world/protocolserver.h"
#include "worldtesting.h"

namespace bingo::world::test {
namespace {

const QByteArray kIsThere = "{\"op\":\"WAIsWaThere\"}\n";

// Runs the event loop until `done` holds, or a generous while has passed.
bool until(const std::function<bool()>& done)
{
    for (const QDeadlineTimer deadline(kPatienceMs); !done() && !deadline.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// True when the client's question is answered; false when the world closed on it.
bool answered(LoopClient& client)
{
    client.send(kIsThere);
    return WorldClient::parse(client.nextLine()).value("ok").toBool();
}

TEST(Crowd, ConnectionsPastTheCapAreRefusedAndLoggedAndTheOthersAreServed)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("w.sock");
    Room room{RoomOptions{}};
    CommandInterpreter commands{room};
    ProtocolServer server{room, commands};
    QString error;
    ASSERT_TRUE(server.listen(path, &error)) << error.toStdString();
    QStringList refusals;
    QObject::connect(&server, &ProtocolServer::refused, [&refusals](const QString& why) { refusals += why; });

    std::vector<std::unique_ptr<LoopClient>> clients;
    for (std::size_t i = 0; i < ProtocolServer::kMaxConnections + 3; ++i) {
        clients.push_back(std::make_unique<LoopClient>());
        ASSERT_TRUE(clients.back()->connectTo(path)) << i;
        const bool served = answered(*clients.back());
        EXPECT_EQ(served, i < ProtocolServer::kMaxConnections) << i;
        EXPECT_EQ(clients.back()->ended(), !served) << i << ": a refused one is closed at once";
    }
    EXPECT_EQ(refusals, QStringList(3, QStringLiteral("refused a connection: 256 are open already")));
    EXPECT_TRUE(answered(*clients.front()));
    EXPECT_TRUE(answered(*clients[ProtocolServer::kMaxConnections - 1]));

    clients.front().reset(); // one leaves: the next comes in
    ASSERT_TRUE(until([&] { return server.connections() == ProtocolServer::kMaxConnections - 1; }));
    LoopClient next;
    ASSERT_TRUE(next.connectTo(path));
    EXPECT_TRUE(answered(next));
}

TEST(Crowd, RunningOutOfDescriptorsNeverClosesTheListener)
{
    constexpr rlim_t kDescriptors = 48;
    WorldProcess world({"--interval", "0"}, false, {}, [] {
        const rlimit few{kDescriptors, kDescriptors};
        ::setrlimit(RLIMIT_NOFILE, &few);
    });
    ASSERT_TRUE(world.answers()) << world.process().readAllStandardError().toStdString();

    // More than the world can hold open: it serves what it can and turns the rest away.
    std::vector<std::unique_ptr<LoopClient>> clients;
    int served = 0;
    int refused = 0;
    for (rlim_t i = 0; i < 2 * kDescriptors; ++i) {
        clients.push_back(std::make_unique<LoopClient>());
        ASSERT_TRUE(clients.back()->connectTo(world.path())) << i;
        (answered(*clients.back()) ? served : refused) += 1;
    }
    EXPECT_GT(served, 0);
    EXPECT_GT(refused, 0) << "the test never ran the world out of descriptors";

    // Once they have gone, the world answers at its path as before.
    clients.clear();
    EXPECT_TRUE(QFileInfo::exists(world.path()));
    bool answersAgain = false;
    for (const QDeadlineTimer deadline(kPatienceMs); !answersAgain && !deadline.hasExpired();) {
        LoopClient client;
        answersAgain = client.connectTo(world.path()) && answered(client);
    }
    EXPECT_TRUE(answersAgain);
    EXPECT_EQ(world.process().state(), QProcess::Running);
    world.process().terminate();
    ASSERT_TRUE(world.process().waitForFinished(kPatienceMs));
    EXPECT_TRUE(world.process().readAllStandardError().contains("refused a connection: no file descriptor is left"));
}

TEST(Crowd, ClientsThatAskAndNeverReadKeepTheWorldWithinItsBudget)
{
    // Freed memory counts as freed, also under the address sanitizer.
    QProcessEnvironment sanitizer;
    sanitizer.insert("ASAN_OPTIONS", qEnvironmentVariable("ASAN_OPTIONS") + ":quarantine_size_mb=4");
    WorldProcess world({"--interval", "0"}, false, sanitizer);
    ASSERT_TRUE(world.answers());
    WorldClient control;
    ASSERT_TRUE(control.connectTo(world.path()));
    ASSERT_EQ(control.control("say Chatter: " + QString(70000, 'x')).value("ok"), QJsonValue(true)); // a full chat
    const qint64 before = peakMemory(world.process().processId());
    ASSERT_GT(before, 0);

    // Each asks for the whole chat 30 times: some 2 MB of replies each, 400 MB in all, never read.
    constexpr int kClients = 200;
    QByteArray questions;
    for (int i = 0; i < 30; ++i)
        questions += "{\"op\":\"GetWAText\",\"link\":\"Bingo Qiv\"}\n";
    std::vector<std::unique_ptr<LoopClient>> flooders;
    for (int i = 0; i < kClients; ++i) {
        flooders.push_back(std::make_unique<LoopClient>());
        ASSERT_TRUE(flooders.back()->connectTo(world.path())) << i;
        flooders.back()->send(questions);
    }
    // The world takes each connection's questions in the turns before it reads
    // these; it answers them all first, which a sanitizer's build takes its time over.
    WorldClient other;
    ASSERT_TRUE(other.connectTo(world.path()));
    other.send(kIsThere);
    QByteArray answer;
    for (const QDeadlineTimer deadline(12 * kPatienceMs); answer.isEmpty() && !deadline.hasExpired();)
        answer = other.nextLine();
    EXPECT_EQ(WorldClient::parse(answer).value("ok"), QJsonValue(true));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(other.request({{"op", "WAIsWaThere"}}).value("ok"), QJsonValue(true));

    const qint64 grown = peakMemory(world.process().processId()) - before;
    EXPECT_LT(grown, qint64{100} << 20) << "the replies left unread are held within the budget";
    EXPECT_GT(grown, qint64{32} << 20) << "the world did answer the questions";
    world.process().terminate();
    ASSERT_TRUE(world.process().waitForFinished(kPatienceMs));
    // The ones with the most unread were closed, and said so; not all of them.
    const auto closed = world.process().readAllStandardError().count("bytes were unread in all");
    EXPECT_GT(closed, kClients / 4);
    EXPECT_LT(closed, kClients);
}

} // namespace
} // namespace bingo::world::test

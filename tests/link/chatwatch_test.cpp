// The chat as the world side pushes it, told to more than one listener.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "link/chatwatch.h"

namespace bingo::test {
namespace {

bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// A world side that answers the watch with `text` and keeps the connection for events.
class WatchServer {
public:
    explicit WatchServer(QString path) : path_(std::move(path))
    {
        QObject::connect(&server_, &QLocalServer::newConnection, [this] {
            peer_ = server_.nextPendingConnection();
            QObject::connect(peer_, &QLocalSocket::readyRead, [this] {
                while (peer_->canReadLine())
                    if (peer_->readLine().contains("\"watch\""))
                        send(R"({"ok":true,"text":"Caller:  B - 5 \r\n"})");
            });
        });
    }
    bool listen() { return server_.listen(path_); }
    void send(const QByteArray& line)
    {
        peer_->write(line + '\n');
        peer_->flush();
    }

private:
    QString path_;
    QLocalServer server_;
    QPointer<QLocalSocket> peer_;
};

TEST(ChatWatch, TellsEveryListenerInOrderAndStopsTellingARemovedOne)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("w.sock");
    WatchServer world(path);
    ASSERT_TRUE(world.listen());
    ChatWatch watch(path, qtLinkTimers());

    std::vector<std::string> heard;
    int second = 0;
    watch.addChatListener([&](std::string_view chat) { heard.push_back("first:" + std::string(chat)); });
    second = watch.addChatListener([&](std::string_view chat) {
        heard.push_back("second:" + std::string(chat));
        // Removing itself while being told leaves the others be.
        watch.removeChatListener(second);
    });
    watch.addChatListener([&](std::string_view chat) { heard.push_back("third:" + std::string(chat)); });
    watch.start("Bingo Qiv");
    ASSERT_TRUE(waitFor([&] { return heard.size() == 3; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"first:Caller:  B - 5 \r\n", "second:Caller:  B - 5 \r\n",
                                               "third:Caller:  B - 5 \r\n"}));
    ASSERT_TRUE(watch.watching());

    heard.clear();
    world.send(R"({"event":"chat","text":"Caller:  N - 40 \r\n"})");
    ASSERT_TRUE(waitFor([&] { return heard.size() == 2; }));
    const std::string chat = "Caller:  B - 5 \r\nCaller:  N - 40 \r\n";
    EXPECT_EQ(heard, (std::vector<std::string>{"first:" + chat, "third:" + chat}));
}

} // namespace
} // namespace bingo::test

#include "fakeworld.h"

#include <optional>

#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMutexLocker>
#include <QTimer>

namespace bingo::test {

QByteArray WorldAction::line(const QJsonObject& reply)
{
    return QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n';
}

namespace {

QJsonObject ok() { return {{"ok", true}}; }
QJsonObject refused(const QString& why) { return {{"ok", false}, {"error", why}}; }
QJsonObject result(int value) { return {{"ok", true}, {"result", value}}; }

// Lives in the world's thread: the server and one entry per connection.
class WorldSide {
public:
    explicit WorldSide(FakeWorld::Shared& shared) : shared_(shared) {}

    bool listen()
    {
        QLocalServer::removeServer(shared_.path);
        {
            QMutexLocker lock(&shared_.mutex);
            shared_.anchor = &server_;
            shared_.toWatchers = [this](const QByteArray& line) {
                for (auto& [socket, peer] : peers_)
                    if (peer.watching)
                        socket->write(line);
            };
            shared_.closeWatchers = [this] {
                std::vector<QLocalSocket*> watchers;
                for (auto& [socket, peer] : peers_)
                    if (peer.watching)
                        watchers.push_back(socket);
                for (QLocalSocket* socket : watchers)
                    socket->abort();
            };
            shared_.releaseHeld = [this] {
                for (auto& [socket, peer] : peers_) {
                    socket->write(peer.held);
                    peer.held.clear();
                }
            };
        }
        QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] {
            while (QLocalSocket* socket = server_.nextPendingConnection())
                accept(socket);
        });
        return server_.listen(shared_.path);
    }

private:
    struct Peer {
        int id = 0;
        QByteArray buffer;
        QString topic; // the open conversation, empty when none
        bool watching = false;
        QByteArray held; // bytes a held action keeps back until release()
    };

    void accept(QLocalSocket* socket)
    {
        peers_[socket].id = ++connections_;
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { read(socket); });
        QObject::connect(socket, &QLocalSocket::disconnected, socket, [this, socket] {
            peers_.erase(socket);
            socket->deleteLater();
        });
    }

    void read(QLocalSocket* socket)
    {
        auto found = peers_.find(socket);
        if (found == peers_.end())
            return;
        Peer& peer = found->second;
        peer.buffer += socket->readAll();
        for (qsizetype end = peer.buffer.indexOf('\n'); end >= 0; end = peer.buffer.indexOf('\n')) {
            const QByteArray line = peer.buffer.left(end);
            peer.buffer.remove(0, end + 1);
            handle(socket, peer, QJsonDocument::fromJson(line).object());
            if (socket->state() != QLocalSocket::ConnectedState)
                return;
        }
    }

    void handle(QLocalSocket* socket, Peer& peer, const QJsonObject& request)
    {
        const QString op = request.value("op").toString();
        std::optional<WorldAction> action;
        QString chat, speaker;
        bool refusePoke = false;
        bool watchOffered = false;
        {
            QMutexLocker lock(&shared_.mutex);
            watchOffered = shared_.watchOffered;
            shared_.requests.push_back(
                {peer.id, QJsonDocument(request).toJson(QJsonDocument::Compact).toStdString()});
            auto& queue = shared_.scripts[op];
            if (!queue.empty()) {
                action = queue.front();
                queue.pop_front();
            }
            chat = shared_.chat;
            speaker = shared_.speaker;
            refusePoke = shared_.refusePoke;
        }
        if (!action && op == "watch" && watchOffered) {
            peer.watching = true;
            socket->write(WorldAction::line({{"ok", true}, {"text", chat}}));
            return;
        }
        if (!action) {
            socket->write(WorldAction::line(normalAnswer(peer, request, op, chat, speaker, refusePoke)));
            return;
        }
        perform(socket, peer, *action);
    }

    static QJsonObject normalAnswer(Peer& peer, const QJsonObject& request, const QString& op, const QString& chat,
                                    const QString& speaker, bool refusePoke)
    {
        if (op == "open") {
            const QString topic = request.value("topic").toString();
            if (request.value("service").toString() != "WorldsApi"
                || (topic != "WorldsApi_Register" && topic != "WorldsApi_Unregister"))
                return refused("no such conversation");
            peer.topic = topic;
            return ok();
        }
        if (op == "poke") {
            if (refusePoke)
                return refused("poke refused");
            if (peer.topic.isEmpty() || request.value("item").toString() != peer.topic)
                return refused("no conversation for that item");
            return ok();
        }
        if (op == "InitDDE" || op == "WAKillDDE" || op == "WAIsWaThere")
            return result(1);
        if (op == "GetWAText")
            return {{"ok", true}, {"text", chat}};
        if (op == "WhoSaidIt")
            return {{"ok", true}, {"name", speaker}};
        if (op == "WAESP" || op == "WASpeak")
            return ok();
        return refused("unknown op");
    }

    static void perform(QLocalSocket* socket, Peer& peer, const WorldAction& action)
    {
        switch (action.kind) {
        case WorldAction::Kind::Hold:
            socket->write(action.bytes.left(action.pieces));
            socket->flush();
            peer.held += action.bytes.mid(action.pieces);
            break;
        case WorldAction::Kind::Write:
            socket->write(action.bytes);
            break;
        case WorldAction::Kind::Stall:
            break;
        case WorldAction::Kind::WriteThenClose:
            socket->write(action.bytes);
            socket->disconnectFromServer(); // after what was written has gone out
            break;
        case WorldAction::Kind::Later: {
            const QByteArray bytes = action.bytes;
            QTimer::singleShot(action.delayMs, socket, [socket, bytes] { socket->write(bytes); });
            break;
        }
        case WorldAction::Kind::Trickle: {
            const qsizetype size = action.bytes.size();
            const qsizetype step = (size + action.pieces - 1) / action.pieces;
            for (int i = 0; i * step < size; ++i) {
                const QByteArray piece = action.bytes.mid(i * step, step);
                QTimer::singleShot(i * action.delayMs, socket, [socket, piece] {
                    socket->write(piece);
                    socket->flush();
                });
            }
            break;
        }
        }
    }

    FakeWorld::Shared& shared_;
    // Before the server: its sockets tell of their end while it is destroyed.
    std::map<QLocalSocket*, Peer> peers_;
    int connections_ = 0;
    QLocalServer server_;
};

} // namespace

void FakeWorld::Thread::run()
{
    WorldSide side(shared_);
    const bool listening = side.listen();
    {
        QMutexLocker lock(&shared_.mutex);
        shared_.listening = listening;
    }
    shared_.started.release();
    if (listening)
        exec();
    QMutexLocker lock(&shared_.mutex);
    shared_.anchor = nullptr;
    shared_.toWatchers = {};
    shared_.closeWatchers = {};
    shared_.releaseHeld = {};
}

FakeWorld::FakeWorld(QString path)
{
    shared_.path = std::move(path);
}

FakeWorld::~FakeWorld() { stop(); }

bool FakeWorld::start()
{
    stop();
    thread_ = std::make_unique<Thread>(shared_);
    thread_->start();
    shared_.started.acquire();
    QMutexLocker lock(&shared_.mutex);
    return shared_.listening;
}

void FakeWorld::stop()
{
    if (!thread_)
        return;
    thread_->quit();
    thread_->wait();
    thread_.reset();
}

void FakeWorld::setChat(const QString& chat)
{
    QMutexLocker lock(&shared_.mutex);
    shared_.chat = chat;
}

void FakeWorld::setSpeaker(const QString& name)
{
    QMutexLocker lock(&shared_.mutex);
    shared_.speaker = name;
}

void FakeWorld::setRefusePoke(bool refuse)
{
    QMutexLocker lock(&shared_.mutex);
    shared_.refusePoke = refuse;
}

void FakeWorld::setWatchOffered(bool offered)
{
    QMutexLocker lock(&shared_.mutex);
    shared_.watchOffered = offered;
}

namespace {

// Runs `work` in the world's thread and waits for it.
void inWorldThread(FakeWorld::Shared& shared, const std::function<void(FakeWorld::Shared&)>& work)
{
    QObject* anchor = nullptr;
    {
        QMutexLocker lock(&shared.mutex);
        anchor = shared.anchor;
    }
    if (anchor)
        QMetaObject::invokeMethod(anchor, [&] { work(shared); }, Qt::BlockingQueuedConnection);
}

} // namespace

void FakeWorld::pushChat(const QString& text)
{
    {
        QMutexLocker lock(&shared_.mutex);
        shared_.chat += text;
    }
    pushLine(WorldAction::line({{"event", "chat"}, {"text", text}}).chopped(1));
}

void FakeWorld::pushLine(const QByteArray& line)
{
    inWorldThread(shared_, [&](Shared& s) { s.toWatchers(line + '\n'); });
}

void FakeWorld::dropWatchers()
{
    inWorldThread(shared_, [](Shared& s) { s.closeWatchers(); });
}

void FakeWorld::release()
{
    inWorldThread(shared_, [](Shared& s) { s.releaseHeld(); });
}

void FakeWorld::script(const QString& op, WorldAction action)
{
    QMutexLocker lock(&shared_.mutex);
    shared_.scripts[op].push_back(std::move(action));
}

void FakeWorld::note(const std::string& text)
{
    QMutexLocker lock(&shared_.mutex);
    shared_.requests.push_back({0, "-- " + text});
}

std::vector<WorldRequest> FakeWorld::requests() const
{
    QMutexLocker lock(&shared_.mutex);
    return shared_.requests;
}

std::vector<std::string> FakeWorld::log() const
{
    std::vector<std::string> texts;
    for (const auto& r : requests())
        texts.push_back(r.text);
    return texts;
}

} // namespace bingo::test

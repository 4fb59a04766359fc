/*
 * Runs a fake world server on its own thread: a QLocalServer on the given path reads
 * newline-separated JSON requests from each connection. It records every request with its
 * connection id and answers it from the scripted answers, or by performing a scripted action.
 * Test-thread setters change the answers under the shared mutex. Pushing lines, dropping watchers
 * and releasing held bytes are run inside the world thread through the server object, which acts
 * as an anchor. start must return true before those calls have any effect; stop joins the thread.
 */
#include "fakeworld.h"

#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMutexLocker>
#include <QTimer>

namespace bingo::test {

namespace {

// Lives in the world's thread: the server and one entry per connection.
class WorldSide {
public:
    explicit WorldSide(FakeWorld::Shared& shared) : shared_(shared) {}

    bool listen()
    {
        // Removes a socket left behind by an earlier server so that listen can bind the path.
        QLocalServer::removeServer(shared_.path);
        {
            // These closures capture this and touch peers_, so they are only run inside the world
            // thread. run() clears them once the event loop ends.
            QMutexLocker lock(&shared_.mutex);
            shared_.anchor = &server_;
            shared_.toWatchers = [this](const QByteArray& line) {
                for (auto& [socket, peer] : peers_)
                    if (peer.side.watching)
                        socket->write(line);
            };
            shared_.closeWatchers = [this] {
                // Collected first because an aborted socket's disconnected handler erases it from
                // peers_, which would break a loop still walking the map.
                std::vector<QLocalSocket*> watchers;
                for (auto& [socket, peer] : peers_)
                    if (peer.side.watching)
                        watchers.push_back(socket);
                for (QLocalSocket* socket : watchers)
                    socket->abort();
            };
            shared_.releaseHeld = [this] {
                for (auto& [socket, peer] : peers_) {
                    // Every peer gets its held bytes; for most of them these are empty.
                    socket->write(peer.held);
                    peer.held.clear();
                }
            };
        }
        QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] {
            // One signal can stand for several pending connections, so all of them are drained.
            while (QLocalSocket* socket = server_.nextPendingConnection())
                accept(socket);
        });
        return server_.listen(shared_.path);
    }

private:
    struct Peer {
        int id = 0;
        QByteArray buffer;
        world::ScriptedWorld::Peer side;
        QByteArray held; // bytes a held action keeps back until release()
    };

    void accept(QLocalSocket* socket)
    {
        // Ids start at 1, leaving 0 for the lines FakeWorld::note adds.
        peers_[socket].id = ++connections_;
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { read(socket); });
        QObject::connect(socket, &QLocalSocket::disconnected, socket, [this, socket] {
            // deleteLater waits for the event loop, because the socket is still emitting this
            // signal.
            peers_.erase(socket);
            socket->deleteLater();
        });
    }

    void read(QLocalSocket* socket)
    {
        auto found = peers_.find(socket);
        // A late readyRead for a socket already erased is ignored.
        if (found == peers_.end())
            return;
        Peer& peer = found->second;
        peer.buffer += socket->readAll();
        // Each complete line is handled in turn and any partial tail is kept for the next read.
        // For example, "a\nb" handles "a" and leaves "b" in the buffer.
        for (qsizetype end = peer.buffer.indexOf('\n'); end >= 0; end = peer.buffer.indexOf('\n')) {
            const QByteArray line = peer.buffer.left(end);
            peer.buffer.remove(0, end + 1);
            handle(socket, peer, world::ScriptedWorld::parse(line));
            // If an action disconnected the socket, the remaining buffered lines are dropped.
            if (socket->state() != QLocalSocket::ConnectedState)
                return;
        }
    }

    void handle(QLocalSocket* socket, Peer& peer, const world::ScriptedWorld::Request& request)
    {
        world::ScriptedWorld::Answer answer;
        {
            QMutexLocker lock(&shared_.mutex);
            // Recording and choosing the answer happen under one lock, so the log order matches
            // the order of answers.
            shared_.requests.push_back(
                {peer.id, QJsonDocument(request.body).toJson(QJsonDocument::Compact).toStdString()});
            answer = shared_.answers.answer(peer.side, request);
        }
        if (answer.scripted)
            perform(socket, peer, *answer.scripted);
        else
            socket->write(answer.reply);
    }

    static void perform(QLocalSocket* socket, Peer& peer, const WorldAction& action)
    {
        switch (action.kind) {
        // pieces counts the bytes sent at once. With "abcdef" and 2, "ab" is flushed now and
        // "cdef" waits for release().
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
            // Copied because the timer fires after action's owner may be gone.
            const QByteArray bytes = action.bytes;
            QTimer::singleShot(action.delayMs, socket, [socket, bytes] { socket->write(bytes); });
            break;
        }
        case WorldAction::Kind::Trickle: {
            const qsizetype size = action.bytes.size();
            // step is the rounded-up share per piece. For 10 bytes in 3 pieces, step is 4, so
            // pieces of 4, 4 and 2 bytes go out at 0, delayMs and 2·delayMs.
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

// WorldSide lives on this thread's stack, so its sockets and server belong to the world thread.
void FakeWorld::Thread::run()
{
    WorldSide side(shared_);
    const bool listening = side.listen();
    {
        QMutexLocker lock(&shared_.mutex);
        shared_.listening = listening;
    }
    // Lets start() read listening; the event loop runs only if listening worked.
    shared_.started.release();
    if (listening)
        exec();
    // Cleared so later inWorldThread calls find no anchor and do nothing.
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
    // A running world is stopped first, so each start gets a fresh thread and server.
    stop();
    thread_ = std::make_unique<Thread>(shared_);
    thread_->start();
    // Blocks until run() has stored the outcome of listen.
    shared_.started.acquire();
    QMutexLocker lock(&shared_.mutex);
    return shared_.listening;
}

void FakeWorld::stop()
{
    if (!thread_)
        return;
    // Ends the event loop, then waits for run() to finish its cleanup.
    thread_->quit();
    thread_->wait();
    thread_.reset();
}

void FakeWorld::setChat(const QString& chat)
{
    QMutexLocker lock(&shared_.mutex);
    shared_.answers.setChat(chat);
}

void FakeWorld::setChatLimit(qsizetype limit)
{
    QMutexLocker lock(&shared_.mutex);
    shared_.answers.setChatLimit(limit);
}

void FakeWorld::setSpeaker(const QString& name)
{
    QMutexLocker lock(&shared_.mutex);
    shared_.answers.setSpeaker(name);
}

void FakeWorld::setRefusePoke(bool refuse)
{
    QMutexLocker lock(&shared_.mutex);
    shared_.answers.setRefusePoke(refuse);
}

void FakeWorld::setWatchOffered(bool offered)
{
    QMutexLocker lock(&shared_.mutex);
    shared_.answers.setWatchOffered(offered);
}

namespace {

// Runs `work` in the world's thread and waits for it.
void inWorldThread(FakeWorld::Shared& shared, const std::function<void(FakeWorld::Shared&)>& work)
{
    QObject* anchor = nullptr;
    {
        QMutexLocker lock(&shared.mutex);
        // The anchor is read under the lock, but the blocking call is made without it. Otherwise
        // the world thread could wait on the mutex in handle() while this thread waits on the
        // world thread.
        anchor = shared.anchor;
    }
    if (anchor)
        QMetaObject::invokeMethod(anchor, [&] { work(shared); }, Qt::BlockingQueuedConnection);
}

} // namespace

void FakeWorld::pushChat(const QString& text)
{
    QByteArray event;
    {
        QMutexLocker lock(&shared_.mutex);
        event = shared_.answers.say(text);
    }
    // The event line ends in a newline, which is removed here because pushLine adds one.
    pushLine(event.chopped(1));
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
    shared_.answers.script(op, std::move(action));
}

void FakeWorld::note(const std::string& text)
{
    QMutexLocker lock(&shared_.mutex);
    // Connection 0 marks a test note rather than a request.
    shared_.requests.push_back({0, "-- " + text});
}

std::vector<WorldRequest> FakeWorld::requests() const
{
    QMutexLocker lock(&shared_.mutex);
    // Returns a copy so that callers read it outside the lock.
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

/*
 * Serves the world protocol on a Unix socket from the event loop of the thread that calls
 * listen(). Each accepted connection becomes a Peer keyed by its descriptor. readFrom cuts its
 * input into newline-ended lines, and ScriptedWorld answers each one. write queues the reply in
 * the peer's out buffer, and flush hands it to the socket, enabling a write notifier only while
 * bytes remain. say, flood and replaceChat push events to peers that have become watches, and a
 * 500 ms timer sends an alive line to idle watches. stalled_ gates all replies and sending.
 * BenchWorldThread builds one BenchWorld inside its own QThread and forwards work to it through
 * queued calls.
 */
#include "benchworld.h"

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QJsonObject>
#include <QObject>
#include <QSemaphore>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

namespace bingo::bench {

namespace {

constexpr int kChatLimit = 64000;
// A watch with nothing written for this long gets kAlive; the check runs every 500 ms, so the real
// gap falls between 2 and 2.5 seconds.
constexpr auto kAliveAfter = std::chrono::seconds(2);

// Built once and written as-is to each idle watch.
const QByteArray kAlive = bingo::world::WorldAction::line({{"event", "alive"}});

// Closes a notifier from inside its own signal: deleted once the signal has returned.
void retire(std::unique_ptr<QSocketNotifier>& notifier)
{
    if (!notifier)
        return;
    // Disabled first so no further activation reaches a lambda before the deferred delete;
    // release() leaves the pointer null, so a second retire returns at once.
    notifier->setEnabled(false);
    notifier.release()->deleteLater();
}

} // namespace

// One accepted connection: reader stays enabled, writer only while out holds bytes.
struct BenchWorld::Peer {
    int fd = -1;
    std::unique_ptr<QSocketNotifier> reader;
    std::unique_ptr<QSocketNotifier> writer;
    QByteArray in;
    QByteArray out; // bytes the system has not taken yet
    // Per-connection ScriptedWorld state; its watching flag turns the connection into a watch.
    world::ScriptedWorld::Peer side;
    // Set whenever bytes are queued, not when they leave, and read by keepWatchesAlive.
    BenchClock::time_point lastWrite = BenchClock::now();

    ~Peer()
    {
        // Notifiers are retired before the descriptor is closed, so none is left on a closed
        // descriptor.
        retire(reader);
        retire(writer);
        if (fd >= 0)
            ::close(fd);
    }
};

BenchWorld::BenchWorld(QString path, QByteArray chat, QByteArray speaker)
    : path_(std::move(path))
{
    answers_.setChatLimit(kChatLimit);
    answers_.setChat(QString::fromLatin1(chat));
    answers_.setSpeaker(QString::fromLatin1(speaker));
    answers_.setWatchOffered(true);
}

BenchWorld::~BenchWorld()
{
    // Peers go first, closing their descriptors; the socket file is unlinked only when a listener
    // was opened.
    peers_.clear();
    retire(accepter_);
    if (listener_ >= 0) {
        ::close(listener_);
        ::unlink(QFile::encodeName(path_).constData());
    }
}

bool BenchWorld::listen(QString* error)
{
    const QByteArray name = QFile::encodeName(path_);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must also hold the terminating zero that address{} supplies, so a name exactly
    // sizeof sun_path long is refused.
    if (name.isEmpty() || static_cast<std::size_t>(name.size()) >= sizeof address.sun_path) {
        if (error)
            *error = QStringLiteral("the path does not fit a socket address");
        return false;
    }
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    ::unlink(name.constData());
    // Nonblocking, so the accept loop ends on EAGAIN instead of blocking the event loop.
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::listen(listener_, 64) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    accepter_ = std::make_unique<QSocketNotifier>(listener_, QSocketNotifier::Read);
    QObject::connect(accepter_.get(), &QSocketNotifier::activated, [this] { accept(); });
    alive_ = std::make_unique<QTimer>();
    QObject::connect(alive_.get(), &QTimer::timeout, [this] { keepWatchesAlive(); });
    alive_->start(500);
    return true;
}

int BenchWorld::watches() const
{
    int count = 0;
    for (const auto& [fd, peer] : peers_)
        count += peer->side.watching ? 1 : 0;
    return count;
}

void BenchWorld::accept()
{
    // Drains every pending connection per activation; accept4 returning -1, whether from EAGAIN or
    // any other error, ends the loop.
    for (;;) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        ucred peerUser{};
        socklen_t length = sizeof peerUser;
        // SO_PEERCRED gives the connecting process's credentials; connections from another
        // effective user are closed unserved.
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peerUser, &length) != 0 || peerUser.uid != ::geteuid()) {
            ::close(fd); // only our own user's programs
            continue;
        }
        auto peer = std::make_unique<Peer>();
        peer->fd = fd;
        peer->reader = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        // The lambdas capture the descriptor, not the Peer, and look it up, so an activation after
        // drop finds nothing.
        QObject::connect(peer->reader.get(), &QSocketNotifier::activated, [this, fd] { readFrom(fd); });
        peer->writer = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
        // A write notifier on a socket with room would fire continuously, so it waits until flush
        // leaves bytes unsent.
        peer->writer->setEnabled(false);
        QObject::connect(peer->writer.get(), &QSocketNotifier::activated, [this, fd] {
            if (const auto found = peers_.find(fd); found != peers_.end())
                flush(*found->second);
        });
        peers_[fd] = std::move(peer);
    }
}

// Erasing destroys the Peer; this can happen inside its own reader's signal, hence retire's
// deferred delete.
void BenchWorld::drop(int fd) { peers_.erase(fd); }

void BenchWorld::readFrom(int fd)
{
    const auto found = peers_.find(fd);
    if (found == peers_.end())
        return;
    Peer& peer = *found->second;
    char buffer[65536];
    // Reads until the socket would block; 0 means the peer closed, EINTR retries, and any other
    // error drops the peer.
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
            drop(fd);
            return;
        }
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        peer.in.append(buffer, n);
    }
    // Only complete lines are taken; with in = "a\nb", "a" is handled and "b" waits for the next
    // read.
    for (qsizetype end = peer.in.indexOf('\n'); end >= 0; end = peer.in.indexOf('\n')) {
        const QByteArray line = peer.in.left(end);
        peer.in.remove(0, end + 1);
        if (peer.side.watching)
            continue; // a watch carries no further requests
        // While stalled, each line is only counted, never parsed.
        if (stalled_)
            ++unanswered_;
        else
            answer(peer, line);
    }
}

void BenchWorld::answer(Peer& peer, const QByteArray& line)
{
    const world::ScriptedWorld::Request request = world::ScriptedWorld::parse(line);
    const bool esp = esp_ && request.op == u"WAESP";
    // Taken before the reply is written, so the callback gets the moment the line was read.
    const auto read = esp ? BenchClock::now() : BenchClock::time_point{};
    write(peer, answers_.answer(peer.side, request).reply);
    if (esp)
        esp_(request.body.value("message").toString(), request.body.value("avatar").toString(), read);
}

void BenchWorld::write(Peer& peer, const QByteArray& bytes)
{
    if (stalled_)
        return;
    peer.out.append(bytes);
    // While stalled, write returns early, so nothing is even queued.
    peer.lastWrite = BenchClock::now();
    flush(peer);
}

void BenchWorld::flush(Peer& peer)
{
    // Counts bytes the system took this call; they are removed from the front once, at the end.
    qsizetype sent = 0;
    while (!stalled_ && sent < peer.out.size()) {
        // MSG_NOSIGNAL makes a closed peer give EPIPE instead of raising SIGPIPE.
        const ssize_t n = ::send(peer.fd, peer.out.constData() + sent, static_cast<std::size_t>(peer.out.size() - sent),
                                 MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Socket buffer full: the rest stays in out and the writer notifier is enabled below.
            break;
        } else {
            peer.out.clear(); // the peer is gone; its reader will see it close
            sent = 0;
            break;
        }
    }
    peer.out.remove(0, sent);
    // While stalled, queued bytes stay in out unsent until setStalled(false) flushes them.
    peer.writer->setEnabled(!stalled_ && !peer.out.isEmpty());
}

BenchClock::time_point BenchWorld::say(const QByteArray& lines)
{
    const QByteArray event = answers_.say(QString::fromLatin1(lines));
    // Taken after the event is encoded and before the first watch is written.
    const auto written = BenchClock::now();
    for (auto& [fd, peer] : peers_)
        if (peer->side.watching)
            write(*peer, event);
    return written;
}

long BenchWorld::flood(const QByteArray& events)
{
    // Stays -1 until the first watch is reached, so with no watch the result is 0.
    long given = -1;
    for (auto& [fd, peer] : peers_) {
        if (!peer->side.watching)
            continue;
        flush(*peer);
        qsizetype taken = 0;
        // Events go out directly only when nothing older is queued; otherwise this peer gets none
        // of them.
        if (!stalled_ && peer->out.isEmpty()) {
            const ssize_t n = ::send(peer->fd, events.constData(), static_cast<std::size_t>(events.size()),
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
            taken = n > 0 ? n : 0;
        }
        qsizetype end = taken;
        // A line cut short is completed through write, and later lines are dropped: with events
        // "ab\ncd\n" and 4 bytes taken, end = 6, "d\n" is queued and 2 lines are counted.
        if (taken > 0 && events.at(taken - 1) != '\n') {
            end = events.indexOf('\n', taken) + 1;
            write(*peer, events.mid(taken, end - taken));
        }
        // Updated even when nothing was taken, which postpones the next alive line.
        peer->lastWrite = BenchClock::now();
        if (given < 0)
            given = static_cast<long>(QByteArrayView(events.constData(), end).count('\n'));
    }
    return given < 0 ? 0 : given;
}

void BenchWorld::replaceChat(const QByteArray& chat)
{
    const QByteArray event = answers_.reset(QString::fromLatin1(chat));
    for (auto& [fd, peer] : peers_)
        if (peer->side.watching)
            write(*peer, event);
}

void BenchWorld::setStalled(bool stalled)
{
    stalled_ = stalled;
    // Stalling disables every writer notifier; unstalling sends what each peer has queued.
    for (auto& [fd, peer] : peers_)
        flush(*peer);
}

void BenchWorld::keepWatchesAlive()
{
    const auto now = BenchClock::now();
    for (auto& [fd, peer] : peers_)
        if (peer->side.watching && now - peer->lastWrite >= kAliveAfter)
            write(*peer, kAlive);
}

// Builds the BenchWorld inside run(), so its notifiers and timer belong to this thread's event
// loop.
class BenchWorldThread::Thread : public QThread {
public:
    Thread(const QString& path, const QByteArray& chat, const QByteArray& speaker)
        : path_(path), chat_(chat), speaker_(speaker)
    {
    }

    bool waitListening()
    {
        // run() releases the semaphore after listen(), so listening_ is set by the time this
        // returns.
        started_.acquire();
        return listening_;
    }

    void post(std::function<void(BenchWorld&)> work)
    {
        // context_ is an object of the run thread, so the queued call runs work on the world in
        // that thread.
        QMetaObject::invokeMethod(context_, [this, work = std::move(work)] { work(*world_); }, Qt::QueuedConnection);
    }

protected:
    void run() override
    {
        // Both live on run()'s stack and are destroyed once exec() returns.
        QObject context;
        BenchWorld world(path_, chat_, speaker_);
        context_ = &context;
        world_ = &world;
        listening_ = world.listen();
        started_.release();
        // If listen() fails, run() returns at once and the thread ends.
        if (listening_)
            exec();
    }

private:
    QString path_;
    QByteArray chat_;
    QByteArray speaker_;
    bool listening_ = false;
    QSemaphore started_;
    QObject* context_ = nullptr;
    BenchWorld* world_ = nullptr;
};

BenchWorldThread::BenchWorldThread(QString path, QByteArray chat, QByteArray speaker)
    : path_(std::move(path)), chat_(std::move(chat)), speaker_(std::move(speaker))
{
}

BenchWorldThread::~BenchWorldThread() { stop(); }

bool BenchWorldThread::start()
{
    // A running world is stopped first, so a second start replaces it.
    stop();
    thread_ = std::make_unique<Thread>(path_, chat_, speaker_);
    thread_->start();
    return thread_->waitListening();
}

void BenchWorldThread::stop()
{
    if (!thread_)
        return;
    thread_->quit();
    // Returns after run() has finished and the world, with its socket file, is gone.
    thread_->wait();
    thread_.reset();
}

void BenchWorldThread::post(std::function<void(BenchWorld&)> work)
{
    if (thread_)
        thread_->post(std::move(work));
}

} // namespace bingo::bench

#include "benchworld.h"

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QSemaphore>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

namespace bingo::bench {

namespace {

constexpr int kChatLimit = 64000;
constexpr auto kAliveAfter = std::chrono::seconds(2);

QByteArray replyLine(const QJsonObject& reply) { return QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n'; }

const QByteArray kOk = replyLine({{"ok", true}});
const QByteArray kResultOne = replyLine({{"ok", true}, {"result", 1}});
const QByteArray kAlive = replyLine({{"event", "alive"}});

QByteArray refused(const QString& why) { return replyLine({{"ok", false}, {"error", why}}); }

QByteArray lastOfChat(const QByteArray& chat) { return chat.size() > kChatLimit ? chat.right(kChatLimit) : chat; }

// Closes a notifier from inside its own signal: deleted once the signal has returned.
void retire(std::unique_ptr<QSocketNotifier>& notifier)
{
    if (!notifier)
        return;
    notifier->setEnabled(false);
    notifier.release()->deleteLater();
}

} // namespace

struct BenchWorld::Peer {
    int fd = -1;
    std::unique_ptr<QSocketNotifier> reader;
    std::unique_ptr<QSocketNotifier> writer;
    QByteArray in;
    QByteArray out; // bytes the system has not taken yet
    QString topic;  // the open conversation
    bool watching = false;
    BenchClock::time_point lastWrite = BenchClock::now();

    ~Peer()
    {
        retire(reader);
        retire(writer);
        if (fd >= 0)
            ::close(fd);
    }
};

BenchWorld::BenchWorld(QString path, QByteArray chat, QByteArray speaker)
    : path_(std::move(path))
    , chat_(lastOfChat(chat))
    , speakerReply_(replyLine({{"ok", true}, {"name", QString::fromLatin1(speaker)}}))
{
}

BenchWorld::~BenchWorld()
{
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
    if (name.isEmpty() || static_cast<std::size_t>(name.size()) >= sizeof address.sun_path) {
        if (error)
            *error = QStringLiteral("the path does not fit a socket address");
        return false;
    }
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    ::unlink(name.constData());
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
        count += peer->watching ? 1 : 0;
    return count;
}

void BenchWorld::accept()
{
    for (;;) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        ucred peerUser{};
        socklen_t length = sizeof peerUser;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peerUser, &length) != 0 || peerUser.uid != ::geteuid()) {
            ::close(fd); // only our own user's programs
            continue;
        }
        auto peer = std::make_unique<Peer>();
        peer->fd = fd;
        peer->reader = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(peer->reader.get(), &QSocketNotifier::activated, [this, fd] { readFrom(fd); });
        peer->writer = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
        peer->writer->setEnabled(false);
        QObject::connect(peer->writer.get(), &QSocketNotifier::activated, [this, fd] {
            if (const auto found = peers_.find(fd); found != peers_.end())
                flush(*found->second);
        });
        peers_[fd] = std::move(peer);
    }
}

void BenchWorld::drop(int fd) { peers_.erase(fd); }

void BenchWorld::readFrom(int fd)
{
    const auto found = peers_.find(fd);
    if (found == peers_.end())
        return;
    Peer& peer = *found->second;
    char buffer[65536];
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
    for (qsizetype end = peer.in.indexOf('\n'); end >= 0; end = peer.in.indexOf('\n')) {
        const QByteArray line = peer.in.left(end);
        peer.in.remove(0, end + 1);
        if (peer.watching)
            continue; // a watch carries no further requests
        if (stalled_)
            ++unanswered_;
        else
            answer(peer, line);
    }
}

const QByteArray& BenchWorld::chatReply()
{
    if (chatReply_.isEmpty())
        chatReply_ = replyLine({{"ok", true}, {"text", QString::fromLatin1(chat_)}});
    return chatReply_;
}

void BenchWorld::answer(Peer& peer, const QByteArray& line)
{
    const QJsonObject request = QJsonDocument::fromJson(line).object();
    const QString op = request.value("op").toString();
    if (op == u"GetWAText") {
        ++chatReads_;
        write(peer, chatReply());
    } else if (op == u"WhoSaidIt") {
        write(peer, speakerReply_);
    } else if (op == u"InitDDE" || op == u"WAKillDDE" || op == u"WAIsWaThere") {
        write(peer, kResultOne);
    } else if (op == u"WAESP" || op == u"WASpeak") {
        const auto read = BenchClock::now();
        write(peer, kOk);
        if (op == u"WAESP" && esp_)
            esp_(request.value("message").toString(), request.value("avatar").toString(), read);
    } else if (op == u"watch" && watchOffered_) {
        write(peer, chatReply());
        peer.watching = true;
    } else if (op == u"open") {
        const QString asked = request.value("topic").toString();
        if (request.value("service").toString() != u"WorldsApi"
            || (asked != u"WorldsApi_Register" && asked != u"WorldsApi_Unregister")) {
            write(peer, refused(QStringLiteral("no such conversation")));
        } else {
            peer.topic = asked;
            write(peer, kOk);
        }
    } else if (op == u"poke") {
        if (peer.topic.isEmpty() || request.value("item").toString() != peer.topic)
            write(peer, refused(QStringLiteral("no conversation for that item")));
        else
            write(peer, kOk);
    } else {
        write(peer, refused(QStringLiteral("unknown op")));
    }
}

void BenchWorld::write(Peer& peer, const QByteArray& bytes)
{
    if (stalled_)
        return;
    peer.out.append(bytes);
    peer.lastWrite = BenchClock::now();
    flush(peer);
}

void BenchWorld::flush(Peer& peer)
{
    qsizetype sent = 0;
    while (!stalled_ && sent < peer.out.size()) {
        const ssize_t n = ::send(peer.fd, peer.out.constData() + sent, static_cast<std::size_t>(peer.out.size() - sent),
                                 MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        } else {
            peer.out.clear(); // the peer is gone; its reader will see it close
            sent = 0;
            break;
        }
    }
    peer.out.remove(0, sent);
    peer.writer->setEnabled(!stalled_ && !peer.out.isEmpty());
}

BenchClock::time_point BenchWorld::say(const QByteArray& lines)
{
    chat_ = lastOfChat(chat_ + lines);
    chatReply_.clear();
    const QByteArray event = replyLine({{"event", "chat"}, {"text", QString::fromLatin1(lines)}});
    const auto written = BenchClock::now();
    for (auto& [fd, peer] : peers_)
        if (peer->watching)
            write(*peer, event);
    return written;
}

long BenchWorld::flood(const QByteArray& events)
{
    long given = -1;
    for (auto& [fd, peer] : peers_) {
        if (!peer->watching)
            continue;
        flush(*peer);
        qsizetype taken = 0;
        if (!stalled_ && peer->out.isEmpty()) {
            const ssize_t n = ::send(peer->fd, events.constData(), static_cast<std::size_t>(events.size()),
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
            taken = n > 0 ? n : 0;
        }
        qsizetype end = taken;
        if (taken > 0 && events.at(taken - 1) != '\n') {
            end = events.indexOf('\n', taken) + 1;
            write(*peer, events.mid(taken, end - taken));
        }
        peer->lastWrite = BenchClock::now();
        if (given < 0)
            given = static_cast<long>(QByteArrayView(events.constData(), end).count('\n'));
    }
    return given < 0 ? 0 : given;
}

void BenchWorld::replaceChat(const QByteArray& chat)
{
    chat_ = lastOfChat(chat);
    chatReply_.clear();
    const QByteArray event = replyLine({{"event", "reset"}, {"text", QString::fromLatin1(chat_)}});
    for (auto& [fd, peer] : peers_)
        if (peer->watching)
            write(*peer, event);
}

void BenchWorld::setStalled(bool stalled)
{
    stalled_ = stalled;
    for (auto& [fd, peer] : peers_)
        flush(*peer);
}

void BenchWorld::keepWatchesAlive()
{
    const auto now = BenchClock::now();
    for (auto& [fd, peer] : peers_)
        if (peer->watching && now - peer->lastWrite >= kAliveAfter)
            write(*peer, kAlive);
}

class BenchWorldThread::Thread : public QThread {
public:
    Thread(const QString& path, const QByteArray& chat, const QByteArray& speaker)
        : path_(path), chat_(chat), speaker_(speaker)
    {
    }

    bool waitListening()
    {
        started_.acquire();
        return listening_;
    }

    void post(std::function<void(BenchWorld&)> work)
    {
        QMetaObject::invokeMethod(context_, [this, work = std::move(work)] { work(*world_); }, Qt::QueuedConnection);
    }

protected:
    void run() override
    {
        QObject context;
        BenchWorld world(path_, chat_, speaker_);
        context_ = &context;
        world_ = &world;
        listening_ = world.listen();
        started_.release();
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
    thread_->wait();
    thread_.reset();
}

void BenchWorldThread::post(std::function<void(BenchWorld&)> work)
{
    if (thread_)
        thread_->post(std::move(work));
}

} // namespace bingo::bench

#include "world/protocolserver.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>

#include "world/chatevents.h"

namespace bingo::world {

namespace {

// What is read of a connection at a time; Qt holds no more than this unread,
// so that a peer whose replies wait finds its requests waiting in its own socket.
constexpr qint64 kReadChunk = 64 * 1024;
// Connections taken in one turn of the event loop, so that a crowd at the door never stalls the room.
constexpr int kAcceptsPerTurn = 64;
// After the system ran short of memory for a connection, the pause before the next is taken.
constexpr int kAcceptPauseMs = 100;

int openReserve() { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); }

} // namespace

std::optional<uid_t> peerUser(qintptr socketDescriptor)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
        size != sizeof credentials)
        return std::nullopt;
    return credentials.uid;
}

ProtocolServer::ProtocolServer(Room& room, CommandInterpreter& commands, QObject* parent)
    : QObject(parent)
    , room_(room)
    , handler_(room, commands)
    , owner_(::getuid())
{
    acceptPause_ = new QTimer(this);
    acceptPause_->setSingleShot(true);
    connect(acceptPause_, &QTimer::timeout, this, [this] {
        if (acceptor_)
            acceptor_->setEnabled(true);
    });
    connect(&room_.chat(), &ChatLog::lineAdded, this, &ProtocolServer::onLineAdded);
    connect(&room_.chat(), &ChatLog::replaced, this, &ProtocolServer::onChatReplaced);
}

ProtocolServer::~ProtocolServer()
{
    close();
}

bool ProtocolServer::listen(const QString& path, QString* error)
{
    close();
    if (!listener_.claim(path, error))
        return false;
    reserveFd_ = openReserve();
    acceptor_ = std::make_unique<QSocketNotifier>(listener_.descriptor(), QSocketNotifier::Read);
    connect(acceptor_.get(), &QSocketNotifier::activated, this, &ProtocolServer::accept);
    return true;
}

void ProtocolServer::close()
{
    stopping_ = true;
    const auto open = connections_;
    for (const auto& [socket, state] : open)
        socket->flush();
    for (const auto& [socket, state] : open)
        drop(socket);
    acceptor_.reset();
    acceptPause_->stop();
    listener_.release();
    if (reserveFd_ >= 0)
        ::close(reserveFd_);
    reserveFd_ = -1;
    stopping_ = false;
}

void ProtocolServer::accept()
{
    for (int taken = 0; taken < kAcceptsPerTurn && listener_.descriptor() >= 0; ++taken) {
        const int fd = ::accept4(listener_.descriptor(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED || errno == EPROTO)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return;
            if ((errno == EMFILE || errno == ENFILE) && refuseOneWithReserve())
                continue;
            // Short of memory or descriptors: the listener stays, and is looked at again shortly.
            emit refused(QStringLiteral("cannot take a connection now: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
            acceptor_->setEnabled(false);
            acceptPause_->start(kAcceptPauseMs);
            return;
        }
        if (connections_.size() >= kMaxConnections) {
            ::close(fd);
            emit refused(QStringLiteral("refused a connection: %1 are open already").arg(kMaxConnections));
            continue;
        }
        auto* socket = new QLocalSocket(this);
        if (!socket->setSocketDescriptor(fd, QLocalSocket::ConnectedState, QIODevice::ReadWrite)) {
            ::close(fd);
            delete socket;
            continue;
        }
        admit(socket);
    }
}

bool ProtocolServer::refuseOneWithReserve()
{
    if (reserveFd_ < 0)
        return false;
    ::close(reserveFd_);
    const int fd = ::accept4(listener_.descriptor(), nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
    reserveFd_ = openReserve();
    if (fd < 0)
        return false;
    emit refused(QStringLiteral("refused a connection: no file descriptor is left (%1 connections are open)")
                     .arg(connections_.size()));
    return true;
}

void ProtocolServer::admit(QLocalSocket* socket)
{
    const std::optional<uid_t> peer = peerUser(socket->socketDescriptor());
    if (peer != owner_) {
        emit refused(peer ? QStringLiteral("dropped a connection from user %1").arg(*peer)
                          : QStringLiteral("dropped a connection whose user is unknown"));
        socket->abort();
        socket->deleteLater();
        return;
    }
    auto connection = std::make_shared<Connection>();
    connection->socket = socket;
    socket->setReadBufferSize(kReadChunk);
    connections_.emplace(socket, connection);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (const ConnectionPtr c = find(socket))
            serve(c);
    });
    connect(socket, &QLocalSocket::bytesWritten, this, [this, socket] {
        if (const ConnectionPtr c = find(socket))
            resume(c);
    });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { forget(socket); });
    if (socket->bytesAvailable() > 0)
        serve(connection);
}

void ProtocolServer::keepWithinBudget()
{
    for (;;) {
        qint64 total = 0;
        qint64 most = 0;
        QLocalSocket* largest = nullptr;
        for (const auto& [socket, c] : connections_) {
            const qint64 unread = socket->bytesToWrite();
            total += unread;
            if (unread > most) {
                most = unread;
                largest = socket;
            }
        }
        if (total <= kUnreadBudget || largest == nullptr)
            return;
        emit refused(QStringLiteral("closed a connection that left %1 bytes unread: %2 bytes were unread in all")
                         .arg(most)
                         .arg(total));
        drop(largest);
    }
}

ProtocolServer::ConnectionPtr ProtocolServer::find(QLocalSocket* socket) const
{
    const auto found = connections_.find(socket);
    return found == connections_.end() ? nullptr : found->second;
}

void ProtocolServer::drop(QLocalSocket* socket)
{
    if (connections_.erase(socket) == 0)
        return;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void ProtocolServer::forget(QLocalSocket* socket)
{
    if (connections_.erase(socket) > 0)
        socket->deleteLater();
}

void ProtocolServer::serve(const ConnectionPtr& connection)
{
    Connection& c = *connection;
    QLocalSocket* socket = c.socket;
    // A flush below may report bytes written at once; they are looked at here, not by a second serve().
    if (stopping_ || c.serving)
        return;
    if (c.watching) {
        socket->skip(socket->bytesAvailable()); // a watch carries no further requests
        return;
    }
    c.serving = true;
    bool quit = false;
    do {
        c.paused = false;
        quit = answerRequests(c);
        socket->flush();
        // Read since the pause was decided: go on at once, as no later report of bytes written may come.
    } while (!quit && c.paused && socket->bytesToWrite() <= kMaxUnread / 2);
    c.serving = false;
    keepWithinBudget();
    if (quit)
        emit quitRequested();
}

bool ProtocolServer::answerRequests(Connection& c)
{
    QLocalSocket* socket = c.socket;
    for (;;) {
        if (socket->bytesToWrite() > kMaxUnread) {
            socket->flush();
            if (socket->bytesToWrite() > kMaxUnread) {
                c.paused = true; // until the peer has read what it asked for
                return false;
            }
        }
        const qsizetype end = c.pending.indexOf('\n', c.scanned);
        if (end < 0) {
            c.pending.remove(0, c.start);
            c.start = 0;
            c.scanned = c.pending.size();
            if (c.pending.size() > RequestHandler::kMaxLine) {
                // Answer an endless line at once and skip it up to its line feed, so that
                // neither memory nor the peer's wait grows without bound.
                if (!c.discarding)
                    send(c, RequestHandler::encode(RequestHandler::failure(QStringLiteral("request line too long"))));
                c.discarding = true;
                c.pending.clear();
                c.scanned = 0;
            }
            if (socket->bytesAvailable() == 0)
                return false;
            c.pending += socket->read(kReadChunk);
            continue;
        }
        const QByteArrayView line(c.pending.constData() + c.start, end - c.start);
        c.start = c.scanned = end + 1;
        if (c.discarding) {
            c.discarding = false; // the end of the line that was answered already
            continue;
        }
        const RequestHandler::Reply reply = handler_.answer(line, c.conversation);
        send(c, RequestHandler::encode(reply.body));
        if (reply.quit)
            return true;
        if (reply.watch) {
            becomeWatch(c);
            return false;
        }
    }
}

void ProtocolServer::resume(const ConnectionPtr& connection)
{
    // Half the allowance read: the peer is reading again.
    if (connection->paused && connection->socket->bytesToWrite() <= kMaxUnread / 2)
        serve(connection);
}

void ProtocolServer::becomeWatch(Connection& c)
{
    c.watching = true;
    c.pending.clear();
    c.start = c.scanned = 0;
    c.socket->skip(c.socket->bytesAvailable());
    QLocalSocket* socket = c.socket;
    c.alive = new QTimer(socket);
    connect(c.alive, &QTimer::timeout, this, [this, socket] {
        if (const ConnectionPtr w = find(socket); w && send(*w, chatevents::alive()))
            socket->flush();
    });
    c.alive->start(aliveInterval_);
}

bool ProtocolServer::send(Connection& c, const QByteArray& bytes)
{
    if (c.watching) {
        // What the kernel does not take yet, the watcher has left unread. A backlog
        // is judged before anything is added, so that one large append does not
        // cost a watcher that reads; events are not held back for one that does not.
        c.socket->flush();
        if (c.socket->bytesToWrite() > kMaxUnread) {
            drop(c.socket);
            return false;
        }
        c.alive->start(aliveInterval_); // silence counts from the latest line
    }
    c.socket->write(bytes);
    return true;
}

void ProtocolServer::sendUnsentChat(Connection& c)
{
    if (c.unsentChat.isEmpty())
        return;
    const QList<QByteArray> events = chatevents::chat(c.unsentChat);
    c.unsentChat.clear();
    for (const QByteArray& event : events)
        if (!send(c, event))
            return;
}

QList<ProtocolServer::ConnectionPtr> ProtocolServer::watches() const
{
    QList<ConnectionPtr> found;
    for (const auto& [socket, c] : connections_)
        if (c->watching)
            found += c;
    return found;
}

void ProtocolServer::onLineAdded(const QString& line)
{
    bool any = false;
    for (const ConnectionPtr& c : watches()) {
        c->unsentChat += line;
        c->unsentChat += ChatLog::kLineEnd;
        any = true;
    }
    // Lines added in one go leave together, once the world has done what it is doing.
    if (any && !flushQueued_) {
        flushQueued_ = true;
        QMetaObject::invokeMethod(this, &ProtocolServer::flushChat, Qt::QueuedConnection);
    }
}

void ProtocolServer::flushChat()
{
    flushQueued_ = false;
    for (const ConnectionPtr& c : watches()) {
        if (c->unsentChat.isEmpty())
            continue;
        sendUnsentChat(*c);
        if (find(c->socket))
            c->socket->flush();
    }
    keepWithinBudget();
}

void ProtocolServer::onChatReplaced()
{
    const QByteArray event = chatevents::reset(room_.chat().text(), room_.chat().cut());
    for (const ConnectionPtr& c : watches()) {
        // What was said before the chat was replaced still goes first.
        sendUnsentChat(*c);
        if (find(c->socket) && send(*c, event))
            c->socket->flush();
    }
    keepWithinBudget();
}

} // namespace bingo::world

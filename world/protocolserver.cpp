#include "world/protocolserver.h"

#include <sys/stat.h>

#include <QFile>
#include <QLocalSocket>

namespace bingo::world {

namespace {

constexpr int kProbeTimeoutMs = 1000;
// Replies a peer leaves unread beyond this mean it has stopped reading; it is dropped.
constexpr qint64 kMaxUnreadReplies = 16 << 20;

} // namespace

ProtocolServer::ProtocolServer(Room& room, CommandInterpreter& commands, QObject* parent)
    : QObject(parent)
    , handler_(room, commands)
{
    // Only the player's own programs may talk to the world, and control it.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &ProtocolServer::accept);
}

ProtocolServer::~ProtocolServer()
{
    close();
}

bool ProtocolServer::listen(const QString& path, QString* error)
{
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(kProbeTimeoutMs)) {
        probe.abort();
        *error = QStringLiteral("another world side already answers at %1").arg(path);
        return false;
    }
    const auto probeError = probe.error();
    struct stat info {};
    const QByteArray nativePath = QFile::encodeName(path);
    if (::lstat(nativePath.constData(), &info) == 0) {
        if (!S_ISSOCK(info.st_mode)) {
            *error = QStringLiteral("%1 exists and is not a socket; it is left alone").arg(path);
            return false;
        }
        // Only a socket that refuses connections is stale; one that is merely slow belongs to a living world.
        if (probeError != QLocalSocket::ConnectionRefusedError) {
            *error = QStringLiteral("the socket %1 does not answer in time (%2); it is left alone")
                         .arg(path, probe.errorString());
            return false;
        }
        QLocalServer::removeServer(path);
    }
    if (!server_.listen(path)) {
        *error = QStringLiteral("cannot listen at %1: %2").arg(path, server_.errorString());
        return false;
    }
    return true;
}

void ProtocolServer::close()
{
    stopping_ = true;
    const auto open = connections_;
    for (const auto& [socket, state] : open) {
        socket->flush();
        socket->abort();
    }
    for (const auto& [socket, state] : open)
        forget(socket);
    server_.close();
    stopping_ = false;
}

void ProtocolServer::accept()
{
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connections_.emplace(socket, std::make_shared<Connection>());
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { forget(socket); });
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void ProtocolServer::forget(QLocalSocket* socket)
{
    if (connections_.erase(socket) > 0)
        socket->deleteLater();
}

void ProtocolServer::readFrom(QLocalSocket* socket)
{
    const auto found = connections_.find(socket);
    if (found == connections_.end() || stopping_)
        return;
    const std::shared_ptr<Connection> connection = found->second;
    Connection& c = *connection;
    bool quit = false;
    while (!quit && socket->bytesAvailable() > 0) {
        c.pending += socket->read(RequestHandler::kMaxLine);
        qsizetype start = 0;
        for (;;) {
            const qsizetype end = c.pending.indexOf('\n', start);
            if (end < 0)
                break;
            const QByteArrayView line(c.pending.constData() + start, end - start);
            start = end + 1;
            if (c.discarding) {
                c.discarding = false; // the end of the line that was answered already
                continue;
            }
            const RequestHandler::Reply reply = handler_.answer(line, c.conversation);
            socket->write(RequestHandler::encode(reply.body));
            if (reply.quit) {
                quit = true;
                break;
            }
        }
        c.pending.remove(0, start);
        if (!quit && c.pending.size() > RequestHandler::kMaxLine) {
            // Answer an endless line at once and skip it up to its line feed, so that
            // neither memory nor the peer's wait grows without bound.
            if (!c.discarding)
                socket->write(RequestHandler::encode(RequestHandler::failure(QStringLiteral("request line too long"))));
            c.discarding = true;
            c.pending.clear();
        }
    }
    socket->flush();
    if (quit) {
        emit quitRequested();
        return;
    }
    if (socket->bytesToWrite() > kMaxUnreadReplies)
        socket->abort();
}

} // namespace bingo::world

#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QObject>
#include <QString>

#include "world/claimedsocket.h"
#include "world/requesthandler.h"

class QLocalSocket;
class QSocketNotifier;
class QTimer;

namespace bingo::world {

// The world side of the protocol: listens at a local socket path, answers each
// request line of each connection with one reply line, in order, and pushes
// the chat as it grows to every connection that asked to watch it.
class ProtocolServer : public QObject {
    Q_OBJECT

public:
    // Replies and events a peer may leave unread: a request connection beyond
    // it is not read until its peer reads, a watch beyond it is closed at its next event.
    static constexpr qint64 kMaxUnread = 1 << 20;
    static constexpr std::chrono::milliseconds kAliveInterval{2000};
    // Connections open at once; more are refused as they come, and said so.
    static constexpr std::size_t kMaxConnections = 256;
    // Replies and events left unread on all connections together: past it, the
    // connection with the most unread is closed, then the next, until within.
    static constexpr qint64 kUnreadBudget = qint64{64} << 20;

    ProtocolServer(Room& room, CommandInterpreter& commands, QObject* parent = nullptr);
    ~ProtocolServer() override;

    // Claims the path and listens. Refuses (false, with the reason in `error`)
    // when another world side holds or answers there or the path holds
    // something other than a socket; a socket file that nobody answers is replaced.
    bool listen(const QString& path, QString* error);
    // Drops every connection and removes the socket file, if it is still this world's.
    void close();
    bool isListening() const { return listener_.descriptor() >= 0; }
    // The connections open now.
    std::size_t connections() const { return connections_.size(); }

    // The user whose programs may connect; this process's own unless told otherwise.
    void setOwner(uid_t user) { owner_ = user; }
    // How long a watch may go without a line before it gets an alive event.
    void setAliveInterval(std::chrono::milliseconds interval) { aliveInterval_ = interval; }

signals:
    // A control request asked the world to stop; its reply has been written.
    void quitRequested();
    // A connection was refused or closed by the world itself: its peer is not
    // the owner, there are too many, the system has no room for it, or it left
    // too much unread (said for a person).
    void refused(const QString& why);

private:
    struct Connection {
        QLocalSocket* socket = nullptr;
        QByteArray pending;      // bytes read and not yet answered
        qsizetype start = 0;     // the first byte of `pending` not yet answered
        qsizetype scanned = 0;   // `pending` holds no line feed in [start, scanned)
        bool discarding = false; // within an over-long line that was already answered
        bool paused = false;     // requests wait until the peer reads its replies
        bool serving = false;    // within serve()
        Conversation conversation;
        bool watching = false;
        QString unsentChat;      // lines added since the last flush, each with its CR LF
        QTimer* alive = nullptr; // a watch's silence
    };
    using ConnectionPtr = std::shared_ptr<Connection>;

    // Takes the connections that wait, a bounded number per turn.
    void accept();
    // A connection that cannot be taken now is refused: it is told at once, not kept waiting.
    bool refuseOneWithReserve();
    void admit(QLocalSocket* socket);
    // Closes the connections with the most unread bytes until the total is within the budget.
    void keepWithinBudget();
    // Answers the requests that have arrived, as long as the peer reads the replies.
    void serve(const ConnectionPtr& connection);
    // serve()'s work until it pauses, runs out of requests or the connection becomes a watch;
    // true when a request asked the world to stop.
    bool answerRequests(Connection& c);
    // Serves a paused connection again once its peer has read half of what waited.
    void resume(const ConnectionPtr& connection);
    // From the watch reply on, the connection carries events only; its input is ignored.
    void becomeWatch(Connection& c);
    // Queues `bytes` for the peer; false when that closed a watch that reads too little.
    bool send(Connection& c, const QByteArray& bytes);
    // The lines a watch has not yet been sent, as chat events.
    void sendUnsentChat(Connection& c);
    // Keeps the line for every watch, to be sent when the world is done with what it is doing.
    void onLineAdded(const QString& line);
    // Every watch gets what was said before, then a reset with the chat as it now is.
    void onChatReplaced();
    // Sends every watch the lines kept for it.
    void flushChat();
    QList<ConnectionPtr> watches() const;
    // The connection of `socket`; none once it has ended.
    ConnectionPtr find(QLocalSocket* socket) const;
    // Ends a connection at once, whatever it still holds.
    void drop(QLocalSocket* socket);
    // The peer has gone: its connection's state goes with it.
    void forget(QLocalSocket* socket);

    Room& room_;
    ClaimedSocket listener_;
    std::unique_ptr<QSocketNotifier> acceptor_;
    QTimer* acceptPause_ = nullptr; // accepting again after the system ran short
    int reserveFd_ = -1;            // given up for a moment to refuse a connection when no descriptor is left
    RequestHandler handler_;
    // Shared so that a connection's state outlives a socket that drops while its requests are answered.
    std::map<QLocalSocket*, ConnectionPtr> connections_;
    uid_t owner_;
    std::chrono::milliseconds aliveInterval_ = kAliveInterval;
    bool flushQueued_ = false;
    bool stopping_ = false;
};

// The user id of the process at the other end of a connected Unix socket; none when the system does not tell.
std::optional<uid_t> peerUser(qintptr socketDescriptor);

} // namespace bingo::world

#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include <QJsonObject>
#include <QString>

#include "link/lineobject.h"
#include "link/linktimer.h"
#include "link/worldsocket.h"

namespace bingo {

// Why a call brought no answer: it never left whole (no world side, or the
// connection failed before the system took all of it), the world side refused
// it, or it left whole and no answer came (the connection closed, a bad line,
// or the call limit): then the world side may well have acted on it.
enum class CallFailure { NotSent, Refused, Unanswered };

// One connection's requests to the world side, each answered by the reply
// line that comes back in its turn, without waiting: a request goes out at
// once and its handler runs when the reply arrives, or with nothing when the
// call fails (no world, a refusal, a bad line, the peer gone, or no reply
// within the call limit). A connection that falls out of step (a line no
// request waits for, a bad line, a late reply) is dropped with every call on
// it, and the next request connects afresh.
class WorldChannel {
public:

    using ReplyHandler = std::function<void(std::optional<LineObject>)>;
    // Nothing when the world side answered ok, else why not.
    using SendHandler = std::function<void(std::optional<CallFailure>)>;

    WorldChannel(QString endpoint, LinkTimerFactory timers);
    ~WorldChannel();
    WorldChannel(const WorldChannel&) = delete;
    WorldChannel& operator=(const WorldChannel&) = delete;

    // Sends a request; with connect false it fails at once when no connection is open.
    void request(const QJsonObject& request, ReplyHandler handler, bool connect = true);
    // The same call for a request whose answer says nothing but yes: it tells how a failure came.
    void send(const QJsonObject& request, SendHandler handler);
    // Drops the connection; every call still waiting fails.
    void drop();
    bool isOpen() const { return socket_.isOpen(); }
    int waiting() const { return static_cast<int>(pending_.size()); }
    // The uid of a socket of another user found at the path at the last connect.
    std::optional<uid_t> foreignUid() const { return socket_.foreignUid(); }
    // Writes what the system takes now; true when nothing is left to write.
    bool flush() { return socket_.flush(); }

private:
    using Handler = std::function<void(std::optional<LineObject>, CallFailure)>;
    struct Pending {
        Handler handler;
        std::unique_ptr<LinkTimer> limit;
        quint64 endsAt = 0; // the request left whole once the socket took this many bytes
    };
    void issue(const QJsonObject& request, Handler handler, bool connect);
    void lineArrived(QByteArrayView line);
    void failAll();

    QString endpoint_;
    LinkTimerFactory timers_;
    WorldSocket socket_;
    std::deque<Pending> pending_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace bingo

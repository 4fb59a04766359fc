#include "link/worldchannel.h"

#include <QJsonDocument>

#include "link/linklimits.h"
#include "link/protocolreply.h"

namespace bingo {

WorldChannel::WorldChannel(QString endpoint, LinkTimerFactory timers)
    : endpoint_(std::move(endpoint)), timers_(std::move(timers))
{
    socket_.onLine([this](QByteArrayView line) { lineArrived(line); });
    socket_.onClosed([this] { failAll(); });
}

WorldChannel::~WorldChannel()
{
    *alive_ = false;
    // Nobody is told: whoever waited is going away with the program.
    pending_.clear();
}

void WorldChannel::request(const QJsonObject& request, ReplyHandler handler, bool connect)
{
    issue(
        request, [handler = std::move(handler)](std::optional<LineObject> reply, CallFailure) { handler(std::move(reply)); },
        connect);
}

void WorldChannel::send(const QJsonObject& request, SendHandler handler)
{
    issue(
        request,
        [handler = std::move(handler)](const std::optional<LineObject>& reply, CallFailure failure) {
            handler(reply ? std::nullopt : std::optional(failure));
        },
        true);
}

void WorldChannel::issue(const QJsonObject& request, Handler handler, bool connect)
{
    // An idle connection may have gone stale while nobody looked (a world
    // side that restarted); a fresh one serves this call, where allowed.
    if (pending_.empty() && socket_.stale())
        socket_.close();
    if (!socket_.isOpen()) {
        if (!connect || socket_.open(endpoint_) != WorldSocket::Opened::Connected) {
            handler(std::nullopt, CallFailure::NotSent);
            return;
        }
    }
    QByteArray line = QJsonDocument(request).toJson(QJsonDocument::Compact);
    line.append('\n');
    Pending call{std::move(handler), timers_(), socket_.bytesQueued() + static_cast<quint64>(line.size())};
    // The limit runs from the request to its whole reply, however the reply trickles in.
    call.limit->start(kCallLimitMs, [this] { drop(); });
    pending_.push_back(std::move(call));
    if (!socket_.write(line))
        drop();
}

void WorldChannel::drop()
{
    socket_.close();
    failAll();
}

void WorldChannel::failAll()
{
    const auto alive = alive_;
    auto failed = std::move(pending_);
    pending_.clear();
    // The socket's counts outlive its close, so what left whole is still known.
    const quint64 taken = socket_.bytesTaken();
    for (auto& call : failed) {
        call.limit->stop();
        call.handler(std::nullopt, taken >= call.endsAt ? CallFailure::Unanswered : CallFailure::NotSent);
        if (!*alive)
            return;
    }
}

void WorldChannel::lineArrived(QByteArrayView line)
{
    if (pending_.empty()) {
        // Nobody asked for this line: the connection is out of step.
        drop();
        return;
    }
    auto reply = readReplyLine(line);
    if (!reply) {
        drop();
        return;
    }
    Pending call = std::move(pending_.front());
    pending_.pop_front();
    call.limit->stop();
    if (*reply->boolean("ok"))
        call.handler(std::move(reply), CallFailure::Refused);
    else
        call.handler(std::nullopt, CallFailure::Refused);
}

} // namespace bingo

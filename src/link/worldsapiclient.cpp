#include "link/worldsapiclient.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonValue>
#include <QLocalSocket>

#include "link/protocolreply.h"

namespace bingo {

namespace {

QString fromModel(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toModel(const QString& text)
{
    return text.toLatin1().toStdString();
}

// What is left of the call's time, for Qt's waitFor calls (never "forever").
int remaining(const QDeadlineTimer& deadline)
{
    const qint64 ms = deadline.remainingTime();
    return ms < 0 ? 0 : static_cast<int>(std::min<qint64>(ms, INT_MAX));
}

} // namespace

WorldsApiClient::WorldsApiClient(QString endpoint, std::chrono::milliseconds callLimit)
    : endpoint_(std::move(endpoint))
    , callLimit_(callLimit)
{
}

WorldsApiClient::~WorldsApiClient()
{
    drop(routines_);
    drop(registration_);
}

void WorldsApiClient::drop(Connection& connection)
{
    if (connection.socket) {
        connection.socket->abort();
        connection.socket.reset();
    }
    connection.pending.clear();
}

std::optional<QJsonObject> WorldsApiClient::exchange(Connection& c, const QJsonObject& request, Reconnect reconnect)
{
    const QDeadlineTimer deadline(callLimit_);

    if (c.socket) {
        // Catch up with what happened while the connection sat idle: a peer
        // that went away, or bytes that no request asked for, mean the
        // connection is out of step and must not carry this request.
        c.socket->waitForReadyRead(0);
        if (c.socket->state() != QLocalSocket::ConnectedState || c.socket->bytesAvailable() > 0 || !c.pending.isEmpty())
            drop(c);
    }
    if (!c.socket) {
        if (reconnect == Reconnect::Never)
            return std::nullopt;
        c.socket = std::make_unique<QLocalSocket>();
        c.socket->connectToServer(endpoint_);
        if (!c.socket->waitForConnected(remaining(deadline))) {
            drop(c);
            return std::nullopt;
        }
    }

    QByteArray line = QJsonDocument(request).toJson(QJsonDocument::Compact);
    line.append('\n');
    if (c.socket->write(line) != line.size()) {
        drop(c);
        return std::nullopt;
    }
    while (c.socket->bytesToWrite() > 0) {
        if (deadline.hasExpired() || !c.socket->waitForBytesWritten(remaining(deadline))) {
            drop(c);
            return std::nullopt;
        }
    }

    for (;;) {
        const qsizetype scanned = c.pending.size();
        c.pending.append(c.socket->readAll());
        const qsizetype end = c.pending.indexOf('\n', scanned);
        if (end >= 0) {
            const auto reply = parseReplyLine(c.pending.left(end));
            c.pending.remove(0, end + 1);
            if (!reply || !reply->value(QStringLiteral("ok")).toBool())
                break;
            return reply;
        }
        if (c.pending.size() > kMaxReplyLine)
            break;
        if (deadline.hasExpired())
            break;
        if (!c.socket->waitForReadyRead(remaining(deadline))) {
            // The peer may have closed right after its last bytes; read
            // those once more before giving up.
            if (c.socket->bytesAvailable() > 0 && !deadline.hasExpired())
                continue;
            break;
        }
    }
    drop(c);
    return std::nullopt;
}

int WorldsApiClient::resultOf(const QJsonObject& request)
{
    const auto reply = exchange(routines_, request, Reconnect::AtNeed);
    if (!reply)
        return 0;
    const QJsonValue value = reply->value(QStringLiteral("result"));
    const double d = value.toDouble();
    if (!value.isDouble() || !std::isfinite(d) || d != std::trunc(d) || d < INT_MIN || d > INT_MAX) {
        drop(routines_);
        return 0;
    }
    return static_cast<int>(d);
}

std::optional<QString> WorldsApiClient::textOf(const QJsonObject& request, const QString& field)
{
    const auto reply = exchange(routines_, request, Reconnect::AtNeed);
    if (!reply)
        return std::nullopt;
    const QJsonValue value = reply->value(field);
    if (!value.isString()) {
        drop(routines_);
        return std::nullopt;
    }
    return value.toString();
}

int WorldsApiClient::InitDDE(const std::string& link)
{
    return resultOf({{QStringLiteral("op"), QStringLiteral("InitDDE")}, {QStringLiteral("link"), fromModel(link)}});
}

int WorldsApiClient::WAKillDDE()
{
    return resultOf({{QStringLiteral("op"), QStringLiteral("WAKillDDE")}});
}

int WorldsApiClient::WAIsWaThere()
{
    return resultOf({{QStringLiteral("op"), QStringLiteral("WAIsWaThere")}});
}

std::string WorldsApiClient::GetWAText(const std::string& link)
{
    const auto text = textOf({{QStringLiteral("op"), QStringLiteral("GetWAText")}, {QStringLiteral("link"), fromModel(link)}},
                             QStringLiteral("text"));
    if (!text)
        return {};
    return toModel(text->size() > kChatLimit ? text->right(kChatLimit) : *text);
}

std::string WorldsApiClient::WhoSaidIt(const std::string& link, const std::string& text)
{
    const auto name = textOf({{QStringLiteral("op"), QStringLiteral("WhoSaidIt")},
                              {QStringLiteral("link"), fromModel(link)},
                              {QStringLiteral("text"), fromModel(text)}},
                             QStringLiteral("name"));
    if (!name)
        return {};
    return toModel(name->left(kNameLimit));
}

void WorldsApiClient::WAESP(const std::string& link, const std::string& message, const std::string& avatar)
{
    exchange(routines_,
             {{QStringLiteral("op"), QStringLiteral("WAESP")},
              {QStringLiteral("link"), fromModel(link)},
              {QStringLiteral("message"), fromModel(message)},
              {QStringLiteral("avatar"), fromModel(avatar)}},
             Reconnect::AtNeed);
}

void WorldsApiClient::WASpeak(const std::string& link, const std::string& text)
{
    exchange(routines_,
             {{QStringLiteral("op"), QStringLiteral("WASpeak")},
              {QStringLiteral("link"), fromModel(link)},
              {QStringLiteral("text"), fromModel(text)}},
             Reconnect::AtNeed);
}

void WorldsApiClient::close()
{
    drop(registration_);
}

bool WorldsApiClient::open(const std::string& service, const std::string& topic)
{
    // A conversation belongs to its connection, so a new one needs a new connection.
    drop(registration_);
    return exchange(registration_,
                    {{QStringLiteral("op"), QStringLiteral("open")},
                     {QStringLiteral("service"), fromModel(service)},
                     {QStringLiteral("topic"), fromModel(topic)}},
                    Reconnect::AtNeed)
        .has_value();
}

bool WorldsApiClient::poke(const std::string& item, const std::string& data)
{
    return exchange(registration_,
                    {{QStringLiteral("op"), QStringLiteral("poke")},
                     {QStringLiteral("item"), fromModel(item)},
                     {QStringLiteral("data"), fromModel(data)}},
                    Reconnect::Never)
        .has_value();
}

} // namespace bingo

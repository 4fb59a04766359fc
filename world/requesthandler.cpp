/*
 * Turns one request line into one JSON reply: a length check, a JSON parse, then a choice by the
 * "op" field, whose text must match an op name exactly, case included. Fields pulls the text
 * fields an op needs and names the first bad one. The Room and the CommandInterpreter do the
 * actual work. The Conversation passed in carries the open topic from one request of a connection
 * to the next, so "open" must come before "poke". The quit and watch flags of a Reply tell the
 * server what to do after it sends the body.
 */
#include "world/requesthandler.h"

#include <initializer_list>
#include <optional>

#include <QHash>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

namespace bingo::world {

namespace {

// The reply starts as {"ok":true}, and each pair is inserted after it; a repeated key keeps its
// last value.
QJsonObject success(std::initializer_list<std::pair<QString, QJsonValue>> fields = {})
{
    QJsonObject reply{{QStringLiteral("ok"), true}};
    for (const auto& [key, value] : fields)
        reply.insert(key, value);
    return reply;
}

// The chat as GetWAText and a watch's first reply give it: saying when it
// begins inside a line, so that the card never reads that piece as a line.
QJsonObject chatReply(const ChatLog& chat)
{
    QJsonObject reply = success({{QStringLiteral("text"), chat.text()}});
    // "cut" is added only when true, so a reply without it means the text begins at a line
    // boundary.
    if (chat.cut())
        reply.insert(QStringLiteral("cut"), true);
    return reply;
}

// The text fields a request needs, each checked to be a JSON string.
class Fields {
public:
    explicit Fields(const QJsonObject& request)
        : request_(request)
    {
    }

    // Checks the names in order and stops at the first that is absent or not a string, keeping its
    // name for problem(). For example, {"link":1} with take({"link","text"}) fails on "link", and
    // the error says field "link" must be a text.
    bool take(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            const QJsonValue value = request_.value(QLatin1String(name));
            if (!value.isString()) {
                missing_ = QLatin1String(name);
                return false;
            }
            values_.insert(QLatin1String(name), value.toString());
        }
        return true;
    }
    // A name that take() did not store gives an empty QString.
    QString operator[](const char* name) const { return values_.value(QLatin1String(name)); }
    QJsonObject problem() const
    {
        return RequestHandler::failure(QStringLiteral("field \"%1\" must be a text").arg(missing_));
    }

private:
    // Only a reference is held, so a Fields must not outlive the request object; in answer() that
    // object is the local `request`.
    const QJsonObject& request_;
    QHash<QString, QString> values_;
    QString missing_;
};

} // namespace

QJsonObject RequestHandler::failure(const QString& error)
{
    return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), error}};
}

QByteArray RequestHandler::encode(const QJsonObject& reply)
{
    // Compact JSON contains no line feeds, so the appended '\n' is the only one, and each reply
    // fills exactly one line.
    return QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n';
}

RequestHandler::Reply RequestHandler::answer(QByteArrayView line, Conversation& conversation)
{
    // The length is checked before parsing, so an over-long line costs no JSON work. A line of
    // exactly kMaxLine (1,048,576) bytes is still parsed.
    if (line.size() > kMaxLine)
        return {failure(QStringLiteral("request line too long"))};
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &parseError);
    // A valid JSON array or scalar is refused just like malformed text.
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return {failure(QStringLiteral("a request is one JSON object on one line"))};
    const QJsonObject request = document.object();
    const QJsonValue opValue = request.value(QStringLiteral("op"));
    if (!opValue.isString())
        return {failure(QStringLiteral("field \"op\" must be a text"))};
    const QString op = opValue.toString();
    Fields f(request);

    if (op == u"open") {
        // The topic is cleared before the checks, so a failed open leaves no conversation open,
        // and the next poke gets "no conversation is open".
        conversation.topic.clear();
        if (!f.take({"service", "topic"}))
            return {f.problem()};
        if (f["service"] != kWorldsApiService)
            return {failure(QStringLiteral("no such service"))};
        if (f["topic"] != kRegisterTopic && f["topic"] != kUnregisterTopic)
            return {failure(QStringLiteral("no such topic"))};
        conversation.topic = f["topic"];
        return {success()};
    }
    if (op == u"poke") {
        if (!f.take({"item", "data"}))
            return {f.problem()};
        // Fields are checked first, so a poke that lacks "data" reports that field even when no
        // conversation is open.
        if (conversation.topic.isEmpty())
            return {failure(QStringLiteral("no conversation is open"))};
        if (f["item"] != conversation.topic)
            return {failure(QStringLiteral("the item is not the open topic"))};
        room_.clientPoked(conversation.topic, f["data"]);
        return {success()};
    }
    if (op == u"InitDDE") {
        if (!f.take({"link"}))
            return {f.problem()};
        // "link" must be present as a text, but its value is not used.
        return {success({{QStringLiteral("result"), kRoutineSuccess}})};
    }
    // These ops need no fields at all, and any fields they carry are ignored.
    if (op == u"WAKillDDE" || op == u"WAIsWaThere")
        return {success({{QStringLiteral("result"), kRoutineSuccess}})};
    if (op == u"GetWAText") {
        if (!f.take({"link"}))
            return {f.problem()};
        return {chatReply(room_.chat())};
    }
    if (op == u"watch") {
        if (!f.take({"link"}))
            return {f.problem()};
        // Reply{body, quit = false, watch = true}: this first reply carries the chat so far, and
        // from then on the server sends only events.
        return {chatReply(room_.chat()), false, true};
    }
    if (op == u"WhoSaidIt") {
        if (!f.take({"link", "text"}))
            return {f.problem()};
        return {success({{QStringLiteral("name"), room_.chat().whoSaidIt(f["text"])}})};
    }
    if (op == u"WAESP") {
        if (!f.take({"link", "message", "avatar"}))
            return {f.problem()};
        room_.receiveEsp(f["message"], f["avatar"]);
        return {success()};
    }
    if (op == u"WASpeak") {
        if (!f.take({"link", "text"}))
            return {f.problem()};
        room_.playerSays(f["text"]);
        return {success()};
    }
    if (op == u"control") {
        if (!f.take({"command"}))
            return {f.problem()};
        const CommandResult result = commands_.run(f["command"]);
        if (!result.ok)
            return {failure(result.text)};
        // quit is passed on only on success, because a failed command returns before this line.
        return {success({{QStringLiteral("output"), result.text}}), result.quit};
    }
    return {failure(QStringLiteral("unknown op"))};
}

} // namespace bingo::world

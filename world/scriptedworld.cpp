/*
 * Answers a fake world side's request lines. parse turns a line into a JSON body and its op.
 * answer hands out a queued scripted action for that op first, and otherwise calls the member that
 * kRoutes gives for the op. Each connection's Peer holds the registration topic that poke checks
 * and the watch flag, and the chat's reply line is cached until setChat clears it.
 */
#include "world/scriptedworld.h"

#include <QJsonDocument>

#include "world/requesthandler.h"

namespace bingo::world {

namespace {

const QByteArray kOk = RequestHandler::encode({{QStringLiteral("ok"), true}});
const QByteArray kRoutineDone =
    RequestHandler::encode({{QStringLiteral("ok"), true}, {QStringLiteral("result"), kRoutineSuccess}});

QByteArray refused(const QString& why) { return RequestHandler::encode(RequestHandler::failure(why)); }

QByteArray chatLine(QStringView kind, const QString& text)
{
    return RequestHandler::encode({{QStringLiteral("event"), kind.toString()}, {QStringLiteral("text"), text}});
}

} // namespace

QByteArray WorldAction::line(const QJsonObject& reply) { return RequestHandler::encode(reply); }

// answer scans this table in order; an op that is not in it is refused as unknown.
const ScriptedWorld::Route ScriptedWorld::kRoutes[] = {
    {u"GetWAText", &ScriptedWorld::readChat},
    {u"WhoSaidIt", &ScriptedWorld::whoSaidIt},
    {u"WAESP", &ScriptedWorld::accepted},
    {u"WASpeak", &ScriptedWorld::accepted},
    {u"InitDDE", &ScriptedWorld::routine},
    {u"WAKillDDE", &ScriptedWorld::routine},
    {u"WAIsWaThere", &ScriptedWorld::routine},
    {u"open", &ScriptedWorld::open},
    {u"poke", &ScriptedWorld::poke},
    {u"watch", &ScriptedWorld::watch},
};

// Until setSpeaker is called again, whoSaidIt answers with an empty name.
ScriptedWorld::ScriptedWorld() { setSpeaker({}); }

ScriptedWorld::Request ScriptedWorld::parse(QByteArrayView line)
{
    // A line that is not a JSON object parses to an empty object, so op comes out empty and
    // matches no route.
    Request request{QJsonDocument::fromJson(line.toByteArray()).object(), {}};
    request.op = request.body.value(QStringLiteral("op")).toString();
    return request;
}

ScriptedWorld::Answer ScriptedWorld::answer(Peer& peer, const Request& request)
{
    if (!scripts_.empty()) {
        const auto queue = scripts_.find(request.op);
        // Each request takes one scripted action: with two queued for GetWAText, the next two
        // reads get them, and the third is answered normally and counted in chatReads_.
        if (queue != scripts_.end() && !queue->second.empty()) {
            Answer scripted{std::move(queue->second.front()), {}};
            queue->second.pop_front();
            return scripted;
        }
    }
    for (const Route& route : kRoutes)
        if (route.op == request.op)
            return {std::nullopt, (this->*route.normal)(peer, request.body)};
    return {std::nullopt, refused(QStringLiteral("unknown op"))};
}

QByteArray ScriptedWorld::open(Peer& peer, const QJsonObject& request)
{
    const QString topic = request.value(QStringLiteral("topic")).toString();
    // Both the service and one of the two registration topics must match; only then does the peer
    // hold the topic that poke requires.
    if (request.value(QStringLiteral("service")).toString() != kWorldsApiService
        || (topic != kRegisterTopic && topic != kUnregisterTopic))
        return refused(QStringLiteral("no such conversation"));
    peer.topic = topic;
    return kOk;
}

QByteArray ScriptedWorld::poke(Peer& peer, const QJsonObject& request)
{
    if (refusePoke_)
        return refused(QStringLiteral("poke refused"));
    // A poke before any open, or for an item other than the open topic, is refused.
    if (peer.topic.isEmpty() || request.value(QStringLiteral("item")).toString() != peer.topic)
        return refused(QStringLiteral("no conversation for that item"));
    return kOk;
}

QByteArray ScriptedWorld::routine(Peer&, const QJsonObject&) { return kRoutineDone; }

QByteArray ScriptedWorld::readChat(Peer&, const QJsonObject&)
{
    ++chatReads_;
    return chatReply();
}

QByteArray ScriptedWorld::accepted(Peer&, const QJsonObject&) { return kOk; }

QByteArray ScriptedWorld::watch(Peer& peer, const QJsonObject&)
{
    if (!watchOffered_)
        return refused(QStringLiteral("unknown op"));
    peer.watching = true;
    return chatReply();
}

const QByteArray& ScriptedWorld::chatReply()
{
    // An empty cache means the chat changed, so the next read encodes it once and later reads
    // reuse that line.
    if (chatReply_.isEmpty())
        chatReply_ = RequestHandler::encode({{QStringLiteral("ok"), true}, {QStringLiteral("text"), chat_}});
    return chatReply_;
}

void ScriptedWorld::setChatLimit(qsizetype limit)
{
    chatLimit_ = limit;
    // Applies the new limit to the chat already held.
    setChat(chat_);
}

void ScriptedWorld::setChat(const QString& chat)
{
    // With a limit of 5, "abcdefgh" keeps "defgh"; a limit of 0 keeps everything.
    chat_ = chatLimit_ > 0 && chat.size() > chatLimit_ ? chat.right(chatLimit_) : chat;
    chatReply_.clear();
}

QByteArray ScriptedWorld::say(const QString& text)
{
    setChat(chat_ + text);
    return chatLine(u"chat", text);
}

QByteArray ScriptedWorld::reset(const QString& chat)
{
    setChat(chat);
    return chatLine(u"reset", chat_);
}

void ScriptedWorld::setSpeaker(const QString& name)
{
    speakerReply_ = RequestHandler::encode({{QStringLiteral("ok"), true}, {QStringLiteral("name"), name}});
}

} // namespace bingo::world

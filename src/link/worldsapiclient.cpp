/*
 * Carries the companion routines and the registration conversation over three WorldChannel
 * connections: routines_ for questions, sends_ for speech and ESPs, and registration_ for open and
 * poke. op builds each call as a JSON object whose "op" and string fields come from the card's
 * UTF-8. The routines that wait go through waitFor, which spins a local event loop until the
 * channel calls back. The continuation forms hand the reply to their caller, and failures reach
 * the onQueryFailed and onSendFailed listeners when these are set.
 */
#include "link/worldsapiclient.h"

#include "chat/chatline.h"
#include "chat/chattext.h"
#include "link/linklimits.h"
#include "link/protocolreply.h"
#include "link/worldtext.h"

#include <climits>
#include <cmath>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>

namespace bingo {

namespace {

QString fromModel(const std::string& text) { return worldText(text); }

QJsonObject op(const char* name, std::initializer_list<std::pair<const char*, QString>> fields = {})
{
    // Field names are ASCII literals, so fromLatin1 is enough; a repeated key replaces the earlier
    // value.
    QJsonObject request{{QStringLiteral("op"), QString::fromLatin1(name)}};
    for (const auto& [key, value] : fields)
        request.insert(QString::fromLatin1(key), value);
    return request;
}

// The chat a GetWAText reply holds, from its first whole line; nothing when the call failed.
std::optional<std::string> chatOf(std::optional<LineObject> reply)
{
    return reply ? takeChat(*reply) : std::nullopt;
}

// A name exactly as the world side gave it; one that is no avatar's name
// (too long, not valid Unicode) is nobody, never a shortened or mended name
// that could be somebody else's.
std::string nameOf(std::optional<std::string> name)
{
    if (!name)
        return {};
    // An ESP's sender comes after its prefix; the prefix is no part of the name.
    const std::string_view kept(*name);
    // Only the part after the prefix is tested, yet when it passes, the whole string, prefix
    // included, is returned.
    const std::string_view avatar = kept.starts_with(kEspPrefix) ? kept.substr(kEspPrefix.size()) : kept;
    return isAvatarName(avatar) ? std::move(*name) : std::string();
}

} // namespace

// The channels read endpoint_ after it is set, because members initialize in declaration order and
// endpoint_ is declared before them.
WorldsApiClient::WorldsApiClient(QString endpoint, LinkTimerFactory timers)
    : endpoint_(std::move(endpoint)),
      routines_(endpoint_, timers),
      sends_(endpoint_, timers),
      registration_(endpoint_, timers)
{
}

WorldsApiClient::~WorldsApiClient() = default;

std::optional<LineObject> WorldsApiClient::waitFor(WorldChannel& channel, const QJsonObject& request, bool connect)
{
    std::optional<LineObject> result;
    bool answered = false;
    QEventLoop loop;
    channel.request(
        request,
        [&](std::optional<LineObject> reply) {
            result = std::move(reply);
            answered = true;
            loop.quit();
        },
        connect);
    // The channel can call back before request returns, for example with no world side or a failed
    // write. A quit given before exec has no effect, so the loop runs only while no answer has
    // come.
    if (!answered)
        loop.exec();
    return result;
}

std::optional<std::string> WorldsApiClient::textField(std::optional<LineObject> reply, std::string_view field)
{
    return reply ? reply->takeText(field) : std::nullopt;
}

int WorldsApiClient::resultOf(const QJsonObject& request)
{
    // A failed call gives 0, as does any result that is not a finite whole number within int's
    // range: 2.5 or 3e10 give 0, while 7 gives 7.
    const auto reply = waitFor(routines_, request);
    if (!reply)
        return 0;
    const auto value = reply->number("result");
    if (!value || !std::isfinite(*value) || *value != std::trunc(*value) || *value < INT_MIN || *value > INT_MAX)
        return 0;
    return static_cast<int>(*value);
}

int WorldsApiClient::InitDDE(const std::string& link) { return resultOf(op("InitDDE", {{"link", fromModel(link)}})); }

int WorldsApiClient::WAKillDDE() { return resultOf(op("WAKillDDE")); }

int WorldsApiClient::WAIsWaThere() { return resultOf(op("WAIsWaThere")); }

std::string WorldsApiClient::GetWAText(const std::string& link)
{
    // A failed call gives an empty string, the same as an empty chat.
    return chatOf(waitFor(routines_, op("GetWAText", {{"link", fromModel(link)}}))).value_or(std::string());
}

std::string WorldsApiClient::WhoSaidIt(const std::string& link, const std::string& text)
{
    return nameOf(
        textField(waitFor(routines_, op("WhoSaidIt", {{"link", fromModel(link)}, {"text", fromModel(text)}})), "name"));
}

void WorldsApiClient::WAESP(const std::string& link, const std::string& message, const std::string& avatar)
{
    // The reply is waited for and then ignored, so this form gives its caller no sign of a
    // failure.
    waitFor(sends_, op("WAESP", {{"link", fromModel(link)}, {"message", fromModel(message)}, {"avatar", fromModel(avatar)}}));
}

void WorldsApiClient::WASpeak(const std::string& link, const std::string& text)
{
    waitFor(sends_, op("WASpeak", {{"link", fromModel(link)}, {"text", fromModel(text)}}));
}

// This uses the stored link name. queryFailed_ is told before done runs, and done always runs,
// with an empty string on a failure.
void WorldsApiClient::GetWAText(std::function<void(std::string)> done)
{
    routines_.request(op("GetWAText", {{"link", fromModel(linkName_)}}),
                      [this, done = std::move(done)](std::optional<LineObject> reply) {
                          auto text = chatOf(std::move(reply));
                          if (!text && queryFailed_)
                              queryFailed_();
                          done(std::move(text).value_or(std::string()));
                      });
}

void WorldsApiClient::WhoSaidIt(const std::string& text, std::function<void(std::string)> done)
{
    routines_.request(op("WhoSaidIt", {{"link", fromModel(linkName_)}, {"text", fromModel(text)}}),
                      [this, done = std::move(done)](std::optional<LineObject> reply) {
                          // A reply whose name is not a string counts as a failure, just like no
                          // reply; a string that nameOf rejects does not, and gives an empty name
                          // without telling queryFailed_.
                          auto name = textField(std::move(reply), "name");
                          if (!name && queryFailed_)
                              queryFailed_();
                          done(nameOf(std::move(name)));
                      });
}

void WorldsApiClient::send(const QJsonObject& request)
{
    // The request is captured by value, so the listener can still be shown its fields after this
    // call has returned.
    sends_.send(request, [this, request](std::optional<CallFailure> failure) {
        if (failure && sendFailed_)
            sendFailed_(request, *failure);
    });
}

void WorldsApiClient::WAESP(const std::string& message, const std::string& avatar)
{
    send(op("WAESP", {{"link", fromModel(linkName_)}, {"message", fromModel(message)}, {"avatar", fromModel(avatar)}}));
}

void WorldsApiClient::WASpeak(const std::string& text)
{
    send(op("WASpeak", {{"link", fromModel(linkName_)}, {"text", fromModel(text)}}));
}

bool WorldsApiClient::flushSends(int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    // The loop runs until the socket has taken every queued byte or the deadline has passed; flush
    // is tried before the deadline is checked, so a zero wait still tries once.
    while (!sends_.flush()) {
        if (deadline.hasExpired())
            return false;
        // The window is closing: a short sleep between tries costs the player nothing.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(1);
    }
    return true;
}

void WorldsApiClient::close() { registration_.drop(); }

bool WorldsApiClient::open(const std::string& service, const std::string& topic)
{
    // A conversation belongs to its connection, so a new one needs a new connection.
    registration_.drop();
    // This is true only for a reply whose "ok" is true; a refusal, no world side or the call limit
    // gives false.
    return waitFor(registration_, op("open", {{"service", fromModel(service)}, {"topic", fromModel(topic)}}))
        .has_value();
}

bool WorldsApiClient::poke(const std::string& item, const std::string& data)
{
    // With connect false, poke works only on the connection a successful open left, and fails at
    // once after close or any drop.
    return waitFor(registration_, op("poke", {{"item", fromModel(item)}, {"data", fromModel(data)}}), false)
        .has_value();
}

std::optional<uid_t> WorldsApiClient::foreignUid() const
{
    // The channels are checked in this fixed order, and the first id found is returned.
    for (const WorldChannel* channel : {&routines_, &registration_, &sends_})
        if (channel->foreignUid())
            return channel->foreignUid();
    return std::nullopt;
}

} // namespace bingo

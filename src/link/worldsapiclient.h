#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <QJsonObject>
#include <QString>

#include "link/companionlibrary.h"
#include "link/ddelink.h"
#include "link/linktimer.h"
#include "link/worldchannel.h"
#include "model/worldports.h"

namespace bingo {

// The seven routines and the registration link, carried to the world side as
// one JSON object per line over local sockets, never holding up the thread
// that draws the windows:
// - the card's questions (WorldQueries) are answered later, through their continuation;
// - its sends (WorldSends) go out in order on a connection of their own, once
//   each and never retried; a send that fails is reported, not repeated;
// - the routines called by name (CompanionLibrary, DdeLink: registering with
//   the client at start-up and leaving it) return their answer, running the
//   event loop while they wait, so windows keep drawing.
// Every call gives up after the call limit (2 s, connecting included).
class WorldsApiClient : public CompanionLibrary, public DdeLink, public WorldQueries, public WorldSends {
public:
    explicit WorldsApiClient(QString endpoint, LinkTimerFactory timers = qtLinkTimers());
    ~WorldsApiClient() override;
    WorldsApiClient(const WorldsApiClient&) = delete;
    WorldsApiClient& operator=(const WorldsApiClient&) = delete;

    // The name passed to every routine; empty until start-up sets it.
    const std::string& linkName() const { return linkName_; }
    void setLinkName(const std::string& name) { linkName_ = name; }

    // CompanionLibrary: the routines by name, each waiting for its answer.
    int InitDDE(const std::string& link) override;
    int WAKillDDE() override;
    int WAIsWaThere() override; // 0 also when nothing of ours accepts a connection
    std::string GetWAText(const std::string& link) override;
    std::string WhoSaidIt(const std::string& link, const std::string& text) override;
    void WAESP(const std::string& link, const std::string& message, const std::string& avatar) override;
    void WASpeak(const std::string& link, const std::string& text) override;

    // WorldQueries: the same questions, answered later.
    void GetWAText(std::function<void(std::string)> done) override;
    void WhoSaidIt(const std::string& text, std::function<void(std::string)> done) override;
    // WorldSends: queued at once, in order, answered by nobody.
    void WAESP(const std::string& message, const std::string& avatar) override;
    void WASpeak(const std::string& text) override;
    // Told each time a question to the world side fails.
    void onQueryFailed(std::function<void()> failed) { queryFailed_ = std::move(failed); }
    // Told of each send the world side did not confirm, with its request's fields and why.
    void onSendFailed(std::function<void(const QJsonObject&, CallFailure)> failed) { sendFailed_ = std::move(failed); }
    // Gives the queued sends up to `milliseconds` to be taken by the system,
    // running the event loop; true when none is left.
    bool flushSends(int milliseconds);

    // DdeLink: a connection of its own that holds the registration
    // conversation; the conversation ends with that connection.
    void close() override;
    bool open(const std::string& service, const std::string& topic) override;
    // Refused when no conversation is open: a fresh connection would hold none.
    bool poke(const std::string& item, const std::string& data) override;

    // The user id of another user's socket found at the path, if the last
    // connection attempt found one: such a world side counts as not running.
    std::optional<uid_t> foreignUid() const;
    const QString& endpoint() const { return endpoint_; }

private:
    // Runs the event loop until the channel's call is answered.
    std::optional<LineObject> waitFor(WorldChannel& channel, const QJsonObject& request, bool connect = true);
    int resultOf(const QJsonObject& request);
    // The text field of a successful reply, moved out; nothing when missing or not a string.
    static std::optional<std::string> textField(std::optional<LineObject> reply, std::string_view field);
    void send(const QJsonObject& request);

    QString endpoint_;
    std::string linkName_;
    WorldChannel routines_;
    WorldChannel sends_;
    WorldChannel registration_;
    std::function<void(const QJsonObject&, CallFailure)> sendFailed_;
    std::function<void()> queryFailed_;
};

} // namespace bingo

#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "link/ddelink.h"
#include "link/companionlibrary.h"

class QLocalSocket;

namespace bingo {

// The seven routines and the registration link, carried to the world side as
// one JSON object per line over a local socket. Every call is synchronous on
// the caller's thread and gives up after the call limit (2 s, connecting
// included); a failed call returns the routine's failure value and leaves no
// half-read reply behind, since the connection it used is dropped and the
// next call connects afresh.
class WorldsApiClient : public CompanionLibrary, public DdeLink {
public:
    static constexpr std::chrono::milliseconds kCallLimit{2000};
    // The chat text keeps at most its last this many characters, a name its first 255.
    static constexpr qsizetype kChatLimit = 64000;
    static constexpr qsizetype kNameLimit = 255;

    explicit WorldsApiClient(QString endpoint, std::chrono::milliseconds callLimit = kCallLimit);
    ~WorldsApiClient() override;
    WorldsApiClient(const WorldsApiClient&) = delete;
    WorldsApiClient& operator=(const WorldsApiClient&) = delete;

    // CompanionLibrary: one connection for all seven, opened at need.
    int InitDDE(const std::string& link) override;
    int WAKillDDE() override;
    int WAIsWaThere() override; // 0 also when nothing accepts a connection
    std::string GetWAText(const std::string& link) override;
    std::string WhoSaidIt(const std::string& link, const std::string& text) override;
    void WAESP(const std::string& link, const std::string& message, const std::string& avatar) override;
    void WASpeak(const std::string& link, const std::string& text) override;

    // DdeLink: a connection of its own that holds the registration
    // conversation; the conversation ends with that connection.
    void close() override;
    bool open(const std::string& service, const std::string& topic) override;
    // Refused when no conversation is open: a fresh connection would hold none.
    bool poke(const std::string& item, const std::string& data) override;

private:
    struct Connection {
        std::unique_ptr<QLocalSocket> socket;
        QByteArray pending; // bytes of a reply line not yet complete
    };

    enum class Reconnect { AtNeed, Never };

    // Sends one request and reads its reply. Returns the reply only when its
    // "ok" is true; on anything else the connection is dropped.
    std::optional<QJsonObject> exchange(Connection& connection, const QJsonObject& request, Reconnect reconnect);
    // An integer "result" of a successful reply; drops the connection when it is not one.
    int resultOf(const QJsonObject& request);
    // A string field of a successful reply, as Latin-1; drops the connection when it is not one.
    std::optional<QString> textOf(const QJsonObject& request, const QString& field);
    static void drop(Connection& connection);

    QString endpoint_;
    std::chrono::milliseconds callLimit_;
    Connection routines_;
    Connection registration_;
};

} // namespace bingo

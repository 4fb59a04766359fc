#pragma once

// What a stand-in world side answers, apart from how it is connected: the
// plain answers a card program's link expects (the registration
// conversations, the routines, the chat and who said it, ESPs and speech, the
// watch of the chat) and a script per op that takes their place, for a test
// that needs the world to misbehave. The tests' fake world and the
// benchmarks' world side both answer from it, each over sockets of its own.
// It keeps no lock: its owner guards it where threads share it.

#include <deque>
#include <map>
#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonObject>
#include <QString>

namespace bingo::world {

// What the world does with one request in place of its normal answer.
struct WorldAction {
    enum class Kind { Write, Stall, WriteThenClose, Later, Trickle, Hold };
    Kind kind = Kind::Write;
    QByteArray bytes; // written as they are
    int delayMs = 0;  // Later: before writing; Trickle: between pieces
    int pieces = 1;   // Trickle

    static QByteArray line(const QJsonObject& reply);
    static WorldAction answer(const QJsonObject& reply) { return {Kind::Write, line(reply)}; }
    static WorldAction raw(QByteArray bytes) { return {Kind::Write, std::move(bytes)}; }
    static WorldAction stall() { return {Kind::Stall, {}}; }
    static WorldAction writeThenClose(QByteArray bytes) { return {Kind::WriteThenClose, std::move(bytes)}; }
    static WorldAction later(const QJsonObject& reply, int ms) { return {Kind::Later, line(reply), ms}; }
    static WorldAction trickle(const QJsonObject& reply, int pieces, int ms) { return {Kind::Trickle, line(reply), ms, pieces}; }
    // Writes the first `pieces` bytes at once and keeps the rest until released.
    static WorldAction hold(QByteArray bytes, int pieces = 0) { return {Kind::Hold, std::move(bytes), 0, pieces}; }
};

class ScriptedWorld {
public:
    // One connection's part of the conversation.
    struct Peer {
        QString topic; // the open registration conversation, empty when none
        bool watching = false;
    };
    // A request line as read: whatever is not a JSON object reads as an empty one, with no op.
    struct Request {
        QJsonObject body;
        QString op;
    };
    // What a request gets: the script's action when one waits for its op, else the normal reply line.
    struct Answer {
        std::optional<WorldAction> scripted;
        QByteArray reply;
    };

    ScriptedWorld();

    // `line` without its line feed.
    static Request parse(QByteArrayView line);

    // Normal answers: open succeeds for WorldsApi with the two registration
    // topics and holds the conversation on its peer; poke needs that
    // conversation and its topic as item; InitDDE, WAKillDDE and WAIsWaThere
    // answer result 1; GetWAText answers the chat; WhoSaidIt the set name;
    // watch, when offered, answers the chat and makes the peer a watch.
    Answer answer(Peer& peer, const Request& request);

    // The chat keeps its last `limit` characters (0: all of it).
    void setChatLimit(qsizetype limit);
    void setChat(const QString& chat);
    const QString& chat() const { return chat_; }
    // Appends `text` to the chat; gives the chat event that tells a watch of it.
    QByteArray say(const QString& text);
    // Replaces the whole chat; gives the reset event that tells a watch of it.
    QByteArray reset(const QString& chat);
    void setSpeaker(const QString& name);
    void setRefusePoke(bool refuse) { refusePoke_ = refuse; }
    // Whether "watch" is served (else it is an unknown op, as to a world side that cannot push the chat).
    void setWatchOffered(bool offered) { watchOffered_ = offered; }
    // The next request with this op gets `action`; several queue up in order.
    void script(const QString& op, WorldAction action) { scripts_[op].push_back(std::move(action)); }
    // How many chat reads have been answered normally.
    long chatReads() const { return chatReads_; }

private:
    using Normal = QByteArray (ScriptedWorld::*)(Peer&, const QJsonObject&);
    struct Route {
        QStringView op;
        Normal normal;
    };
    static const Route kRoutes[];

    QByteArray open(Peer& peer, const QJsonObject& request);
    QByteArray poke(Peer& peer, const QJsonObject& request);
    QByteArray routine(Peer&, const QJsonObject&);
    QByteArray readChat(Peer&, const QJsonObject&);
    QByteArray whoSaidIt(Peer&, const QJsonObject&) { return speakerReply_; }
    QByteArray accepted(Peer&, const QJsonObject&);
    QByteArray watch(Peer& peer, const QJsonObject&);
    const QByteArray& chatReply(); // encoded once per chat

    QString chat_;
    qsizetype chatLimit_ = 0;
    QByteArray chatReply_; // empty when the chat changed since it was encoded
    QByteArray speakerReply_;
    bool refusePoke_ = false;
    bool watchOffered_ = false;
    long chatReads_ = 0;
    std::map<QString, std::deque<WorldAction>> scripts_;
};

} // namespace bingo::world

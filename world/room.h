#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "model/callboard.h"
#include "world/chatlog.h"

namespace bingo::world {

struct RoomOptions {
    QString caller = QStringLiteral("Caller"); // the caller avatar, who calls and receives the player's ESPs
    QString player = QStringLiteral("Player"); // who speaks for the player's WASpeak
    QString game;                              // every game's bingo game; empty = one at random per game
    QString jackpot;                           // every game's jackpot game; empty = one at random per game
    int intervalMs = 0;                        // between the caller's own calls once they start; 0 = only on command
};

// What an action did, as a person reads it, or why it did nothing.
struct Outcome {
    bool ok = true;
    QString text;
};

// An avatar name that can stand before ":  " in the chat: not empty, no colon,
// no line break, and not beginning "ESP from ", which would pass its lines off
// as ESPs the player received.
bool isAvatarName(const QString& name);

// The practice room: its chat, the caller and the game in play, the player's
// registered cards, and what the world has received.
class Room : public QObject {
    Q_OBJECT

public:
    static constexpr int kMaxCards = 100;  // distinct registrations kept; more are refused
    static constexpr int kMaxLogged = 500; // ESPs and claims remembered for `status`

    // A room without a game yet; the first newGame() starts one.
    explicit Room(RoomOptions options);

    // Why `options` cannot make a room; empty when they can.
    static QString problemWith(const RoomOptions& options);

    ChatLog& chat() { return chat_; }
    const ChatLog& chat() const { return chat_; }
    const QString& caller() const { return options_.caller; }
    const QString& player() const { return options_.player; }
    const QString& game() const { return game_; }
    const QString& jackpot() const { return jackpot_; }
    const CallBoard& called() const { return called_; }
    const QList<int>& callOrder() const { return callOrder_; }
    // Registered cards as their 50 digits, card N at index N - 1, in order of arrival.
    const QStringList& cards() const { return cards_; }

    // The caller calls on their own from now on, every intervalMs (none for 0).
    // Until then, so that a newcomer can register before the first call, only
    // commands call. The first registered card starts the calls.
    void startCalls();
    bool callsStarted() const { return callsStarted_; } // startCalls() has run

    // The caller says "*** Starting New Game ***" and which games are played,
    // and the calls start afresh. `game` empty: the room's game or one at random.
    Outcome newGame(const QString& game = {});
    // The caller calls `number` (1..75), or a random uncalled number for 0.
    Outcome callNumber(int number = 0);
    void say(const QString& speaker, const QString& text);
    void espToPlayer(const QString& sender, const QString& text);
    void playerSays(const QString& text);
    // An ESP from the player: a registration or a claim to the caller is acted on; every ESP is logged.
    void receiveEsp(const QString& message, const QString& avatar);
    // The caller sends the player the recovery ESPs; returns them as chat lines.
    QStringList sendRecovery();
    // The card program poked its link name into a registration topic.
    void clientPoked(const QString& topic, const QString& data);

    // What the world has received and where the game stands, for a person.
    QString status() const;

signals:
    // Something that the chat does not show happened, said for a person: an ESP
    // that the player sent, what the room made of it, the calls starting.
    void happened(const QString& what);

private:
    void checkBingo();
    void checkJackpot();
    // Keeps a claim's outcome for `status` and tells it.
    void noteClaim(const QString& outcome);
    void log(QStringList& list, const QString& entry);

    RoomOptions options_;
    ChatLog chat_;
    QString game_;
    QString jackpot_;
    CallBoard called_;
    QList<int> callOrder_;
    bool jackpotWon_ = false;
    QStringList cards_;
    QStringList claims_;
    QStringList esps_;
    QString client_ = QStringLiteral("not registered");
    bool callsStarted_ = false;
    QTimer caller_;
};

// The host's call of a number: "B - 12 ", the column letter, " - ", the number, a blank.
QString callText(int number);

} // namespace bingo::world

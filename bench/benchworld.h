#pragma once

// A world side for the measurements: it serves a chat over the world protocol
// as fast as it can (ScriptedWorld encodes the reply to GetWAText once per
// chat), so that a round trip measures the card program's side and the
// socket, not the world's. Registration, the routines and ESPs get their
// normal answers, unscripted, and
// `watch` pushes the chat as it grows. It listens on a plain Unix socket read
// and written from its thread's event loop, as the card program's link is,
// and writes each line to the system the moment it has it, so that "the world
// side wrote it" is a moment a measurement can take.

#include <chrono>
#include <functional>
#include <map>
#include <memory>

#include <QByteArray>
#include <QString>

#include "world/scriptedworld.h"

class QObject;
class QSocketNotifier;
class QTimer;

namespace bingo::bench {

using BenchClock = std::chrono::steady_clock;

// Lives in the thread that created it, served by that thread's event loop.
class BenchWorld {
public:
    // `chat` is Latin-1, one byte per character; `speaker` answers every WhoSaidIt.
    BenchWorld(QString path, QByteArray chat, QByteArray speaker = {});
    ~BenchWorld();
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

    bool listen(QString* error = nullptr);
    // How many chat reads have been answered: one per automark pass by polling.
    long chatReads() const { return answers_.chatReads(); }
    // How many requests were read and dropped while stalled.
    long unanswered() const { return unanswered_; }
    // How many connections watch the chat.
    int watches() const;

    // Appends whole lines (Latin-1, each ending CR LF) to the chat and writes
    // them to every watch as one chat event. Gives the moment just before the
    // first event was handed to the system (now, when nobody watches).
    BenchClock::time_point say(const QByteArray& lines);
    // Writes ready-made chat event lines (each ending in a line feed) to
    // every watch, as far as the system takes them now: of a line begun the
    // rest is kept and sent, whole lines not begun are dropped, so that a
    // flood a reader cannot keep up with is thinned here instead of piling
    // up in this process. The chat itself is left as it is. Gives the number
    // of lines the first watch was given.
    long flood(const QByteArray& events);
    // Replaces the whole chat and tells every watch with a reset event.
    void replaceChat(const QByteArray& chat);
    // A world side that hangs: from now on requests are read and dropped and
    // nothing more is written, queued bytes included; connections are still
    // accepted and held. False: answers again.
    void setStalled(bool stalled);
    // False: `watch` is an unknown op, as to a world side that cannot push the chat.
    void setWatchOffered(bool offered) { answers_.setWatchOffered(offered); }
    // Told of each WAESP as its line is read: the message, the avatar, the moment.
    void onEsp(std::function<void(const QString& message, const QString& avatar, BenchClock::time_point read)> esp)
    {
        esp_ = std::move(esp);
    }

private:
    struct Peer;
    void accept();
    void readFrom(int fd);
    void answer(Peer& peer, const QByteArray& line);
    void write(Peer& peer, const QByteArray& bytes);
    void flush(Peer& peer);
    void drop(int fd);
    void keepWatchesAlive();

    QString path_;
    world::ScriptedWorld answers_;
    long unanswered_ = 0;
    bool stalled_ = false;
    int listener_ = -1;
    std::unique_ptr<QSocketNotifier> accepter_;
    std::unique_ptr<QTimer> alive_;
    std::map<int, std::unique_ptr<Peer>> peers_; // by descriptor
    std::function<void(const QString&, const QString&, BenchClock::time_point)> esp_;
};

// A BenchWorld in a thread of its own, for a client that blocks its thread
// while it waits for a reply, or whose latency is measured from outside it.
class BenchWorldThread {
public:
    BenchWorldThread(QString path, QByteArray chat, QByteArray speaker = {});
    ~BenchWorldThread();
    BenchWorldThread(const BenchWorldThread&) = delete;
    BenchWorldThread& operator=(const BenchWorldThread&) = delete;

    bool start(); // true once listening
    void stop();
    // Runs `work` on the world in its thread, soon; returns at once.
    void post(std::function<void(BenchWorld&)> work);

private:
    class Thread;
    QString path_;
    QByteArray chat_;
    QByteArray speaker_;
    std::unique_ptr<Thread> thread_;
};

} // namespace bingo::bench

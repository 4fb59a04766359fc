#pragma once

// A world side of our own for the link tests: a local server speaking the
// line protocol in a thread of its own (a test's thread may wait in the
// client's event loop for a reply), recording every request and scriptable
// per request. What it answers comes from the stand-in world's ScriptedWorld.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QJsonObject>
#include <QMutex>
#include <QSemaphore>
#include <QString>
#include <QThread>

#include "world/scriptedworld.h"

namespace bingo::test {

// What the world does with one request in place of its normal answer.
using WorldAction = world::WorldAction;

struct WorldRequest {
    int connection = 0; // 1, 2, ... in the order the world accepted them; 0 for a note
    std::string text;   // the request as compact JSON (keys sorted), or "-- " and a note
};

class FakeWorld {
public:
    // Normal answers as ScriptedWorld gives them; "watch" is not offered until told.
    explicit FakeWorld(QString path);
    ~FakeWorld();
    FakeWorld(const FakeWorld&) = delete;
    FakeWorld& operator=(const FakeWorld&) = delete;

    bool start(); // true once listening
    void stop();

    void setChat(const QString& chat);
    // The chat keeps its last `limit` characters (0: all), and never says where it cut.
    void setChatLimit(qsizetype limit);
    void setSpeaker(const QString& name);
    void setRefusePoke(bool refuse);
    // Whether "watch" is served (else it is an unknown op, as before the watch existed).
    void setWatchOffered(bool offered);
    // Sends text appended to the chat to every watcher, as one chat event, and adds it to the chat.
    void pushChat(const QString& text);
    // Writes one line as it is (its line feed added) to every watcher.
    void pushLine(const QByteArray& line);
    // Closes every watch connection.
    void dropWatchers();
    // Writes what the held actions kept back, on their connections.
    void release();
    // The next request with this op gets `action`; several queue up in order.
    void script(const QString& op, WorldAction action);
    // A line in the log, to show where the test's own events fell.
    void note(const std::string& text);

    std::vector<WorldRequest> requests() const;
    std::vector<std::string> log() const; // the texts of requests()

    struct Shared {
        mutable QMutex mutex;
        QString path;
        bool listening = false;
        world::ScriptedWorld answers;
        QObject* anchor = nullptr;                             // lives in the world's thread
        std::function<void(const QByteArray&)> toWatchers;     // run in the world's thread
        std::function<void()> closeWatchers;                   // run in the world's thread
        std::function<void()> releaseHeld;                     // run in the world's thread
        std::vector<WorldRequest> requests;
        QSemaphore started;
    };

private:
    class Thread : public QThread {
    public:
        explicit Thread(Shared& shared) : shared_(shared) {}

    protected:
        void run() override;

    private:
        Shared& shared_;
    };

    Shared shared_;
    std::unique_ptr<Thread> thread_;
};

} // namespace bingo::test

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "support/manuallinktimers.h"

namespace bingo::test {

// Runs the event loop until `done` holds (or a generous while has passed, for a broken build).
inline bool until(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// Lets the link's call limits run out once the world has received `count`
// requests in all: what a world side that never answers looks like after
// two seconds, without waiting for them. Stops when destroyed.
class ExpireWhenReceived {
public:
    ExpireWhenReceived(const FakeWorld& world, ManualLinkTimers& timers, std::size_t count, int milliseconds = 2000)
    {
        poll_.setInterval(1);
        QObject::connect(&poll_, &QTimer::timeout, [&world, &timers, count, milliseconds, this] {
            if (world.requests().size() >= count && timers.expire(milliseconds) > 0)
                ++expired_;
        });
        poll_.start();
    }
    int expired() const { return expired_; }

private:
    QTimer poll_;
    int expired_ = 0;
};

} // namespace bingo::test

#pragma once

// A world side for the measurements: it serves one fixed chat over the world
// protocol as fast as it can (the reply to GetWAText is encoded once), so
// that a round trip measures the card program's side and the socket, not the
// world's. Registration, the routines and ESPs get their normal answers.

#include <atomic>
#include <map>
#include <memory>

#include <QByteArray>
#include <QLocalServer>
#include <QString>
#include <QThread>

class QLocalSocket;

namespace bingo::bench {

// Lives in the thread that created it, served by that thread's event loop.
class BenchWorld {
public:
    // `chat` is Latin-1, one byte per character; `speaker` answers every WhoSaidIt.
    BenchWorld(const QString& path, const QByteArray& chat, const QByteArray& speaker = {});
    ~BenchWorld();
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

    bool listen(QString* error = nullptr);
    // How many chat reads have been answered: one per automark pass.
    long chatReads() const { return chatReads_.load(); }

private:
    void accept(QLocalSocket* socket);
    void read(QLocalSocket* socket);
    QByteArray answer(const QByteArray& line, QString& topic);

    QString path_;
    QByteArray chatReply_;
    QByteArray speakerReply_;
    std::atomic<long> chatReads_{0};
    std::map<QLocalSocket*, std::pair<QByteArray, QString>> peers_; // unread bytes, open conversation
    QLocalServer server_;
};

// A BenchWorld in a thread of its own, for a client that blocks its thread
// while it waits for a reply.
class BenchWorldThread {
public:
    BenchWorldThread(QString path, QByteArray chat, QByteArray speaker = {});
    ~BenchWorldThread();
    BenchWorldThread(const BenchWorldThread&) = delete;
    BenchWorldThread& operator=(const BenchWorldThread&) = delete;

    bool start(); // true once listening
    void stop();

private:
    class Thread;
    QString path_;
    QByteArray chat_;
    QByteArray speaker_;
    std::unique_ptr<Thread> thread_;
};

} // namespace bingo::bench

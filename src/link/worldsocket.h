#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "link/linklimits.h"

class QSocketNotifier;

namespace bingo {

// One connection to the world side: a non-blocking Unix stream socket read
// and written from the event loop, so that nothing ever waits for the peer.
// Incoming bytes are cut into lines; a line longer than the limit closes the
// connection. Each turn of the event loop reads at most kReadBytesPerTurn.
// It talks only to a peer of the program's own user.
class WorldSocket {
public:
    enum class Opened { Connected, NotRunning, ForeignPeer };
    static constexpr std::size_t kReadBytesPerTurn = 128 * 1024;

    WorldSocket();
    ~WorldSocket();
    WorldSocket(const WorldSocket&) = delete;
    WorldSocket& operator=(const WorldSocket&) = delete;

    // Connects at once: NotRunning when nothing accepts at the path, ForeignPeer
    // when what accepts belongs to another user (its uid is kept).
    Opened open(const QString& path);
    bool isOpen() const { return fd_ >= 0; }
    // The user id of the last peer refused as another user's.
    std::optional<uid_t> foreignUid() const { return foreignUid_; }

    // Each complete line without its line feed, seen where it was read: the
    // bytes hold until the handler returns or closes the socket. The handler
    // may close or destroy the socket.
    void onLine(std::function<void(QByteArrayView)> line) { line_ = std::move(line); }
    // Runs once the lines of one read have all been handed on (not when the read closed the socket).
    void onReadDone(std::function<void()> done) { readDone_ = std::move(done); }
    // The peer closed, the connection failed, or a line ran over the limit;
    // not called for close() itself.
    void onClosed(std::function<void()> closed) { closed_ = std::move(closed); }

    // Queues bytes to send, in order; false when the connection is closed.
    bool write(const QByteArray& bytes);
    // Bytes queued and not yet taken by the system.
    qsizetype bytesToWrite() const { return out_.size() - written_; }
    // Bytes queued on the current or last connection, and how many of them the
    // system took, counted from its open: bytes queued up to position p left
    // whole once bytesTaken() >= p. Both hold after a close, until the next open.
    quint64 bytesQueued() const { return queued_; }
    quint64 bytesTaken() const { return taken_; }
    // True when an idle connection is no longer fit to carry a request: the
    // peer has closed, or sent bytes nobody asked for.
    bool stale() const;
    // Closes at once; queued bytes are dropped.
    void close();
    // Writes what the system takes now without waiting; true when nothing is left.
    bool flush();


private:
    void readReady();
    void writeReady();
    void fail();

    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> reader_;
    std::unique_ptr<QSocketNotifier> writer_;
    QByteArray in_;
    QByteArray out_;
    qsizetype written_ = 0;
    quint64 queued_ = 0;
    quint64 taken_ = 0;
    std::optional<uid_t> foreignUid_;
    unsigned generation_ = 0; // counts closes, so a line handler's close is noticed
    std::function<void(QByteArrayView)> line_;
    std::function<void()> closed_;
    std::function<void()> readDone_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace bingo

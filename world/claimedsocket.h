#pragma once

#include <sys/types.h>

#include <QString>

namespace bingo::world {

// A listening Unix socket at a path that this process has claimed. The claim
// is a lock file beside the socket (the path and ".lock") held with flock for
// as long as the socket listens: of several worlds started on one path at
// the same moment exactly one wins, and the lock is let go by the system
// whenever the process ends. The socket file is removed on release only
// while it is still the one this claim bound, never a successor's.
class ClaimedSocket {
public:
    ClaimedSocket() = default;
    ~ClaimedSocket();
    ClaimedSocket(const ClaimedSocket&) = delete;
    ClaimedSocket& operator=(const ClaimedSocket&) = delete;

    // Claims `path` and listens there (only this user may connect). Refuses,
    // with the reason in `error`, when another world holds the claim or
    // answers there, the path holds something other than a socket, or the
    // lock file is no regular file of this user's; a socket file that nobody
    // answers is replaced.
    bool claim(const QString& path, QString* error);
    // Stops listening, removes the socket file if it is still this one's, and lets the claim go.
    void release();
    // The listening descriptor, non-blocking; -1 when not listening.
    int descriptor() const { return fd_; }
    const QString& path() const { return path_; }

private:
    QString path_;
    int fd_ = -1;
    int lockFd_ = -1;
    dev_t device_ = 0; // the socket file this claim bound
    ino_t inode_ = 0;
};

} // namespace bingo::world

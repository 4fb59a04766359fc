#include "world/claimedsocket.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QFile>
#include <QLocalSocket>

namespace bingo::world {

namespace {

constexpr int kProbeTimeoutMs = 1000;

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

} // namespace

ClaimedSocket::~ClaimedSocket()
{
    release();
}

bool ClaimedSocket::claim(const QString& path, QString* error)
{
    release();
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (native.isEmpty() || static_cast<std::size_t>(native.size()) >= sizeof address.sun_path) {
        *error = QStringLiteral("the socket path %1 is too long").arg(path);
        return false;
    }
    std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));

    // The claim first: whoever holds it owns the path, whatever lies there.
    // Whatever lies at the lock path is opened without waiting (a FIFO would
    // hold the open until someone writes to it) and used only when it is a
    // file of this user's: the folder may be shared, and a lock someone else
    // owns is a claim they can hold or take away.
    const QByteArray lockPath = native + ".lock";
    lockFd_ = ::open(lockPath.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    struct stat lockInfo {};
    QString unusable;
    if (lockFd_ < 0 || ::fstat(lockFd_, &lockInfo) != 0)
        unusable = systemError();
    else if (!S_ISREG(lockInfo.st_mode))
        unusable = QStringLiteral("it is not a regular file, and anything else could hold the world up; "
                                  "it is left alone");
    else if (lockInfo.st_uid != ::geteuid())
        unusable = QStringLiteral("it belongs to user %1, not to this user (%2), and its owner could hold "
                                  "the claim against this world; it is left alone")
                       .arg(lockInfo.st_uid)
                       .arg(::geteuid());
    if (!unusable.isEmpty()) {
        *error = QStringLiteral("cannot use the lock file %1: %2").arg(QFile::decodeName(lockPath), unusable);
        release();
        return false;
    }
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        *error = errno == EWOULDBLOCK
                     ? QStringLiteral("another world side already answers at %1 (it holds %2)")
                           .arg(path, QFile::decodeName(lockPath))
                     : QStringLiteral("cannot lock %1: %2").arg(QFile::decodeName(lockPath), systemError());
        release();
        return false;
    }

    // Something that does not take part in the claim may still answer there.
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(kProbeTimeoutMs)) {
        probe.abort();
        *error = QStringLiteral("another world side already answers at %1").arg(path);
        release();
        return false;
    }
    const auto probeError = probe.error();
    struct stat info {};
    if (::lstat(native.constData(), &info) == 0) {
        if (!S_ISSOCK(info.st_mode)) {
            *error = QStringLiteral("%1 exists and is not a socket; it is left alone").arg(path);
            release();
            return false;
        }
        // Only a socket that refuses connections is stale; one that is merely slow belongs to a living world.
        if (probeError != QLocalSocket::ConnectionRefusedError) {
            *error = QStringLiteral("the socket %1 does not answer in time (%2); it is left alone")
                         .arg(path, probe.errorString());
            release();
            return false;
        }
        ::unlink(native.constData());
    }

    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        *error = QStringLiteral("cannot listen at %1: %2").arg(path, systemError());
        release();
        return false;
    }
    // The file is made for this user alone; peers are checked by their credentials as well.
    const mode_t mask = ::umask(0077);
    const bool bound = ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    const int bindError = errno;
    ::umask(mask);
    if (!bound || ::listen(fd_, SOMAXCONN) != 0 || ::lstat(native.constData(), &info) != 0) {
        errno = bound ? errno : bindError;
        *error = QStringLiteral("cannot listen at %1: %2").arg(path, systemError());
        if (bound)
            ::unlink(native.constData());
        release();
        return false;
    }
    device_ = info.st_dev;
    inode_ = info.st_ino;
    path_ = path;
    return true;
}

void ClaimedSocket::release()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
        // The file goes only while it is still the one bound here: the claim
        // is held, so no other world can have replaced it, but someone else may have.
        const QByteArray native = QFile::encodeName(path_);
        struct stat info {};
        if (!path_.isEmpty() && ::lstat(native.constData(), &info) == 0 && S_ISSOCK(info.st_mode) &&
            info.st_dev == device_ && info.st_ino == inode_)
            ::unlink(native.constData());
    }
    // The lock file stays: removing it would let a newcomer lock a fresh one beside a holder of the old.
    if (lockFd_ >= 0) {
        ::close(lockFd_);
        lockFd_ = -1;
    }
    path_.clear();
    device_ = 0;
    inode_ = 0;
}

} // namespace bingo::world

#include "world/roomlog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QByteArray>
#include <QFile>

namespace bingo::world {

RoomLog::~RoomLog()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool RoomLog::open(const QString& path, QString* error)
{
    // Never waits on a fifo's reader, and never writes into a device.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        *error = QStringLiteral("cannot write the room's log %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        *error = QStringLiteral("cannot write the room's log %1: it is no regular file").arg(path);
        return false;
    }
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
    return true;
}

void RoomLog::write(const QString& line)
{
    if (fd_ < 0)
        return;
    const QByteArray bytes = line.toUtf8() + '\n';
    // The whole line, finished when a write is cut short; a full disk loses the rest of it.
    for (qsizetype done = 0; done < bytes.size();) {
        const auto n = ::write(fd_, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += n;
    }
}

} // namespace bingo::world

#include "world/nonblockingoutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QSocketNotifier>

namespace bingo::world {

NonBlockingOutput::NonBlockingOutput(FILE* stream, std::function<void(int droppedLines)> caughtUp)
    : caughtUp_(std::move(caughtUp))
{
    std::fflush(stream);
    fd_ = ::fileno(stream);
    const int flags = fd_ >= 0 ? ::fcntl(fd_, F_GETFL) : -1;
    struct stat info {};
    // A file never keeps its writer waiting.
    if (flags < 0 || (flags & O_NONBLOCK) != 0 || ::fstat(fd_, &info) != 0 || S_ISREG(info.st_mode))
        return;
    // The pipe or terminal opened anew is a description of the world's own to
    // make non-blocking: the shell and whoever else shares the stream's keep theirs as it is.
    const QByteArray reopen = "/proc/self/fd/" + QByteArray::number(fd_);
    const int own = ::open(reopen.constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (own >= 0) {
        fd_ = own;
        ownDescriptor_ = true;
        return;
    }
    // A socket cannot be opened anew (nor anything without /proc): the shared
    // description does not block while the world writes to it.
    if (::fcntl(fd_, F_SETFL, flags | O_NONBLOCK) == 0)
        restoreFlags_ = flags;
}

NonBlockingOutput::~NonBlockingOutput()
{
    notifier_.reset();
    // The end of a cut line, if there is room for it by now.
    if (!unsent_.isEmpty())
        send(unsent_);
    if (ownDescriptor_)
        ::close(fd_);
    else if (restoreFlags_ >= 0)
        ::fcntl(fd_, F_SETFL, restoreFlags_);
}

bool NonBlockingOutput::write(QByteArrayView bytes, int lines)
{
    // What was dropped is told before anything said after it.
    if (lost_ && unsent_.isEmpty())
        flush();
    if (lost_ || !unsent_.isEmpty()) {
        drop(lines);
        return false;
    }
    QByteArray rest = bytes.toByteArray();
    switch (send(rest)) {
    case Sent::All:
        return true;
    case Sent::Failed:
        return false;
    case Sent::Waiting:
        break;
    }
    if (rest.size() == bytes.size()) {
        drop(lines);
        return false;
    }
    unsent_ = std::move(rest);
    waitForRoom(true);
    return true;
}

NonBlockingOutput::Sent NonBlockingOutput::send(QByteArray& bytes)
{
    while (!bytes.isEmpty()) {
        const auto n = ::write(fd_, bytes.constData(), static_cast<std::size_t>(bytes.size()));
        if (n > 0) {
            bytes.remove(0, n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return Sent::Waiting;
        } else if (n < 0 && errno != EINTR) {
            // The reader is gone or the stream broke: waiting would not help.
            bytes.clear();
            return Sent::Failed;
        }
    }
    return Sent::All;
}

void NonBlockingOutput::flush()
{
    if (!unsent_.isEmpty() && send(unsent_) == Sent::Waiting)
        return;
    waitForRoom(false);
    if (lost_) {
        const int dropped = droppedLines_;
        lost_ = false;
        droppedLines_ = 0;
        caughtUp_(dropped);
    }
}

void NonBlockingOutput::drop(int lines)
{
    droppedLines_ += lines;
    lost_ = true;
    waitForRoom(true);
}

void NonBlockingOutput::waitForRoom(bool wait)
{
    if (wait && !notifier_) {
        notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Write);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { flush(); });
    }
    if (notifier_)
        notifier_->setEnabled(wait);
}

} // namespace bingo::world

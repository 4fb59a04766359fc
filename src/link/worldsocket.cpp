#include "link/worldsocket.h"

#include <algorithm>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QSocketNotifier>

namespace bingo {

WorldSocket::WorldSocket() = default;

WorldSocket::~WorldSocket()
{
    *alive_ = false;
    close();
}

WorldSocket::Opened WorldSocket::open(const QString& path)
{
    close();
    foreignUid_.reset();
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || static_cast<std::size_t>(name.size()) >= sizeof address.sun_path)
        return Opened::NotRunning;
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return Opened::NotRunning;
    // A local listener accepts or refuses at once; a full backlog (EAGAIN)
    // is a world side that cannot take us now, which counts as not there.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return Opened::NotRunning;
    }
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || length != sizeof peer) {
        ::close(fd);
        return Opened::NotRunning;
    }
    if (peer.uid != ::geteuid()) {
        // Someone else's socket at our path: never the world, never spoken to.
        foreignUid_ = peer.uid;
        ::close(fd);
        return Opened::ForeignPeer;
    }

    fd_ = fd;
    queued_ = 0;
    taken_ = 0;
    reader_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(reader_.get(), &QSocketNotifier::activated, [this] { readReady(); });
    writer_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Write);
    writer_->setEnabled(false);
    QObject::connect(writer_.get(), &QSocketNotifier::activated, [this] { writeReady(); });
    return Opened::Connected;
}

bool WorldSocket::stale() const
{
    if (fd_ < 0)
        return false;
    char byte = 0;
    const ssize_t n = ::recv(fd_, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n < 0)
        return errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR;
    return true; // 0: the peer closed; 1: a byte no request asked for
}

void WorldSocket::close()
{
    ++generation_;
    reader_.reset();
    writer_.reset();
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    in_.clear();
    out_.clear();
    written_ = 0;
}

void WorldSocket::fail()
{
    close();
    if (closed_)
        closed_();
}

bool WorldSocket::write(const QByteArray& bytes)
{
    if (fd_ < 0)
        return false;
    out_.append(bytes);
    queued_ += static_cast<quint64>(bytes.size());
    if (!flush() && writer_)
        writer_->setEnabled(true);
    return true;
}

bool WorldSocket::flush()
{
    while (fd_ >= 0 && written_ < out_.size()) {
        const ssize_t n = ::send(fd_, out_.constData() + written_, static_cast<std::size_t>(out_.size() - written_),
                                 MSG_NOSIGNAL);
        if (n > 0) {
            written_ += n;
            taken_ += static_cast<quint64>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return false;
        // The peer is gone; the reader will see it close. Nothing more can go out.
        out_.clear();
        written_ = 0;
        return true;
    }
    out_.clear();
    written_ = 0;
    return true;
}

void WorldSocket::writeReady()
{
    if (flush() && writer_)
        writer_->setEnabled(false);
}

void WorldSocket::readReady()
{
    const auto alive = alive_;
    const unsigned generation = generation_;
    // One bounded read per turn: a peer that never stops writing still leaves
    // the window its turn between reads, and what one read brings is handed
    // on together. The read takes what is waiting, within the bound, so a
    // whole chat reply comes in one turn and the room grows only as far as
    // the bytes need. They go straight after those held, and each line is
    // handed on where it stands: a chat of 64,000 characters is never copied
    // on its way to the reader.
    int waiting = 0;
    if (::ioctl(fd_, FIONREAD, &waiting) != 0 || waiting <= 0)
        waiting = 1; // a close or an error to hear of, or bytes counted late: recv tells
    const std::size_t want = std::min(static_cast<std::size_t>(waiting), kReadBytesPerTurn);
    const qsizetype held = in_.size();
    in_.resize(held + static_cast<qsizetype>(want));
    ssize_t n = 0;
    do
        n = ::recv(fd_, in_.data() + held, want, 0);
    while (n < 0 && errno == EINTR);
    in_.resize(held + std::max<qsizetype>(n, 0));
    if (n == 0) {
        fail();
        return;
    }
    if (n < 0) {
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            fail();
        return;
    }
    const qsizetype scanFrom = held;
    const auto limit = static_cast<qsizetype>(kMaxLineBytes);
    qsizetype start = 0;
    for (qsizetype end = in_.indexOf('\n', scanFrom); end >= 0; end = in_.indexOf('\n', start)) {
        // Every line is held to the limit, also one that ends in the read that brought most of it.
        if (end - start > limit) {
            fail();
            return;
        }
        const QByteArrayView line(in_.constData() + start, end - start);
        start = end + 1;
        if (line_)
            line_(line);
        // The handler may have closed or destroyed this socket.
        if (!*alive || generation != generation_)
            return;
    }
    in_.remove(0, start);
    // A long line read, its room goes back to the heap rather than stay with
    // the socket; the room of one read stays for the next.
    if (in_.isEmpty() && in_.capacity() > static_cast<qsizetype>(kReadBytesPerTurn))
        in_.clear();
    if (in_.size() > limit) {
        fail();
        return;
    }
    if (readDone_)
        readDone_();
}

} // namespace bingo

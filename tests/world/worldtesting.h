#pragma once

// A practice world run as its own process, and a client that talks to it the
// way the card program does: one JSON line out, one JSON line back.

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "qtprinting.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

namespace bingo::world::test {

constexpr int kPatienceMs = 5000;

class WorldClient {
public:
    bool connectTo(const QString& path)
    {
        socket_.connectToServer(path);
        return socket_.waitForConnected(kPatienceMs);
    }
    void send(const QByteArray& bytes)
    {
        socket_.write(bytes);
        socket_.waitForBytesWritten(kPatienceMs);
    }
    // The next reply line, or an empty array when none comes in time.
    QByteArray nextLine()
    {
        const QDeadlineTimer deadline(kPatienceMs);
        while (!socket_.canReadLine()) {
            if (deadline.hasExpired() || socket_.state() != QLocalSocket::ConnectedState)
                return {};
            socket_.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        }
        return socket_.readLine();
    }
    static QJsonObject parse(const QByteArray& line) { return QJsonDocument::fromJson(line).object(); }
    QJsonObject request(const QJsonObject& request)
    {
        send(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
        return parse(nextLine());
    }
    QJsonObject control(const QString& command)
    {
        return request({{"op", "control"}, {"command", command}});
    }
    QString chat() { return request({{"op", "GetWAText"}, {"link", "Bingo Qiv"}}).value("text").toString(); }
    QLocalSocket& socket() { return socket_; }

private:
    QLocalSocket socket_;
};

// A client of a world that runs in this very process: while it waits, it runs
// the event loop, so that the world can answer.
class LoopClient {
public:
    LoopClient() = default;
    LoopClient(const LoopClient&) = delete;
    LoopClient& operator=(const LoopClient&) = delete;
    ~LoopClient()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    bool connectTo(const QString& path)
    {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray native = QFile::encodeName(path);
        if (fd_ < 0 || native.size() >= qsizetype(sizeof address.sun_path))
            return false;
        std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
        return ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    void send(const QByteArray& bytes)
    {
        for (qsizetype sent = 0; sent < bytes.size();) {
            const auto n = ::send(fd_, bytes.constData() + sent, static_cast<std::size_t>(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += n;
        }
    }
    // The next line; empty at the end of the stream, or when none comes in time.
    QByteArray nextLine()
    {
        const QDeadlineTimer deadline(kPatienceMs);
        while (!deadline.hasExpired()) {
            if (const qsizetype end = buffered_.indexOf('\n'); end >= 0) {
                const QByteArray line = buffered_.left(end + 1);
                buffered_.remove(0, end + 1);
                return line;
            }
            if (ended_)
                return {};
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 5) > 0) {
                char chunk[65536];
                const auto n = ::recv(fd_, chunk, sizeof chunk, 0);
                if (n > 0)
                    buffered_.append(chunk, n);
                else
                    ended_ = true;
            }
        }
        return {};
    }
    // True once the world has closed the connection (after the lines it sent).
    bool ended() const { return ended_; }
    int descriptor() const { return fd_; }

private:
    int fd_ = -1;
    QByteArray buffered_;
    bool ended_ = false;
};

class WorldProcess {
public:
    // Starts the world at a fresh path in a temporary folder, standard input at
    // its end; what it shows of its room is not kept (nobody would read it).
    // `environment` is added to this process's; `inChild` runs in the child before the world starts.
    explicit WorldProcess(QStringList arguments, bool pathByEnvironment = false,
                          const QProcessEnvironment& added = {}, std::function<void()> inChild = {})
        : path_(folder_.filePath("w.sock"))
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (pathByEnvironment)
            environment.insert("BINGOQIV_WORLDSAPI", path_);
        else
            arguments << "--endpoint" << path_;
        for (const QString& name : added.keys())
            environment.insert(name, added.value(name));
        process_.setProcessEnvironment(environment);
        if (inChild)
            process_.setChildProcessModifier(std::move(inChild));
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.start(BINGOQIV_WORLD_EXE, arguments);
        if (process_.waitForStarted(kPatienceMs))
            process_.closeWriteChannel();
    }
    ~WorldProcess()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(kPatienceMs);
        }
    }

    // True once the world answers at its path.
    bool answers()
    {
        const QDeadlineTimer deadline(kPatienceMs);
        while (!deadline.hasExpired() && process_.state() == QProcess::Running) {
            QLocalSocket probe;
            probe.connectToServer(path_);
            if (probe.waitForConnected(100))
                return true;
            QThread::msleep(20);
        }
        return false;
    }
    const QString& path() const { return path_; }
    QProcess& process() { return process_; }

private:
    QTemporaryDir folder_;
    QString path_;
    QProcess process_;
};

// The most memory the process has held, in bytes.
inline qint64 peakMemory(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

} // namespace bingo::world::test

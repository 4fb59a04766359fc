#pragma once

// A practice world run as its own process, and a client that talks to it the
// way the card program does: one JSON line out, one JSON line back.

#include <gtest/gtest.h>

#include "qtprinting.h"

#include <QByteArray>
#include <QDeadlineTimer>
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

class WorldProcess {
public:
    // Starts the world at a fresh path in a temporary folder, standard input at its end.
    explicit WorldProcess(QStringList arguments, bool pathByEnvironment = false)
        : path_(folder_.filePath("w.sock"))
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (pathByEnvironment)
            environment.insert("BINGOQIV_WORLDSAPI", path_);
        else
            arguments << "--endpoint" << path_;
        process_.setProcessEnvironment(environment);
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

} // namespace bingo::world::test

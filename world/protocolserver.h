#pragma once

#include <map>
#include <memory>

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>

#include "world/requesthandler.h"

class QLocalSocket;

namespace bingo::world {

// The world side of the protocol: listens at a local socket path and answers
// each request line of each connection with one reply line, in order.
class ProtocolServer : public QObject {
    Q_OBJECT

public:
    ProtocolServer(Room& room, CommandInterpreter& commands, QObject* parent = nullptr);
    ~ProtocolServer() override;

    // Takes the path and listens. Refuses (false, with the reason in `error`)
    // when another world side answers there or the path holds something other
    // than a socket; a socket file that nobody answers is replaced.
    bool listen(const QString& path, QString* error);
    // Drops every connection and removes the socket file.
    void close();
    bool isListening() const { return server_.isListening(); }

signals:
    // A control request asked the world to stop; its reply has been written.
    void quitRequested();

private:
    struct Connection {
        QByteArray pending;      // bytes of a request line still without its line feed
        bool discarding = false; // within an over-long line that was already answered
        Conversation conversation;
    };

    void accept();
    void readFrom(QLocalSocket* socket);
    void forget(QLocalSocket* socket);

    QLocalServer server_;
    RequestHandler handler_;
    // Shared so that a connection's state outlives a socket that drops while its requests are answered.
    std::map<QLocalSocket*, std::shared_ptr<Connection>> connections_;
    bool stopping_ = false;
};

} // namespace bingo::world

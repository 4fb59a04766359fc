#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonObject>
#include <QString>

#include "world/commandinterpreter.h"
#include "world/room.h"

namespace bingo::world {

// The conversation a card program opens to register: its service and its two topics.
inline constexpr QStringView kWorldsApiService = u"WorldsApi";
inline constexpr QStringView kRegisterTopic = u"WorldsApi_Register";
inline constexpr QStringView kUnregisterTopic = u"WorldsApi_Unregister";
// What a routine answers when it has done its work.
inline constexpr int kRoutineSuccess = 1;

// A connection's registration conversation; it ends with the connection.
struct Conversation {
    QString topic; // empty = none open
};

// Turns one request line of the world protocol into its reply, without any socket.
class RequestHandler {
public:
    static constexpr qsizetype kMaxLine = 1 << 20; // longer request lines are refused

    struct Reply {
        QJsonObject body;
        bool quit = false;  // a control request asked the world to stop
        bool watch = false; // the connection becomes a watch of the chat, from this reply on
    };

    RequestHandler(Room& room, CommandInterpreter& commands)
        : room_(room)
        , commands_(commands)
    {
    }

    // `line` without its line feed.
    Reply answer(QByteArrayView line, Conversation& conversation);

    static QJsonObject failure(const QString& error);
    // A reply as it goes on the wire: compact JSON and a line feed.
    static QByteArray encode(const QJsonObject& reply);

private:
    Room& room_;
    CommandInterpreter& commands_;
};

} // namespace bingo::world

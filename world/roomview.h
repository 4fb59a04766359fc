#pragma once

#include <functional>

#include <QObject>
#include <QString>
#include <QStringView>

#include "world/room.h"

namespace bingo::world {

// The room as a person follows it in the world's terminal: every chat line as
// it is said and everything the room tells besides (the player's ESPs, what
// the caller made of them), each on one line that starts with the time.
class RoomView : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype kMaxShown = 300; // characters of a text shown whole
    using Show = std::function<void(const QString& line)>;

    // From now on, every line of `room` goes to `shown`.
    RoomView(Room& room, Show shown);

    // `text` as a terminal shows it harmlessly: control characters as their
    // pictures, a text longer than kMaxShown shortened and its length told.
    static QString readable(QStringView text);

    // Shows `text` as the room's other lines, with the time.
    void tell(const QString& text);

private:
    Show show_;
};

} // namespace bingo::world

#pragma once

#include <QString>
#include <QStringList>

#include "world/room.h"

namespace bingo::world {

struct WorldOptions {
    static constexpr int kDefaultIntervalMs = 4000;

    WorldOptions() { room.intervalMs = kDefaultIntervalMs; }

    RoomOptions room;
    bool startNow = false; // the caller calls from the start, without waiting for a registered card
    QString endpoint;      // empty = the path of the world link's rules
    QString log;           // a file that also keeps what the world shows; empty = none
    bool help = false;
};

struct ParsedOptions {
    WorldOptions options;
    QString error; // empty when the arguments were understood
};

// The program's arguments (the first one being the program) as options.
ParsedOptions parseWorldOptions(const QStringList& arguments);

QString worldUsage();

} // namespace bingo::world

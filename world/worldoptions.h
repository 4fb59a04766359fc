#pragma once

#include <QString>
#include <QStringList>

#include "world/room.h"

namespace bingo::world {

struct WorldOptions {
    RoomOptions room;
    int intervalMs = 4000; // between the caller's calls; 0 = only on command
    QString endpoint;      // empty = the path of the world link's rules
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

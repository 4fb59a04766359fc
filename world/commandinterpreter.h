#pragma once

#include <QString>

#include "world/room.h"

namespace bingo::world {

struct CommandResult {
    bool ok = true;
    QString text;      // the output, or why the command failed
    bool quit = false; // the world is to stop
};

// The practice world's commands, from a person at the prompt or from a test
// over the protocol; one line in, one result out.
class CommandInterpreter {
public:
    explicit CommandInterpreter(Room& room)
        : room_(room)
    {
    }

    CommandResult run(const QString& line);

    static QString help();

private:
    Room& room_;
};

} // namespace bingo::world

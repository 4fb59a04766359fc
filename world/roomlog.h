#pragma once

#include <QString>

namespace bingo::world {

// A file that keeps what the world shows of its room, for whoever did not see
// its terminal: each line appended as it is shown, so that a world that ends
// at once still leaves its last words there. Only a regular file is written.
class RoomLog {
public:
    RoomLog() = default;
    ~RoomLog();
    RoomLog(const RoomLog&) = delete;
    RoomLog& operator=(const RoomLog&) = delete;

    // Appends to `path` from now on, creating it; false, with the reason in
    // `error`, when it cannot be opened or is not a regular file.
    bool open(const QString& path, QString* error);
    // Appends `line` and a line end; nothing while no file is open.
    void write(const QString& line);

private:
    int fd_ = -1;
};

} // namespace bingo::world

#pragma once

#include <cstdio>
#include <functional>
#include <memory>

#include <QByteArray>
#include <QByteArrayView>

class QSocketNotifier;

namespace bingo::world {

// One of the world's output streams, written without ever waiting for its
// reader: the world serves the card on the thread that writes, so a terminal
// or a pipe that takes nothing must not hold it up. What the reader has no
// room for is dropped whole and counted; a write the reader took only part of
// is finished first, so that no line is left cut. Once the reader takes again,
// the owner hears how many lines were dropped, to say so.
class NonBlockingOutput {
public:
    // Writes to `stream` (flushed first) from now on; `caughtUp` runs in the
    // event loop, or before a later write, once anything dropped could be
    // written again, with the number of lines dropped.
    NonBlockingOutput(FILE* stream, std::function<void(int droppedLines)> caughtUp);
    ~NonBlockingOutput();
    NonBlockingOutput(const NonBlockingOutput&) = delete;
    NonBlockingOutput& operator=(const NonBlockingOutput&) = delete;

    // Writes `bytes`, which hold `lines` lines of text; false when they were
    // dropped, the reader having no room for them now (counted) or being gone.
    bool write(QByteArrayView bytes, int lines);

private:
    enum class Sent { All, Waiting, Failed };

    // Writes what the reader takes of `bytes` now and removes that from them;
    // Failed (and `bytes` cleared) when it will never take them.
    Sent send(QByteArray& bytes);
    // The reader takes again: the rest of a cut write, then the owner hears what was dropped.
    void flush();
    void drop(int lines);
    void waitForRoom(bool wait);

    int fd_ = -1;
    bool ownDescriptor_ = false; // fd_ was opened here, on the stream's file
    int restoreFlags_ = -1;      // the stream's descriptor's flags, when they were changed here
    QByteArray unsent_;          // the rest of a write the reader took only part of
    bool lost_ = false;          // something was dropped since the owner last heard
    int droppedLines_ = 0;
    std::function<void(int)> caughtUp_;
    std::unique_ptr<QSocketNotifier> notifier_; // while something waits for room
};

} // namespace bingo::world

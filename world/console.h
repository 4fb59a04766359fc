#pragma once

#include <cstdio>
#include <functional>
#include <memory>

#include <unistd.h>

#include <QByteArray>
#include <QString>

#include "world/commandinterpreter.h"
#include "world/lineeditor.h"
#include "world/nonblockingoutput.h"

class QSocketNotifier;

namespace bingo::world {

// Where the console reads and writes: the process's own unless told otherwise.
struct ConsoleStreams {
    int input = STDIN_FILENO;
    FILE* out = stdout;
    FILE* err = stderr;
};

// The world's terminal side: reads command lines from its input as they
// come, without blocking the event loop, runs them, and shows the room's
// lines. At a terminal where a person types, the command line stays below the
// room's lines. It never waits for whoever reads its output: lines they have
// no room for are dropped, and how many is said once they take lines again.
class Console {
public:
    enum class Input {
        None,    // no standard input, or a terminal of which the world is not in the foreground
        Script,  // commands from a file or a pipe; no prompt
        Prompt,  // a person at a terminal that echoes and edits by itself
        Editing, // a person at a terminal whose line the world draws (standard input only)
    };
    static constexpr qsizetype kMaxCommandLine = 64 * 1024; // a longer line is dropped, and said so

    // `quit` ends the world: a command asked for it, or a person's input ended.
    Console(CommandInterpreter& commands, Input input, std::function<void()> quit,
            ConsoleStreams streams = {});
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // How standard input is to be read, as the process found it.
    static Input standardInput(bool haveStandardInput);

    Input input() const { return input_; }
    // Reads commands from now on, and shows the prompt.
    void start();
    // Whether it still reads its input: started, and neither the input nor the world has ended.
    bool reading() const;

    // A line of the room, or a note, shown where a person reads it.
    void show(const QString& line) { show(line, out_); }
    // A problem of the world's own, shown the same way on the error stream.
    void warn(const QString& line) { show(line, err_); }

    // After a job stop the shell has had the terminal: the command line is drawn again.
    void redraw();
    // The terminal as the world found it.
    void restoreTerminal();

private:
    void show(const QString& line, NonBlockingOutput& to);
    // Puts `text`, which holds `lines` lines, where a person reads it, the command line kept below.
    void place(const QString& text, NonBlockingOutput& to, int lines);
    // `to` takes lines again after `dropped` of them were dropped: says so.
    void caughtUp(NonBlockingOutput& to, int dropped);
    void prompt();
    void readSome();
    void endOfInput();
    // Runs a command; false when it ends the world.
    bool run(const QString& line);

    CommandInterpreter& commands_;
    Input input_;
    std::function<void()> quit_;
    ConsoleStreams streams_;
    NonBlockingOutput out_;
    NonBlockingOutput err_;
    LineEditor editor_{"world> "};
    std::unique_ptr<QSocketNotifier> notifier_;
    QByteArray pending_;
    bool started_ = false; // the command line is shown
    bool running_ = false;
    int shown_ = 0; // lines shown so far
};

} // namespace bingo::world

#pragma once

// How the practice world takes its signals and lends its terminal: Ctrl+C and
// SIGTERM stop it through its event loop, Ctrl+Z hands the terminal back to
// the shell as the world found it before the job stops, and going on after a
// stop sets the terminal up again and draws the command line anew.

#include <functional>
#include <memory>

class QSocketNotifier;

namespace bingo::world {

// Standard input, a terminal, in the world's editing mode: keys arrive one by
// one, unechoed; Ctrl+C and Ctrl+Z keep their signals, Ctrl+S and Ctrl+Q are
// keys like others. From now on a job stop hands it back as it was and going
// on takes it again. False when standard input is no terminal the world may set.
bool enterEditingTerminal();
// The terminal as the world found it, if the world had set it; true when it had.
bool leaveEditingTerminal();

// The signals go to the event loop through a pipe: a handler only writes a
// byte. A second SIGINT or SIGTERM ends the process at once, should the first
// not have ended it. One per process, for the handlers are.
class SignalWatch {
public:
    SignalWatch();
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    // Takes SIGINT, SIGTERM and SIGCONT, and ignores SIGPIPE (a reader that
    // vanishes must not kill the world); false when the system refuses. No
    // stop has been asked for yet.
    bool install();
    // From now on the event loop runs `stop` after SIGINT or SIGTERM, else
    // `resumed` after the job went on from a stop.
    void deliver(std::function<void()> stop, std::function<void()> resumed);

private:
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace bingo::world

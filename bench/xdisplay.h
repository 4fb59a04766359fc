#pragma once

// The X display as the measurements watch it, over xcb: top-level windows as
// they are mapped and whose they are, a pixel read back, a window's height,
// place and title; and the programs launched on it, ended.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include <sys/types.h>

#include <xcb/xcb.h>

namespace bingo::bench {

class XDisplay {
public:
    using Clock = std::chrono::steady_clock;

    // `program` names the measurement in what it says when it cannot go on.
    explicit XDisplay(std::string program);
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // Connects to the display of $DISPLAY and watches its top-level windows; false when there is none.
    bool open();
    // Drops what arrived before a launch.
    void drain();
    // A new launch: nothing has ended yet, and windows without an owner are its.
    void launched(pid_t pid);
    // The first top-level window of `pid` to be mapped; none when `pid` ends
    // first (ended() then says so) or the deadline passes.
    std::optional<xcb_window_t> waitForWindow(pid_t pid, Clock::time_point deadline);
    bool ended() const { return ended_; }

    // What the server holds now; a measurement that cannot read them ends with fail().
    uint32_t pixel(xcb_window_t window, int x, int y);
    int height(xcb_window_t window);
    std::pair<int, int> onScreen(xcb_window_t window, int x, int y); // the window's point on the screen
    std::string title(xcb_window_t window);                        // empty when it has none

    // Says why on standard error, named by the program, and exits with 1.
    [[noreturn]] void fail(const std::string& why) const;

private:
    xcb_atom_t atom(const char* name);
    // The _NET_WM_PID of a window; a window without one is taken as the
    // launched program's, since nothing else runs on this display.
    pid_t ownerOf(xcb_window_t window);

    std::string program_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t pidAtom_ = 0;
    xcb_atom_t nameAtom_ = 0;
    pid_t launched_ = 0;
    bool ended_ = false;
};

// Ends a launched program: SIGTERM, and SIGKILL when it has not gone within two seconds.
void endProgram(pid_t pid);

} // namespace bingo::bench

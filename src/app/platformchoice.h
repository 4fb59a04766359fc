#pragma once

#include <string>

namespace bingo {

// What decides the windowing platform: the environment the program starts in and its command line.
struct SessionEnvironment {
    std::string qtPlatform;        // QT_QPA_PLATFORM
    std::string platformArgument;  // the value of -platform on the command line; empty when none
    std::string waylandDisplay;    // WAYLAND_DISPLAY
    std::string sessionType;       // XDG_SESSION_TYPE
    std::string display;           // DISPLAY: an X server (XWayland under a Wayland session)
};

struct PlatformChoice {
    std::string use;       // the platform to ask the toolkit for; empty: the toolkit's own choice
    bool onTopUnavailable; // the windows will run on Wayland, where no window can ask to stay on top
};

// Under a Wayland session with an X server at hand, the card runs through
// XWayland, where desktops honour "always on top"; with Wayland alone it runs
// there natively. A platform the player chose is left as chosen.
PlatformChoice choosePlatform(const SessionEnvironment& environment);

// The environment and command line this process started with.
SessionEnvironment currentSession(int argc, char* argv[]);

// What the player is told where "always on top" is not available.
constexpr const char* kNoOnTopNotice =
    "This Wayland session offers no \"always on top\": other windows may cover the card and the board. "
    "With XWayland (an X server, DISPLAY) the card would stay on top.";

} // namespace bingo

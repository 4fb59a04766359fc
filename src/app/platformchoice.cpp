/*
 * Picks the windowing platform from a snapshot of the environment and the command line.
 * currentSession takes the snapshot; choosePlatform turns it into a platform to ask for and
 * whether staying on top is unavailable.
 */
#include "app/platformchoice.h"

#include <cstdlib>
#include <cstring>

namespace bingo {

namespace {

// An rfind at 0 is a prefix test, so "wayland-egl" also counts.
bool isWayland(const std::string& platform) { return platform.rfind("wayland", 0) == 0; }

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable and an empty one both read as "".
    return value ? value : "";
}

} // namespace

PlatformChoice choosePlatform(const SessionEnvironment& e)
{
    // The command line's -platform goes before the environment's, as the toolkit takes them.
    const std::string& chosen = !e.platformArgument.empty() ? e.platformArgument : e.qtPlatform;
    if (!chosen.empty())
        return {"", isWayland(chosen)};
    const bool waylandSession = !e.waylandDisplay.empty() || e.sessionType == "wayland";
    if (!waylandSession)
        return {"", false};
    // An X server under Wayland: run on xcb through XWayland, where staying on top works.
    if (!e.display.empty())
        return {"xcb", false};
    return {"", true};
}

SessionEnvironment currentSession(int argc, char* argv[])
{
    SessionEnvironment e{variable("QT_QPA_PLATFORM"), "", variable("WAYLAND_DISPLAY"), variable("XDG_SESSION_TYPE"),
                         variable("DISPLAY")};
    // i + 1 < argc ensures the flag has a value to take; when the flag is given twice, the last
    // one wins.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            e.platformArgument = argv[i + 1];
    return e;
}

} // namespace bingo

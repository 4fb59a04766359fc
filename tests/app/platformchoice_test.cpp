// Which windowing platform the card asks for, by session and by the player's choice.

#include <gtest/gtest.h>

#include "app/platformchoice.h"

namespace bingo {
namespace {

TEST(PlatformChoice, XWaylandWhereThereIsOneUnlessThePlayerChose)
{
    // The session fields follow the order of the comment on the next line.
    const struct {
        const char* name;
        SessionEnvironment session; // QT_QPA_PLATFORM, -platform, WAYLAND_DISPLAY, XDG_SESSION_TYPE, DISPLAY
        std::string use;
        bool onTopUnavailable;
    } cases[] = {
        {"X11 session", {"", "", "", "x11", ":0"}, "", false},
        {"Wayland with XWayland", {"", "", "wayland-0", "wayland", ":0"}, "xcb", false},
        {"Wayland socket, session type unset", {"", "", "wayland-0", "", ":1"}, "xcb", false},
        {"Wayland session type, socket unset", {"", "", "", "wayland", ":0"}, "xcb", false},
        {"Wayland alone", {"", "", "wayland-0", "wayland", ""}, "", true},
        {"chosen by QT_QPA_PLATFORM: wayland", {"wayland", "", "wayland-0", "wayland", ":0"}, "", true},
        {"chosen by QT_QPA_PLATFORM: xcb", {"xcb", "", "wayland-0", "wayland", ":0"}, "", false},
        {"chosen by -platform over the environment", {"xcb", "wayland-egl", "wayland-0", "wayland", ":0"}, "", true},
        {"chosen by -platform: offscreen", {"", "offscreen", "wayland-0", "wayland", ""}, "", false},
        {"no display at all", {"", "", "", "tty", ""}, "", false},
    };
    // Per the table, a Wayland sign (socket or session type) with DISPLAY set asks for "xcb".
    // Wayland without DISPLAY asks for nothing and marks on-top unavailable. Any explicit choice
    // is left alone, and -platform wins over QT_QPA_PLATFORM: for example, xcb then wayland-egl
    // gives "" and true.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PlatformChoice choice = choosePlatform(c.session);
        EXPECT_EQ(choice.use, c.use);
        EXPECT_EQ(choice.onTopUnavailable, c.onTopUnavailable);
    }
}

TEST(PlatformChoice, ReadsThePlatformArgument)
{
    // The arrays are mutable because argv is char**. The array ends with nullptr, as argv[argc]
    // does.
    char program[] = "bingoqivcard";
    char option[] = "-platform";
    char value[] = "wayland";
    char* argv[] = {program, option, value, nullptr};
    EXPECT_EQ(currentSession(3, argv).platformArgument, "wayland");
    // With argc 1 only the program name is read, so no -platform is seen.
    EXPECT_EQ(currentSession(1, argv).platformArgument, "");
}

} // namespace
} // namespace bingo

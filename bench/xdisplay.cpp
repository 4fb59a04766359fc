/*
 * Wraps one xcb connection for the benchmarks. open() connects, picks the screen and subscribes to
 * root substructure events so that every top-level map arrives as an event. A launcher calls
 * drain() and launched() before waitForWindow(), which reads map events and matches each window to
 * the pid through ownerOf(); windows with no PID fall back to launched_. The pixel, height and
 * place queries each make one round trip and end the program through fail() when no reply comes,
 * while title() returns empty instead. endProgram stands apart from the class and only signals and
 * reaps a process.
 */
#include "xdisplay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>

namespace bingo::bench {

XDisplay::XDisplay(std::string program)
    : program_(std::move(program))
{
}

XDisplay::~XDisplay()
{
    if (connection_)
        xcb_disconnect(connection_);
}

bool XDisplay::open()
{
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_))
        return false;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // xcb_connect fills screenNumber from $DISPLAY, so ":0.1" gives 1 and the iterator advances
    // once past screen 0.
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    root_ = screens.data->root;
    // Substructure notify on the root delivers a MapNotify for each top-level window that any
    // client maps.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    pidAtom_ = atom("_NET_WM_PID");
    nameAtom_ = atom("_NET_WM_NAME");
    xcb_flush(connection_);
    // Only the PID atom decides success, because without it ownerOf could never match a window to
    // a launch.
    return pidAtom_ != XCB_NONE;
}

void XDisplay::drain()
{
    // Discards queued events so that maps from an earlier program are not taken for the next
    // launch's window.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
        std::free(event);
}

void XDisplay::launched(pid_t pid)
{
    launched_ = pid;
    ended_ = false;
}

std::optional<xcb_window_t> XDisplay::waitForWindow(pid_t pid, Clock::time_point deadline)
{
    const int fd = xcb_get_file_descriptor(connection_);
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            // The 0x7f mask clears the sent-event bit, so a MapNotify sent by another client
            // counts too.
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
            std::free(event);
            if (mapped && ownerOf(window) == pid)
                return window;
        }
        if (xcb_connection_has_error(connection_))
            return std::nullopt;
        // WNOHANG checks without blocking and reaps the child, so a program that exits before
        // mapping ends the wait early.
        if (::waitpid(pid, nullptr, WNOHANG) == pid) {
            ended_ = true;
            return std::nullopt;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return std::nullopt;
        // Short waits: the program's end is noticed by polling.
        pollfd watch{fd, POLLIN, 0};
        ::poll(&watch, 1, static_cast<int>(std::min<long long>(left, 50)));
    }
}

uint32_t XDisplay::pixel(xcb_window_t window, int x, int y)
{
    auto* reply = xcb_get_image_reply(connection_,
                                      xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window,
                                                    static_cast<int16_t>(x), static_cast<int16_t>(y), 1, 1, ~0u),
                                      nullptr);
    if (!reply)
        fail("cannot read a pixel back");
    uint32_t value = 0;
    // Copies at most four bytes, so at depth 16 only two bytes are filled and the rest stay zero.
    std::memcpy(&value, xcb_get_image_data(reply),
                std::min<std::size_t>(sizeof value, static_cast<std::size_t>(xcb_get_image_data_length(reply))));
    std::free(reply);
    return value;
}

int XDisplay::height(xcb_window_t window)
{
    auto* reply = xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
    if (!reply)
        fail("a window has no geometry");
    const int h = reply->height;
    std::free(reply);
    return h;
}

std::pair<int, int> XDisplay::onScreen(xcb_window_t window, int x, int y)
{
    auto* reply = xcb_translate_coordinates_reply(
        connection_,
        xcb_translate_coordinates(connection_, window, root_, static_cast<int16_t>(x), static_cast<int16_t>(y)),
        nullptr);
    if (!reply)
        fail("cannot place a window on the screen");
    const std::pair<int, int> point{reply->dst_x, reply->dst_y};
    std::free(reply);
    return point;
}

std::string XDisplay::title(xcb_window_t window)
{
    // Asks for up to 1024 32-bit units, which is 4096 bytes of _NET_WM_NAME; longer titles come
    // back cut.
    auto* reply = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, nameAtom_, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    if (!reply)
        return {};
    std::string text(static_cast<const char*>(xcb_get_property_value(reply)),
                     static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    std::free(reply);
    return text;
}

void XDisplay::fail(const std::string& why) const
{
    std::fprintf(stderr, "%s: %s\n", program_.c_str(), why.c_str());
    std::exit(1);
}

xcb_atom_t XDisplay::atom(const char* name)
{
    auto* reply = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    if (!reply)
        return XCB_NONE;
    const xcb_atom_t a = reply->atom;
    std::free(reply);
    return a;
}

pid_t XDisplay::ownerOf(xcb_window_t window)
{
    auto* reply = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    if (!reply)
        return -1;
    pid_t owner = 0;
    // A value shorter than four bytes leaves owner at 0, which falls back to launched_ just like a
    // missing property.
    if (xcb_get_property_value_length(reply) >= 4)
        owner = static_cast<pid_t>(*static_cast<uint32_t*>(xcb_get_property_value(reply)));
    std::free(reply);
    return owner == 0 ? launched_ : owner;
}

void endProgram(pid_t pid)
{
    ::kill(pid, SIGTERM);
    // A hundred checks 20 ms apart give the two seconds before SIGKILL, and the blocking waitpid
    // then reaps the process.
    for (int i = 0; i < 100; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

} // namespace bingo::bench

// bingo-bench-screenmark --card PROGRAM --floor PROGRAM --folder DIR [--calls N]
//
// Call to mark on screen: from the world side writing a host's call (a watch
// chat event) to the cell's new colour on the X display, found by reading
// the cell's pixel back (GetImage) every 0.2 ms. Beside it, round for round in
// turn, its floor: the same line pushed through the same kind of socket to
// bingo-bench-cellwindow, which repaints one cell per line.
//
// It is the world side of both (sockets DIR/card.sock and DIR/floor.sock),
// launches both programs on the display of $DISPLAY, registers cards 1 and 2
// and switches automark on with clicks (xdotool), then calls every number of
// those cards in a random order, launching the card afresh until N calls are
// measured (60). The card program finds its settings where the environment
// says. Prints, in microseconds,
//   screen <calls> <floor median> <floor p99> <median> <p99>
// and fails only when a measurement could not be made.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <poll.h>
#include <random>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>

#include <xcb/xcb.h>

#include "benchworld.h"
#include "chatcorpus.h"
#include "latency.h"
#include "model/gametexts.h"

extern char** environ;

using namespace bingo;
using namespace bingo::bench;

namespace {

using namespace std::chrono_literals;

constexpr auto kGiveUp = 20s;
constexpr auto kPollEvery = 200us;
// The card window's client area, in pixels (its layout in twips / 15).
constexpr int kClientHeight = 139; // one row of cards; the menu bar is the rest of the window
constexpr int kCardLeft[] = {0, 24, 112}; // cards 1 and 2; their letter row at the client's top
constexpr int kCellPitch = 16;
constexpr int kLabelTop = 96; // the registration labels, 81 x 17
// The floor window's cell, in its client area.
constexpr int kFloorCellX = 24 + 1;
constexpr int kFloorCellY = 16 + 8;

[[noreturn]] void fail(const std::string& why)
{
    std::fprintf(stderr, "bingo-bench-screenmark: %s\n", why.c_str());
    std::exit(1);
}

// Runs a program with one variable of the environment set; its process id.
pid_t launch(const std::vector<std::string>& command, const std::string& endpoint)
{
    std::vector<std::string> variables;
    for (char** at = environ; *at; ++at)
        if (std::strncmp(*at, "BINGOQIV_WORLDSAPI=", 19) != 0)
            variables.emplace_back(*at);
    variables.push_back("BINGOQIV_WORLDSAPI=" + endpoint);
    std::vector<char*> env;
    for (std::string& v : variables)
        env.push_back(v.data());
    env.push_back(nullptr);
    std::vector<std::string> words = command;
    std::vector<char*> args;
    for (std::string& w : words)
        args.push_back(w.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    if (const int error = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), env.data()))
        fail("cannot start " + command[0] + ": " + std::strerror(error));
    return pid;
}

void end(pid_t pid)
{
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(20ms);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

class Display {
public:
    Display()
    {
        int screenNumber = 0;
        connection_ = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(connection_))
            fail("no X display");
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&screens);
        root_ = screens.data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        pidAtom_ = atom("_NET_WM_PID");
        nameAtom_ = atom("_NET_WM_NAME");
        xcb_flush(connection_);
    }
    ~Display() { xcb_disconnect(connection_); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // The first top-level window of `pid` to be mapped.
    xcb_window_t waitForWindow(pid_t pid)
    {
        const auto deadline = BenchClock::now() + kGiveUp;
        const int fd = xcb_get_file_descriptor(connection_);
        while (BenchClock::now() < deadline) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
                std::free(event);
                if (mapped && ownerOf(window) == pid)
                    return window;
            }
            if (::waitpid(pid, nullptr, WNOHANG) == pid)
                fail("a program ended without a window");
            pollfd watch{fd, POLLIN, 0};
            ::poll(&watch, 1, 50);
        }
        fail("a program showed no window");
    }

    // The pixel at (x, y) of the window, as the server holds it now.
    uint32_t pixel(xcb_window_t window, int x, int y)
    {
        auto* reply = xcb_get_image_reply(connection_,
                                          xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window,
                                                        static_cast<int16_t>(x), static_cast<int16_t>(y), 1, 1, ~0u),
                                          nullptr);
        if (!reply)
            fail("cannot read a pixel back");
        uint32_t value = 0;
        std::memcpy(&value, xcb_get_image_data(reply),
                    std::min<std::size_t>(sizeof value, static_cast<std::size_t>(xcb_get_image_data_length(reply))));
        std::free(reply);
        return value;
    }

    int height(xcb_window_t window)
    {
        auto* reply = xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
        if (!reply)
            fail("a window has no geometry");
        const int h = reply->height;
        std::free(reply);
        return h;
    }

    // The window's point (x, y) on the screen.
    std::pair<int, int> onScreen(xcb_window_t window, int x, int y)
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

    std::string title(xcb_window_t window)
    {
        auto* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, nameAtom_, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            nullptr);
        if (!reply)
            return {};
        std::string text(static_cast<const char*>(xcb_get_property_value(reply)),
                         static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        std::free(reply);
        return text;
    }

private:
    xcb_atom_t atom(const char* name)
    {
        auto* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        if (!reply)
            fail("cannot name an atom");
        const xcb_atom_t a = reply->atom;
        std::free(reply);
        return a;
    }

    pid_t ownerOf(xcb_window_t window)
    {
        auto* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        if (!reply)
            return -1;
        pid_t owner = 0;
        if (xcb_get_property_value_length(reply) >= 4)
            owner = static_cast<pid_t>(*static_cast<uint32_t*>(xcb_get_property_value(reply)));
        std::free(reply);
        return owner;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t pidAtom_ = 0;
    xcb_atom_t nameAtom_ = 0;
};

// Clicks at the window's point (x, y), as a player would.
void click(Display& display, xcb_window_t window, int x, int y)
{
    const auto [sx, sy] = display.onScreen(window, x, y);
    const pid_t pid = launch({"xdotool", "mousemove", "--sync", std::to_string(sx), std::to_string(sy), "click", "1"}, "");
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail("xdotool could not click");
}

bool waitUntil(const std::function<bool()>& done, BenchClock::duration limit = kGiveUp)
{
    const auto deadline = BenchClock::now() + limit;
    while (!done()) {
        if (BenchClock::now() > deadline)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// The world sides in their threads, and what the measurement asks of them.
class Worlds {
public:
    Worlds(const QString& folder, QByteArray freshChat)
        : fresh_(std::move(freshChat))
        , card_(QDir(folder).filePath(QStringLiteral("card.sock")), fresh_,
                QByteArray(kHost.data(), static_cast<qsizetype>(kHost.size())))
        , floor_(QDir(folder).filePath(QStringLiteral("floor.sock")), {})
        , cardPath_(QDir(folder).filePath(QStringLiteral("card.sock")).toStdString())
        , floorPath_(QDir(folder).filePath(QStringLiteral("floor.sock")).toStdString())
    {
        if (!card_.start() || !floor_.start())
            fail("a world side cannot listen");
        card_.post([this](BenchWorld& world) {
            world.onEsp([this](const QString& message, const QString&, BenchClock::time_point) {
                const std::lock_guard lock(mutex_);
                esps_.push_back(message.toStdString());
            });
        });
    }

    const std::string& cardPath() const { return cardPath_; }
    const std::string& floorPath() const { return floorPath_; }
    BenchWorldThread& card() { return card_; }
    BenchWorldThread& floor() { return floor_; }

    void freshChat()
    {
        card_.post([chat = fresh_](BenchWorld& world) { world.replaceChat(chat); });
    }

    int watches(BenchWorldThread& world)
    {
        std::atomic<int> count{-1};
        world.post([&count](BenchWorld& w) { count.store(w.watches()); });
        waitUntil([&] { return count.load() >= 0; });
        return count.load();
    }

    // The next ESP the card sends, in order.
    std::optional<std::string> nextEsp()
    {
        std::optional<std::string> esp;
        waitUntil([&] {
            const std::lock_guard lock(mutex_);
            if (esps_.empty())
                return false;
            esp = esps_.front();
            esps_.pop_front();
            return true;
        });
        return esp;
    }

private:
    std::mutex mutex_; // before the worlds: their threads end first
    std::deque<std::string> esps_;
    QByteArray fresh_;
    BenchWorldThread card_;
    BenchWorldThread floor_;
    std::string cardPath_;
    std::string floorPath_;
};

// The time from the world side writing `line` to the pixel changing.
double measureRound(Display& display, BenchWorldThread& world, const QByteArray& line, xcb_window_t window, int x,
                    int y)
{
    const uint32_t before = display.pixel(window, x, y);
    Moment said;
    world.post([&said, line](BenchWorld& w) { said.set(w.say(line)); });
    const auto deadline = BenchClock::now() + 2s;
    auto next = BenchClock::now();
    for (;;) {
        const uint32_t now = display.pixel(window, x, y);
        const auto seen = BenchClock::now();
        if (now != before) {
            const auto written = said.wait(2s);
            if (!written)
                fail("the world side never wrote the line");
            return toUs(seen - *written);
        }
        if (seen > deadline)
            fail("a pushed line never reached the screen");
        next += kPollEvery;
        std::this_thread::sleep_until(next);
    }
}

struct Call {
    int number;
    int card;
    int cell;
};

// Card N's numbers from its registration ESP: "Bingo  " and 25 two-digit
// captions, column by column.
std::vector<Call> callsOf(const std::string& esp, int card)
{
    const std::string prefix = "Bingo  ";
    if (esp.rfind(prefix, 0) != 0 || esp.size() != prefix.size() + 50)
        fail("an unexpected registration: " + esp);
    std::vector<Call> calls;
    for (int i = 0; i < 25; ++i) {
        const int number = std::stoi(esp.substr(prefix.size() + 2 * static_cast<std::size_t>(i), 2));
        const int cell = (i % 5) * 5 + i / 5 + 1;
        if (number >= 1 && number <= 75)
            calls.push_back({number, card, cell});
    }
    return calls;
}

int usage()
{
    std::fprintf(stderr,
                 "usage: bingo-bench-screenmark --card PROGRAM --floor PROGRAM --folder DIR [--calls N]\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv); // the world threads' event loops need one
    std::string card;
    std::string floor;
    QString folder;
    int calls = 60;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--card")
            card = argv[i + 1];
        else if (arg == "--floor")
            floor = argv[i + 1];
        else if (arg == "--folder")
            folder = QString::fromLocal8Bit(argv[i + 1]);
        else if (arg == "--calls" && std::atoi(argv[i + 1]) > 0)
            calls = std::atoi(argv[i + 1]);
        else
            return usage();
    }
    if (argc % 2 == 0 || card.empty() || floor.empty() || folder.isEmpty())
        return usage();

    Worlds worlds(folder, QByteArray::fromStdString(roomChat(0)));
    Display display;

    const pid_t floorPid = launch({floor}, worlds.floorPath());
    const xcb_window_t floorWindow = display.waitForWindow(floorPid);
    if (!waitUntil([&] { return worlds.watches(worlds.floor()) > 0; }))
        fail("the floor window never watched");
    std::this_thread::sleep_for(300ms); // its first paint

    std::mt19937 random(31337);
    std::uniform_int_distribution<int> idle(20, 40);
    std::vector<double> floorUs;
    std::vector<double> markUs;
    while (static_cast<int>(markUs.size()) < calls) {
        // A card started afresh, against a chat whose game has no call yet.
        worlds.freshChat();
        const pid_t cardPid = launch({card}, worlds.cardPath());
        const xcb_window_t window = display.waitForWindow(cardPid);
        // Start-up asks to watch last of all.
        if (!waitUntil([&] { return worlds.watches(worlds.card()) > 0; }))
            fail("the card never watched the chat");
        std::this_thread::sleep_for(300ms);
        const int menu = display.height(window) - kClientHeight;

        std::vector<Call> todo;
        for (int c = 1; c <= 2; ++c) {
            click(display, window, kCardLeft[c] + 40, menu + kLabelTop + 8);
            const auto esp = worlds.nextEsp();
            if (!esp)
                fail("card " + std::to_string(c) + " was never registered");
            for (const Call& call : callsOf(*esp, c))
                if (std::none_of(todo.begin(), todo.end(), [&](const Call& t) { return t.number == call.number; }))
                    todo.push_back(call);
        }
        click(display, window, 224 + 60, menu + 80 + 12); // automark on: a pass shows the count in the title
        if (!waitUntil([&] { return display.title(window).find("number(s) called") != std::string::npos; }))
            fail("automark did not start (title: " + display.title(window) + ")");
        std::shuffle(todo.begin(), todo.end(), random);

        for (const Call& call : todo) {
            if (static_cast<int>(markUs.size()) >= calls)
                break;
            const QByteArray line = QByteArray::fromStdString(hostCallLine(call.number));
            std::this_thread::sleep_for(std::chrono::milliseconds(idle(random)));
            floorUs.push_back(measureRound(display, worlds.floor(), line, floorWindow, kFloorCellX, kFloorCellY));
            std::this_thread::sleep_for(std::chrono::milliseconds(idle(random)));
            const int x = kCardLeft[call.card] + kCellPitch * ((call.cell - 1) % 5) + 1;
            const int y = menu + kCellPitch * (1 + (call.cell - 1) / 5) + 8;
            markUs.push_back(measureRound(display, worlds.card(), line, window, x, y));
        }
        end(cardPid);
    }
    end(floorPid);

    const Figures f = figuresOf(floorUs);
    const Figures m = figuresOf(markUs);
    std::printf("screen %zu %.1f %.1f %.1f %.1f\n", markUs.size(), f.median, f.p99, m.median, m.p99);
    return 0;
}

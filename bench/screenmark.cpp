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
#include <random>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>

#include "benchworld.h"
#include "chatcorpus.h"
#include "latency.h"
#include "model/gametexts.h"
#include "ui/card/form1layout.h"
#include "xdisplay.h"

extern char** environ;

using namespace bingo;
using namespace bingo::bench;

namespace {

using namespace std::chrono_literals;

constexpr auto kGiveUp = 20s;
constexpr auto kPollEvery = 200us;
// The card window's client area, in pixels, from its own layout table.
constexpr int kClientHeight = form1layout::kOneRowHeight; // one row of cards; the menu bar is the rest of the window
constexpr int kCellPitch = px(form1layout::kCellPitch);
// A point inside a cell: past its left border, half way down.
constexpr int kInCellX = 1;
constexpr int kInCellY = 8;
// The centre of a control, from its place in twips.
constexpr std::pair<int, int> centreOf(int left, int top, int width, int height)
{
    return {px(left) + px(width) / 2, px(top) + px(height) / 2};
}
constexpr std::pair<int, int> centreOf(const form1layout::Place& place)
{
    return centreOf(place.left, place.top, place.width, place.height);
}
constexpr std::pair<int, int> kAutomark = centreOf(form1layout::panel("Command3"));
constexpr std::pair<int, int> registrationLabel(int card)
{
    const form1layout::CardControls& c = form1layout::kCards[static_cast<std::size_t>(card)];
    return centreOf(c.left, c.labelTop, form1layout::kRegistrationWidth, form1layout::kRegistrationHeight);
}
// The floor window's cell, in its client area: where card 1's first cell stands.
constexpr int kFloorCellX = px(form1layout::kCards[1].left) + kInCellX;
constexpr int kFloorCellY = px(form1layout::kCards[1].top) + kInCellY;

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

// The display, failing the measurement as this program does.
class Display : public XDisplay {
public:
    Display()
        : XDisplay("bingo-bench-screenmark")
    {
        if (!open())
            fail("no X display");
    }

    // The first top-level window of `pid` to be mapped.
    xcb_window_t waitForWindow(pid_t pid)
    {
        if (const auto window = XDisplay::waitForWindow(pid, BenchClock::now() + kGiveUp))
            return *window;
        fail(ended() ? "a program ended without a window" : "a program showed no window");
    }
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
            const auto [labelX, labelY] = registrationLabel(c);
            click(display, window, labelX, menu + labelY);
            const auto esp = worlds.nextEsp();
            if (!esp)
                fail("card " + std::to_string(c) + " was never registered");
            for (const Call& call : callsOf(*esp, c))
                if (std::none_of(todo.begin(), todo.end(), [&](const Call& t) { return t.number == call.number; }))
                    todo.push_back(call);
        }
        click(display, window, kAutomark.first, menu + kAutomark.second); // automark on: a pass shows the count in the title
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
            const form1layout::CardControls& c = form1layout::kCards[static_cast<std::size_t>(call.card)];
            const int x = px(c.left) + kCellPitch * ((call.cell - 1) % 5) + kInCellX;
            const int y = menu + px(c.top) + kCellPitch * ((call.cell - 1) / 5) + kInCellY;
            markUs.push_back(measureRound(display, worlds.card(), line, window, x, y));
        }
        endProgram(cardPid);
    }
    endProgram(floorPid);

    const Figures f = figuresOf(floorUs);
    const Figures m = figuresOf(markUs);
    std::printf("screen %zu %.1f %.1f %.1f %.1f\n", markUs.size(), f.median, f.p99, m.median, m.p99);
    return 0;
}

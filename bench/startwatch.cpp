// bingo-bench-startwatch [--rounds N] [--settle MS] NAME=PROGRAM[,ARG...]...
//
// Launches each PROGRAM in turn, round after round (alternating, so that
// whatever else the machine does falls on all of them alike), and measures
// the time from launch to its first top-level window being mapped on the X
// display, then, after the window has stood for MS milliseconds, its peak
// resident memory (VmHWM). Each program is ended with SIGTERM before the next
// one starts. Prints one line per launch and, last, one line per program:
//   median NAME <ms to window> <VmHWM kB>
// Exits non-zero when a program ends or shows no window within 20 s.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <xcb/xcb.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::seconds kGiveUp{20};

struct Program {
    std::string name;
    std::vector<std::string> command; // the path, then the arguments
    std::vector<double> ms;
    std::vector<long> peakKb;
};

long peakMemoryKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

class Display {
public:
    bool open()
    {
        int screenNumber = 0;
        connection_ = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(connection_))
            return false;
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&screens);
        root_ = screens.data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        const char name[] = "_NET_WM_PID";
        const auto cookie = xcb_intern_atom(connection_, 0, sizeof name - 1, name);
        auto* atom = xcb_intern_atom_reply(connection_, cookie, nullptr);
        if (!atom)
            return false;
        pidAtom_ = atom->atom;
        std::free(atom);
        xcb_flush(connection_);
        return true;
    }

    ~Display()
    {
        if (connection_)
            xcb_disconnect(connection_);
    }

    // Drops what arrived before a launch.
    void drain()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
            std::free(event);
    }

    // Waits until a top-level window of `pid` is mapped; false when `pid`
    // ends first or the time runs out.
    bool waitForWindow(pid_t pid, Clock::time_point deadline)
    {
        const int fd = xcb_get_file_descriptor(connection_);
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
                std::free(event);
                if (mapped && ownerOf(window) == pid)
                    return true;
            }
            if (xcb_connection_has_error(connection_))
                return false;
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                ended_ = true;
                return false;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return false;
            // Short waits: the program's end is noticed by polling.
            pollfd watch{fd, POLLIN, 0};
            ::poll(&watch, 1, static_cast<int>(std::min<long long>(left, 50)));
        }
    }

    bool ended() const { return ended_; }
    // A new launch: nothing has ended yet, and windows without an owner are its.
    void launched(pid_t pid)
    {
        launched_ = pid;
        ended_ = false;
    }

private:
    // The _NET_WM_PID of a window; a window without one is taken as the
    // launched program's, since nothing else runs on this display.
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
        return owner == 0 ? launched_ : owner;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t pidAtom_ = 0;
    pid_t launched_ = 0;
    bool ended_ = false;
};

void end(pid_t pid, bool alreadyEnded)
{
    if (alreadyEnded)
        return;
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

template <typename T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int usage()
{
    std::fprintf(stderr, "usage: bingo-bench-startwatch [--rounds N] [--settle MS] NAME=PROGRAM[,ARG...]...\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    int rounds = 10;
    int settleMs = 500;
    std::vector<Program> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--rounds" || arg == "--settle") && i + 1 < argc) {
            const int value = std::atoi(argv[++i]);
            if (value < 1)
                return usage();
            (arg == "--rounds" ? rounds : settleMs) = value;
        } else if (const auto equals = arg.find('='); equals != std::string::npos && equals > 0) {
            Program program{arg.substr(0, equals), {}, {}, {}};
            std::string rest = arg.substr(equals + 1);
            for (std::size_t comma; (comma = rest.find(',')) != std::string::npos; rest.erase(0, comma + 1))
                program.command.push_back(rest.substr(0, comma));
            program.command.push_back(rest);
            programs.push_back(std::move(program));
        } else {
            return usage();
        }
    }
    if (programs.empty())
        return usage();

    Display display;
    if (!display.open()) {
        std::fprintf(stderr, "bingo-bench-startwatch: no X display\n");
        return 1;
    }
    for (int round = 1; round <= rounds; ++round) {
        for (Program& program : programs) {
            display.drain();
            std::vector<char*> args;
            for (std::string& word : program.command)
                args.push_back(word.data());
            args.push_back(nullptr);
            pid_t pid = 0;
            const auto launched = Clock::now();
            if (const int error = ::posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ)) {
                std::fprintf(stderr, "bingo-bench-startwatch: cannot start %s: %s\n", args[0], std::strerror(error));
                return 1;
            }
            display.launched(pid);
            const bool shown = display.waitForWindow(pid, launched + kGiveUp);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - launched).count();
            if (!shown) {
                std::fprintf(stderr, "bingo-bench-startwatch: %s %s without a window\n", program.name.c_str(),
                             display.ended() ? "ended" : "timed out");
                end(pid, display.ended());
                return 1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
            const long peak = peakMemoryKb(pid);
            end(pid, false);
            program.ms.push_back(ms);
            program.peakKb.push_back(peak);
            std::printf("launch %d %s %.1f ms %ld kB\n", round, program.name.c_str(), ms, peak);
            std::fflush(stdout);
        }
    }
    for (const Program& program : programs)
        std::printf("median %s %.1f %ld\n", program.name.c_str(), median(program.ms), median(program.peakKb));
    return 0;
}

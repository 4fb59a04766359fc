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
#include <spawn.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "xdisplay.h"

extern char** environ;

namespace {

using Clock = bingo::bench::XDisplay::Clock;
using bingo::bench::endProgram;
using bingo::bench::XDisplay;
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

    XDisplay display("bingo-bench-startwatch");
    if (!display.open())
        display.fail("no X display");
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
            const bool shown = display.waitForWindow(pid, launched + kGiveUp).has_value();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - launched).count();
            if (!shown) {
                std::fprintf(stderr, "bingo-bench-startwatch: %s %s without a window\n", program.name.c_str(),
                             display.ended() ? "ended" : "timed out");
                if (!display.ended())
                    endProgram(pid);
                return 1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
            const long peak = peakMemoryKb(pid);
            endProgram(pid);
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

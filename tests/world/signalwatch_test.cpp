#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include "world/signalwatch.h"

namespace bingo::world::test {
namespace {

struct SignalCase {
    const char* name;
    int signal;
    int stops; // else the world goes on, and its command line is drawn again
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

const SignalCase kSignals[] = {
    {"InterruptStops", SIGINT, 1},
    {"TerminateStops", SIGTERM, 1},
    {"ContinueRedraws", SIGCONT, 0},
    // A reader that vanishes does not end the world.
    {"BrokenPipeIsIgnored", SIGPIPE, 0},
};

class SignalWatchTest : public ::testing::TestWithParam<SignalCase> {};

// The handler only tells the event loop; what the signal means happens there.
TEST_P(SignalWatchTest, TellsTheEventLoop)
{
    const SignalCase& c = GetParam();
    SignalWatch watch;
    ASSERT_TRUE(watch.install());
    int stops = 0;
    int resumes = 0;
    watch.deliver([&] { ++stops; }, [&] { ++resumes; });
    ASSERT_EQ(::raise(c.signal), 0);
    // Going on after a stop, too: a stop asked for wins over it.
    ASSERT_EQ(::raise(SIGCONT), 0);
    const QDeadlineTimer brokenBuild(10000);
    while (stops + resumes == 0 && !brokenBuild.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(stops, c.stops);
    EXPECT_EQ(resumes, c.stops ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalWatchTest, ::testing::ValuesIn(kSignals),
                         [](const auto& info) { return std::string(info.param.name); });

// Whatever holds the world up where its event loop cannot take a stop (here:
// a loop that never turns), a second stop ends the process as the signal would.
TEST(StopSignals, ASecondEndsTheProcessWhenTheFirstIsNotTaken)
{
    constexpr int kWentOn = 7;
    for (const int signal : {SIGINT, SIGTERM}) {
        for (const int sent : {1, 2}) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                SignalWatch watch;
                if (!watch.install())
                    ::_exit(100);
                for (int i = 0; i < sent; ++i)
                    ::raise(signal);
                ::_exit(kWentOn);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            if (sent == 1) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kWentOn)
                    << "signal " << signal << ": the first only tells the loop";
            } else {
                EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "signal " << signal;
            }
        }
    }
}

} // namespace
} // namespace bingo::world::test

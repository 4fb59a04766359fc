#include <gtest/gtest.h>

#include <csignal>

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

} // namespace
} // namespace bingo::world::test

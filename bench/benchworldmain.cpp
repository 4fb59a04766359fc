// bingo-bench-world [--no-watch] ENDPOINT: a world side that holds a full chat
// of a game in progress and never calls another number, for measuring the
// card program while automark keeps reading. With --no-watch it cannot push
// the chat, and the card polls. On SIGTERM or SIGINT it prints how many chat
// reads it answered ("chat reads: N") and ends; on SIGUSR1 it prints the
// same line and goes on.

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

#include "benchworld.h"
#include "chatcorpus.h"

namespace {

int signalPipe[2] = {-1, -1};
constexpr char kStop = 's';
constexpr char kReport = 'r';

// Only writes a byte: the event loop does the work.
void onSignal(int number)
{
    const char byte = number == SIGUSR1 ? kReport : kStop;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

void report(const bingo::bench::BenchWorld& world)
{
    std::printf("chat reads: %ld\n", world.chatReads());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const bool watch = !(arguments.size() == 3 && arguments.at(1) == u"--no-watch");
    if (arguments.size() != (watch ? 2 : 3)) {
        std::fprintf(stderr, "usage: bingo-bench-world [--no-watch] ENDPOINT\n");
        return 2;
    }
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return 1;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : {SIGTERM, SIGINT, SIGUSR1})
        if (::sigaction(number, &action, nullptr) != 0)
            return 1;
    std::signal(SIGPIPE, SIG_IGN);

    const std::string chat = bingo::bench::roomChat();
    bingo::bench::BenchWorld world(arguments.back(), QByteArray::fromStdString(chat));
    world.setWatchOffered(watch);
    QString error;
    if (!world.listen(&error)) {
        std::fprintf(stderr, "bingo-bench-world: %s\n", qPrintable(error));
        return 1;
    }
    QSocketNotifier signalNotifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, [&world] {
        char bytes[16];
        for (auto got = ::read(signalPipe[0], bytes, sizeof bytes); got > 0;
             got = ::read(signalPipe[0], bytes, sizeof bytes))
            for (ssize_t i = 0; i < got; ++i) {
                if (bytes[i] == kReport)
                    report(world);
                else
                    QCoreApplication::quit();
            }
    });
    std::fprintf(stderr, "bingo-bench-world: listening at %s\n", qPrintable(arguments.back()));

    const int code = QCoreApplication::exec();
    report(world);
    return code;
}

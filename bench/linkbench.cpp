// bingo-bench-link [--quick] [--calls N] [--claims N] [--stall-seconds S]
//
// The world link's latencies, each beside its floor in the same run: the card
// program as main() joins it (its window on Qt's offscreen platform), against
// a world side in a thread of its own that pushes the chat to its watch.
//
//   call to mark    the world side writing a host's call (a watch chat event)
//                   -> the cell's new mark in the card's model;
//                   floor: the same line pushed through the same kind of
//                   socket (plain Unix, read from the event loop) to a bare
//                   reader that sets one cell, round for round in turn
//   win to claim    the world side writing the call that completes the
//                   selected game -> the world side reading " *** BINGO *** "
//   stalled world   automark every 100 ms while the world side answers
//                   nothing: the worst lateness of a 1-ms timer on the card's
//                   thread, the longest the event loop was kept from running;
//                   floor: the same timer in an idle thread of the same
//                   process over the same seconds
//
// Prints, times in microseconds:
//   link mark <calls> <floor median> <floor p99> <median> <p99>
//   link claim <claims> <median> <p99>
//   link stall <seconds> <worst lateness> <floor worst lateness> <requests left unanswered>
//              <99.9th percentile of lateness> <the floor's>
// and fails only when a measurement could not be made, never because of a figure.

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include "app/bingoqivcard.h"
#include "app/heaptuning.h"
#include "benchsupport.h"
#include "benchworld.h"
#include "cardundertest.h"
#include "chatcorpus.h"
#include "latency.h"
#include "link/qtautomarktimer.h"
#include "model/gametexts.h"

using namespace bingo;
using namespace bingo::bench;

namespace {

constexpr int kStallPeriodMs = 100;

// The floor's receiving side: a plain Unix socket read from the event loop,
// nothing decoded. It asks to watch, drops the reply, and then sets one cell
// for each line pushed to it.
class BareReader {
public:
    bool open(const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd_ < 0 || ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            return false;
        const QByteArray watch = QJsonDocument(QJsonObject{{"op", "watch"}, {"link", kLinkName}})
                                     .toJson(QJsonDocument::Compact) + '\n';
        if (::send(fd_, watch.constData(), static_cast<std::size_t>(watch.size()), MSG_NOSIGNAL) != watch.size())
            return false;
        notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readReady(); });
        return runUntil([this] { return lines_ > 0; }); // the watch reply
    }
    ~BareReader()
    {
        notifier_.reset();
        if (fd_ >= 0)
            ::close(fd_);
    }
    // The next line sets the cell and runs `done` with its moment.
    void expect(std::function<void(BenchClock::time_point)> done) { done_ = std::move(done); }

private:
    void readReady()
    {
        char buffer[65536];
        for (ssize_t n; (n = ::recv(fd_, buffer, sizeof buffer, 0)) > 0;) {
            for (const char* at = buffer; (at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(buffer + n - at))));
                 ++at) {
                ++lines_;
                cell_ = !cell_;
                if (done_) {
                    const auto now = BenchClock::now();
                    auto done = std::move(done_);
                    done_ = {};
                    done(now);
                }
            }
        }
    }

    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    long lines_ = 0;
    volatile bool cell_ = false;
    std::function<void(BenchClock::time_point)> done_;
};

struct Options {
    int calls = 400;
    int claims = 200;
    int stallSeconds = 30;
};

// Call to mark, round by round in turn with its floor.
void measureCallToMark(CardUnderTest& card, BenchWorldThread& cardWorld, BenchWorldThread& floorWorld,
                       BareReader& floor, int calls)
{
    MarkWatch watch(card.model());
    std::mt19937 random(4242);
    std::uniform_int_distribution<int> idle(2, 6);
    std::vector<double> floorUs;
    std::vector<double> markUs;
    std::vector<int> cells;
    while (static_cast<int>(markUs.size()) < calls) {
        if (cells.empty()) {
            card.newGame(kSelectGame); // no game: marks only, no claim
            for (int cell = 1; cell <= kCellCount; ++cell)
                if (cell != kCentreCell)
                    cells.push_back(cell);
            std::shuffle(cells.begin(), cells.end(), random);
        }
        const int cell = cells.back();
        cells.pop_back();
        const QByteArray line = QByteArray::fromStdString(hostCallLine(card.number(cell)));

        idleFor(idle(random));
        {
            Moment said;
            BenchClock::time_point read;
            QEventLoop loop;
            floor.expect([&](BenchClock::time_point t) {
                read = t;
                loop.quit();
            });
            floorWorld.post([&said, line](BenchWorld& world) { said.set(world.say(line)); });
            QTimer::singleShot(kGiveUp, &loop, [] { fail("the floor's line never came"); });
            loop.exec();
            floorUs.push_back(toUs(read - momentOf(said)));
        }

        idleFor(idle(random));
        {
            Moment said;
            BenchClock::time_point marked;
            QEventLoop loop;
            watch.arm(1, cell, [&](BenchClock::time_point t) {
                marked = t;
                loop.quit();
            });
            cardWorld.post([&said, line](BenchWorld& world) { said.set(world.say(line)); });
            QTimer::singleShot(kGiveUp, &loop, [] { fail("a call was never marked"); });
            loop.exec();
            markUs.push_back(toUs(marked - momentOf(said)));
        }
    }
    const Figures f = figuresOf(floorUs);
    const Figures m = figuresOf(markUs);
    std::printf("link mark %zu %.1f %.1f %.1f %.1f\n", markUs.size(), f.median, f.p99, m.median, m.p99);
    std::fflush(stdout);
}

// Win to claim: four calls of a row of card 1, then the fifth, timed.
void measureWinToClaim(CardUnderTest& card, BenchWorldThread& cardWorld, int claims)
{
    // Both moments are the world thread's; the card's thread is woken when the claim is in.
    Moment said;
    Moment claimed;
    QEventLoop* waiting = nullptr;
    QObject context;
    cardWorld.post([&claimed, &waiting, &context](BenchWorld& world) {
        world.onEsp([&claimed, &waiting, &context](const QString& message, const QString&, BenchClock::time_point read) {
            if (message != QLatin1String(kBingoEsp))
                return;
            claimed.set(read);
            QMetaObject::invokeMethod(&context, [&waiting] { if (waiting) waiting->quit(); }, Qt::QueuedConnection);
        });
    });
    MarkWatch watch(card.model());
    std::mt19937 random(777);
    const int rows[] = {1, 2, 4, 5}; // the middle row holds the free centre
    std::vector<double> claimUs;
    for (int round = 0; round < claims; ++round) {
        card.newGame("1 Horizontal Line");
        const int row = rows[random() % 4];
        std::vector<int> cells;
        for (int column = 1; column <= 5; ++column)
            cells.push_back(5 * (row - 1) + column);
        std::shuffle(cells.begin(), cells.end(), random);
        QByteArray firstFour;
        for (int i = 0; i < 4; ++i)
            firstFour += QByteArray::fromStdString(hostCallLine(card.number(cells[static_cast<std::size_t>(i)])));
        bool fourMarked = false;
        watch.arm(1, cells[3], [&](BenchClock::time_point) { fourMarked = true; });
        cardWorld.post([firstFour](BenchWorld& world) { world.say(firstFour); });
        if (!runUntil([&] { return fourMarked; }))
            fail("the first four calls were never marked");
        idleFor(2 + static_cast<int>(random() % 5));

        said.clear();
        claimed.clear();
        const QByteArray last = QByteArray::fromStdString(hostCallLine(card.number(cells[4])));
        QEventLoop loop;
        waiting = &loop;
        cardWorld.post([&said, last](BenchWorld& world) { said.set(world.say(last)); });
        QTimer::singleShot(kGiveUp, &loop, [] { fail("the winning call was never claimed"); });
        loop.exec();
        waiting = nullptr;
        claimUs.push_back(toUs(momentOf(claimed) - momentOf(said)));
    }
    // The world thread lets go of this function's moments before they end.
    std::atomic<bool> released{false};
    cardWorld.post([&released](BenchWorld& world) {
        world.onEsp({});
        released.store(true);
    });
    if (!runUntil([&] { return released.load(); }))
        fail("the world side did not let go");
    const Figures c = figuresOf(claimUs);
    std::printf("link claim %zu %.1f %.1f\n", claimUs.size(), c.median, c.p99);
    std::fflush(stdout);
}

// A 1-ms timer that keeps how late each of its ticks came: how long its
// thread's event loop was kept from running beyond the millisecond. Read its
// figures once it has stopped.
class LatenessProbe : public QObject {
public:
    void start()
    {
        late_.reserve(64 * 1024);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            const auto now = BenchClock::now();
            late_.push_back(toUs(now - last_) - 1000.0);
            last_ = now;
        });
        last_ = BenchClock::now();
        timer_.start(1);
    }
    void stop() { timer_.stop(); }
    // The worst lateness, and the 99.9th percentile of all (nearest rank).
    std::pair<double, double> figures() const
    {
        std::vector<double> late = late_;
        if (late.empty())
            return {0, 0};
        std::sort(late.begin(), late.end());
        const auto rank = static_cast<std::size_t>(std::ceil(0.999 * static_cast<double>(late.size())));
        return {late.back(), late[std::max<std::size_t>(rank, 1) - 1]};
    }

private:
    QTimer timer_;
    BenchClock::time_point last_;
    std::vector<double> late_;
};

// The floor's probe, in a thread with nothing else to do.
class IdleProbeThread : public QThread {
public:
    // Once the thread has ended.
    std::pair<double, double> figures() const { return figures_; }

protected:
    void run() override
    {
        LatenessProbe probe;
        probe.start();
        exec();
        probe.stop();
        figures_ = probe.figures();
    }

private:
    std::pair<double, double> figures_;
};

void measureStalledWorld(CardUnderTest& card, BenchWorldThread& cardWorld, int seconds)
{
    card.newGame(kSelectGame);
    if (card.program().chatWatch().watching() == false)
        fail("the card was not watching before the stall");
    cardWorld.post([](BenchWorld& world) { world.setStalled(true); });
    idleFor(50);

    IdleProbeThread floor;
    floor.start();
    LatenessProbe probe;
    probe.start();
    idleFor(seconds * 1000);
    probe.stop();
    floor.quit();
    floor.wait();
    if (!card.model().status().automarkOn())
        fail("automark stopped during the stall");
    std::atomic<long> unanswered{-1};
    cardWorld.post([&unanswered](BenchWorld& world) {
        unanswered.store(world.unanswered());
        world.setStalled(false);
    });
    if (!runUntil([&] { return unanswered.load() >= 0; }))
        fail("the world side did not wake");
    const auto [worst, usual] = probe.figures();
    const auto [floorWorst, floorUsual] = floor.figures();
    std::printf("link stall %d %.1f %.1f %ld %.1f %.1f\n", seconds, worst, floorWorst, unanswered.load(), usual,
                floorUsual);
    std::fflush(stdout);
}


int usage()
{
    std::fprintf(stderr, "usage: bingo-bench-link [--quick] [--calls N] [--claims N] [--stall-seconds S]\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--quick") {
            options = {60, 50, 8};
        } else if ((arg == "--calls" || arg == "--claims" || arg == "--stall-seconds") && i + 1 < argc) {
            const int value = std::atoi(argv[++i]);
            if (value < 1)
                return usage();
            (arg == "--calls" ? options.calls : arg == "--claims" ? options.claims : options.stallSeconds) = value;
        } else {
            return usage();
        }
    }

    // The card's settings of its own: automark every 100 ms, no first-run greeting.
    QTemporaryDir folder;
    prepareCardProcess(folder, kStallPeriodMs);
    bingo::keepChatHeap(); // as the program runs
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    const QByteArray freshChat = QByteArray::fromStdString(roomChat(0));
    const QString cardPath = folder.filePath(QStringLiteral("world.sock"));
    const QString floorPath = folder.filePath(QStringLiteral("floor.sock"));
    BenchWorldThread cardWorld(cardPath, freshChat, QByteArray(kHost.data(), static_cast<qsizetype>(kHost.size())));
    BenchWorldThread floorWorld(floorPath, {});
    if (!cardWorld.start() || !floorWorld.start())
        fail("a world side cannot listen");
    BareReader floor;
    if (!floor.open(floorPath))
        fail("the floor's reader cannot watch");

    {
        CardUnderTest card(cardPath, cardWorld, freshChat);
        if (!card.start())
            fail("the card did not start, or never watched the chat");
        measureCallToMark(card, cardWorld, floorWorld, floor, options.calls);
        measureWinToClaim(card, cardWorld, options.claims);
        measureStalledWorld(card, cardWorld, options.stallSeconds);
    }
    floorWorld.stop();
    cardWorld.stop();
    return 0;
}

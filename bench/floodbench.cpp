// bingo-bench-flood [--calm] [--seconds S] [--rate N] [--calls N]
//
// The card program under a flooding room: the program as main() joins it
// (its window on Qt's offscreen platform) against a world side in a thread
// of its own that writes N chat events a second (100,000), each one chat line
// of about 40 characters, for S seconds (10). Meanwhile:
//
//   click to repaint  a mouse press and release sent to the window, on a
//                     cell of card 2 -> the start of that card's repaint
//                     showing the cell's new mark; a click every 20-60 ms,
//                     each once the last one has been drawn
//   call to mark      a host's call written among the flood (its own chat
//                     event, queued behind whatever the world side has not
//                     yet handed over) -> the cell's mark in the card's model;
//                     N calls (22) spread over the seconds
//   peak memory       the process's VmHWM at the end
//
// With --calm the world side writes no flood and everything else is the
// same: the floor, run as a process of its own so that its peak memory is
// its own. The world side never queues a flood the card does not take: what
// the system does not take at once is dropped, and the rate of events the
// card was given is printed. Prints, times in microseconds:
//   flood <calm|flood> <events given per second> <clicks> <click median> <click p99>
//         <calls> <call median> <call p99> <peak KiB>
// and fails only when a measurement could not be made, never because of a figure.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>

#include "app/heaptuning.h"
#include "cardundertest.h"
#include "ui/card/cardwidget.h"
#include "ui/card/form1.h"

using namespace bingo;
using namespace bingo::bench;

namespace {

using namespace std::chrono_literals;

struct Options {
    bool calm = false;
    int seconds = 10;
    long rate = 100000;
    int calls = 22;
};

// Writes the flood from the world side's thread: every millisecond, the
// events due by then at the rate, as one write of that many event lines.
class FloodSource {
public:
    FloodSource(BenchWorld& world, long rate, std::chrono::milliseconds length)
        : world_(world), rate_(rate), length_(length)
    {
        for (int i = 0; i < 1000; ++i) {
            char line[96];
            std::snprintf(line, sizeof line,
                          R"({"event":"chat","text":"Chatter%03d:  the room goes on and on, line %04d\r\n"})" "\n",
                          i % 37, i);
            pool_.push_back(QByteArray(line));
        }
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        start_ = BenchClock::now();
        timer_.start(1);
    }
    long offered() const { return offered_.load(); }
    long given() const { return given_.load(); }
    bool done() const { return done_.load(); }

private:
    void tick()
    {
        const auto elapsed = BenchClock::now() - start_;
        if (elapsed >= length_) {
            timer_.stop();
            done_.store(true);
            return;
        }
        const long due = static_cast<long>(static_cast<double>(rate_) * std::chrono::duration<double>(elapsed).count());
        const long count = std::min<long>(due - offered_.load(), 20000);
        if (count <= 0)
            return;
        QByteArray events;
        events.reserve(count * pool_.front().size() + 64);
        for (long i = 0; i < count; ++i)
            events += pool_[static_cast<std::size_t>((offered_.load() + i) % static_cast<long>(pool_.size()))];
        given_ += world_.flood(events);
        offered_ += count;
    }

    BenchWorld& world_;
    long rate_;
    std::chrono::milliseconds length_;
    std::vector<QByteArray> pool_;
    QTimer timer_;
    BenchClock::time_point start_;
    std::atomic<long> offered_{0};
    std::atomic<long> given_{0};
    std::atomic<bool> done_{false};
};

// Clicks a card's cells from a thread of its own, as a player's mouse would
// reach the window: each press and release is posted to the card's widget,
// and the click counts as answered when that card starts a repaint showing
// the clicked cell's new mark.
class ClickProbe : public QObject {
public:
    ClickProbe(CardModel& model, CardWidget& card, const std::vector<int>& cells) : model_(model), card_(card)
    {
        for (int cell : cells)
            targets_.push_back({cell, QPointF(card_.cellRect(cell).center())});
        card_.installEventFilter(this);
    }
    ~ClickProbe() override
    {
        running_ = false;
        if (thread_.joinable())
            thread_.join();
    }

    void start()
    {
        running_ = true;
        thread_ = std::thread([this] { run(); });
    }
    // The window's thread keeps running until the last click has been drawn.
    void stop()
    {
        running_ = false;
        if (!thread_.joinable())
            return;
        runUntil([this] { return finished_.load(); });
        thread_.join();
    }
    const std::vector<double>& latencies() const { return latencies_; }

protected:
    // On the window's thread: the mark before the click is taken as the release arrives.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const int cell = armedCell_.load();
        if (watched != &card_ || cell == 0)
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::MouseButtonRelease) {
            markBefore_ = model_.cards().mark(card_.card(), cell);
            released_ = true;
        } else if (event->type() == QEvent::Paint && released_ && model_.cards().mark(card_.card(), cell) != markBefore_) {
            released_ = false;
            armedCell_.store(0);
            painted_.set(BenchClock::now());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    struct Target {
        int cell;
        QPointF at;
    };

    void run()
    {
        std::mt19937 random(99);
        std::uniform_int_distribution<int> pause(20, 60);
        std::size_t next = 0;
        while (running_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
            if (!running_)
                break;
            const Target& target = targets_[next++ % targets_.size()];
            painted_.clear();
            armedCell_.store(target.cell);
            const auto pressed = BenchClock::now();
            QCoreApplication::postEvent(&card_, new QMouseEvent(QEvent::MouseButtonPress, target.at, target.at,
                                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(&card_, new QMouseEvent(QEvent::MouseButtonRelease, target.at, target.at,
                                                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
            // Looked at every millisecond: the moment itself is taken by the window's thread.
            std::optional<BenchClock::time_point> painted;
            for (const auto giveUp = pressed + kGiveUp; !(painted = painted_.wait(0s)) && BenchClock::now() < giveUp;)
                std::this_thread::sleep_for(1ms);
            if (!painted) {
                std::fprintf(stderr, "bingo-bench-flood: a click was never drawn\n");
                std::_Exit(1);
            }
            latencies_.push_back(toUs(*painted - pressed));
        }
        finished_ = true;
    }

    CardModel& model_;
    CardWidget& card_;
    std::vector<Target> targets_;
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<bool> finished_{false};
    std::atomic<int> armedCell_{0};
    MarkState markBefore_ = MarkState::Unmarked; // the window's thread only
    bool released_ = false;                      // the window's thread only
    Moment painted_;
    std::vector<double> latencies_;
};

// The most memory this process has held, in KiB.
long peakKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}


int usage()
{
    std::fprintf(stderr, "usage: bingo-bench-flood [--calm] [--seconds S] [--rate N] [--calls N]\n");
    return 2;
}

void measure(CardUnderTest& card, BenchWorldThread& world, const Options& options)
{
    card.newGame(kSelectGame); // no game: marks only, no claim
    CardModel& model = card.model();

    // The calls: card 1's numbers in a random order.
    std::vector<int> callCells;
    std::set<int> called;
    for (int cell = 1; cell <= kCellCount; ++cell)
        if (cell != kCentreCell) {
            callCells.push_back(cell);
            called.insert(card.number(cell));
        }
    std::shuffle(callCells.begin(), callCells.end(), std::mt19937(31));
    if (options.calls > static_cast<int>(callCells.size()))
        fail("more calls than card 1 has numbers");
    // The clicks: cells of card 2 that no call marks.
    std::vector<int> clickCells;
    for (int cell = 1; cell <= kCellCount && clickCells.size() < 2; ++cell)
        if (cell != kCentreCell && !called.count(std::stoi(model.cards().number(2, cell))))
            clickCells.push_back(cell);
    if (clickCells.size() < 2)
        fail("card 2 has no two cells that the calls leave alone");
    CardWidget* clicked = card.program().window().cardWidget(2);
    if (!clicked || !clicked->isVisible())
        fail("card 2 is not shown");

    const auto length = std::chrono::milliseconds(1000L * options.seconds);
    std::shared_ptr<FloodSource> flood;
    if (!options.calm) {
        std::atomic<bool> started{false};
        world.post([&flood, &started, &options, length](BenchWorld& w) {
            flood = std::make_shared<FloodSource>(w, options.rate, length);
            started.store(true);
        });
        if (!runUntil([&] { return started.load(); }))
            fail("the flood did not start");
    }
    const auto begin = BenchClock::now();
    ClickProbe clicks(model, *clicked, clickCells);
    clicks.start();

    MarkWatch watch(model);
    std::vector<double> callUs;
    const auto spacing = (length - 500ms) / options.calls;
    for (int i = 0; i < options.calls; ++i) {
        const auto due = begin + 250ms + i * spacing;
        if (const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(due - BenchClock::now()); wait > 0ms)
            idleFor(static_cast<int>(wait.count()));
        const int cell = callCells[static_cast<std::size_t>(i)];
        const QByteArray line = QByteArray::fromStdString(hostCallLine(card.number(cell)));
        Moment said;
        bool marked = false;
        BenchClock::time_point markedAt;
        watch.arm(1, cell, [&](BenchClock::time_point t) {
            marked = true;
            markedAt = t;
        });
        world.post([&said, line](BenchWorld& w) { said.set(w.say(line)); });
        if (!runUntil([&] { return marked; }))
            fail("a call was never marked");
        callUs.push_back(toUs(markedAt - momentOf(said)));
    }
    if (const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(begin + length - BenchClock::now());
        wait > 0ms)
        idleFor(static_cast<int>(wait.count()));
    clicks.stop();

    long given = 0;
    if (flood) {
        std::atomic<bool> stopped{false};
        world.post([&flood, &given, &stopped](BenchWorld&) {
            given = flood->given();
            flood.reset();
            stopped.store(true);
        });
        if (!runUntil([&] { return stopped.load(); }))
            fail("the flood did not stop");
    }
    const double seconds = std::chrono::duration<double>(BenchClock::now() - begin).count();
    const Figures c = figuresOf(clicks.latencies());
    const Figures m = figuresOf(callUs);
    std::printf("flood %s %.0f %zu %.1f %.1f %zu %.1f %.1f %ld\n", options.calm ? "calm" : "flood",
                static_cast<double>(given) / seconds, clicks.latencies().size(), c.median, c.p99, callUs.size(),
                m.median, m.p99, peakKib());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--calm") {
            options.calm = true;
        } else if ((arg == "--seconds" || arg == "--rate" || arg == "--calls") && i + 1 < argc) {
            const long value = std::atol(argv[++i]);
            if (value < 1)
                return usage();
            if (arg == "--seconds")
                options.seconds = static_cast<int>(value);
            else if (arg == "--rate")
                options.rate = value;
            else
                options.calls = static_cast<int>(value);
        } else {
            return usage();
        }
    }

    // The card's settings of its own: automark every 500 ms, no first-run greeting.
    QTemporaryDir folder;
    prepareCardProcess(folder, 500);
    bingo::keepChatHeap(); // as the program runs
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    const QByteArray freshChat = QByteArray::fromStdString(roomChat(0));
    const QString path = folder.filePath(QStringLiteral("world.sock"));
    BenchWorldThread world(path, freshChat, QByteArray(kHost.data(), static_cast<qsizetype>(kHost.size())));
    if (!world.start())
        fail("the world side cannot listen");
    {
        CardUnderTest card(path, world, freshChat);
        if (!card.start())
            fail("the card did not start, or never watched the chat");
        measure(card, world, options);
    }
    world.stop();
    return 0;
}

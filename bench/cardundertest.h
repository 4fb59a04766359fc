#pragma once

// The card program as main() joins it, run in the measuring process against
// a measuring world side, and the helpers the link measurements share: the
// event loop run until something holds, a cell's mark as a moment.

#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTimer>

#include "app/bingoqivcard.h"
#include "benchsupport.h"
#include "benchworld.h"
#include "chat/readablechat.h"
#include "chatcorpus.h"
#include "latency.h"
#include "link/qtautomarktimer.h"
#include "model/gametexts.h"

namespace bingo::bench {


inline constexpr auto kGiveUp = std::chrono::seconds(10);

[[noreturn]] inline void fail(const char* why)
{
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, why);
    std::exit(1);
}

// The offscreen platform's notes (no raise(), no session) say nothing about a measurement.
inline void quietNotes(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// The card's own settings in `folder`: automark every `periodMs`, no
// first-run greeting; the offscreen platform unless another is chosen, and
// the platform's notes kept out of the figures. Before the application is made.
inline void prepareCardProcess(const QTemporaryDir& folder, int periodMs)
{
    if (!folder.isValid())
        fail("no temporary folder");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path()));
    QFile settings(folder.filePath(QStringLiteral("BingoQivCard")));
    if (!settings.open(QIODevice::WriteOnly))
        fail("cannot write the settings");
    settings.write(QByteArrayLiteral("1,\"") + QByteArray::number(periodMs) + "\"\r\n");
    settings.close();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietNotes);
}

// The moment once the other thread has taken it; ends the run when it never does.
inline BenchClock::time_point momentOf(const Moment& moment)
{
    const auto t = moment.wait(kGiveUp);
    if (!t)
        fail("a moment was never taken");
    return *t;
}

// Runs the event loop until `done` holds; false when kGiveUp passes first.
inline bool runUntil(const std::function<bool()>& done)
{
    const auto deadline = BenchClock::now() + kGiveUp;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (done() || BenchClock::now() > deadline)
            loop.quit();
    });
    check.start(1);
    if (!done())
        loop.exec();
    return done();
}

// Lets the event loop idle for a moment, as between two calls of a host.
inline void idleFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Tells when one cell of the model gets a mark.
class MarkWatch : public CardModelObserver {
public:
    explicit MarkWatch(CardModel& model) : model_(model) { model_.addObserver(this); }
    ~MarkWatch() override { model_.removeObserver(this); }
    MarkWatch(const MarkWatch&) = delete;
    MarkWatch& operator=(const MarkWatch&) = delete;

    // From now on, the first mark on card/cell runs `marked` with its moment.
    void arm(int card, int cell, std::function<void(BenchClock::time_point)> marked)
    {
        card_ = card;
        cell_ = cell;
        marked_ = std::move(marked);
    }
    void cellChanged(int card, int cell) override
    {
        if (!marked_ || card != card_ || cell != cell_ || model_.cards().mark(card, cell) == MarkState::Unmarked)
            return;
        const auto now = BenchClock::now();
        auto marked = std::move(marked_);
        marked_ = {};
        marked(now);
    }

private:
    CardModel& model_;
    int card_ = 0;
    int cell_ = 0;
    std::function<void(BenchClock::time_point)> marked_;
};

// The card program against the measuring world side, settings and all.
class CardUnderTest {
public:
    CardUnderTest(const QString& endpoint, BenchWorldThread& world, const QByteArray& freshChat)
        : world_(world)
        , freshChat_(freshChat)
        , program_(endpoint, dialogs_, clock_, timer_, [] {})
    {
    }

    CardModel& model() { return program_.model(); }
    BingoQivCard& program() { return program_; }

    bool start()
    {
        return program_.start() && runUntil([this] { return program_.chatWatch().watching(); });
    }

    // A new game as a player starts it: the chat begins afresh (a full chat
    // whose game started near its front, no number called yet), the cards are
    // cleared in full and registered again, the host and the game are set and
    // automark is switched on.
    void newGame(std::string_view bingoGame)
    {
        world_.post([chat = freshChat_](BenchWorld& world) { world.replaceChat(chat); });
        // A full chat is read from its first whole line.
        const std::string_view fresh(freshChat_.constData(), static_cast<std::size_t>(freshChat_.size()));
        const std::string_view readable = fresh.substr(readableChatStart(fresh, false));
        if (!runUntil([this, readable] { return program_.chatWatch().chat().size() == readable.size()
                                      && std::string_view(program_.chatWatch().chat()).ends_with(readable.substr(readable.size() - 200)); }))
            fail("the watch never got the fresh chat");
        CardModel& m = model();
        m.ClearAllCards(false);
        for (int card = 1; card <= kCardCount; ++card)
            m.cardRegistered(card);
        m.status().setHostName(std::string(kHost));
        m.status().setSelectorText(Selector::BingoGames, std::string(bingoGame));
        auto* automark = program_.window().findChild<QPushButton*>(QStringLiteral("Command3"));
        if (!automark)
            fail("the window has no automark button");
        automark->click();
        if (!m.status().automarkOn())
            fail("automark did not start");
    }

    // The number on card 1's cell, as the host would call it.
    int number(int cell) { return std::stoi(program_.model().cards().number(1, cell)); }

private:
    BenchWorldThread& world_;
    QByteArray freshChat_;
    SilentDialogs dialogs_;
    StillClock clock_;
    QtAutomarkTimer timer_;
    BingoQivCard program_;
};

} // namespace bingo::bench

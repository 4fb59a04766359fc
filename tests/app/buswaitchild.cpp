// The card started as main() starts it, beside a world side of its own: it
// prints "shown" once its window is on the screen, sends a desktop
// notification as the board does mid-game, then counts a 10 ms timer's ticks
// and ends after kTicks of them with "ticked <n>". Run by the bus tests in a
// child process, with buses that never answer: a card waiting on one prints
// neither line, or only the first.

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <cstdio>

#include "app/bingoqivcard.h"
#include "app/busprobe.h"
#include "app/desktopidentity.h"
#include "app/systemclock.h"
#include "link/fakeworld.h"
#include "link/qtautomarktimer.h"
#include "ui/desktop/desktopnotifier.h"
#include "ui/desktop/qtdialogs.h"

namespace {

constexpr int kTicks = 50;

void say(const char* line)
{
    std::fputs(line, stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    bingo::settleDesktopBuses();
    QApplication app(argc, argv);
    bingo::setUpDesktopIdentity();
    QApplication::setQuitOnLastWindowClosed(false);

    QTemporaryDir folder;
    const QString endpoint = folder.filePath(QStringLiteral("w.sock"));
    bingo::test::FakeWorld world(endpoint);
    if (!world.start())
        return 4;

    bingo::QtDialogs dialogs;
    bingo::SystemClock clock;
    bingo::QtAutomarkTimer automark;
    bingo::BingoQivCard program(endpoint, dialogs, clock, automark, [] { QCoreApplication::exit(0); });
    dialogs.setParent(&program.window());

    bingo::DesktopNotifier notifier;
    int ticks = 0;
    bool shown = false;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (!shown) {
            const QWindow* window = program.window().windowHandle();
            shown = window && window->isExposed();
            if (shown) {
                say("shown\n");
                // The notifier reaches the session bus at its first notification.
                notifier.notify(QStringLiteral("Card 1 is one call away"), {}, bingo::DesktopNotifier::Urgency::Low);
            }
            return;
        }
        if (++ticks == kTicks) {
            std::printf("ticked %d\n", ticks);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
    });
    tick.start();
    if (!program.start()) {
        say("no window\n");
        return 3;
    }
    return QApplication::exec();
}

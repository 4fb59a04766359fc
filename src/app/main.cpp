// Bingo Qiv Card: the program's entry point.

#include <malloc.h>

#include <QApplication>

#include "app/bingoqivcard.h"
#include "app/systemclock.h"
#include "link/endpoint.h"
#include "link/qtautomarktimer.h"
#include "ui/qtdialogs.h"

int main(int argc, char* argv[])
{
    // Automark reads the whole chat every period: keep the heap that holds it
    // instead of handing it back to the system and faulting it in again.
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 8 * 1024 * 1024);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bingo Qiv"));
    QApplication::setQuitOnLastWindowClosed(false); // the window's own close decides

    bingo::QtDialogs dialogs;
    bingo::SystemClock clock;
    bingo::QtAutomarkTimer timer;
    bingo::BingoQivCard program(bingo::worldsApiEndpoint(), dialogs, clock, timer,
                                [] { QCoreApplication::exit(0); });
    dialogs.setParent(&program.window());
    if (!program.start())
        return 0;
    return app.exec();
}

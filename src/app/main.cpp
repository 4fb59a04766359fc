// Bingo Qiv Card: the program's entry point.

#include <QApplication>

#include "app/bingoqivcard.h"
#include "app/heaptuning.h"
#include "app/systemclock.h"
#include "link/endpoint.h"
#include "link/qtautomarktimer.h"
#include "storage/textfile.h"
#include "ui/qtdialogs.h"

int main(int argc, char* argv[])
{
    bingo::keepChatHeap();
    bingo::survivePastFileSizeLimit();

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

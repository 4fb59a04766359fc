// Bingo Qiv Card: the program's entry point.

#include <QApplication>

#include <cstdio>

#include "app/bingoqivcard.h"
#include "app/busprobe.h"
#include "app/cardscale.h"
#include "app/commandline.h"
#include "app/desktopidentity.h"
#include "app/heaptuning.h"
#include "app/platformchoice.h"
#include "app/systemclock.h"
#include "link/endpoint.h"
#include "link/qtautomarktimer.h"
#include "storage/textfile.h"
#include "ui/desktop/qtdialogs.h"

int main(int argc, char* argv[])
{
    bingo::keepChatHeap();
    // --help and --version answer before there is any display or world.
    if (const auto done = bingo::answerCommandLine(argc, argv))
        return *done;
    bingo::survivePastFileSizeLimit();

    const bingo::PlatformChoice platform = bingo::choosePlatform(bingo::currentSession(argc, argv));
    if (!platform.use.empty())
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platform.use));
    // The toolkit reaches both buses from the window's thread with no bound:
    // one that never answers must be out of its reach before it starts.
    bingo::settleDesktopBuses();
    bingo::scaleToCardSize(); // the toolkit reads its scale only while the application is made
    QApplication app(argc, argv);
    bingo::setUpDesktopIdentity();
    QApplication::setQuitOnLastWindowClosed(false); // the window's own close decides
    if (const QString error = bingo::unknownArguments(QApplication::arguments()); !error.isEmpty()) {
        std::fprintf(stderr, "bingoqivcard: %s\nTry 'bingoqivcard --help'.\n", error.toLocal8Bit().constData());
        return 2;
    }

    bingo::QtDialogs dialogs;
    bingo::SystemClock clock;
    bingo::QtAutomarkTimer timer;
    bingo::BingoQivCard program(bingo::worldsApiEndpoint(), dialogs, clock, timer,
                                [] { QCoreApplication::exit(0); });
    dialogs.setParent(&program.window());
    dialogs.setBeep([&program] { program.play(bingo::Sound::Beep); });
    // However the platform was chosen, the one running decides.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        program.tellNoAlwaysOnTop();
    if (!program.start())
        return 0;
    return app.exec();
}

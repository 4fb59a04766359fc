// bingoqiv-world: the practice world that stands in for the world client.

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>

#include "link/endpoint.h"
#include "world/commandinterpreter.h"
#include "world/console.h"
#include "world/protocolserver.h"
#include "world/room.h"
#include "world/roomlog.h"
#include "world/roomview.h"
#include "world/signalwatch.h"
#include "world/worldoptions.h"

using namespace bingo::world;

namespace {

void print(FILE* to, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), to);
    std::fflush(to);
}

} // namespace

int main(int argc, char* argv[])
{
    // Without any standard input, descriptor 0 may soon be one of the world's own.
    const bool haveStandardInput = ::fcntl(STDIN_FILENO, F_GETFD) != -1;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("bingoqiv-world"));

    const ParsedOptions parsed = parseWorldOptions(QCoreApplication::arguments());
    if (!parsed.error.isEmpty()) {
        print(stderr, QStringLiteral("bingoqiv-world: %1\n\n%2").arg(parsed.error, worldUsage()));
        return 2;
    }
    const WorldOptions& options = parsed.options;
    if (options.help) {
        print(stdout, worldUsage());
        print(stdout, QStringLiteral("\n") + CommandInterpreter::help() + QLatin1Char('\n'));
        return 0;
    }

    SignalWatch signalWatch;
    if (!signalWatch.install()) {
        print(stderr, QStringLiteral("bingoqiv-world: cannot watch for signals\n"));
        return 1;
    }

    // Opened first: a world that cannot keep its log says so before anyone relies on it.
    RoomLog log;
    if (QString error; !options.log.isEmpty() && !log.open(options.log, &error)) {
        print(stderr, QStringLiteral("bingoqiv-world: %1\n").arg(error));
        return 1;
    }

    Room room(options.room);
    CommandInterpreter commands(room);
    ProtocolServer server(room, commands);
    Console console(commands, Console::standardInput(haveStandardInput), [] { QCoreApplication::quit(); });
    QObject::connect(&server, &ProtocolServer::quitRequested, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    // A problem of the world's own, where its output is read and in its log.
    const auto warn = [&console, &log](const QString& line) {
        console.warn(line);
        log.write(line);
    };
    QObject::connect(&server, &ProtocolServer::refused, &app,
                     [&warn](const QString& why) { warn(QStringLiteral("bingoqiv-world: ") + why); });
    // The room as it happens, for whoever reads the world's output or its log.
    RoomView view(room, [&console, &log](const QString& line) {
        console.show(line);
        log.write(line);
    });
    signalWatch.deliver([] { QCoreApplication::quit(); }, [&console] { console.redraw(); });

    // The room is ready before anyone can connect.
    room.newGame();
    const QString path = options.endpoint.isEmpty() ? bingo::worldsApiEndpoint() : options.endpoint;
    // From here on the console writes: it never waits for whoever reads the world's output.
    QString error;
    if (!server.listen(path, &error)) {
        warn(QStringLiteral("bingoqiv-world: ") + error);
        return 1;
    }
    warn(QStringLiteral("bingoqiv-world: listening at %1").arg(path));

    if (options.startNow)
        room.startCalls();
    else if (options.room.intervalMs > 0)
        view.tell(QStringLiteral("The caller waits for your first card to register, or for the command newgame."));

    console.start();
    const int code = QCoreApplication::exec();
    console.restoreTerminal();
    server.close();
    return code;
}

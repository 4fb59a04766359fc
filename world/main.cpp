// bingoqiv-world: the practice world that stands in for the world client.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include "link/endpoint.h"
#include "world/commandinterpreter.h"
#include "world/protocolserver.h"
#include "world/room.h"
#include "world/worldoptions.h"

using namespace bingo::world;

namespace {

constexpr qsizetype kMaxCommandLine = 64 * 1024;

int signalPipe[2] = {-1, -1};

// Only writes a byte: the event loop does the stopping.
void onSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

bool watchStopSignals()
{
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGINT, &action, nullptr) == 0 && ::sigaction(SIGTERM, &action, nullptr) == 0;
}

void print(FILE* to, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), to);
    std::fflush(to);
}

// Reads command lines from standard input as they come, without blocking the event loop.
class ConsoleReader {
public:
    ConsoleReader(CommandInterpreter& commands, bool interactive)
        : commands_(commands)
        , interactive_(interactive)
    {
    }

    // True while a command of this console runs: its own output shows what it said.
    bool busy() const { return busy_; }

    void start()
    {
        notifier_ = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] { readSome(); });
        prompt();
    }

private:
    void prompt()
    {
        if (interactive_)
            print(stdout, QStringLiteral("world> "));
    }

    void readSome()
    {
        char chunk[4096];
        const auto got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            return;
        if (got <= 0) {
            notifier_->setEnabled(false);
            // The end of a person's input ends the world; a script's empty input does not.
            if (interactive_) {
                print(stdout, QStringLiteral("\n"));
                QCoreApplication::quit();
            }
            return;
        }
        pending_.append(chunk, got);
        qsizetype end;
        while ((end = pending_.indexOf('\n')) >= 0) {
            const QString line = QString::fromLocal8Bit(pending_.left(end));
            pending_.remove(0, end + 1);
            if (!run(line))
                return;
        }
        if (pending_.size() > kMaxCommandLine) {
            pending_.clear();
            print(stderr, QStringLiteral("command line too long; dropped\n"));
        }
    }

    bool run(const QString& line)
    {
        busy_ = true;
        const CommandResult result = commands_.run(line);
        busy_ = false;
        if (!result.text.isEmpty())
            print(result.ok ? stdout : stderr, result.text + QLatin1Char('\n'));
        if (result.quit) {
            notifier_->setEnabled(false);
            QCoreApplication::quit();
            return false;
        }
        prompt();
        return true;
    }

    CommandInterpreter& commands_;
    bool interactive_;
    QSocketNotifier* notifier_ = nullptr;
    QByteArray pending_;
    bool busy_ = false;
};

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

    // A reader that vanishes must not kill the world.
    std::signal(SIGPIPE, SIG_IGN);
    if (!watchStopSignals()) {
        print(stderr, QStringLiteral("bingoqiv-world: cannot watch for signals\n"));
        return 1;
    }
    QSocketNotifier signalNotifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, [] {
        char drain[16];
        while (::read(signalPipe[0], drain, sizeof drain) > 0) {
        }
        QCoreApplication::quit();
    });

    Room room(options.room);
    CommandInterpreter commands(room);
    ProtocolServer server(room, commands);
    QObject::connect(&server, &ProtocolServer::quitRequested, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    // The room is ready before anyone can connect.
    room.newGame();
    const QString path = options.endpoint.isEmpty() ? bingo::worldsApiEndpoint() : options.endpoint;
    QString error;
    if (!server.listen(path, &error)) {
        print(stderr, QStringLiteral("bingoqiv-world: %1\n").arg(error));
        return 1;
    }
    print(stderr, QStringLiteral("bingoqiv-world: listening at %1\n").arg(path));

    // A person at a terminal, with the world in the foreground: reading a terminal
    // from the background would stop the world.
    const bool terminal = haveStandardInput && ::isatty(STDIN_FILENO) == 1;
    const bool interactive = terminal && ::tcgetpgrp(STDIN_FILENO) == ::getpgrp();
    ConsoleReader console(commands, interactive);
    // A person sees the room's chat as it happens, the prompt after each line.
    if (interactive) {
        print(stdout, room.chat().text());
        QObject::connect(&room.chat(), &ChatLog::lineAdded, &app, [&console](const QString& line) {
            if (!console.busy())
                print(stdout, QStringLiteral("\n") + line + QStringLiteral("\nworld> "));
        });
    }

    QTimer caller;
    if (options.intervalMs > 0) {
        QObject::connect(&caller, &QTimer::timeout, &app, [&room] { room.callNumber(); });
        caller.start(options.intervalMs);
    }

    if (haveStandardInput && (interactive || !terminal))
        console.start();

    const int code = QCoreApplication::exec();
    server.close();
    return code;
}

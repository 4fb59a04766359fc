// bingoqiv-world: the practice world that stands in for the world client.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QSocketNotifier>

#include "link/endpoint.h"
#include "world/commandinterpreter.h"
#include "world/lineeditor.h"
#include "world/protocolserver.h"
#include "world/room.h"
#include "world/roomview.h"
#include "world/worldoptions.h"

using namespace bingo::world;

namespace {

constexpr qsizetype kMaxCommandLine = 64 * 1024;
constexpr char kStopByte = 1;   // a signal asked the world to stop
constexpr char kResumeByte = 2; // the world goes on after a job stop; its prompt is drawn again

int signalPipe[2] = {-1, -1};
// The terminal as the world found it, and as the world's command line uses it;
// the signal handlers switch between them.
termios cookedTerminal{};
termios editingTerminal{};
volatile sig_atomic_t terminalEditing = 0;

void tellLoop(char byte)
{
    const int saved = errno;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

// Only writes a byte: the event loop does the stopping.
void onStopSignal(int)
{
    tellLoop(kStopByte);
}

// Ctrl+Z: the terminal goes back to the shell as the world found it, then the job stops.
void onSuspend(int)
{
    const int saved = errno;
    if (terminalEditing)
        ::tcsetattr(STDIN_FILENO, TCSADRAIN, &cookedTerminal);
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    ::sigaction(SIGTSTP, &stop, nullptr);
    ::raise(SIGTSTP); // taken once this handler returns
    errno = saved;
}

void onContinue(int)
{
    const int saved = errno;
    struct sigaction suspend {};
    suspend.sa_handler = onSuspend;
    sigemptyset(&suspend.sa_mask);
    suspend.sa_flags = SA_RESTART;
    ::sigaction(SIGTSTP, &suspend, nullptr);
    // In the background the terminal is not the world's to set.
    if (terminalEditing && ::tcgetpgrp(STDIN_FILENO) == ::getpgrp())
        ::tcsetattr(STDIN_FILENO, TCSADRAIN, &editingTerminal);
    errno = saved;
    tellLoop(kResumeByte);
}

bool handleSignals()
{
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    struct sigaction resume = action;
    resume.sa_handler = onContinue;
    return ::sigaction(SIGINT, &action, nullptr) == 0 && ::sigaction(SIGTERM, &action, nullptr) == 0 &&
           ::sigaction(SIGCONT, &resume, nullptr) == 0;
}

void writeOut(FILE* to, const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), to);
    std::fflush(to);
}

void print(FILE* to, const QString& text)
{
    writeOut(to, text.toLocal8Bit());
}

// The world's terminal side: reads command lines from standard input as they
// come, without blocking the event loop, and shows the room's lines. At a
// terminal where a person types, the command line stays below the room's lines.
class Console {
public:
    enum class Input {
        None,     // no standard input, or a terminal of which the world is not in the foreground
        Script,   // commands from a file or a pipe; no prompt
        Prompt,   // a person at a terminal that echoes and edits by itself
        Editing,  // a person at a terminal whose line the world draws
    };

    Console(CommandInterpreter& commands, Input input)
        : commands_(commands)
        , input_(input)
    {
    }
    ~Console() { restoreTerminal(); }

    Input input() const { return input_; }

    void start()
    {
        started_ = true;
        if (input_ == Input::None)
            return;
        if (input_ == Input::Editing && !enterEditing())
            input_ = Input::Prompt;
        notifier_ = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] { readSome(); });
        prompt();
    }

    // A line of the room, or a note, shown where a person reads it.
    void show(const QString& line, FILE* to = stdout)
    {
        ++shown_;
        if (!started_ || running_ || input_ == Input::None || input_ == Input::Script)
            print(to, line + QLatin1Char('\n'));
        else if (input_ == Input::Editing)
            writeOut(to, editor_.above(line));
        else
            print(to, QStringLiteral("\n") + line + QStringLiteral("\nworld> "));
    }

    // After a job stop the shell has had the terminal: the command line is drawn again.
    void redraw()
    {
        if (input_ == Input::Editing && !running_)
            writeOut(stdout, editor_.promptLine());
    }

    void restoreTerminal()
    {
        if (!terminalEditing)
            return;
        terminalEditing = 0;
        ::tcsetattr(STDIN_FILENO, TCSADRAIN, &cookedTerminal);
        writeOut(stdout, "\n");
    }

private:
    bool enterEditing()
    {
        if (::tcgetattr(STDIN_FILENO, &cookedTerminal) != 0)
            return false;
        editingTerminal = cookedTerminal;
        // Keys arrive one by one, unechoed; Ctrl+C and Ctrl+Z keep their signals.
        editingTerminal.c_lflag &= ~tcflag_t(ICANON | ECHO);
        editingTerminal.c_cc[VMIN] = 1;
        editingTerminal.c_cc[VTIME] = 0;
        if (::tcsetattr(STDIN_FILENO, TCSADRAIN, &editingTerminal) != 0)
            return false;
        terminalEditing = 1;
        struct sigaction suspend {};
        suspend.sa_handler = onSuspend;
        sigemptyset(&suspend.sa_mask);
        suspend.sa_flags = SA_RESTART;
        ::sigaction(SIGTSTP, &suspend, nullptr);
        return true;
    }

    void prompt()
    {
        if (input_ == Input::Editing)
            writeOut(stdout, editor_.promptLine());
        else if (input_ == Input::Prompt)
            print(stdout, QStringLiteral("world> "));
    }

    void readSome()
    {
        char chunk[4096];
        const auto got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            return;
        if (got <= 0) {
            endOfInput();
            return;
        }
        if (input_ == Input::Editing) {
            const LineEditor::Step step = editor_.feed(QByteArrayView(chunk, got));
            writeOut(stdout, step.echo);
            for (const QString& line : step.lines)
                if (!run(line))
                    return;
            if (step.endOfInput) {
                endOfInput();
                return;
            }
            if (!step.lines.isEmpty())
                prompt();
            return;
        }
        pending_.append(chunk, got);
        qsizetype end;
        while ((end = pending_.indexOf('\n')) >= 0) {
            const QString line = QString::fromLocal8Bit(pending_.left(end));
            pending_.remove(0, end + 1);
            if (!run(line))
                return;
            prompt();
        }
        if (pending_.size() > kMaxCommandLine) {
            pending_.clear();
            print(stderr, QStringLiteral("command line too long; dropped\n"));
        }
    }

    void endOfInput()
    {
        notifier_->setEnabled(false);
        // The end of a person's input ends the world; a script's does not.
        if (input_ == Input::Prompt || input_ == Input::Editing) {
            if (input_ == Input::Prompt)
                print(stdout, QStringLiteral("\n"));
            QCoreApplication::quit();
        }
    }

    // Runs a command; false when it ends the world.
    bool run(const QString& line)
    {
        running_ = true;
        const int shownBefore = shown_;
        const CommandResult result = commands_.run(line);
        running_ = false;
        // What the command made happen in the room has been shown; that is its output.
        const bool shownInRoom = result.ok && shown_ > shownBefore;
        if (!result.text.isEmpty() && !shownInRoom)
            print(result.ok ? stdout : stderr, result.text + QLatin1Char('\n'));
        if (result.quit) {
            notifier_->setEnabled(false);
            QCoreApplication::quit();
            return false;
        }
        return true;
    }

    CommandInterpreter& commands_;
    Input input_;
    LineEditor editor_{"world> "};
    QSocketNotifier* notifier_ = nullptr;
    QByteArray pending_;
    bool started_ = false; // the command line is shown
    bool running_ = false;
    int shown_ = 0; // lines shown so far
};

Console::Input consoleInput(bool haveStandardInput)
{
    if (!haveStandardInput)
        return Console::Input::None;
    if (::isatty(STDIN_FILENO) != 1)
        return Console::Input::Script;
    // Reading a terminal from the background would stop the world.
    if (::tcgetpgrp(STDIN_FILENO) != ::getpgrp())
        return Console::Input::None;
    const char* term = std::getenv("TERM");
    const bool drawable = ::isatty(STDOUT_FILENO) == 1 && term && *term && qstrcmp(term, "dumb") != 0;
    return drawable ? Console::Input::Editing : Console::Input::Prompt;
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

    // A reader that vanishes must not kill the world.
    std::signal(SIGPIPE, SIG_IGN);
    if (!handleSignals()) {
        print(stderr, QStringLiteral("bingoqiv-world: cannot watch for signals\n"));
        return 1;
    }

    Room room(options.room);
    CommandInterpreter commands(room);
    ProtocolServer server(room, commands);
    Console console(commands, consoleInput(haveStandardInput));
    QObject::connect(&server, &ProtocolServer::quitRequested, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    QObject::connect(&server, &ProtocolServer::refused, &app,
                     [&console](const QString& why) { console.show(QStringLiteral("bingoqiv-world: ") + why, stderr); });
    // The room as it happens, for whoever reads the world's output.
    RoomView view(room, [&console](const QString& line) { console.show(line); });

    QSocketNotifier signalNotifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, [&console] {
        char bytes[16];
        bool stop = false;
        bool resumed = false;
        for (qsizetype got; (got = ::read(signalPipe[0], bytes, sizeof bytes)) > 0;) {
            for (qsizetype i = 0; i < got; ++i) {
                stop = stop || bytes[i] == kStopByte;
                resumed = resumed || bytes[i] == kResumeByte;
            }
        }
        if (stop)
            QCoreApplication::quit();
        else if (resumed)
            console.redraw();
    });

    // The room is ready before anyone can connect.
    room.newGame();
    const QString path = options.endpoint.isEmpty() ? bingo::worldsApiEndpoint() : options.endpoint;
    QString error;
    if (!server.listen(path, &error)) {
        print(stderr, QStringLiteral("bingoqiv-world: %1\n").arg(error));
        return 1;
    }
    print(stderr, QStringLiteral("bingoqiv-world: listening at %1\n").arg(path));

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

#include "world/signalwatch.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace bingo::world {

namespace {

constexpr char kStopByte = 1;   // a signal asked the world to stop
constexpr char kResumeByte = 2; // the world goes on after a job stop; its prompt is drawn again

int signalPipe[2] = {-1, -1};
// The terminal as the world found it, and as the world's command line uses it;
// the signal handlers switch between them.
termios cookedTerminal{};
termios editingTerminal{};
volatile sig_atomic_t terminalEditing = 0;
// A stop was asked for since install(); the next one does not wait for the event loop.
volatile sig_atomic_t stopAsked = 0;

void tellLoop(char byte)
{
    const int saved = errno;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

// The first only writes a byte: the event loop does the stopping. Should
// the world be held up where the loop cannot take it, a second one ends the
// process at once, with the terminal as the world found it.
void onStopSignal(int signal)
{
    if (!stopAsked) {
        stopAsked = 1;
        tellLoop(kStopByte);
        return;
    }
    // TCSANOW: waiting for the output to drain could be what holds the world up.
    if (terminalEditing)
        ::tcsetattr(STDIN_FILENO, TCSANOW, &cookedTerminal);
    struct sigaction fallBack {};
    fallBack.sa_handler = SIG_DFL;
    sigemptyset(&fallBack.sa_mask);
    ::sigaction(signal, &fallBack, nullptr);
    ::raise(signal); // taken once this handler returns, as the signal's own end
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

void takeSuspend()
{
    struct sigaction suspend {};
    suspend.sa_handler = onSuspend;
    sigemptyset(&suspend.sa_mask);
    suspend.sa_flags = SA_RESTART;
    ::sigaction(SIGTSTP, &suspend, nullptr);
}

void onContinue(int)
{
    const int saved = errno;
    takeSuspend();
    // In the background the terminal is not the world's to set.
    if (terminalEditing && ::tcgetpgrp(STDIN_FILENO) == ::getpgrp())
        ::tcsetattr(STDIN_FILENO, TCSADRAIN, &editingTerminal);
    errno = saved;
    tellLoop(kResumeByte);
}

} // namespace

bool enterEditingTerminal()
{
    if (::tcgetattr(STDIN_FILENO, &cookedTerminal) != 0)
        return false;
    editingTerminal = cookedTerminal;
    editingTerminal.c_lflag &= ~tcflag_t(ICANON | ECHO);
    // No flow control: Ctrl+S would hold the terminal's output back until
    // Ctrl+Q, and the room's lines would be dropped meanwhile. Both come in as
    // keys, which the editor ignores.
    editingTerminal.c_iflag &= ~tcflag_t(IXON);
    editingTerminal.c_cc[VMIN] = 1;
    editingTerminal.c_cc[VTIME] = 0;
    if (::tcsetattr(STDIN_FILENO, TCSADRAIN, &editingTerminal) != 0)
        return false;
    terminalEditing = 1;
    takeSuspend();
    return true;
}

bool leaveEditingTerminal()
{
    if (!terminalEditing)
        return false;
    terminalEditing = 0;
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &cookedTerminal);
    return true;
}

SignalWatch::SignalWatch() = default;
SignalWatch::~SignalWatch() = default;

bool SignalWatch::install()
{
    std::signal(SIGPIPE, SIG_IGN);
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    stopAsked = 0;
    // A stop is not restarted into the call it broke: that call may be what
    // holds the world up, and failing it lets the world get to its end.
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    struct sigaction resume = action;
    resume.sa_handler = onContinue;
    resume.sa_flags = SA_RESTART;
    return ::sigaction(SIGINT, &action, nullptr) == 0 && ::sigaction(SIGTERM, &action, nullptr) == 0 &&
           ::sigaction(SIGCONT, &resume, nullptr) == 0;
}

void SignalWatch::deliver(std::function<void()> stop, std::function<void()> resumed)
{
    notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [stop = std::move(stop), resumed = std::move(resumed)] {
                         char bytes[16];
                         bool stopAsked = false;
                         bool wentOn = false;
                         for (qsizetype got; (got = ::read(signalPipe[0], bytes, sizeof bytes)) > 0;) {
                             for (qsizetype i = 0; i < got; ++i) {
                                 stopAsked = stopAsked || bytes[i] == kStopByte;
                                 wentOn = wentOn || bytes[i] == kResumeByte;
                             }
                         }
                         if (stopAsked)
                             stop();
                         else if (wentOn)
                             resumed();
                     });
}

} // namespace bingo::world

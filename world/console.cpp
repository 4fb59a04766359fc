/*
 * Reads command lines without blocking the event loop, runs each through the CommandInterpreter,
 * and writes the room's lines and results through two NonBlockingOutput streams. start() settles
 * the input mode and installs a read notifier. readSome() then either feeds bytes to the
 * LineEditor (Editing) or splits them at line feeds, and hands each complete line to run().
 * place() chooses how text is written so the command line stays below it. The running_ and shown_
 * fields let run() tell whether a command already showed its effect in the room.
 */
#include "world/console.h"

#include <cerrno>
#include <cstdlib>

#include <QSocketNotifier>

#include "world/signalwatch.h"

namespace bingo::world {

namespace {

// How many lines `text` takes once a line feed ends it.
int linesOf(const QString& text)
{
    // A trailing line feed is added when written, so "a\nb" counts as 2 lines and empty text as 1.
    return static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
}

} // namespace

Console::Console(CommandInterpreter& commands, Input input, std::function<void()> quit, ConsoleStreams streams)
    : commands_(commands)
    , input_(input)
    , quit_(std::move(quit))
    , streams_(streams)
    , out_(streams.out, [this](int dropped) { caughtUp(out_, dropped); })
    , err_(streams.err, [this](int dropped) { caughtUp(err_, dropped); })
{
}

Console::~Console() { restoreTerminal(); }

Console::Input Console::standardInput(bool haveStandardInput)
{
    if (!haveStandardInput)
        return Input::None;
    if (::isatty(STDIN_FILENO) != 1)
        return Input::Script;
    // Reading a terminal from the background would stop the world.
    if (::tcgetpgrp(STDIN_FILENO) != ::getpgrp())
        return Input::None;
    const char* term = std::getenv("TERM");
    // Drawing the line needs standard output to be a terminal too, and TERM set, non-empty and not
    // "dumb".
    const bool drawable = ::isatty(STDOUT_FILENO) == 1 && term && *term && qstrcmp(term, "dumb") != 0;
    return drawable ? Input::Editing : Input::Prompt;
}

void Console::start()
{
    started_ = true;
    if (input_ == Input::None)
        return;
    // If the terminal cannot be put into editing mode, the terminal's own echo and editing are
    // used instead.
    if (input_ == Input::Editing && !enterEditingTerminal())
        input_ = Input::Prompt;
    notifier_ = std::make_unique<QSocketNotifier>(streams_.input, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { readSome(); });
    prompt();
}

bool Console::reading() const { return notifier_ && notifier_->isEnabled(); }

void Console::show(const QString& line, NonBlockingOutput& to)
{
    ++shown_;
    place(line, to, 1);
}

void Console::place(const QString& text, NonBlockingOutput& to, int lines)
{
    // Before start, while a command runs, or with no prompt on screen, text is written plainly. In
    // Prompt mode a line feed first leaves the typed line, and the prompt is written again after
    // the text.
    if (!started_ || running_ || input_ == Input::None || input_ == Input::Script)
        to.write((text + QLatin1Char('\n')).toLocal8Bit(), lines);
    else if (input_ == Input::Editing)
        to.write(editor_.above(text), lines);
    else
        to.write((QStringLiteral("\n") + text + QStringLiteral("\nworld> ")).toLocal8Bit(), lines);
}

void Console::caughtUp(NonBlockingOutput& to, int dropped)
{
    // Passing `dropped` as the line count means that if this notice is dropped too, those lines
    // are counted again in the next one.
    if (dropped > 0)
        place(dropped == 1 ? QStringLiteral("[1 line not shown]") : QStringLiteral("[%1 lines not shown]").arg(dropped),
              to, dropped);
    else if (&to == &out_)
        redraw(); // only what was typed went missing
}

void Console::redraw()
{
    if (input_ == Input::Editing && !running_)
        out_.write(editor_.promptLine(), 0);
}

void Console::restoreTerminal()
{
    if (leaveEditingTerminal())
        out_.write("\n", 0);
}

void Console::prompt()
{
    if (input_ == Input::Editing)
        out_.write(editor_.promptLine(), 0);
    else if (input_ == Input::Prompt)
        out_.write("world> ", 0);
}

void Console::readSome()
{
    char chunk[4096];
    const auto got = ::read(streams_.input, chunk, sizeof chunk);
    // Nothing to read yet; the notifier calls again.
    if (got < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    // Zero is end of file; any other read error ends input the same way.
    if (got <= 0) {
        endOfInput();
        return;
    }
    if (input_ == Input::Editing) {
        const LineEditor::Step step = editor_.feed(QByteArrayView(chunk, got));
        out_.write(step.echo, 0);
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
    // A partial line stays in pending_ across reads until its line feed arrives.
    pending_.append(chunk, got);
    qsizetype end;
    while ((end = pending_.indexOf('\n')) >= 0) {
        const QString line = QString::fromLocal8Bit(pending_.left(end));
        pending_.remove(0, end + 1);
        if (!run(line))
            return;
        prompt();
    }
    // Checked after complete lines are taken out, so only an unfinished line over 64 KiB is
    // dropped.
    if (pending_.size() > kMaxCommandLine) {
        pending_.clear();
        err_.write("command line too long; dropped\n", 1);
    }
}

void Console::endOfInput()
{
    // Disabling the notifier makes reading() false; after a script's end the world keeps running.
    notifier_->setEnabled(false);
    // The end of a person's input ends the world; a script's does not.
    if (input_ == Input::Prompt || input_ == Input::Editing) {
        if (input_ == Input::Prompt)
            out_.write("\n", 0);
        quit_();
    }
}

bool Console::run(const QString& line)
{
    running_ = true;
    const int shownBefore = shown_;
    const CommandResult result = commands_.run(line);
    running_ = false;
    // What the command made happen in the room has been shown; that is its output.
    const bool shownInRoom = result.ok && shown_ > shownBefore;
    if (!result.text.isEmpty() && !shownInRoom)
        (result.ok ? out_ : err_).write((result.text + QLatin1Char('\n')).toLocal8Bit(), linesOf(result.text));
    if (result.quit) {
        notifier_->setEnabled(false);
        quit_();
        // False stops readSome() from running the lines that follow.
        return false;
    }
    return true;
}

} // namespace bingo::world

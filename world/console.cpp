#include "world/console.h"

#include <cerrno>
#include <cstdlib>

#include <QSocketNotifier>

#include "world/signalwatch.h"

namespace bingo::world {

namespace {

void writeOut(FILE* to, const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), to);
    std::fflush(to);
}

void print(FILE* to, const QString& text)
{
    writeOut(to, text.toLocal8Bit());
}

} // namespace

Console::Console(CommandInterpreter& commands, Input input, std::function<void()> quit, ConsoleStreams streams)
    : commands_(commands)
    , input_(input)
    , quit_(std::move(quit))
    , streams_(streams)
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
    const bool drawable = ::isatty(STDOUT_FILENO) == 1 && term && *term && qstrcmp(term, "dumb") != 0;
    return drawable ? Input::Editing : Input::Prompt;
}

void Console::start()
{
    started_ = true;
    if (input_ == Input::None)
        return;
    if (input_ == Input::Editing && !enterEditingTerminal())
        input_ = Input::Prompt;
    notifier_ = std::make_unique<QSocketNotifier>(streams_.input, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { readSome(); });
    prompt();
}

bool Console::reading() const { return notifier_ && notifier_->isEnabled(); }

void Console::show(const QString& line, FILE* to)
{
    ++shown_;
    if (!started_ || running_ || input_ == Input::None || input_ == Input::Script)
        print(to, line + QLatin1Char('\n'));
    else if (input_ == Input::Editing)
        writeOut(to, editor_.above(line));
    else
        print(to, QStringLiteral("\n") + line + QStringLiteral("\nworld> "));
}

void Console::redraw()
{
    if (input_ == Input::Editing && !running_)
        writeOut(streams_.out, editor_.promptLine());
}

void Console::restoreTerminal()
{
    if (leaveEditingTerminal())
        writeOut(streams_.out, "\n");
}

void Console::prompt()
{
    if (input_ == Input::Editing)
        writeOut(streams_.out, editor_.promptLine());
    else if (input_ == Input::Prompt)
        print(streams_.out, QStringLiteral("world> "));
}

void Console::readSome()
{
    char chunk[4096];
    const auto got = ::read(streams_.input, chunk, sizeof chunk);
    if (got < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (got <= 0) {
        endOfInput();
        return;
    }
    if (input_ == Input::Editing) {
        const LineEditor::Step step = editor_.feed(QByteArrayView(chunk, got));
        writeOut(streams_.out, step.echo);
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
        print(streams_.err, QStringLiteral("command line too long; dropped\n"));
    }
}

void Console::endOfInput()
{
    notifier_->setEnabled(false);
    // The end of a person's input ends the world; a script's does not.
    if (input_ == Input::Prompt || input_ == Input::Editing) {
        if (input_ == Input::Prompt)
            print(streams_.out, QStringLiteral("\n"));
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
        print(result.ok ? streams_.out : streams_.err, result.text + QLatin1Char('\n'));
    if (result.quit) {
        notifier_->setEnabled(false);
        quit_();
        return false;
    }
    return true;
}

} // namespace bingo::world

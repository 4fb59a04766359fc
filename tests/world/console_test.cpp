#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "qtprinting.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRegularExpression>

#include "world/commandinterpreter.h"
#include "world/console.h"
#include "world/room.h"
#include "world/roomview.h"

namespace bingo::world::test {
namespace {

// A console wired as the world's main() wires it, reading a pipe and writing to files.
class ConsoleRun {
public:
    explicit ConsoleRun(Console::Input input)
        : room_(RoomOptions{"Caller", "Player", "X Game", "4 Corners"})
        , commands_(room_)
    {
        EXPECT_EQ(::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK), 0);
        console_ = std::make_unique<Console>(commands_, input, [this] { ++quits_; },
                                             ConsoleStreams{pipe_[0], out_, err_});
        view_ = std::make_unique<RoomView>(room_, [this](const QString& line) { console_->show(line); });
    }
    ~ConsoleRun()
    {
        view_.reset();
        console_.reset();
        for (int fd : pipe_)
            if (fd >= 0)
                ::close(fd);
        std::fclose(out_);
        std::fclose(err_);
    }

    Room& room() { return room_; }
    Console& console() { return *console_; }
    int quits() const { return quits_; }

    // Types `input`, ends it, and lets the console read until it stops reading.
    void type(const QByteArray& input)
    {
        console_->start();
        const QDeadlineTimer brokenBuild(10000);
        // More than a pipe holds goes in as the console reads.
        for (qsizetype sent = 0; sent < input.size() && console_->reading() && !brokenBuild.hasExpired();) {
            const auto n = ::write(pipe_[1], input.constData() + sent, static_cast<std::size_t>(input.size() - sent));
            if (n > 0)
                sent += n;
            else
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        ::close(pipe_[1]);
        pipe_[1] = -1;
        while (console_->reading() && !brokenBuild.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_FALSE(console_->reading());
    }

    // What was written, with each room line's time as "T".
    std::string out() const { return written(out_); }
    std::string err() const { return written(err_); }

private:
    static std::string written(FILE* file)
    {
        std::rewind(file);
        std::string text;
        for (int c; (c = std::fgetc(file)) != EOF;)
            text += static_cast<char>(c);
        static const QRegularExpression time("\\d\\d:\\d\\d:\\d\\d  ");
        return QString::fromLocal8Bit(text).replace(time, "T ").toStdString();
    }

    Room room_;
    CommandInterpreter commands_;
    int pipe_[2] = {-1, -1};
    FILE* out_ = std::tmpfile();
    FILE* err_ = std::tmpfile();
    std::unique_ptr<Console> console_;
    std::unique_ptr<RoomView> view_;
    int quits_ = 0;
};

struct ConsoleCase {
    const char* name;
    Console::Input input;
    QByteArray typed;
    const char* out;
    const char* err;
    bool quits;
};

void PrintTo(const ConsoleCase& c, std::ostream* os) { *os << c.name; }

const ConsoleCase kCases[] = {
    // What a command made happen in the room is its output, shown once.
    {"SayShowsTheRoomLineOnce", Console::Input::Script, "say Caller: hi\n", "T Caller:  hi\n", "", false},
    {"ClearShowsWhatTheRoomSaw", Console::Input::Script, "clear\n", "T (The chat was emptied.)\n", "", false},
    {"ChatPrintsTheText", Console::Input::Script, "say Caller: hi\nchat\n", "T Caller:  hi\nCaller:  hi\r\n\n", "",
     false},
    {"UnknownCommandGoesToErrors", Console::Input::Script, "dance\n", "", "unknown command \"dance\" (try help)\n",
     false},
    {"RefusedCommandGoesToErrors", Console::Input::Script, "call 76\n", "", "usage: call [n], n in 1..75\n", false},
    {"BlankLinesDoNothing", Console::Input::Script, "\n   \n", "", "", false},
    // Nothing after quit runs.
    {"QuitEndsTheWorld", Console::Input::Script, "quit\nsay Caller: late\n", "Bye.\n", "", true},
    {"LastLineWithoutLineFeedWaits", Console::Input::Script, "say Caller: hi", "", "", false},
    // Dropped once it is longer than the limit and one read more, whatever the reads' sizes.
    {"TooLongLineIsDropped", Console::Input::Script, QByteArray(Console::kMaxCommandLine + 4097, 'x'), "",
     "command line too long; dropped\n", false},
    // A person's prompt comes before each command, and the end of their input ends the world.
    {"PromptBeforeEachCommand", Console::Input::Prompt, "say Caller: hi\ndance\n",
     "world> T Caller:  hi\nworld> world> \n", "unknown command \"dance\" (try help)\n", true},
    {"NoInputReadsNothing", Console::Input::None, "quit\n", "", "", false},
};

class ConsoleTest : public ::testing::TestWithParam<ConsoleCase> {};

TEST_P(ConsoleTest, RunsWhatIsTyped)
{
    const ConsoleCase& c = GetParam();
    ConsoleRun run(c.input);
    if (c.input == Console::Input::None) {
        run.console().start();
        EXPECT_FALSE(run.console().reading());
    } else {
        run.type(c.typed);
    }
    EXPECT_EQ(run.out(), c.out);
    EXPECT_EQ(run.err(), c.err);
    EXPECT_EQ(run.quits(), c.quits ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Console, ConsoleTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The room goes on while a person types: its line stands on a line of its own, the prompt below it.
TEST(ConsoleRoomLines, StandAboveThePrompt)
{
    ConsoleRun run(Console::Input::Prompt);
    run.console().start();
    run.room().say("Caller", "B - 12 ");
    run.console().warn("bingoqiv-world: refused");
    EXPECT_EQ(run.out(), "world> \nT Caller:  B - 12 \nworld> ");
    EXPECT_EQ(run.err(), "\nbingoqiv-world: refused\nworld> ");
}

} // namespace
} // namespace bingo::world::test

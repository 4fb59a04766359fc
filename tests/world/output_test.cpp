#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "support/qtfiles.h"
#include "worldtesting.h"

namespace bingo::world::test {
namespace {

// Reads `fd` onto `seen` until `seen` holds `wanted`; false when it does not come.
bool readUntil(int fd, QByteArray& seen, QByteArrayView wanted)
{
    for (const QDeadlineTimer deadline(kPatienceMs); !seen.contains(wanted);) {
        pollfd p{fd, POLLIN, 0};
        if (deadline.hasExpired() || ::poll(&p, 1, static_cast<int>(deadline.remainingTime())) <= 0)
            return false;
        char chunk[65536];
        const auto n = ::read(fd, chunk, sizeof chunk);
        if (n <= 0)
            return seen.contains(wanted);
        seen.append(chunk, n);
    }
    return true;
}

// A pipe for the world's standard output that nobody reads until the test
// drains it: full before the world starts, as blocking for the world as a
// shell's pipe.
class UnreadOutput {
public:
    UnreadOutput()
    {
        filled_ = ::pipe2(fds_, O_CLOEXEC) == 0 && fill();
    }
    ~UnreadOutput()
    {
        for (int fd : fds_)
            if (fd >= 0)
                ::close(fd);
    }
    UnreadOutput(const UnreadOutput&) = delete;
    UnreadOutput& operator=(const UnreadOutput&) = delete;

    bool filled() const { return filled_; }
    // For the world's child process: the pipe becomes its standard output.
    std::function<void()> asStandardOutput() const
    {
        return [fd = fds_[1]] { ::dup2(fd, STDOUT_FILENO); };
    }
    // Everything written so far, taken out of the pipe; then what comes until it holds `wanted`.
    bool drainUntil(QByteArrayView wanted)
    {
        ::fcntl(fds_[0], F_SETFL, ::fcntl(fds_[0], F_GETFL) | O_NONBLOCK);
        char chunk[65536];
        for (qsizetype n; (n = ::read(fds_[0], chunk, sizeof chunk)) > 0;)
            seen_.append(chunk, n);
        return readUntil(fds_[0], seen_, wanted);
    }
    // What the world wrote, past the line feeds that filled the pipe.
    QByteArray written() const
    {
        qsizetype start = 0;
        while (start < seen_.size() && seen_.at(start) == '\n')
            ++start;
        return seen_.mid(start);
    }

private:
    // Only while filling is the pipe non-blocking: a write end it shares with the world.
    bool fill()
    {
        const int flags = ::fcntl(fds_[1], F_GETFL);
        if (flags < 0 || ::fcntl(fds_[1], F_SETFL, flags | O_NONBLOCK) != 0)
            return false;
        const QByteArray lines(4096, '\n'); // the world's own output starts on a line of its own
        while (::write(fds_[1], lines.constData(), static_cast<std::size_t>(lines.size())) > 0) {
        }
        while (::write(fds_[1], "\n", 1) > 0) {
        }
        const bool full = errno == EAGAIN;
        return ::fcntl(fds_[1], F_SETFL, flags) == 0 && full;
    }

    int fds_[2] = {-1, -1};
    bool filled_ = false;
    QByteArray seen_;
};

TEST(WorldOutput, AFullStandardOutputNeverKeepsTheWorldFromAnsweringAndTheDroppedLinesAreCounted)
{
    UnreadOutput out;
    ASSERT_TRUE(out.filled());
    WorldProcess world({"--interval", "0"}, false, {}, out.asStandardOutput());
    ASSERT_TRUE(world.answers()) << world.process().readAllStandardError().toStdString();
    WorldClient client;
    ASSERT_TRUE(client.connectTo(world.path()));
    for (const char* unseen : {"say Caller: unseen 1", "say Caller: unseen 2", "say Caller: unseen 3"})
        ASSERT_EQ(client.control(unseen).value("ok"), QJsonValue(true)) << unseen;

    ASSERT_TRUE(out.drainUntil("not shown]\n"));
    ASSERT_EQ(client.control("say Caller: seen").value("ok"), QJsonValue(true));
    ASSERT_TRUE(out.drainUntil("seen\n"));
    const QString written = QString::fromLocal8Bit(out.written());
    EXPECT_FALSE(written.contains("unseen")) << written.toStdString();
    // The count comes before what was said after the lines it stands for, and
    // every line is whole: none was cut where the pipe ran full.
    const QStringList lines = written.split('\n', Qt::SkipEmptyParts);
    static const QRegularExpression mark("^\\[(\\d+) lines not shown\\]$");
    static const QRegularExpression roomLine("^\\d\\d:\\d\\d:\\d\\d  \\S");
    ASSERT_EQ(lines.size(), 2) << written.toStdString();
    const QRegularExpressionMatch counted = mark.match(lines[0]);
    ASSERT_TRUE(counted.hasMatch()) << written.toStdString();
    EXPECT_GE(counted.captured(1).toInt(), 3) << "the new game's lines and the three said";
    EXPECT_TRUE(roomLine.match(lines[1]).hasMatch() && lines[1].endsWith("Caller:  seen")) << written.toStdString();
}

// A world held up writing its output used to restart that write after
// SIGTERM, for good; now nothing holds it up, and it ends as it always does.
TEST(WorldOutput, TerminationEndsAWorldWhoseOutputNobodyReads)
{
    UnreadOutput out;
    ASSERT_TRUE(out.filled());
    WorldProcess world({"--interval", "0"}, false, {}, out.asStandardOutput());
    ASSERT_TRUE(world.answers()) << world.process().readAllStandardError().toStdString();
    WorldClient client;
    ASSERT_TRUE(client.connectTo(world.path()));
    ASSERT_EQ(client.control("say Caller: unseen").value("ok"), QJsonValue(true));

    world.process().terminate();
    // Only a world that does not end meets this guard; it fails the test.
    constexpr int kGuardMs = 60000;
    if (!world.process().waitForFinished(kGuardMs))
        FAIL() << "SIGTERM did not end the world";
    EXPECT_EQ(world.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(world.process().exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(world.path()));
}

// The room's log keeps what nobody read at the world's output: every line
// whole, after what the file held before.
TEST(WorldLog, KeepsEveryLineOfTheRoomThoughNobodyReadsTheOutput)
{
    QTemporaryDir folder;
    const QString log = folder.filePath("room.log");
    bingo::test::putFile(log, "an earlier world's last line\n");
    UnreadOutput out;
    ASSERT_TRUE(out.filled());
    WorldProcess world({"--interval", "0", "--log", log}, false, {}, out.asStandardOutput());
    ASSERT_TRUE(world.answers()) << world.process().readAllStandardError().toStdString();
    WorldClient client;
    ASSERT_TRUE(client.connectTo(world.path()));
    for (const char* unseen : {"say Caller: unseen 1", "say Caller: unseen 2", "say Caller: unseen 3"})
        ASSERT_EQ(client.control(unseen).value("ok"), QJsonValue(true)) << unseen;

    QByteArray kept;
    for (const QDeadlineTimer deadline(kPatienceMs); !kept.contains("unseen 3\n") && !deadline.hasExpired();) {
        QThread::msleep(20);
        kept = QByteArray::fromStdString(bingo::test::fileBytes(log));
    }
    const QStringList lines = QString::fromUtf8(kept).split('\n');
    ASSERT_GE(lines.size(), 5) << kept.toStdString();
    EXPECT_EQ(lines[0], "an earlier world's last line");
    EXPECT_TRUE(lines.contains("bingoqiv-world: listening at " + world.path())) << kept.toStdString();
    static const QRegularExpression roomLine("^\\d\\d:\\d\\d:\\d\\d  Caller:  unseen (\\d)$");
    QStringList said;
    for (const QString& line : lines)
        if (const QRegularExpressionMatch m = roomLine.match(line); m.hasMatch())
            said << m.captured(1);
    EXPECT_EQ(said, QStringList({"1", "2", "3"})) << kept.toStdString();
}

// A log the world cannot keep ends it before it listens, saying why; a fifo
// nobody reads does not hold it up, and no device takes the room's lines.
TEST(WorldLog, ALogThatCannotBeKeptEndsTheWorldBeforeItListens)
{
    const struct {
        const char* name;
        const char* file; // in a fresh folder, unless a whole path
        std::function<bool(const QString& path)> make;
    } rows[] = {
        {"a folder", "room.log", [](const QString& path) { return QDir().mkdir(path); }},
        {"a fifo", "room.log",
         [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"in a missing folder", "gone/room.log", [](const QString&) { return true; }},
        {"a device", "/dev/null", [](const QString&) { return true; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir folder;
        const QString log = row.file[0] == '/' ? QString::fromLatin1(row.file) : folder.filePath(row.file);
        ASSERT_TRUE(row.make(log));
        WorldProcess world({"--interval", "0", "--log", log});
        ASSERT_TRUE(world.process().waitForFinished(kPatienceMs));
        EXPECT_EQ(world.process().exitCode(), 1);
        const QString error = QString::fromLocal8Bit(world.process().readAllStandardError());
        EXPECT_TRUE(error.contains("cannot write the room's log " + log)) << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(world.path())) << "it never listened";
    }
}

// A pseudo-terminal for the world's standard streams, with the world as its session's foreground.
class Terminal {
public:
    Terminal()
    {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        char name[128] = {};
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0 ||
            ::ptsname_r(master_, name, sizeof name) != 0)
            return;
        name_ = name;
        // The test's own look at the terminal's settings; it also keeps the terminal after the world ends.
        slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    }
    ~Terminal()
    {
        for (int fd : {master_, slave_})
            if (fd >= 0)
                ::close(fd);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    bool isOpen() const { return slave_ >= 0; }
    // For the world's child process: a session of its own, this terminal its controlling one and its standard streams.
    std::function<void()> asControllingTerminal() const
    {
        return [name = name_] {
            ::setsid();
            const int fd = ::open(name.c_str(), O_RDWR);
            if (fd < 0)
                ::_exit(120);
            ::ioctl(fd, TIOCSCTTY, 0);
            for (int standard : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
                ::dup2(fd, standard);
        };
    }
    tcflag_t inputFlags() const
    {
        termios settings{};
        return ::tcgetattr(slave_, &settings) == 0 ? settings.c_iflag : 0;
    }
    tcflag_t localFlags() const
    {
        termios settings{};
        return ::tcgetattr(slave_, &settings) == 0 ? settings.c_lflag : 0;
    }
    void type(QByteArrayView keys) { ASSERT_EQ(::write(master_, keys.data(), std::size_t(keys.size())), keys.size()); }
    bool shows(QByteArrayView wanted) { return readUntil(master_, shown_, wanted); }
    const QByteArray& shown() const { return shown_; }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string name_;
    QByteArray shown_;
};

// Ctrl+S at the world's terminal used to stop its output, and the world with
// it, until Ctrl+Q; now it is a key like any other, and the terminal gets its
// flow control back when the world ends.
TEST(WorldTerminal, CtrlSStopsNothingAndTheTerminalIsGivenBackAsItWas)
{
    Terminal terminal;
    if (!terminal.isOpen())
        GTEST_SKIP() << "no pseudo-terminal here";
    ASSERT_NE(terminal.inputFlags() & IXON, 0u) << "the test needs a terminal with flow control";
    ASSERT_NE(terminal.localFlags() & ICANON, 0u);
    QProcessEnvironment environment;
    environment.insert("TERM", "xterm");
    WorldProcess world({"--interval", "0"}, false, environment, terminal.asControllingTerminal());
    ASSERT_TRUE(world.answers()) << terminal.shown().toStdString();
    ASSERT_TRUE(terminal.shows("world> ")) << terminal.shown().toStdString();
    EXPECT_EQ(terminal.localFlags() & ICANON, 0u) << "the world edits the command line";
    EXPECT_EQ(terminal.inputFlags() & IXON, 0u);

    // Ctrl+S, then a key: its echo is output that a stopped terminal would hold back.
    terminal.type("\x13x");
    EXPECT_TRUE(terminal.shows("world> x")) << terminal.shown().toStdString();
    WorldClient client;
    ASSERT_TRUE(client.connectTo(world.path()));
    EXPECT_EQ(client.control("say Caller: after the stop").value("ok"), QJsonValue(true));
    EXPECT_TRUE(terminal.shows("Caller:  after the stop")) << terminal.shown().toStdString();

    EXPECT_EQ(client.control("quit").value("ok"), QJsonValue(true));
    ASSERT_TRUE(world.process().waitForFinished(kPatienceMs));
    EXPECT_NE(terminal.inputFlags() & IXON, 0u) << "flow control is the terminal's again";
    EXPECT_NE(terminal.localFlags() & ICANON, 0u);
}

} // namespace
} // namespace bingo::world::test

// The program's sounds through the real event-sound library, into a sound
// device of the test's own: the sound library's audio layer is pointed at a
// configuration that writes what it plays to a file. A sound server of the
// test's own, which takes connections and never answers, stands in for a
// hung one.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <vector>

#include "ui/desktop/soundplayer.h"

namespace bingo {
namespace {

bool libraryMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libcanberra.so");
}

// Runs events until `done` or the bound; the bound only ends a hang.
template <typename Done>
bool waitFor(Done done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return done();
}

// Turns the event loop until a 10 ms timer has fired `ticks` times.
bool turnEventLoop(int ticks)
{
    int fired = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++fired; });
    timer.start(10);
    return waitFor([&] { return fired >= ticks; });
}

// The sound player's log lines while it lives, from whichever thread writes them.
class SoundLog {
public:
    SoundLog()
    {
        const std::lock_guard guard(lock_);
        lines_.clear();
        previous_ = qInstallMessageHandler(record);
    }
    ~SoundLog() { qInstallMessageHandler(previous_); }
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;

    QStringList lines() const
    {
        const std::lock_guard guard(lock_);
        return lines_;
    }

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (qstrcmp(context.category, "bingoqivcard.sound") == 0) {
            const std::lock_guard guard(lock_);
            lines_.append(message);
        } else if (previous_) {
            previous_(type, context, message);
        }
    }

    static inline std::mutex lock_;
    static inline QStringList lines_;
    static inline QtMessageHandler previous_ = nullptr;
};

// A sound server at a Unix socket that takes every connection and never
// answers: the client waits for a greeting that does not come.
class SilentServer {
public:
    explicit SilentServer(const QString& path) : path_(path)
    {
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = path.toLocal8Bit();
        std::strncpy(address.sun_path, name.constData(), sizeof address.sun_path - 1);
        listening_ = listener_ >= 0 &&
                     ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                     ::listen(listener_, 16) == 0;
    }
    ~SilentServer()
    {
        for (int client : clients_)
            ::close(client);
        if (listener_ >= 0)
            ::close(listener_);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    bool listening() const { return listening_; }
    const QString& path() const { return path_; }

    // The connections taken so far.
    int connections()
    {
        take();
        return static_cast<int>(clients_.size());
    }

    // The connections whose client still waits for an answer.
    int waitingClients()
    {
        take();
        int waiting = 0;
        for (int client : clients_) {
            pollfd state{client, POLLRDHUP, 0};
            if (::poll(&state, 1, 0) == 0)
                ++waiting;
        }
        return waiting;
    }

    // Ends each conversation from this side; the client reads the end as a failure.
    void hangUp()
    {
        take();
        for (int client : clients_)
            ::shutdown(client, SHUT_WR);
    }

private:
    void take()
    {
        for (int client; (client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
            clients_.push_back(client);
    }

    QString path_;
    int listener_ = -1;
    bool listening_ = false;
    std::vector<int> clients_;
};

class SoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        played_ = dir_.filePath(QStringLiteral("played.raw"));
        // The default device plays into a file; nothing reaches a speaker.
        QFile conf(dir_.filePath(QStringLiteral("asound.conf")));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("pcm.!default { type file slave.pcm { type null } file \"" + played_.toUtf8() +
                   "\" format \"raw\" }\n");
        conf.close();
        qputenv("ALSA_CONFIG_PATH", conf.fileName().toUtf8());
        // The library would take the desktop's sound server first where its
        // driver is installed; these sounds are meant for the device above.
        qputenv("CANBERRA_DRIVER", "alsa");
    }

    void TearDown() override
    {
        for (const char* name : {"PULSE_SERVER", "PULSE_COOKIE", "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH"})
            qunsetenv(name);
    }

    qint64 playedBytes() const { return QFileInfo(played_).size(); }

    // Sends the library's sounds to `server`, as a desktop's sound server would take them.
    void useSoundServer(const SilentServer& server)
    {
        qputenv("CANBERRA_DRIVER", "pulse");
        qputenv("PULSE_SERVER", "unix:" + server.path().toLocal8Bit());
        // The server's client keeps its files here rather than in the home folder.
        qputenv("PULSE_COOKIE", dir_.filePath(QStringLiteral("cookie")).toLocal8Bit());
        qputenv("PULSE_RUNTIME_PATH", dir_.path().toLocal8Bit());
        qputenv("PULSE_STATE_PATH", dir_.path().toLocal8Bit());
    }

    // Ends the server's conversations and waits for the library to let go of them.
    static void release(SilentServer& server)
    {
        server.hangUp();
        EXPECT_TRUE(waitFor([&] { return server.waitingClients() == 0; })) << "the library held on";
    }

    // The audio layer splits its configuration path at blanks, which the program's name has.
    QTemporaryDir dir_{QDir::tempPath() + QStringLiteral("/sounds-XXXXXX")};
    QString played_;
    int beeps_ = 0;
    std::function<void()> beep_ = [this] { ++beeps_; };
};

TEST_F(SoundPlayerTest, TheLibraryLoadsWithTheFirstSoundAndPlaysIt)
{
    auto sounds = eventSounds(beep_);
    EXPECT_FALSE(libraryMapped()) << "start-up must not load the sound library";
    sounds->play(Sound::Good);
    EXPECT_TRUE(waitFor([this] { return playedBytes() > 0; })) << "nothing was played";
    EXPECT_TRUE(libraryMapped());
    EXPECT_EQ(beeps_, 0);
}

TEST_F(SoundPlayerTest, EverySoundIsOneTheDesktopThemeHas)
{
    // A name the theme lacks fails to play, and the player says so.
    SoundLog log;
    auto sounds = eventSounds(beep_);
    for (Sound sound : {Sound::Beep, Sound::Verdict, Sound::Good, Sound::NotGood}) {
        QFile::remove(played_);
        sounds->play(sound);
        EXPECT_TRUE(waitFor([&] { return playedBytes() > 0 || !log.lines().isEmpty(); }))
            << "sound " << static_cast<int>(sound);
        EXPECT_EQ(log.lines(), QStringList()) << "sound " << static_cast<int>(sound);
    }
    EXPECT_EQ(beeps_, 0);
}

TEST_F(SoundPlayerTest, WithoutTheLibraryBeepsTellGoodFromTheRest)
{
    struct Case {
        Sound sound;
        int beeps;
    };
    for (const Case& c : {Case{Sound::Beep, 1}, Case{Sound::Good, 1}, Case{Sound::NotGood, 2}, Case{Sound::Verdict, 2}}) {
        beeps_ = 0;
        auto sounds = eventSounds(beep_, QStringLiteral("libno-such-sound-library.so.0"));
        sounds->play(c.sound);
        EXPECT_TRUE(waitFor([&] { return beeps_ >= c.beeps; })) << "sound " << static_cast<int>(c.sound);
        EXPECT_EQ(beeps_, c.beeps) << "sound " << static_cast<int>(c.sound);
    }
}

TEST_F(SoundPlayerTest, AHungSoundServerNeverHoldsUpTheWindow)
{
    SilentServer server(dir_.filePath(QStringLiteral("native")));
    ASSERT_TRUE(server.listening());
    useSoundServer(server);
    auto sounds = eventSounds(beep_);
    sounds->play(Sound::Good);
    // The window's timers fire while the server holds the sound unanswered,
    // and sounds that come meanwhile do not wait either.
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (server.waitingClients() == 0)
            return;
        ++ticks;
        sounds->play(ticks % 2 ? Sound::Verdict : Sound::Beep);
    });
    timer.start(10);
    EXPECT_TRUE(waitFor([&] { return ticks >= 5; })) << "the window waited for the sound server";
    timer.stop();
    EXPECT_EQ(beeps_, 0);
    sounds.reset();
    release(server);
}

TEST_F(SoundPlayerTest, AFailureIsLoggedOnceAndNoSoundIsTriedAgain)
{
    SoundLog log;
    SilentServer server(dir_.filePath(QStringLiteral("native")));
    ASSERT_TRUE(server.listening());
    useSoundServer(server);
    auto sounds = eventSounds(beep_);
    sounds->play(Sound::Good);
    ASSERT_TRUE(waitFor([&] { return server.waitingClients() == 1; }));
    // These come while the first is stuck; the one that waits goes with the failure.
    sounds->play(Sound::NotGood);
    sounds->play(Sound::Verdict);
    server.hangUp();
    ASSERT_TRUE(waitFor([&] { return !log.lines().isEmpty(); })) << "the failure was not logged";
    for (Sound sound : {Sound::Beep, Sound::Good, Sound::NotGood})
        sounds->play(sound);
    // A try after the failure would come as a connection of its own; the
    // event loop turns a few times to give one the chance.
    ASSERT_TRUE(turnEventLoop(5));
    EXPECT_EQ(server.connections(), 1);
    EXPECT_EQ(log.lines().size(), 1) << log.lines().join(u'\n').toStdString();
    EXPECT_EQ(beeps_, 0);
}

} // namespace
} // namespace bingo

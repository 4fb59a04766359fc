// The program's sounds through the real event-sound library, into a sound
// device of the test's own: the sound library's audio layer is pointed at a
// configuration that writes what it plays to a file.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include "ui/soundplayer.h"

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

    qint64 playedBytes() const { return QFileInfo(played_).size(); }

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
    EXPECT_TRUE(libraryMapped());
    EXPECT_TRUE(waitFor([this] { return playedBytes() > 0; })) << "nothing was played";
    EXPECT_EQ(beeps_, 0);
}

TEST_F(SoundPlayerTest, EverySoundIsOneTheDesktopThemeHas)
{
    // A name the theme lacks fails, and the beep would stand in.
    auto sounds = eventSounds(beep_);
    for (Sound sound : {Sound::Beep, Sound::Verdict, Sound::Good, Sound::NotGood}) {
        sounds->play(sound);
        EXPECT_EQ(beeps_, 0) << "sound " << static_cast<int>(sound);
    }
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

} // namespace
} // namespace bingo

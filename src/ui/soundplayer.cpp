#include "ui/soundplayer.h"

#include <QApplication>
#include <QTimer>

namespace bingo {

namespace {

constexpr int kBeepGapMs = 250;

class DesktopSounds : public SoundPlayer {
public:
    void play(Sound sound) override
    {
        QApplication::beep();
        if (sound != Sound::Good)
            QTimer::singleShot(kBeepGapMs, qApp, [] { QApplication::beep(); });
    }
};

} // namespace

std::unique_ptr<SoundPlayer> desktopSounds() { return std::make_unique<DesktopSounds>(); }

} // namespace bingo

#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace bingo {

// The program's sounds, each for one kind of news.
enum class Sound {
    Beep,    // a short "look here": no host to register with, a line on the board
    Verdict, // the host answered a claim in words the card cannot read as good or not
    Good,    // the host called a claim good
    NotGood, // the host turned a claim down
};

// Plays the program's sounds. Made only when the first sound plays.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts `sound` and returns; it never waits for the sound.
    virtual void play(Sound sound) = 0;
};

// The desktop's event sounds (the freedesktop sound theme, played by
// libcanberra through the sound server), which sound alike under X11 and
// Wayland. The library is opened by the first sound, never at start-up.
// Sounds play on a thread of the player's own, so `play` never waits for the
// sound server; a sound that arrives while one is still starting waits, in
// place of any other waiting, and the rest are dropped. Where the library is
// missing, `beep` stands in, on the thread that made the player: once for a
// good verdict and a beep, twice for any other, so that they are told apart
// without looking. Once the library fails to open the device or to play,
// the player stays silent for the rest of the run and logs why, once. A
// player who turned event sounds off hears nothing.
// library: the file name to open, for tests.
std::unique_ptr<SoundPlayer> eventSounds(std::function<void()> beep,
                                         const QString& library = QStringLiteral("libcanberra.so.0"));

// The platform's own beep, QApplication::beep, which the Wayland platform lacks.
void platformBeep();

} // namespace bingo

#pragma once

#include <memory>

namespace bingo {

// The program's sounds, each for one kind of news.
enum class Sound {
    Verdict, // the host answered a claim in words the card cannot read as good or not
    Good,    // the host called a claim good
    NotGood, // the host turned a claim down
};

// Plays the program's sounds. Made only when the first sound plays.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(Sound sound) = 0;
};

// The desktop's own: the system beep, once for a good verdict and twice for
// any other, so that the two are told apart without looking.
std::unique_ptr<SoundPlayer> desktopSounds();

} // namespace bingo

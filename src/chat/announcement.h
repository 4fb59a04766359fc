#pragma once

#include <string_view>

#include "model/gametable.h"

namespace bingo {

// The games a host's line names for the game under way.
struct Announcement {
    const Game* bingo = nullptr;   // a game of the bingo table, or none
    const Game* jackpot = nullptr; // a game of the jackpot table named after the word "jackpot", or none

    bool operator==(const Announcement&) const = default;
};

// The games a line the host said names ("This game is 1 Line, jackpot 4
// Corners"). A name counts where it stands as a whole (no letter or digit
// right before or after it), in any case when it is longer than three
// characters, else exactly ("GO" is not "go"); of names that overlap the
// longest. The jackpot game is the first named between the word "jackpot" and
// the next ',', ';', '.' or '!'; the bingo game the first named elsewhere.
Announcement announcedGames(std::string_view said);

} // namespace bingo

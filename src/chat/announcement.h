#pragma once

#include <string_view>

#include "model/gametable.h"

namespace bingo {

// The games a host's line names for the game under way. A game named alone is
// taken; two different games named for the same selector take none, since a
// card that plays another pattern than the host's claims falsely or misses.
struct Announcement {
    const Game* bingo = nullptr;   // the one game of the bingo table named, or none
    const Game* jackpot = nullptr; // the one game of the jackpot table named in a jackpot clause, or none
    bool twoBingo = false;         // two different bingo games named: none of them is taken
    bool twoJackpot = false;       // two different jackpot games named: none of them is taken

    // Whether the line says anything of the bingo game: one game, or two.
    bool namesBingo() const { return bingo || twoBingo; }
    // Whether the line says anything of the jackpot game: one game, or two.
    bool namesJackpot() const { return jackpot || twoJackpot; }
    bool operator==(const Announcement&) const = default;
};

// The games a line the host said names ("This game is 1 Line, jackpot 4
// Corners"), read as a player reads it:
// - A name counts where it stands as a whole (no letter or digit right before
//   or after it), in any case when it is longer than three characters, else
//   exactly ("GO" is not "go"). Names are found left to right, the longest at
//   each place, and a name that begins inside one found already is part of it:
//   names that overlap count once ("Plus 4 Corners" is Plus 4).
// - Clauses end at ',', ';', '.', '!' and '?'.
// - A game gone by is no game of this one: from "was", "were", "played",
//   "last game" or "previous game" to the clause's end, or to a word that
//   comes back to now ("is", "now", "this", "next"), names count for nothing
//   ("Last game was Blackout, this game is 1 Line" is 1 Line).
// - The word "jackpot" (or "jackpots") names the jackpot: a jackpot game
//   standing right before it ("with a 4 Corners jackpot"), and the names after
//   it up to the clause's end, where a name that is no jackpot game names
//   nothing. Names taken by the jackpot are no bingo names.
// - Every other name is a bingo name.
Announcement announcedGames(std::string_view said);

} // namespace bingo

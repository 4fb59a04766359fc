#pragma once

#include <string>
#include <vector>

#include "link/gamecalls.h"
#include "model/marking.h"

namespace bingo {

// The time of day a line reached the card, in seconds since local midnight.
using TimeOfDay = int;

// "20:14:03".
std::string clockText(TimeOfDay at);

// One game's picture on the board.
struct PatternPicture {
    std::string title;   // "Bingo: 1 Line", "Jackpot: 4 Corners", "Bingo: no game selected"
    bool known = false;  // the selector names a game of the table
    Marking shown = 0;   // the arrangement drawn, centre included; 0 when none
    Marking marked = 0;  // the marks of the card it is measured on; 0 without a card
    int card = 0;        // that card: the registered one closest to the game; 0 when none is registered
    int index = 0;       // the arrangement's place among the listed ones, from 0
    int count = 0;       // how many arrangements are listed; 0 when the game is summed up by its rule
    bool nearest = true; // the shown arrangement is the nearest one; false once the player steps away
    std::string rule;    // the rule in words of a game that lists no arrangements
    std::string caption; // how far the card is from the shown arrangement
    // What a screen reader hears of each cell, cell 1 first: "1 Line: row 2, B 3, marked".
    std::vector<std::string> cellNames;
};

// One registered card in the list of standings.
struct StandingLine {
    int card = 0;
    std::string bingo;   // "4 to go", "1 to go: waiting on B 5, N 40", "complete"; "-" with no game
    std::string jackpot;
    bool bingoOneAway = false;
    bool jackpotOneAway = false;
};

// A line of the host's, or a claim of the player's, with the time it reached the card.
struct TimedLine {
    std::string time;   // clockText of its arrival
    std::string text;
    bool claim = false; // the player's own claim going out
};

// Everything the board shows, as words and cells.
struct BoardState {
    std::string notice;  // the game under way: "New game at 20:14:03: 1 Line, jackpot 4 Corners"
    std::string advice;  // what the player should do next; empty when nothing
    bool offerClear = false; // the cards hold marks from before this game: offer "Clear Cards Only"
    PatternPicture bingo;
    PatternPicture jackpot;
    std::vector<StandingLine> standings; // registered cards, best first
    GameCalls calls;                     // this game's calls
    std::vector<TimedLine> words;        // the host's last lines and the player's claims, oldest first
};

// Something to make heard: a card one call away, a claim sent, the host's verdict on a claim.
struct BoardAlert {
    std::string text;
    bool verdict = false; // the host's first line after a claim
    bool operator==(const BoardAlert&) const = default;
};

} // namespace bingo

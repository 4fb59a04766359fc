#pragma once

#include <array>
#include <span>
#include <string>

#include "model/card.h"
#include "model/gamepattern.h"
#include "model/gametable.h"
#include "model/marking.h"

namespace bingo {

// How close one card is to completing one game.
struct CardStanding {
    int card = 0;              // 1..10
    int toGo = kNeverComplete; // the fewest more cells to mark; 0 when complete
    Marking waiting = 0;       // when toGo is 1: the cells any one of which completes the game

    bool operator==(const CardStanding&) const = default;
};

// How close a card with these marks (the centre counts as marked) is to completing `game`.
CardStanding standingOf(int card, const Game& game, Marking marks);

// Whether `a` comes before `b`, best first: fewer to go, then more numbers that would finish it, then the lower card.
bool closerThan(const CardStanding& a, const CardStanding& b);

// The numbers of the `waiting` cells as the host calls them, column letter and
// number, by column and then by number: {"B 5", "N 40"}. `captions` are the
// card's cell captions ("05"), cells 1..25, index 0 unused.
std::vector<std::string> waitingCalls(Marking waiting, const std::array<std::string, kCellCount + 1>& captions);
// Calls as one text: "B 5, N 40".
std::string joinedCalls(const std::vector<std::string>& calls);

} // namespace bingo

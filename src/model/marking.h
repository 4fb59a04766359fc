#pragma once

#include <cstdint>
#include <vector>

#include "model/card.h"
#include "model/cardtally.h"
#include "model/gametable.h"

namespace bingo {

// The marked cells of one card: bit (cell - 1) for cell 1..25. The free
// centre counts as marked whether or not its bit is set.
using Marking = std::uint32_t;

// The bit of cell 1..25.
constexpr Marking cellBit(int cell) { return Marking{1} << (cell - 1); }
constexpr Marking kCentreBit = cellBit(kCentreCell);
constexpr Marking kWholeCard = (Marking{1} << kCellCount) - 1;
// The 24 cells a player can mark: all but the free centre.
constexpr Marking kMarkableCells = kWholeCard & ~kCentreBit;

// The marks of a card as they stand (red and blue cells alike).
Marking markingOf(const Card& card);

// How many cells besides the centre are marked.
int marksBesideCentre(Marking marking);

// The tally ToggleCell keeps for a card with these marks: each marked cell
// but the centre stepped in, one by one, from a reset tally.
CardTally tallyOf(Marking marking);

// Whether `game` is complete on a card with these marks, decided as the card decides it.
bool completes(const Game& game, Marking marking);

} // namespace bingo

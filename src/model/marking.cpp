/*
 * Reduces a card's cell colours to a 25-bit mask and rebuilds from that mask the tally and game
 * verdict the card itself would reach.
 */
#include "model/marking.h"

#include <bit>

namespace bingo {

Marking markingOf(const Card& card)
{
    Marking marking = 0;
    for (int cell = 1; cell <= kCellCount; ++cell)
        if (isMarked(card.cells[static_cast<std::size_t>(cell)].mark))
            marking |= cellBit(cell);
    return marking;
}

int marksBesideCentre(Marking marking) { return std::popcount(marking & kMarkableCells); }

CardTally tallyOf(Marking marking)
{
    CardTally tally; // reset: only the centre counts
    // Each pass clears the lowest set bit, and countr_zero plus one names its cell: 0b100 steps
    // cell 3. The centre bit is masked off because the reset tally already counts it.
    for (Marking rest = marking & kMarkableCells; rest; rest &= rest - 1)
        tally.step(std::countr_zero(rest) + 1, +1);
    return tally;
}

bool completes(const Game& game, Marking marking) { return game.complete(LineStatus::of(tallyOf(marking))); }

} // namespace bingo

/*
 * Keeps a card's counters in step with its marks: reset leaves only the free centre counted, and
 * step moves each counter the cell feeds by the delta.
 */
#include "model/cardtally.h"

#include "model/card.h"

namespace bingo {

void CardTally::reset()
{
    GridMarks.fill(0);
    DiagonalMarks.fill(0);
    CornerCount = 0;
    InnerSquareCount = 0;
    // Set after the fills, so the centre starts counted in both arrays.
    GridMarks[kCentreCell] = 1;
    DiagonalMarks[kCentreCell] = 1;
}

void CardTally::step(int cell, int delta)
{
    const auto d = static_cast<std::int16_t>(delta);
    GridMarks[cell] = static_cast<std::int16_t>(GridMarks[cell] + d);
    if (isDiagonalCell(cell))
        DiagonalMarks[cell] = static_cast<std::int16_t>(DiagonalMarks[cell] + d);
    if (isCornerCell(cell))
        CornerCount = static_cast<std::int16_t>(CornerCount + d);
    if (isInnerSquareCell(cell))
        InnerSquareCount = static_cast<std::int16_t>(InnerSquareCount + d);
}

} // namespace bingo

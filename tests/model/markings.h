#pragma once

// Markings written and read as boards ("x...x/...../..*../...../x...x").

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "model/marking.h"
#include "support/boards.h"

namespace bingo::test {

// The cells marked 'x' on a board.
inline Marking boardMarking(std::string_view board)
{
    Marking m = 0;
    for (int cell : cellsOf(board))
        m |= cellBit(cell);
    return m;
}

// A marking as a board: 'x' marked, '*' the centre, '.' unmarked.
inline std::string boardOf(Marking m)
{
    std::string s;
    for (int cell = 1; cell <= kCellCount; ++cell) {
        s += cell == kCentreCell ? '*' : (m & cellBit(cell)) != 0 ? 'x' : '.';
        if (cell % 5 == 0 && cell != kCellCount)
            s += '/';
    }
    return s;
}

// Cells 1..25 of a marking in increasing order (the centre only when its bit is set).
inline std::vector<int> cellsIn(Marking m)
{
    std::vector<int> cells;
    for (int cell = 1; cell <= kCellCount; ++cell)
        if (m & cellBit(cell))
            cells.push_back(cell);
    return cells;
}

// The marking with bit i of `x` as the i-th markable cell: every marking of the card is one x below 2^24.
constexpr Marking spread(std::uint32_t x) { return (x & 0xFFFu) | ((x & ~0xFFFu) << 1); }
constexpr std::uint32_t kMarkings = 1u << (kCellCount - 1);

} // namespace bingo::test

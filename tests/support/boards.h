#pragma once

// Boards written as short strings: five rows of five, '/' between rows,
// 'x' a cell to mark, anything else a cell left alone ("x...x/...../..*../...../x...x").

#include <string>
#include <string_view>
#include <vector>

#include "model/cardmodel.h"

namespace bingo::test {

inline std::vector<int> cellsOf(std::string_view board)
{
    std::vector<int> cells;
    int cell = 1;
    for (char c : board) {
        if (c == '/')
            continue;
        if (c == 'x')
            cells.push_back(cell);
        ++cell;
    }
    return cells;
}

// A card's marks as a board: '.' unmarked, 'r' red, 'b' blue.
inline std::string marksOf(const CardModel& model, int card)
{
    std::string s;
    for (int cell = 1; cell <= kCellCount; ++cell) {
        const auto m = model.cards().mark(card, cell);
        s += m == MarkState::Unmarked ? '.' : m == MarkState::Marked ? 'r' : 'b';
        if (cell % 5 == 0 && cell != kCellCount)
            s += '/';
    }
    return s;
}

} // namespace bingo::test

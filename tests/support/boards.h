#pragma once

// Boards written as short strings: five rows of five, '/' between rows,
// 'x' a cell to mark, anything else a cell left alone ("x...x/...../..*../...../x...x").

#include <string_view>
#include <vector>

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

} // namespace bingo::test

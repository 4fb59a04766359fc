#pragma once

#include <array>
#include <cstdint>

namespace bingo {

// Per-card counters kept in step with the marks by ToggleCell; never
// recomputed from the cells. Indexes are cells 1..25 (0 unused).
struct CardTally {
    std::array<std::int16_t, 26> GridMarks{};     // 1 where a cell is marked, counted into its row and column
    std::array<std::int16_t, 26> DiagonalMarks{}; // the same for the cells on the two diagonals
    std::int16_t CornerCount = 0;      // marked cells among 1, 5, 21, 25
    std::int16_t InnerSquareCount = 0; // marked cells among the eight around the centre

    CardTally() { reset(); }

    // The initial state: nothing marked but the free centre.
    void reset();

    // Adds +1 or -1 to every counter that the cell feeds.
    void step(int cell, int delta);

    bool operator==(const CardTally&) const = default;
};

constexpr bool isDiagonalCell(int cell)
{
    return cell == 1 || cell == 5 || cell == 7 || cell == 9 || cell == 17 || cell == 19 || cell == 21 ||
           cell == 25;
}
constexpr bool isCornerCell(int cell) { return cell == 1 || cell == 5 || cell == 21 || cell == 25; }
constexpr bool isInnerSquareCell(int cell)
{
    return cell == 7 || cell == 8 || cell == 9 || cell == 12 || cell == 14 || cell == 17 || cell == 18 ||
           cell == 19;
}

} // namespace bingo

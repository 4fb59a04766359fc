#pragma once

namespace bingo {

// A cell's mark is its back colour; the values are 0xBBGGRR colours.
enum class MarkState : int {
    Unmarked = 8421504,     // grey
    Marked = 255,           // red
    Highlighted = 16711680, // blue: a marked cell of a complete line
};

// Marked and Highlighted both count as marked everywhere.
constexpr bool isMarked(MarkState m) { return m != MarkState::Unmarked; }

// The colour of a red or blue text, as the free centre uses.
constexpr int colourOf(MarkState m) { return static_cast<int>(m); }

} // namespace bingo

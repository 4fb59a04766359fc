#pragma once

#include <array>
#include <span>
#include <string_view>

#include "model/cardtally.h"

namespace bingo {

// What one evaluation knows of a card, counted from its tally.
struct LineStatus {
    std::array<bool, 6> row{};    // row[1..5], top to bottom
    std::array<bool, 6> column{}; // column[1..5], B to O
    std::array<bool, 3> diagonal{}; // [1]: cells 1 7 13 19 25, [2]: 5 9 13 17 21
    int LinesComplete = 0;   // complete rows, columns and diagonals
    int RowsComplete = 0;    // complete rows
    int ColumnsComplete = 0; // complete columns
    int HardWayLines = 0; // complete lines among rows and columns 1, 2, 4, 5
    int rowCountSum = 0;  // marked cells besides the centre, plus one
    int CornerCount = 0;      // marked corners
    int InnerSquareCount = 0; // marked cells of the eight around the centre

    static LineStatus of(const CardTally& tally);
};

struct Game {
    std::string_view name; // the selector text that selects it, exact and case-sensitive
    bool (*complete)(const LineStatus&);
    // The game in words, for the games whose arrangements are too many to show; empty for the rest.
    std::string_view rule = {};
};

// The 44 bingo games, in the order the bingo selector receives them (after "| -None- |").
std::span<const Game> bingoGameTable();
// The two jackpot games, in the order the jackpot test takes them.
std::span<const Game> jackpotGameTable();

// The game a selector text selects, or nullptr.
const Game* findGame(std::span<const Game> table, std::string_view selectorText);

constexpr std::string_view kNoGame = "| -None- |";
constexpr std::string_view kSelectGame = "{Select Game}";

} // namespace bingo

/*
 * Turns a card's tally into a LineStatus of complete rows, columns and diagonals plus a few
 * counts, and holds two constant tables of named games, each judged by a predicate over that
 * status alone. LineStatus::of is the only step that reads the tally; every game then decides from
 * the status it built. findGame looks a selector's text up in one of the tables that
 * bingoGameTable or jackpotGameTable hand out. The tables are static arrays, so the spans and the
 * pointer findGame returns stay valid for the whole run.
 */
#include "model/gametable.h"

namespace bingo {

LineStatus LineStatus::of(const CardTally& t)
{
    LineStatus s;
    // GridMarks is indexed by cell 1..25, row by row, so row r, column c is cell 5*(r-1)+c: row 2,
    // column 3 is cell 8.
    const auto& g = t.GridMarks;
    for (int r = 1; r <= 5; ++r) {
        int count = 0;
        for (int c = 1; c <= 5; ++c)
            count += g[5 * (r - 1) + c];
        // Summing every row's count gives the number of marked cells the grid holds, the centre
        // included, which Double Dozen and Bakers Dozen compare against.
        s.rowCountSum += count;
        // A row is complete only with all five of its cells counted; four of five leaves it false.
        s.row[r] = count == 5;
    }
    for (int c = 1; c <= 5; ++c) {
        int count = 0;
        for (int r = 1; r <= 5; ++r)
            count += g[5 * (r - 1) + c];
        s.column[c] = count == 5;
    }
    // The diagonals read DiagonalMarks, by the same cell numbers; both pass through centre cell
    // 13, diagonal 1 from top left to bottom right, diagonal 2 from top right to bottom left.
    const auto& d = t.DiagonalMarks;
    s.diagonal[1] = d[1] + d[7] + d[13] + d[19] + d[25] == 5;
    s.diagonal[2] = d[5] + d[9] + d[13] + d[17] + d[21] == 5;
    for (int i = 1; i <= 5; ++i) {
        s.RowsComplete += s.row[i];
        s.ColumnsComplete += s.column[i];
        // Row 3 and column 3 pass through the free centre, so they never count as hard-way lines:
        // with rows 1 and 3 complete, HardWayLines is 1.
        if (i != 3)
            s.HardWayLines += s.row[i] + s.column[i];
    }
    // At most 5 rows, 5 columns and 2 diagonals, so 12 means every line, which Blackout tests.
    s.LinesComplete = s.RowsComplete + s.ColumnsComplete + s.diagonal[1] + s.diagonal[2];
    s.CornerCount = t.CornerCount;
    s.InnerSquareCount = t.InnerSquareCount;
    return s;
}

namespace {

using S = const LineStatus&;

// findGame returns the first entry whose name matches, so names must differ within one table;
// entries given two items keep an empty rule.
constexpr Game kBingoGames[] = {
    {"1 Line", [](S s) { return s.LinesComplete >= 1; }},
    {"2 Lines", [](S s) { return s.LinesComplete >= 2; },
     "Any 2 lines: rows, columns or diagonals."},
    {"3 Lines", [](S s) { return s.LinesComplete >= 3; },
     "Any 3 lines: rows, columns or diagonals."},
    {"4 Lines", [](S s) { return s.LinesComplete >= 4; },
     "Any 4 lines: rows, columns or diagonals."},
    {"1 Of Each", [](S s) { return s.RowsComplete >= 1 && s.ColumnsComplete >= 1 && (s.diagonal[1] || s.diagonal[2]); }},
    {"X Game", [](S s) { return s.diagonal[1] && s.diagonal[2]; }},
    {"Twisted T", [](S s) {
         // The four turns of a T: a full edge row or column together with the middle line that
         // meets it at its centre.
         return (s.row[1] && s.column[3]) || (s.row[3] && s.column[5]) || (s.row[5] && s.column[3]) ||
                (s.row[3] && s.column[1]);
     }},
    {"Outer Square", [](S s) { return s.row[1] && s.row[5] && s.column[1] && s.column[5]; }},
    {"1 Line Hard Way", [](S s) { return s.HardWayLines >= 1; }},
    {"2 Lines Hard Way", [](S s) { return s.HardWayLines >= 2; }},
    {"3 Lines Hard Way", [](S s) { return s.HardWayLines >= 3; },
     "Any 3 rows or columns that miss the free centre; no diagonals."},
    {"4 Lines Hard Way", [](S s) { return s.HardWayLines >= 4; },
     "Any 4 rows or columns that miss the free centre; no diagonals."},
    {"GIN", [](S s) { return s.column[2] && s.column[3] && s.column[4]; }},
    {"+ Plus Game", [](S s) { return s.row[3] && s.column[3]; }},
    {"Twisted 7", [](S s) {
         // Each pair is a full edge with the diagonal that starts at that edge's far corner, e.g.
         // row 1 with diagonal 2 from cell 5 down to cell 21.
         return (s.row[1] && s.diagonal[2]) || (s.column[1] && s.diagonal[1]) || (s.row[5] && s.diagonal[2]) ||
                (s.column[5] && s.diagonal[1]);
     }},
    {"Blackout", [](S s) { return s.LinesComplete == 12; }},
    {"Lucky Seven", [](S s) { return s.row[1] && s.diagonal[2]; }},
    {"Double Dozen", [](S s) { return s.rowCountSum >= 24; }},
    {"F Game", [](S s) { return s.column[1] && s.row[1] && s.row[3]; }},
    {"Bakers Dozen", [](S s) { return s.rowCountSum >= 13; },
     "Any 12 cells besides the free centre: 13 with it."},
    {"Cupids Arrow", [](S s) {
         // Each case is a column and a row that meet at one corner, plus the diagonal through that
         // same corner: column 1 and row 1 meet at cell 1, which diagonal 1 passes.
         return (s.column[1] && s.row[1] && s.diagonal[1]) || (s.column[1] && s.row[5] && s.diagonal[2]) ||
                (s.column[5] && s.row[5] && s.diagonal[1]) || (s.column[5] && s.row[1] && s.diagonal[2]);
     }},
    {"Tic Tac Toe", [](S s) { return s.row[2] && s.row[4] && s.column[2] && s.column[4]; }},
    {"Hour Glass", [](S s) { return s.row[1] && s.row[5] && s.diagonal[1] && s.diagonal[2]; }},
    {"Bow Tie", [](S s) { return s.column[1] && s.column[5] && s.diagonal[1] && s.diagonal[2]; }},
    {"Window Pane", [](S s) {
         // The outer frame plus the middle row and column, dividing the card into four panes.
         return s.row[1] && s.row[3] && s.row[5] && s.column[1] && s.column[3] && s.column[5];
     }},
    {"Framed X", [](S s) {
         // The frame of Outer Square with both diagonals added.
         return s.diagonal[1] && s.diagonal[2] && s.row[1] && s.row[5] && s.column[1] && s.column[5];
     }},
    {"4 Corners", [](S s) { return s.CornerCount == 4; }},
    {"Plus 4", [](S s) { return s.CornerCount == 4 && s.row[3] && s.column[3]; }},
    {"Four + One", [](S s) { return s.CornerCount == 4 && s.LinesComplete >= 1; }},
    {"1 Horizontal Line", [](S s) { return s.RowsComplete >= 1; }},
    {"2 Horizontal Lines", [](S s) { return s.RowsComplete >= 2; }},
    {"3 Horizontal Lines", [](S s) { return s.RowsComplete >= 3; }},
    {"4 Horizontal Lines", [](S s) { return s.RowsComplete >= 4; }},
    {"1 Vertical Line", [](S s) { return s.ColumnsComplete >= 1; }},
    {"2 Vertical Lines", [](S s) { return s.ColumnsComplete >= 2; }},
    {"3 Vertical Lines", [](S s) { return s.ColumnsComplete >= 3; }},
    {"4 Vertical Lines", [](S s) { return s.ColumnsComplete >= 4; }},
    {"Inner Square", [](S s) { return s.InnerSquareCount == 8; }},
    {"Twins", [](S s) { return s.ColumnsComplete >= 2 || s.RowsComplete >= 2 || (s.diagonal[1] && s.diagonal[2]); }},
    {"Sandwich Game", [](S s) { return s.row[1] && s.row[3] && s.row[5]; }},
    {"Cross Game", [](S s) { return s.row[2] && s.column[3]; }},
    {"Twisted L", [](S s) {
         // The four turns of an L: each pair of an edge column and an edge row shares a corner,
         // e.g. column 1 and row 5 at cell 21.
         return (s.column[1] && s.row[5]) || (s.row[5] && s.column[5]) || (s.column[5] && s.row[1]) ||
                (s.row[1] && s.column[1]);
     }},
    {"L Game", [](S s) { return s.column[1] && s.row[5]; }},
    {"GO", [](S s) { return s.column[4] && s.column[5]; }},
};

// The same two predicates as the bingo entries of the same names, kept apart so the jackpot
// selector lists only these two.
constexpr Game kJackpotGames[] = {
    {"Inner Square", [](S s) { return s.InnerSquareCount == 8; }},
    {"4 Corners", [](S s) { return s.CornerCount == 4; }},
};

} // namespace

// The arrays convert to spans covering all their entries.
std::span<const Game> bingoGameTable() { return kBingoGames; }
std::span<const Game> jackpotGameTable() { return kJackpotGames; }

const Game* findGame(std::span<const Game> table, std::string_view selectorText)
{
    // A linear search with an exact, case-sensitive comparison; kNoGame, kSelectGame or any edited
    // text naming no game gives nullptr.
    for (const auto& g : table)
        if (g.name == selectorText)
            return &g;
    return nullptr;
}

} // namespace bingo

#pragma once

namespace bingo {

// Lets assistive tools (screen readers) read the game board's drawn grids as
// tables of named cells: the called numbers ("B 12, called, last call") and
// the games' pictures ("1 Line: row 2, B 3, marked"). Safe to call often.
void installBoardAccessibility();

} // namespace bingo

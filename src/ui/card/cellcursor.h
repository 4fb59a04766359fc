#pragma once

#include <QRect>

#include <optional>
#include <vector>

namespace bingo {

// A cell the keyboard cursor can stand on: card 1..10, cell 1..25, and where
// it lies in the window.
struct CellPlace {
    int card;
    int cell;
    QRect rect;
};

// Where an arrow key (Qt::Key_Left, _Right, _Up, _Down) takes the cursor
// from `from`: the nearest of `places` that way whose row (left, right) or
// column (up, down) overlaps the cursor's, so that the cursor moves across
// cards as the eye does; nothing at the far edge.
std::optional<CellPlace> cellTowards(const std::vector<CellPlace>& places, const QRect& from, int key);

} // namespace bingo

/*
 * Picks the keyboard cursor's next cell for an arrow key. A candidate must lie strictly ahead
 * along the key's axis and overlap the current cell's row or column band, measured inside the
 * shared border lines. The lowest score tuple among the candidates wins.
 */
#include "ui/card/cellcursor.h"

#include <Qt>
#include <cstdlib>
#include <tuple>

namespace bingo {

std::optional<CellPlace> cellTowards(const std::vector<CellPlace>& places, const QRect& from, int key)
{
    const bool across = key == Qt::Key_Left || key == Qt::Key_Right;
    const int sign = key == Qt::Key_Right || key == Qt::Key_Down ? 1 : -1;
    if (!across && key != Qt::Key_Up && key != Qt::Key_Down)
        return std::nullopt;
    const QPoint origin = from.center();
    // Neighbouring cells share their border line; that alone is no overlap.
    const QRect inner = from.adjusted(1, 1, -1, -1);

    std::optional<CellPlace> best;
    std::tuple<int, int, int> bestScore{};
    for (const CellPlace& place : places) {
        const QPoint d = place.rect.center() - origin;
        // Zero or less means level with or behind the origin, so the cursor's own cell never
        // qualifies.
        const int ahead = sign * (across ? d.x() : d.y());
        const QRect other = place.rect.adjusted(1, 1, -1, -1);
        const bool overlaps = across ? other.top() <= inner.bottom() && other.bottom() >= inner.top()
                                     : other.left() <= inner.right() && other.right() >= inner.left();
        if (ahead <= 0 || !overlaps)
            continue;
        // Nearest ahead first, then the best lined up, then the lower card.
        const std::tuple<int, int, int> score{ahead, std::abs(across ? d.y() : d.x()), place.card};
        // Tuples compare in order: (16, 0, 2) beats (16, 3, 1), because a tie on distance falls to
        // the smaller offset before the card.
        if (!best || score < bestScore) {
            best = place;
            bestScore = score;
        }
    }
    return best;
}

} // namespace bingo

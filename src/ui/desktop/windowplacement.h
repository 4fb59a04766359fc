#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace bingo {

// Where a window of the given frame size opens beside the anchor's frame,
// wholly within the available area: to the anchor's right when there is room,
// else to its left; its top level with
// the anchor's, moved down or up as far as needed to fit. With room on
// neither side, it covers as little of the anchor as it can: at the edge of
// the area on the side with more room. A window larger than the area keeps the
// area's top-left corner in view.
QPoint placeBeside(const QRect& anchor, const QSize& frame, const QRect& available, int gap);

// The game board's two forms: its parts side by side, or stacked in a
// narrower column with a narrower number grid and the words at the foot.
enum class BoardForm { Full, Compact };

// The board's sizes, frames included, as placing it needs them.
struct BoardSizes {
    QSize preferred;          // as the player left it, or as the full form lays itself out
    int fullMinimumWidth = 0; // the narrowest frame the full form fits; narrower, the board is compact
    QSize compact;            // as the compact form lays itself out
    QSize compactMinimum; // the smallest frame the compact form fits
};

// Where the board stands and in which form.
struct BoardPlace {
    QRect frame;
    BoardForm form = BoardForm::Full;
};

// The form a board frame of this size takes: full while it is wide enough for it.
BoardForm boardFormFor(const QSize& frame, int fullMinimumWidth);

// The available area of the screen the card is on: the one that holds most of
// its frame; the first when none holds any of it.
QRect screenOf(const QRect& card, const QList<QRect>& availableAreas);

// Where the game board opens, clear of the card's frame by `gap` and wholly
// on the card's screen: at its preferred size to the card's right, else its
// left, else below, else above it. Where none of those fits, in the compact
// form, as large as the room allows up to its own size, on the side with the
// most room. With no room even for the smallest compact form, that form
// stands at the edge of the side with the most room, as little over the card
// as it can be. The card is never moved.
BoardPlace placeBoard(const QRect& card, const QList<QRect>& availableAreas, const BoardSizes& sizes, int gap);

// Whether a remembered frame lies wholly within the available area of one of the screens there are now.
bool wholeOnAScreen(const QRect& frame, const QList<QRect>& availableAreas);

// The frame a QWidget::saveGeometry record holds; nothing when it holds none.
std::optional<QRect> savedFrame(const QByteArray& geometry);

// The available area of each screen there is now.
QList<QRect> availableAreas();

} // namespace bingo

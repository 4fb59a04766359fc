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

// Whether a remembered frame lies wholly within the available area of one of the screens there are now.
bool wholeOnAScreen(const QRect& frame, const QList<QRect>& availableAreas);

// The frame a QWidget::saveGeometry record holds; nothing when it holds none.
std::optional<QRect> savedFrame(const QByteArray& geometry);

// The available area of each screen there is now.
QList<QRect> availableAreas();

} // namespace bingo

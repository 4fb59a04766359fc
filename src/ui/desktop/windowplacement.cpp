#include "ui/desktop/windowplacement.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace bingo {

namespace {

// start moved as little as needed for length to lie within [low, low + room); low when it cannot.
int within(int start, int length, int low, int room) { return std::max(low, std::min(start, low + room - length)); }

enum class Side { Right, Left, Below, Above };
constexpr Side kSides[] = {Side::Right, Side::Left, Side::Below, Side::Above}; // in the order they are tried

// The part of the area on one side of the card, `gap` away from it; empty when there is none.
QRect roomOn(Side side, const QRect& card, const QRect& area, int gap)
{
    int left = area.left();
    int top = area.top();
    int right = area.right();
    int bottom = area.bottom();
    switch (side) {
    case Side::Right:
        left = std::max(left, card.right() + 1 + gap);
        break;
    case Side::Left:
        right = std::min(right, card.left() - 1 - gap);
        break;
    case Side::Below:
        top = std::max(top, card.bottom() + 1 + gap);
        break;
    case Side::Above:
        bottom = std::min(bottom, card.top() - 1 - gap);
        break;
    }
    if (right < left || bottom < top)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

bool holds(const QRect& room, const QSize& size)
{
    return room.width() >= size.width() && room.height() >= size.height();
}

// A frame of `size` in the room on `side`: against the card, and level with
// it (its top beside it, its left above or below it) as far as the room allows.
QRect frameIn(Side side, const QSize& size, const QRect& room, const QRect& card)
{
    if (side == Side::Right || side == Side::Left) {
        const int x = side == Side::Right ? room.left() : room.right() + 1 - size.width();
        return {QPoint(x, within(card.top(), size.height(), room.top(), room.height())), size};
    }
    const int y = side == Side::Below ? room.top() : room.bottom() + 1 - size.height();
    return {QPoint(within(card.left(), size.width(), room.left(), room.width()), y), size};
}

qint64 areaOf(const QSize& size) { return qint64{size.width()} * size.height(); }

} // namespace

BoardForm boardFormFor(const QSize& frame, int fullMinimumWidth)
{
    return frame.width() >= fullMinimumWidth ? BoardForm::Full : BoardForm::Compact;
}

QRect screenOf(const QRect& card, const QList<QRect>& availableAreas)
{
    QRect best = availableAreas.isEmpty() ? QRect() : availableAreas.front();
    qint64 most = 0;
    for (const QRect& area : availableAreas)
        if (const qint64 common = areaOf(area.intersected(card).size()); common > most) {
            most = common;
            best = area;
        }
    return best;
}

BoardPlace placeBoard(const QRect& card, const QList<QRect>& availableAreas, const BoardSizes& sizes, int gap)
{
    const QRect area = screenOf(card, availableAreas);
    const auto placed = [&](const QRect& frame) {
        return BoardPlace{frame, boardFormFor(frame.size(), sizes.fullMinimumWidth)};
    };
    for (const Side side : kSides)
        if (const QRect room = roomOn(side, card, area, gap); holds(room, sizes.preferred))
            return placed(frameIn(side, sizes.preferred, room, card));

    // The compact form, as large as each side's room lets it be: the side where it is largest.
    std::optional<BoardPlace> best;
    for (const Side side : kSides) {
        const QRect room = roomOn(side, card, area, gap);
        if (!holds(room, sizes.compactMinimum))
            continue;
        const QSize size = sizes.compact.boundedTo(room.size()).expandedTo(sizes.compactMinimum);
        if (!best || areaOf(size) > areaOf(best->frame.size()))
            best = placed(frameIn(side, size, room, card));
    }
    if (best)
        return *best;

    // Room nowhere: beside the side with the most room, moved onto the screen.
    Side roomiest = Side::Right;
    qint64 most = -1;
    for (const Side side : kSides)
        if (const qint64 room = areaOf(roomOn(side, card, area, gap).size()); room > most) {
            most = room;
            roomiest = side;
        }
    const QRect room = roomOn(roomiest, card, area, gap);
    const QRect against = frameIn(roomiest, sizes.compactMinimum, room.isEmpty() ? area : room, card);
    return placed({QPoint(within(against.left(), against.width(), area.left(), area.width()),
                          within(against.top(), against.height(), area.top(), area.height())),
                   against.size()});
}

QPoint placeBeside(const QRect& anchor, const QSize& frame, const QRect& available, int gap)
{
    const int y = within(anchor.top(), frame.height(), available.top(), available.height());
    const int right = anchor.right() + 1 + gap;
    const int left = anchor.left() - gap - frame.width();
    int x = 0;
    if (right + frame.width() <= available.right() + 1)
        x = right;
    else if (left >= available.left())
        x = left;
    else if (available.right() - anchor.right() >= anchor.left() - available.left())
        x = std::max(available.left(), available.right() + 1 - frame.width()); // the right, which has more room
    else
        x = available.left();
    return {x, y};
}

bool wholeOnAScreen(const QRect& frame, const QList<QRect>& availableAreas)
{
    return std::any_of(availableAreas.begin(), availableAreas.end(),
                       [&](const QRect& area) { return area.contains(frame); });
}

std::optional<QRect> savedFrame(const QByteArray& geometry)
{
    // The record's head (a magic number, the version, then the frame) is the
    // same in every version of the record.
    constexpr quint32 kMagic = 0x1D9D0CB;
    QDataStream in(geometry);
    in.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 major = 0;
    quint16 minor = 0;
    QRect frame;
    in >> magic >> major >> minor >> frame;
    if (in.status() != QDataStream::Ok || magic != kMagic)
        return std::nullopt;
    return frame;
}

QList<QRect> availableAreas()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

} // namespace bingo

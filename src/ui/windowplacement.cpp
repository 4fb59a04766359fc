#include "ui/windowplacement.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace bingo {

namespace {

// start moved as little as needed for length to lie within [low, low + room); low when it cannot.
int within(int start, int length, int low, int room) { return std::max(low, std::min(start, low + room - length)); }

} // namespace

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

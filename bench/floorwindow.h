#pragma once

// What the floor programs share, the windows that measure what any Qt
// program of the card window's kind costs: the card window's size, and the
// world's socket connected as the card program's link connects it.

#include <QRect>
#include <QSize>
#include <QString>

#include "ui/card/form1layout.h"

namespace bingo::bench {

// The card window with one row of cards: its client area and a menu bar.
constexpr int kMenuBarHeight = 21;
inline QSize cardWindowSize() { return {form1layout::kClientWidth, form1layout::kOneRowHeight + kMenuBarHeight}; }

// A control's place in the card window, in pixels.
constexpr QRect pixels(const form1layout::Place& place)
{
    return {px(place.left), px(place.top), px(place.width), px(place.height)};
}

// A plain Unix socket connected without waiting, its peer's user checked;
// -1 when nothing of this user's accepts at `path`.
int connectToWorld(const QString& path);

} // namespace bingo::bench

// Where the game board opens: rectangles in, a position out.

#include <gtest/gtest.h>

#include "ui/windowplacement.h"

namespace bingo {
namespace {

TEST(WindowPlacement, BesideTheCardWhollyWithinTheAvailableArea)
{
    const QRect workArea(0, 0, 1280, 984);         // a 1280 x 1024 screen, a 40 px panel below
    const QRect rightScreen(1920, 32, 1280, 768);  // a second screen, a panel above
    const QSize board(700, 620);
    const struct {
        const char* name;
        QRect card;
        QSize frame;
        QRect available;
        QPoint expected;
    } cases[] = {
        {"room on the right", {10, 100, 420, 450}, board, workArea, {438, 100}},
        {"at the right edge: on the left", {850, 100, 420, 450}, board, workArea, {142, 100}},
        {"room on neither side, more on the right: at the right edge", {300, 100, 420, 450}, board, workArea,
         {580, 100}},
        {"room on neither side, more on the left: at the left edge", {560, 100, 420, 450}, board, workArea, {0, 100}},
        {"low on the screen: moved up", {10, 600, 420, 450}, board, workArea, {438, 364}},
        {"above the screen's top: moved down", {10, -50, 420, 450}, board, workArea, {438, 0}},
        {"on a screen that does not start at 0, 0", {1930, 40, 420, 450}, board, rightScreen, {2358, 40}},
        {"at that screen's right edge", {2770, 40, 420, 450}, board, rightScreen, {2062, 40}},
        {"scale 2 on 2560 x 1600: 1280 x 800 left", {860, 0, 420, 450}, board, {0, 0, 1280, 800}, {152, 0}},
        {"larger than the area: its top-left corner", {10, 100, 420, 450}, {1400, 1100}, workArea, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint at = placeBeside(c.card, c.frame, c.available, 8);
        EXPECT_EQ(at, c.expected);
        if (c.frame.width() <= c.available.width() && c.frame.height() <= c.available.height()) {
            EXPECT_TRUE(c.available.contains(QRect(at, c.frame)));
        }
    }
}

TEST(WindowPlacement, ARememberedFrameCountsOnlyWhollyOnAScreenThereIsNow)
{
    const QList<QRect> one{{0, 0, 1920, 1040}};
    const QList<QRect> two{{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
    const struct {
        const char* name;
        QRect frame;
        QList<QRect> screens;
        bool expected;
    } cases[] = {
        {"on the screen", {100, 100, 700, 600}, one, true},
        {"on the second screen, present", {2000, 100, 700, 600}, two, true},
        {"on the second screen, gone", {2000, 100, 700, 600}, one, false},
        {"partly off the screen", {1500, 100, 700, 600}, one, false},
        {"across two screens", {1500, 100, 700, 600}, two, false},
        {"under the panel", {100, 500, 700, 600}, one, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wholeOnAScreen(c.frame, c.screens), c.expected);
    }
}

} // namespace
} // namespace bingo

// Where the game board opens: rectangles in, a position out.

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "ui/desktop/windowplacement.h"

namespace bingo {
namespace {

// placeBeside returns the top-left corner of a frame placed 8 px beside the card. On the right it
// lies at card.left + width + gap, for example 10 + 420 + 8 = 438. On the left it lies at
// card.left - gap - frame width, for example 850 - 8 - 700 = 142. If neither side fits, it goes
// against the edge of the side with more room, for example 1280 - 700 = 580. It then moves up or
// down to fit, for example 984 - 620 = 364.
TEST(WindowPlacement, BesideTheCardWhollyWithinTheAvailableArea)
{
    const QRect workArea(0, 0, 1280, 984);         // a 1280 x 1024 screen, a 40 px panel below
    const QRect rightScreen(1920, 32, 1280, 768);  // a second screen, a panel above
    // 700 px wide: more than either side's room for the cards at 300 and 560, which is how the
    // "neither side" cases arise.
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
        // Containment only holds when the frame fits the area; the last case is too large and is
        // pinned at the area's corner instead.
        if (c.frame.width() <= c.available.width() && c.frame.height() <= c.available.height()) {
            EXPECT_TRUE(c.available.contains(QRect(at, c.frame)));
        }
    }
}

// wholeOnAScreen is true only when the frame lies inside a single rectangle of the list. A frame
// spanning two screens fails, and so does one reaching under the panel: 500 + 600 = 1100 > 1040.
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

// The board as the program lays it out at the usual font, each size with a
// window manager's frame (4 px at the sides, a 28 px title bar).
const BoardSizes kBoard{{894, 531}, 866, {432, 840}, {432, 692}};
constexpr int kCardWidth = 354;                         // 346 px and the frame
constexpr int kCardHeights[] = {193, 343, 471};         // one, two, three rows, with the menu bar and frame
// The space kept between the card and the board.
constexpr int kGap = 8;

// areas holds one rectangle per screen; cardOn is the index into areas of the screen the card is
// on.
struct Screens {
    const char* name;
    QList<QRect> areas; // what panels leave free of each screen
    int cardOn;         // the screen the card is on
};

// The 1366 x 768 screen has its panel above, so its free area starts at y 32, which the placements
// must respect.
const Screens kScreens[] = {
    {"1280x1024", {{0, 0, 1280, 984}}, 0},
    {"1366x768", {{0, 32, 1366, 736}}, 0},
    {"1920x1080", {{0, 0, 1920, 1040}}, 0},
    {"2560x1440", {{0, 0, 2560, 1400}}, 0},
    {"two side by side, the left one", {{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}}, 0},
    {"two side by side, the right one", {{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}}, 1},
};

// The card's frame at a named place on a screen's free area: its centre, a corner, the middle of an edge.
struct CardPlace {
    const char* name;
    double across; // 0: at the left edge, 1: at the right, 0.5: centred
    double down;
};

// Nine places spread over centre, corners and edges, so that the board is forced onto every side
// in turn.
const CardPlace kCardPlaces[] = {
    {"centre", 0.5, 0.5},      {"top left", 0, 0},      {"top right", 1, 0},   {"bottom left", 0, 1},
    {"bottom right", 1, 1},    {"top edge", 0.5, 0},    {"bottom edge", 0.5, 1}, {"left edge", 0, 0.5},
    {"right edge", 1, 0.5},
};

// across and down scale the room left beside the card, so 1 puts its right or bottom edge on the
// area's edge. For example, on 1920 a right-hand card gets x = 1920 - 354 = 1566, and a centred
// one gets 0.5 * 1566 = 783; the int cast truncates.
QRect cardAt(const QRect& area, const CardPlace& place, int height)
{
    const int x = area.left() + static_cast<int>(place.across * (area.width() - kCardWidth));
    const int y = area.top() + static_cast<int>(place.down * (area.height() - height));
    return {x, y, kCardWidth, height};
}

// Formats a rectangle as "x,y wxh" for failure messages.
std::string text(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// Six screen setups × nine places × three card heights: 162 layouts, each checked for containment,
// no overlap and a form that matches the size.
TEST(BoardPlacement, TheBoardLiesOnTheCardsScreenAndNeverMeetsTheCard)
{
    for (const Screens& screens : kScreens)
        for (const CardPlace& place : kCardPlaces)
            for (std::size_t rows = 0; rows < std::size(kCardHeights); ++rows) {
                SCOPED_TRACE(std::string(screens.name) + ", card " + place.name + ", " + std::to_string(rows + 1) +
                             " row(s)");
                const QRect area = screens.areas[screens.cardOn];
                const QRect card = cardAt(area, place, kCardHeights[rows]);
                const BoardPlace board = placeBoard(card, screens.areas, kBoard, kGap);
                EXPECT_TRUE(area.contains(board.frame)) << text(board.frame);
                EXPECT_FALSE(board.frame.intersects(card)) << text(board.frame) << " over " << text(card);
                // The form its width calls for, at least as large as that form can be.
                EXPECT_EQ(board.form, boardFormFor(board.frame.size(), kBoard.fullMinimumWidth));
                // A Full board may not be smaller than its preferred size, and a Compact one may
                // not be smaller than its minimum.
                const QSize least = board.form == BoardForm::Full ? kBoard.preferred : kBoard.compactMinimum;
                EXPECT_GE(board.frame.width(), least.width());
                EXPECT_GE(board.frame.height(), least.height());
            }
}

// The expected frames trace the order of preference. On hd with the card at 783 there is no room
// beside it (775 px each side < 894), but there is room below, at 100 + 193 + 8 = 301. When there
// is no room above, below or at full width beside it, the board goes compact. At its own height of
// 840 it is moved up to 1040 - 840 = 200, or it shrinks to the area's 736 on 1366. On the side
// with more room, 592 px on the left against 404 on the right, it lies at 600 - 8 - 432 = 160.
TEST(BoardPlacement, BesideElseAboveOrBelowElseCompactOnTheSideWithMostRoom)
{
    const QRect hd(0, 0, 1920, 1040);
    const QRect small(0, 32, 1366, 736);
    const QRect wide(0, 0, 2560, 1400);
    const struct {
        const char* name;
        QRect area;
        QRect card;
        BoardPlace expected;
    } cases[] = {
        {"room on the right", wide, {833, 500, kCardWidth, 193},
         {{833 + kCardWidth + kGap, 500, 894, 531}, BoardForm::Full}},
        {"at the right edge: on the left", hd, {1566, 300, kCardWidth, 193},
         {{1566 - kGap - 894, 300, 894, 531}, BoardForm::Full}},
        {"no room beside, room below", hd, {783, 100, kCardWidth, 193},
         {{783, 100 + 193 + kGap, 894, 531}, BoardForm::Full}},
        {"room only above", hd, {783, 800, kCardWidth, 240}, {{783, 800 - kGap - 531, 894, 531}, BoardForm::Full}},
        {"centred on 1920: compact on the right at its own size, moved up to fit", hd, {783, 285, kCardWidth, 471},
         {{783 + kCardWidth + kGap, 1040 - 840, 432, 840}, BoardForm::Compact}},
        {"centred on 1366: compact, as tall as the screen lets it", small, {506, 164, kCardWidth, 471},
         {{506 + kCardWidth + kGap, 32, 432, 736}, BoardForm::Compact}},
        {"more room on the left", small, {600, 164, kCardWidth, 471},
         {{600 - kGap - 432, 32, 432, 736}, BoardForm::Compact}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BoardPlace board = placeBoard(c.card, {c.area}, kBoard, kGap);
        EXPECT_EQ(board.frame, c.expected.frame) << text(board.frame);
        EXPECT_EQ(board.form, c.expected.form);
    }
}

// The screen holding the larger share of the card. At x 1700 the card has 220 px on the left
// screen and 134 on the right; at 1800 it has 120 and 234. A card on neither screen falls back to
// the first in the list.
TEST(BoardPlacement, TheCardsScreenIsTheOneHoldingMostOfIt)
{
    const QList<QRect> two{{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
    EXPECT_EQ(screenOf({1700, 100, 354, 193}, two), two[0]);
    EXPECT_EQ(screenOf({1800, 100, 354, 193}, two), two[1]) << "more of it on the right screen";
    EXPECT_EQ(screenOf({-2000, 100, 354, 193}, two), two[0]) << "on none: the first";
}

} // namespace
} // namespace bingo

// Where the game board opens, on a 1280-wide screen that does not start at
// 0, 0 (the offscreen platform configured with one such screen).

#include <gtest/gtest.h>

#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "board/boardpresenter.h"
#include "model/cardmodel.h"
#include "support/fakes.h"
#include "ui/boardpreferences.h"
#include "ui/gameboard.h"
#include "uitest.h"

namespace bingo {
namespace {

class Placement : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::primaryScreen()->geometry() != QRect(200, 30, 1280, 1024))
            GTEST_SKIP() << "needs the configured screen (QT_QPA_PLATFORM=offscreen:configfile=screens-1280.json)";
    }
    QRect area() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // A window as large as the card's, its frame's left edge at `left`.
    void showCard(int left)
    {
        card.resize(346, 417);
        card.move(left, area().top() + 40);
        card.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
    }
    std::unique_ptr<GameBoard> openBoard()
    {
        auto board = std::make_unique<GameBoard>(presenter, preferences, GameBoardActions{});
        board->setAnchor(&card);
        board->restore();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(board.get()));
        return board;
    }

    QTemporaryDir folder;
    test::FixedClock clock;
    CardModel model{clock};
    BoardPresenter presenter{model, [] { return 0; }, [] {}};
    BoardPreferences preferences{folder.filePath("board.conf")};
    QWidget card;
};

TEST_F(Placement, TheBoardOpensBesideTheCardWhollyOnItsScreen)
{
    preferences.setOpen(true);
    // At either edge there is room beside the card for the board.
    for (const int left : {area().left(), area().right() + 1 - 350}) {
        SCOPED_TRACE(left);
        showCard(left);
        auto board = openBoard();
        const QRect frame = board->frameGeometry();
        EXPECT_TRUE(area().contains(frame)) << "frame " << frame.x() << "," << frame.y() << " " << frame.width()
                                             << "x" << frame.height();
        EXPECT_FALSE(frame.intersects(card.frameGeometry()));
        EXPECT_EQ(frame.top(), card.frameGeometry().top());
        board.reset();
        preferences.setGeometry({}); // the first time again
    }
}

TEST_F(Placement, APlaceOnAScreenThatIsGoneIsNotRestored)
{
    showCard(area().left());
    preferences.setOpen(true);
    {
        // Left on a screen to the right of this one, unplugged since.
        auto board = openBoard();
        board->move(area().right() + 200, area().top() + 100);
        board->setOpen(false);
    }
    ASSERT_FALSE(preferences.geometry().isEmpty());
    preferences.setOpen(true);
    auto board = openBoard();
    EXPECT_TRUE(area().contains(board->frameGeometry()));
    EXPECT_EQ(board->frameGeometry().left(), card.frameGeometry().right() + 1 + 8);

    // A place on this screen is where it opens again.
    const QPoint kept = area().topLeft() + QPoint(60, 300);
    board->move(kept);
    board->setOpen(false);
    board->setOpen(true);
    EXPECT_EQ(board->pos(), kept);
}

} // namespace
} // namespace bingo

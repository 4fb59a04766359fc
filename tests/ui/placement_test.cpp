// Where the game board opens, on a 1280-wide screen that does not start at
// 0, 0 (the offscreen platform configured with one such screen).

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "board/boardpresenter.h"
#include "model/cardmodel.h"
#include "support/fakes.h"
#include "ui/board/boardpreferences.h"
#include "ui/card/form1.h"
#include "ui/board/gameboard.h"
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

    // A place on this screen, clear of the card, is where it opens again.
    const QPoint kept = area().topLeft() + QPoint(card.frameGeometry().width() + 40, 300);
    board->move(kept);
    board->setOpen(false);
    board->setOpen(true);
    EXPECT_EQ(board->pos(), kept);
}

TEST_F(Placement, ARememberedPlaceOverTheCardGivesWayKeepingItsSize)
{
    showCard(area().left());
    preferences.setOpen(true);
    QSize chosen;
    {
        auto board = openBoard();
        // The player made it larger, then moved it over where the card now stands.
        board->resize(board->size() + QSize(30, 20));
        board->move(area().topLeft() + QPoint(100, 60));
        chosen = board->size();
        board->setOpen(false);
    }
    preferences.setOpen(true);
    auto board = openBoard();
    EXPECT_FALSE(board->frameGeometry().intersects(card.frameGeometry()));
    EXPECT_TRUE(area().contains(board->frameGeometry()));
    EXPECT_EQ(board->size(), chosen);
}

// The card's own window where it opens, in the middle of the screen, and the
// board opened beside it; then the card grown and dragged.
TEST_F(Placement, TheBoardOpensClearOfTheCardAndStepsAsideOnlyWhenTheCardComesOverIt)
{
    test::FakeDialogs dialogs;
    Form1 form(model, dialogs, {});
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    GameBoard board(presenter, preferences, GameBoardActions{});
    board.setAnchor(&form);
    preferences.setOpen(true);
    board.restore();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    const auto clearOfTheCard = [&] {
        return area().contains(board.frameGeometry()) && !board.frameGeometry().intersects(form.frameGeometry());
    };

    // No room for the whole board beside a centred card on a 1280-wide screen:
    // the compact board, at the card's right.
    EXPECT_TRUE(clearOfTheCard());
    EXPECT_EQ(board.form(), BoardForm::Compact);
    EXPECT_EQ(board.frameGeometry().left(), form.frameGeometry().right() + 1 + 8);

    // Grown to three rows, the card does not reach the board, which stays.
    const QRect beside = board.frameGeometry();
    form.Command12Click();
    form.Command14Click();
    QApplication::processEvents();
    EXPECT_EQ(form.client()->height(), Form1::kThreeRowsHeight);
    EXPECT_TRUE(clearOfTheCard());
    EXPECT_EQ(board.frameGeometry(), beside);

    // Dragged over the board, the card stays where the player put it, and the board steps aside.
    const QPoint dropped = beside.topLeft();
    form.move(dropped);
    EXPECT_TRUE(test::waitFor(clearOfTheCard));
    EXPECT_EQ(form.frameGeometry().topLeft(), dropped);

    // Dragged anywhere clear of the board, the card leaves the board where it is.
    const QRect aside = board.frameGeometry();
    for (const QPoint corner : {area().topLeft(), area().bottomLeft() - QPoint(0, form.frameGeometry().height() - 1),
                                area().topRight() - QPoint(form.frameGeometry().width() - 1, 0)})
        if (!QRect(corner, form.frameGeometry().size()).intersects(aside)) {
            form.move(corner);
            break;
        }
    QApplication::processEvents();
    EXPECT_NE(form.frameGeometry().topLeft(), dropped) << "no corner clear of the board";
    EXPECT_EQ(board.frameGeometry(), aside);
}

} // namespace
} // namespace bingo

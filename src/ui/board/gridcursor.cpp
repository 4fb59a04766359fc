/*
 * Keeps a single cell index over a table widget that draws all its cells itself. The index changes
 * through setCells, moveTo and keyPress; each change repaints the old and new cell through
 * `rectOf`, and tell() posts an accessibility Focus event naming that cell as the table's child.
 * `told_` makes each cell be told of at most once while the table keeps the focus, and focusIn and
 * focusOut reset it. The owning table must pass its key and focus events here and call paint from
 * its own paintEvent.
 */
#include "ui/board/gridcursor.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace bingo {

GridCursor::GridCursor(QWidget* table, int columns, std::function<QRect(int cell)> rectOf)
    : table_(table), columns_(columns), rectOf_(std::move(rectOf))
{
}

void GridCursor::setCells(int cells, int at)
{
    // A negative count is treated as no cells.
    cells_ = std::max(cells, 0);
    // When `at` is not a cell, a cursor now past the end goes to the last cell; on cell 20 with
    // setCells(10) it moves to 9.
    if (at >= 0 && at < cells_)
        moveTo(at);
    else if (cell_ >= cells_)
        moveTo(cells_ - 1);
}

void GridCursor::moveTo(int cell)
{
    // With no cells the range is 0..0, so the cursor rests on 0.
    cell = std::clamp(cell, 0, std::max(cells_ - 1, 0));
    if (cell != cell_) {
        // The margin of 3 pixels takes in the frame that paint() draws round the cell, so none of
        // it is left on screen.
        table_->update(rectOf_(cell_).adjusted(-3, -3, 3, 3));
        cell_ = cell;
    }
    // The cell is repainted and tell() is called even when unchanged; tell() itself skips a cell
    // already told of.
    table_->update(rectOf_(cell_).adjusted(-3, -3, 3, 3));
    tell();
}

bool GridCursor::keyPress(const QKeyEvent* event)
{
    // The keypad flag is dropped so that the arrow keys of the number pad count as plain arrows.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // A table of one column is a list: its row's ends are its own.
    const bool control = modifiers == Qt::ControlModifier;
    const bool wholeTable = control || columns_ == 1;
    if (modifiers != Qt::NoModifier && !control)
        return false;
    // With Ctrl only Home and End are the cursor's.
    if (control && event->key() != Qt::Key_Home && event->key() != Qt::Key_End)
        return false;
    const int row = cell_ / columns_;
    const int column = cell_ % columns_;
    // The last row may be short: with 12 cells in 5 columns, cell 11 is in row 2 and lastInRow is
    // min(15, 12) - 1 = 11.
    const int lastInRow = std::min(row * columns_ + columns_, cells_) - 1;
    int to = cell_;
    switch (event->key()) {
    case Qt::Key_Left:
        to = column > 0 ? cell_ - 1 : cell_;
        break;
    case Qt::Key_Right:
        to = cell_ < lastInRow ? cell_ + 1 : cell_;
        break;
    case Qt::Key_Up:
        to = row > 0 ? cell_ - columns_ : cell_;
        break;
    case Qt::Key_Down:
        // In a short last row, Down from a cell with nothing beneath it stays where it is.
        to = cell_ + columns_ < cells_ ? cell_ + columns_ : cell_;
        break;
    case Qt::Key_Home:
        to = wholeTable ? 0 : row * columns_;
        break;
    case Qt::Key_End:
        to = wholeTable ? cells_ - 1 : lastInRow;
        break;
    default:
        return false;
    }
    // A key of the cursor is taken even when it does not move it, such as Left at the row's start.
    moveTo(to);
    return true;
}

void GridCursor::focusIn(const QFocusEvent* event, int startAt)
{
    // Cleared so that the cell is told of again after the focus returns, even when it is the same
    // cell.
    told_ = -1;
    const Qt::FocusReason reason = event->reason();
    // Only focus reached by Tab, Shift+Tab or a shortcut moves the cursor to `startAt`; any other
    // reason keeps the earlier cell.
    if (startAt >= 0 && startAt < cells_ &&
        (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)) {
        table_->update(rectOf_(cell_).adjusted(-3, -3, 3, 3));
        cell_ = startAt;
    }
    table_->update(rectOf_(cell_).adjusted(-3, -3, 3, 3));
    // The toolkit tells of the table's focus after this handler; the cell's follows it.
    QMetaObject::invokeMethod(table_, [this] { tell(); }, Qt::QueuedConnection);
}

void GridCursor::focusOut()
{
    // Cleared so that the next focusIn tells of the cell anew.
    told_ = -1;
    table_->update(rectOf_(cell_).adjusted(-3, -3, 3, 3));
}

bool GridCursor::shown() const { return table_->hasFocus() && cells_ > 0; }

void GridCursor::paint(QPainter& painter) const
{
    if (!shown())
        return;
    const QRect r = rectOf_(cell_);
    const QPalette& p = table_->palette();
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(p.color(QPalette::Highlight), 3));
    // Two frames: a 3-pixel one in the highlight colour, then a 1-pixel one inside it in the
    // highlighted-text colour, so it shows on light and on dark cells.
    painter.drawRect(r.adjusted(1, 1, -2, -2));
    painter.setPen(QPen(p.color(QPalette::HighlightedText), 1));
    painter.drawRect(r.adjusted(3, 3, -4, -4));
    painter.restore();
}

void GridCursor::tell()
{
    // Nothing is told while the table lacks the focus, is empty, has already told of this cell, or
    // no assistive tool is listening.
    if (!table_->hasFocus() || cells_ == 0 || told_ == cell_ || !QAccessible::isActive())
        return;
    told_ = cell_;
    QAccessibleEvent focus(table_, QAccessible::Focus);
    focus.setChild(cell_);
    QAccessible::updateAccessibility(&focus);
}

} // namespace bingo

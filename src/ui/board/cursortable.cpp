/*
 * Keeps a keyboard cursor over a table drawn as one widget, with cells numbered row by row. Keys,
 * clicks and keyboard focus all move the cursor through moveTo, which clamps the cell, repaints
 * the old and new frames and calls tell. tell raises an accessibility focus event for the cursor's
 * cell, once per cell while focused. told_ is reset on every focus change, so a refocused table
 * announces its cell again.
 */
#include "ui/board/cursortable.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "ui/controls/focusring.h"

namespace bingo {

namespace {

constexpr int kCursorReach = 3; // how far the cursor's frame is drawn outside its cell

} // namespace

CursorTable::CursorTable(int columns, int cells, QWidget* parent) : QWidget(parent), columns_(columns), cells_(cells)
{
    setFocusPolicy(Qt::StrongFocus);
    setProperty(FocusRing::kDrawsOwnFocus, true);
}

void CursorTable::setCells(int cells, int at)
{
    // A negative count counts as zero. A cursor past the new end moves to the last cell; with no
    // cells, moveTo(-1) clamps to 0.
    cells_ = std::max(cells, 0);
    if (at >= 0 && at < cells_)
        moveTo(at);
    else if (cell_ >= cells_)
        moveTo(cells_ - 1);
}

void CursorTable::moveTo(int cell)
{
    // With no cells the range is 0..0, so the cursor rests on 0. The old frame is repainted before
    // cell_ changes so that it is erased.
    cell = std::clamp(cell, 0, std::max(cells_ - 1, 0));
    if (cell != cell_) {
        repaintCursor();
        cell_ = cell;
    }
    repaintCursor();
    tell();
}

void CursorTable::repaintCursor()
{
    update(cursorRect(cell_).adjusted(-kCursorReach, -kCursorReach, kCursorReach, kCursorReach));
}

bool CursorTable::moveByKey(const QKeyEvent* event)
{
    // The keypad flag is dropped so that keypad arrows act as plain ones. Shift or Alt
    // combinations are left to the base class.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool control = modifiers == Qt::ControlModifier;
    if (modifiers != Qt::NoModifier && !control)
        return false;
    // With Ctrl only Home and End are the cursor's.
    if (control && event->key() != Qt::Key_Home && event->key() != Qt::Key_End)
        return false;
    // A table of one column is a list: its row's ends are its own.
    const bool wholeTable = control || columns_ == 1;
    const int row = cell_ / columns_;
    const int column = cell_ % columns_;
    // With 4 columns and 10 cells, cell 9 is in row 2, and lastInRow is min(12, 10) - 1 = 9, so
    // Right stops in the short last row.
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
        // From cell 7 in that table, 11 is not below 10, so Down stays put.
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
    moveTo(to);
    return true;
}

void CursorTable::keyPressEvent(QKeyEvent* event)
{
    if (!moveByKey(event))
        QWidget::keyPressEvent(event);
}

void CursorTable::mousePressEvent(QMouseEvent* event)
{
    // The first cell whose rectangle holds the point wins. A click outside every cell leaves the
    // cursor where it is.
    for (int cell = 0; cell < cells_; ++cell)
        if (cursorRect(cell).contains(event->position().toPoint())) {
            moveTo(cell);
            break;
        }
    QWidget::mousePressEvent(event);
}

void CursorTable::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    told_ = -1;
    const Qt::FocusReason reason = event->reason();
    const int start = cursorStart();
    // Only Tab, Backtab or a shortcut moves the cursor to its start. cell_ is set directly because
    // tell runs later, from the queue.
    if (start >= 0 && start < cells_ &&
        (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)) {
        repaintCursor();
        cell_ = start;
    }
    repaintCursor();
    // The toolkit tells of the table's focus after this handler; the cell's follows it.
    QMetaObject::invokeMethod(this, &CursorTable::tell, Qt::QueuedConnection);
}

void CursorTable::focusOutEvent(QFocusEvent* event)
{
    // Unfocused, paintCursor draws nothing, so this repaint erases the frame.
    told_ = -1;
    repaintCursor();
    QWidget::focusOutEvent(event);
}

void CursorTable::paintCursor(QPainter& painter) const
{
    if (!hasFocus() || cells_ == 0)
        return;
    const QRect r = cursorRect(cell_);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 3));
    // A 3-pixel highlight frame with a 1-pixel inner line in the highlighted-text colour, so the
    // frame stands out on any cell colour.
    painter.drawRect(r.adjusted(1, 1, -2, -2));
    painter.setPen(QPen(palette().color(QPalette::HighlightedText), 1));
    painter.drawRect(r.adjusted(3, 3, -4, -4));
    painter.restore();
}

void CursorTable::tell()
{
    // told_ == cell_ keeps a repaint or repeat call from announcing the same cell twice.
    if (!hasFocus() || cells_ == 0 || told_ == cell_ || !QAccessible::isActive())
        return;
    told_ = cell_;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(cell_);
    QAccessible::updateAccessibility(&focus);
}

} // namespace bingo

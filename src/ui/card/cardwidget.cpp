#include "ui/card/cardwidget.h"

#include <algorithm>

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "model/cardmodel.h"
#include "model/cellnumber.h"
#include "ui/card/cardaccessible.h"
#include "ui/controls/focusring.h"

namespace bingo {

namespace {

constexpr int kColumns = 5;
const QColor kLetterColour(Qt::blue);
// Yellow stands out on grey, red and blue cells alike.
const QColor kCursorColour(Qt::yellow);
// A waited-on cell is always unmarked, grey: black on it reads at 5.3:1 in
// any theme, and unlike the light cursor it is dark.
const QColor kWaitedColour(Qt::black);
constexpr char kLetters[] = "BINGO";

} // namespace

QColor colourFromBgr(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

CardWidget::CardWidget(CardModel& model, int card, bool leftAligned, const QFont& numberFont,
                       const QFont& letterFont, QWidget* parent)
    : QWidget(parent), model_(model), card_(card), leftAligned_(leftAligned), numberFont_(numberFont),
      letterFont_(letterFont)
{
    installCardAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setProperty(FocusRing::kDrawsOwnFocus, true); // its cursor
    // The letters stand on the window's own background; only the cells are filled.
    resize(kPitch * (kColumns - 1) + kCellSize, kPitch * kColumns + kCellSize);
}

QRect CardWidget::cellRect(int cell) const
{
    return {kPitch * columnOf(cell), kPitch * (1 + (cell - 1) / kColumns), kCellSize, kCellSize};
}

QRect CardWidget::letterRect(int column) const { return {kPitch * column, 0, kCellSize, kCellSize}; }

int CardWidget::cellAt(QPoint point) const
{
    if (!rect().contains(point) || point.y() < kPitch)
        return 0;
    // A shared border belongs to the cell right or below it, except at the far edges.
    const int column = std::min(point.x() / kPitch, kColumns - 1);
    const int row = std::min(point.y() / kPitch - 1, kColumns - 1);
    return row * kColumns + column + 1;
}

QString CardWidget::text(int cell) const { return QString::fromUtf8(model_.cards().number(card_, cell)); }

QColor CardWidget::backColour(int cell) const { return colourFromBgr(static_cast<int>(model_.cards().mark(card_, cell))); }

QColor CardWidget::textColour(int cell) const
{
    if (cell == kCentreCell)
        return colourFromBgr(model_.cards().centreTextColour(card_));
    // Card 1 follows the desktop's highlighted-text colour, the others are white.
    return card_ == 1 ? palette().color(QPalette::HighlightedText) : QColor(Qt::white);
}

Qt::Alignment CardWidget::alignment(int cell) const
{
    const bool left = leftAligned_ && cell != kCentreCell;
    return (left ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
}

void CardWidget::updateCell(int cell)
{
    tellChanged(cellBit(cell));
    // A screen reader speaks a mark on the cell it stands on as the state change.
    if (!QAccessible::isActive())
        return;
    if (hasFocus() && cell == toldCell_) {
        QAccessible::State checked;
        checked.checked = true;
        QAccessibleStateChangeEvent marked(this, checked);
        marked.setChild(cell - 1);
        QAccessible::updateAccessibility(&marked);
    }
}

void CardWidget::updateWaiting() { tellChanged(0); }

void CardWidget::tellChanged(Marking cells)
{
    const Marking waiting = model_.waitedCells(card_);
    cells |= waiting ^ toldWaiting_;
    toldWaiting_ = waiting;
    for (int cell = 1; cell <= kCellCount; ++cell)
        if ((cells & cellBit(cell)) != 0)
            update(cellRect(cell));
    // Asking for the event's interface would build the cells' interfaces; only a listener needs them.
    if (!QAccessible::isActive())
        return;
    // The centre's name never changes: a clear of every card would otherwise
    // send ten renames that say nothing.
    for (int cell = 1; cell <= kCellCount; ++cell)
        if (cell != kCentreCell && (cells & cellBit(cell)) != 0) {
            QAccessibleEvent changed(this, QAccessible::NameChanged);
            changed.setChild(cell - 1);
            QAccessible::updateAccessibility(&changed);
        }
}

bool CardWidget::isWaitedOn(int cell) const { return (model_.waitedCells(card_) & cellBit(cell)) != 0; }

bool CardWidget::isMarked(int cell) const { return bingo::isMarked(model_.cards().mark(card_, cell)); }

QString CardWidget::cellName(int cell) const
{
    // The row, as the column's letter, tells where the cell lies.
    const QString card = QStringLiteral("Card %1, row %2, ").arg(card_).arg((cell - 1) / kColumns + 1);
    if (cell == kCentreCell)
        return card + QStringLiteral("free centre");
    // A caption that is a number is said as one: "B 5", not "B 05".
    const auto value = wholeNumber(model_.cards().number(card_, cell));
    const QString number = value ? QString::number(*value) : text(cell);
    const MarkState mark = model_.cards().mark(card_, cell);
    const char* state = mark == MarkState::Unmarked ? "not marked"
                        : mark == MarkState::Marked ? "marked"
                                                    : "marked, in a complete line";
    return card + QLatin1Char(kLetters[columnOf(cell)]) + QLatin1Char(' ') + number + QStringLiteral(", ") +
           QLatin1String(state) + (isWaitedOn(cell) ? QStringLiteral(", the one waited on") : QString());
}

bool CardWidget::showsCursor() const { return keyboardInUse_ && hasFocus(); }

void CardWidget::setCursorCell(int cell)
{
    if (cell == cursorCell_)
        return;
    update(cellRect(cursorCell_));
    cursorCell_ = cell;
    updateCursor();
}

void CardWidget::updateCursor()
{
    update(cellRect(cursorCell_));
    tellFocus();
}

void CardWidget::tellFocus()
{
    if (!hasFocus() || toldCell_ == cursorCell_ || !QAccessible::isActive())
        return;
    toldCell_ = cursorCell_;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(cursorCell_ - 1);
    QAccessible::updateAccessibility(&focus);
}

void CardWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRegion& dirty = event->region();
    painter.setFont(letterFont_);
    painter.setPen(kLetterColour);
    for (int column = 0; column < kColumns; ++column)
        if (dirty.intersects(letterRect(column)))
            painter.drawText(letterRect(column), Qt::AlignCenter, QString(QLatin1Char(kLetters[column])));

    // In cell order, each with its whole border: a shared border is black either way.
    painter.setFont(numberFont_);
    for (int cell = 1; cell <= kCellCount; ++cell) {
        const QRect r = cellRect(cell);
        if (!dirty.intersects(r))
            continue;
        painter.fillRect(r, backColour(cell));
        painter.setPen(Qt::black);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        painter.setPen(textColour(cell));
        painter.drawText(textRect(r), static_cast<int>(alignment(cell)), text(cell));
    }

    // The frame of a cell the card waits on; the cursor, on such a cell, goes over it.
    const Marking waiting = model_.waitedCells(card_);
    for (int cell = 1; cell <= kCellCount; ++cell)
        if ((waiting & cellBit(cell)) != 0 && dirty.intersects(cellRect(cell)))
            waitedFrame(painter, cellRect(cell));

    if (showsCursor() && dirty.intersects(cellRect(cursorCell_))) {
        // Two pixels wide just inside the border; the cell's colour still shows within.
        const QRect r = cellRect(cursorCell_);
        painter.setPen(kCursorColour);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r.adjusted(1, 1, -2, -2));
        painter.drawRect(r.adjusted(2, 2, -3, -3));
    }
}

void CardWidget::waitedFrame(QPainter& painter, const QRect& cell)
{
    // Four bars just inside the border, open at the corners: a shape of its
    // own beside the cursor's closed ring. Each is a pixel in eight of the
    // cell's width and at least two; the cell's colour and number show within.
    const int t = std::max(2, cell.width() / 8);
    const QRect inside = cell.adjusted(1, 1, -1, -1); // within the border
    const int across = inside.width() - 2 * t;
    const int down = inside.height() - 2 * t;
    for (const QRect& bar : {QRect(inside.left() + t, inside.top(), across, t),
                             QRect(inside.left() + t, inside.bottom() + 1 - t, across, t),
                             QRect(inside.left(), inside.top() + t, t, down),
                             QRect(inside.right() + 1 - t, inside.top() + t, t, down)})
        painter.fillRect(bar, kWaitedColour);
}

void CardWidget::mousePressEvent(QMouseEvent* event)
{
    const int cell = cellAt(event->position().toPoint());
    if (cell == 0) {
        event->ignore(); // the letter row is the window's, as the letters were
        return;
    }
    if (event->button() == Qt::LeftButton) {
        pressedCell_ = cell;
        keyboardInUse_ = false;
        // Heard once the click has done its work, not at the press.
        update(cellRect(cursorCell_));
        cursorCell_ = cell;
        update(cellRect(cursorCell_));
    }
}

void CardWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int cell = pressedCell_;
    pressedCell_ = 0;
    // Anywhere on the pressed cell counts, its shared border included.
    if (cell != 0 && cellRect(cell).contains(event->position().toPoint())) {
        emit clicked(card_, cell);
        // The cell with its new mark: the one thing a screen reader says of the click.
        tellFocus();
    }
}

void CardWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int cell = cellAt(event->position().toPoint());
    if (cell == 0) {
        event->ignore();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // The release that ends a double click is no click of its own.
    pressedCell_ = 0;
    emit doubleClicked(card_, cell);
}

void CardWidget::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (event->modifiers() & ~Qt::KeypadModifier)
            break;
        keyboardInUse_ = true;
        updateCursor();
        emit arrowPressed(card_, cursorCell_, event->key());
        return;
    case Qt::Key_Space:
        if (event->modifiers() != Qt::NoModifier)
            break;
        keyboardInUse_ = true;
        updateCursor();
        if (!event->isAutoRepeat())
            emit clicked(card_, cursorCell_);
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void CardWidget::focusInEvent(QFocusEvent* event)
{
    // Reached by Tab or moved here by an arrow key: the player uses keys.
    const Qt::FocusReason reason = event->reason();
    const bool keys = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                      reason == Qt::OtherFocusReason || reason == Qt::ShortcutFocusReason;
    if (keys)
        keyboardInUse_ = true;
    else if (reason == Qt::MouseFocusReason)
        keyboardInUse_ = false;
    QWidget::focusInEvent(event);
    update(cellRect(cursorCell_));
    // The toolkit tells of the card's focus after this; the cell's follows it.
    // A press tells of its cell once its click is done.
    toldCell_ = 0;
    if (reason != Qt::MouseFocusReason)
        QMetaObject::invokeMethod(this, &CardWidget::tellFocus, Qt::QueuedConnection);
}

void CardWidget::focusOutEvent(QFocusEvent* event)
{
    toldCell_ = 0;
    QWidget::focusOutEvent(event);
    update(cellRect(cursorCell_));
}

} // namespace bingo

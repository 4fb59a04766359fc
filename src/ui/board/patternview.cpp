/*
 * Draws one game's 5 x 5 picture: a row of letters, then cells 1..25 row by row, where cursor
 * index i is cell i + 1 (see cursorRect). Each cell's colour comes from two bit sets, the
 * arrangement shown and the card's marks, tested through cellBit, with the centre cell taken
 * first. Sizes follow the bold font and fix the widget's size. setSpoken keeps the names for
 * screen readers apart from the drawing, and sends name changes only for what differs.
 */
#include "ui/board/patternview.h"

#include <QAccessible>
#include <QEvent>
#include <QPainter>

#include <algorithm>

#include "ui/board/boardaccessible.h"

namespace bingo {

const QColor PatternView::kToMark(0x15, 0x65, 0xC0);
const QColor PatternView::kMarked(0x2E, 0x7D, 0x32);
const QColor PatternView::kElsewhere(Qt::white);
const QColor PatternView::kFree(0xDD, 0xDD, 0xDD);

PatternView::PatternView(QWidget* parent) : CursorTable(5, kCellCount, parent)
{
    fitToFont();
    installBoardAccessibility();
}

void PatternView::fitToFont()
{
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    letterHeight_ = std::max(kMinLetterHeight, metrics.height());
    // The cells are square and fit both the font's height and a bold 'W': a height of 16 and a 'W'
    // of 12 give max(22, 22, 18) = 22.
    cellSize_ = std::max({kMinCellSize, metrics.height() + 6, metrics.horizontalAdvance(QLatin1Char('W')) + 6});
    setFixedSize(sizeHint());
    update();
}

void PatternView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        fitToFont();
    QWidget::changeEvent(event);
}

// With the minimum sizes this is 5 * 22 + 1 = 111 wide and 16 + 111 = 127 high.
QSize PatternView::sizeHint() const { return {5 * cellSize_ + 1, letterHeight_ + 5 * cellSize_ + 1}; }

void PatternView::setPicture(Marking shown, Marking marked)
{
    // Setting the same arrangement and marks again causes no repaint.
    if (shown == shown_ && marked == marked_)
        return;
    shown_ = shown;
    marked_ = marked;
    update();
}

void PatternView::setSpoken(const QString& name, const QStringList& cellNames)
{
    const bool renamed = name != spokenName_;
    // The old names are kept so that each cell can be compared after the new list is stored.
    const QStringList before = cellNames_;
    spokenName_ = name;
    cellNames_ = cellNames;
    if (!QAccessible::isActive())
        return;
    if (renamed) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    // A cell beyond the end of either list reads as an empty name, so a list grown or shrunk
    // renames the cells it gained or lost.
    for (int cell = 1; cell <= kCellCount; ++cell)
        if (cellName(cell) != before.value(cell - 1)) {
            QAccessibleEvent event(this, QAccessible::NameChanged);
            event.setChild(cell - 1);
            QAccessible::updateAccessibility(&event);
        }
}

// Any cell outside the stored list yields an empty name.
QString PatternView::cellName(int cell) const { return cellNames_.value(cell - 1); }

QRect PatternView::cellRect(int cell) const
{
    const int row = (cell - 1) / 5;
    const int column = (cell - 1) % 5;
    return {column * cellSize_, letterHeight_ + row * cellSize_, cellSize_ + 1, cellSize_ + 1};
}

QColor PatternView::cellColour(int cell) const
{
    // The centre is tested first, so it is drawn free even when the arrangement's bit for it is
    // set.
    if (cell == kCentreCell)
        return kFree;
    // A cell outside the arrangement is drawn as elsewhere whatever its mark; inside it, its mark
    // decides between marked and still to mark.
    if ((shown_ & cellBit(cell)) == 0)
        return kElsewhere;
    return (marked_ & cellBit(cell)) != 0 ? kMarked : kToMark;
}

void PatternView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QFont letters = font();
    letters.setBold(true);
    painter.setFont(letters);
    painter.setPen(palette().color(QPalette::WindowText));
    for (int column = 0; column < 5; ++column)
        painter.drawText(QRect(column * cellSize_, 0, cellSize_, letterHeight_), Qt::AlignCenter,
                         QString(QLatin1Char("BINGO"[column])));
    for (int cell = 1; cell <= kCellCount; ++cell) {
        const QRect r = cellRect(cell);
        painter.fillRect(r.adjusted(0, 0, -1, -1), cellColour(cell));
        painter.setPen(QColor(0x90, 0x90, 0x90));
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        if (cell == kCentreCell)
            painter.drawText(r, Qt::AlignCenter, QString(QChar(0x2605))); // a star: free
    }
    paintCursor(painter);
}

} // namespace bingo

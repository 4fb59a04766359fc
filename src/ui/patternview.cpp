/*
 * Draws a five-by-five pattern grid under a row of B I N G O letters, colouring each cell from two
 * bitmasks: cells in the shown pattern are to mark or marked, the rest plain, the centre always
 * free. setPicture repaints only on change; setSpoken keeps the names assistive tools read and
 * announces only those that changed.
 */
#include "ui/patternview.h"

#include <QAccessible>
#include <QPainter>

#include "ui/boardaccessible.h"

namespace bingo {

const QColor PatternView::kToMark(0x15, 0x65, 0xC0);
const QColor PatternView::kMarked(0x2E, 0x7D, 0x32);
const QColor PatternView::kElsewhere(Qt::white);
const QColor PatternView::kFree(0xDD, 0xDD, 0xDD);

PatternView::PatternView(QWidget* parent) : QWidget(parent)
{
    installBoardAccessibility();
    setFixedSize(sizeHint());
}

QSize PatternView::sizeHint() const { return {5 * kCellSize + 1, kLetterHeight + 5 * kCellSize + 1}; }

void PatternView::setPicture(Marking shown, Marking marked)
{
    // Identical bitmasks need no repaint.
    if (shown == shown_ && marked == marked_)
        return;
    shown_ = shown;
    marked_ = marked;
    update();
}

void PatternView::setSpoken(const QString& name, const QStringList& cellNames)
{
    const bool renamed = name != spokenName_;
    // Kept so each cell's new name can be compared with its old one below.
    const QStringList before = cellNames_;
    spokenName_ = name;
    cellNames_ = cellNames;
    // With no assistive tool listening the names are still stored, so cellName returns them later.
    if (!QAccessible::isActive())
        return;
    if (renamed) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    for (int cell = 1; cell <= kCellCount; ++cell)
        if (cellName(cell) != before.value(cell - 1)) {
            QAccessibleEvent event(this, QAccessible::NameChanged);
            // Accessible children count from 0, cells from 1.
            event.setChild(cell - 1);
            QAccessible::updateAccessibility(&event);
        }
}

QString PatternView::cellName(int cell) const { return cellNames_.value(cell - 1); }

QRect PatternView::cellRect(int cell) const
{
    const int row = (cell - 1) / 5;
    const int column = (cell - 1) % 5;
    // Row-major from 1: cell 7 is row 1, column 1. One pixel more each way so that neighbouring
    // cells share their border line.
    return {column * kCellSize, kLetterHeight + row * kCellSize, kCellSize + 1, kCellSize + 1};
}

QColor PatternView::cellColour(int cell) const
{
    // Checked first, so the centre stays free whatever the masks hold.
    if (cell == kCentreCell)
        return kFree;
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
        painter.drawText(QRect(column * kCellSize, 0, kCellSize, kLetterHeight), Qt::AlignCenter,
                         QString(QLatin1Char("BINGO"[column])));
    for (int cell = 1; cell <= kCellCount; ++cell) {
        const QRect r = cellRect(cell);
        // Shrunk by one because a one-pixel outline reaches one pixel past the rectangle's width
        // and height.
        painter.fillRect(r.adjusted(0, 0, -1, -1), cellColour(cell));
        painter.setPen(QColor(0x90, 0x90, 0x90));
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        if (cell == kCentreCell)
            painter.drawText(r, Qt::AlignCenter, QString(QChar(0x2605))); // a star: free
    }
}

} // namespace bingo

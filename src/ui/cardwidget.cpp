#include "ui/cardwidget.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "model/cardmodel.h"

namespace bingo {

namespace {

constexpr int kColumns = 5;
const QColor kLetterColour(Qt::blue);
constexpr char kLetters[] = "BINGO";

} // namespace

QColor colourFromBgr(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

CardWidget::CardWidget(CardModel& model, int card, bool leftAligned, const QFont& numberFont,
                       const QFont& letterFont, QWidget* parent)
    : QWidget(parent), model_(model), card_(card), leftAligned_(leftAligned), numberFont_(numberFont),
      letterFont_(letterFont)
{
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

QString CardWidget::text(int cell) const { return QString::fromLatin1(model_.cards().number(card_, cell)); }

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
        painter.drawText(r.adjusted(2, 1, -1, -1), static_cast<int>(alignment(cell)), text(cell));
    }
}

void CardWidget::mousePressEvent(QMouseEvent* event)
{
    const int cell = cellAt(event->position().toPoint());
    if (cell == 0) {
        event->ignore(); // the letter row is the window's, as the letters were
        return;
    }
    if (event->button() == Qt::LeftButton)
        pressedCell_ = cell;
}

void CardWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int cell = pressedCell_;
    pressedCell_ = 0;
    // Anywhere on the pressed cell counts, its shared border included.
    if (cell != 0 && cellRect(cell).contains(event->position().toPoint()))
        emit clicked(card_, cell);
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

} // namespace bingo

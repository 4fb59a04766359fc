/*
 * A single card cell that reads its number, mark and centre text colour from CardModel on every
 * paint, and turns left-button presses into clicked and doubleClicked signals. It holds only its
 * card and cell indices, plus a pressed flag that ties a press to the release that follows.
 */
#include "ui/cellwidget.h"

#include <QMouseEvent>
#include <QPainter>

#include "model/cardmodel.h"

namespace bingo {

// The low byte is red, the next green and the third blue: 0x0000FF gives QColor(255, 0, 0).
QColor colourFromBgr(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

CellWidget::CellWidget(CardModel& model, int card, int cell, bool leftAligned, QWidget* parent)
    : QWidget(parent), model_(model), card_(card), cell_(cell), leftAligned_(leftAligned)
{
    // paintEvent fills the whole rect itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QString CellWidget::text() const { return QString::fromLatin1(model_.number(card_, cell_)); }

QColor CellWidget::backColour() const { return colourFromBgr(static_cast<int>(model_.mark(card_, cell_))); }

QColor CellWidget::textColour() const
{
    if (cell_ == kCentreCell)
        return colourFromBgr(model_.card(card_).centreTextColour);
    // Card 1 follows the desktop's highlighted-text colour, the others are white.
    return card_ == 1 ? palette().color(QPalette::HighlightedText) : QColor(Qt::white);
}

Qt::Alignment CellWidget::alignment() const
{
    // The centre cell stays centred even on a left-aligned card.
    const bool left = leftAligned_ && cell_ != kCentreCell;
    return (left ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
}

void CellWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), backColour());
    // A one-pixel border; neighbouring cells overlap by a pixel so that they share it.
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(textColour());
    painter.setFont(font());
    // The text sits inside the border, 2 pixels in from the left and 1 from the other edges.
    painter.drawText(rect().adjusted(2, 1, -1, -1), static_cast<int>(alignment()), text());
}

void CellWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
}

void CellWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A release counts only if the press began here and the pointer is still inside, so dragging
    // off cancels the click.
    const bool click = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked(card_, cell_);
}

void CellWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The release that ends a double click is no click of its own.
    pressed_ = false;
    emit doubleClicked(card_, cell_);
}

} // namespace bingo

/*
 * A narrow push button that paints its caption one letter per row, takes focus only by Tab, and is
 * pressed by Enter or a click. paintEvent draws the style's button with no text and then the
 * letters. letterRoom gives the height share per letter that the painted rows use, for the font
 * fitting.
 */
#include "ui/controls/tallbutton.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

#include "ui/controls/focusring.h"

namespace bingo {

namespace {

constexpr int kVerticalMargin = 2; // above the first letter and below the last

} // namespace

TallButton::TallButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    // With Tab focus only, a mouse click does not take the focus.
    setFocusPolicy(Qt::TabFocus);
    setProperty(FocusRing::kDrawsOwnFocus, true);
}

void TallButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        // Space is swallowed on both press and release; otherwise QPushButton would click on
        // release.
        event->accept(); // not a press here, and not passed on to the window either
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Auto-repeat is ignored, so holding Enter sends one claim.
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    default:
        QPushButton::keyPressEvent(event);
    }
}

void TallButton::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        event->accept();
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

QSize TallButton::letterRoom() const
{
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // An empty caption counts as one letter, which keeps the division below from dividing by zero.
    const auto letters = std::max<qsizetype>(1, text().size());
    // A height of 100 with 5 letters gives (100 - 4) / 5 = 19 pixels each.
    return {width() - 2 * frame, (height() - 2 * kVerticalMargin) / static_cast<int>(letters)};
}

void TallButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    const QString caption = text();
    if (caption.isEmpty())
        return;
    const QFontMetrics metrics(font());
    // Each row is one line high unless the letters would not fit. With a height of 100 and
    // "JACKPOT", 96 / 7 = 13, so a 15-pixel font is stepped at 13.
    const int step = std::min(metrics.height(), (height() - 2 * kVerticalMargin) / static_cast<int>(caption.size()));
    // Centres the block: 100 - 7 * 13 = 9, so the letters start at y = 4.
    int y = (height() - step * static_cast<int>(caption.size())) / 2;
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    for (const QChar letter : caption) {
        painter.drawText(QRect(0, y, width(), step), Qt::AlignCenter, letter);
        y += step;
    }
    if (hasFocus()) {
        // Two tones, so that the frame shows on a light button and a dark one alike.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
        painter.setPen(QPen(palette().color(QPalette::HighlightedText), 1));
        // A thin inner line inside the thick outer one gives the two tones.
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

} // namespace bingo

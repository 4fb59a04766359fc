/*
 * Paints a push button's frame without its caption, then draws the caption one letter per line,
 * centred down the button; letterRoom gives the per-letter height share that painting uses as its
 * upper bound.
 */
#include "ui/tallbutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace bingo {

namespace {

constexpr int kVerticalMargin = 2; // above the first letter and below the last

} // namespace

TallButton::TallButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

QSize TallButton::letterRoom() const
{
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // At least one, so an empty caption does not divide by zero.
    const auto letters = std::max<qsizetype>(1, text().size());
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
    // Each letter gets its font's height, less when the button is too short: height 100, five
    // letters and font height 16 give min(16, 96 / 5 = 19) = 16, so y starts at (100 - 80) / 2 =
    // 10.
    const int step = std::min(metrics.height(), (height() - 2 * kVerticalMargin) / static_cast<int>(caption.size()));
    int y = (height() - step * static_cast<int>(caption.size())) / 2;
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    for (const QChar letter : caption) {
        painter.drawText(QRect(0, y, width(), step), Qt::AlignCenter, letter);
        y += step;
    }
}

} // namespace bingo

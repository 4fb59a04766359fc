/*
 * Draws the board of called numbers 1..75: a column of letters, then five rows of fifteen cells,
 * with number n at cursor index n - 1 (see cursorRect). fitToFont measures the cells from the bold
 * font and fixes the widget's size; it runs again on a font change or a switch to or from the
 * compact form. setCalls keeps its own copy of the call board and the latest call, repaints, and
 * while assistive tools are active sends a name change for the whole board and for each cell whose
 * look changed. paintEvent colours every cell by its look and draws the keyboard cursor last.
 */
#include "ui/board/numberboard.h"

#include <QAccessible>
#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <array>

#include "ui/board/boardaccessible.h"

namespace bingo {

const QColor NumberBoard::kUncalled(0xF2, 0xF2, 0xF2);
const QColor NumberBoard::kCalled(0x15, 0x65, 0xC0);
const QColor NumberBoard::kLast(0xC6, 0x28, 0x28);

NumberBoard::NumberBoard(QWidget* parent) : CursorTable(15, 75, parent)
{
    fitToFont();
    installBoardAccessibility();
}

void NumberBoard::fitToFont()
{
    // The widest number in bold (a called one), with room to spare either side.
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int widest = 0;
    // Only the two-digit numbers are measured; the one-digit ones are narrower.
    for (int n = 10; n <= 75; ++n)
        widest = std::max(widest, metrics.horizontalAdvance(QString::number(n)));
    // The minimums hold for usual fonts: a widest number of 14 gives max(27, 22) = 27 in the full
    // form and max(22, 18) = 22 in the compact one.
    cellWidth_ = compact_ ? std::max(kMinCompactCellWidth, widest + 4) : std::max(kMinCellWidth, widest + 8);
    cellHeight_ = compact_ ? std::max(kMinCompactCellHeight, metrics.height() + 4)
                           : std::max(kMinCellHeight, metrics.height() + 6);
    letterWidth_ = std::max(kMinLetterWidth, metrics.horizontalAdvance(QLatin1Char('W')) + 8);
    // The size is fixed, so layouts neither stretch nor squeeze the board; it is set again on
    // every refit.
    setFixedSize(sizeHint());
    update();
}

void NumberBoard::setCompact(bool compact)
{
    // Refits only on a real change, so a repeated call causes no relayout.
    if (compact == compact_)
        return;
    compact_ = compact;
    fitToFont();
}

void NumberBoard::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        fitToFont();
    QWidget::changeEvent(event);
}

// The extra pixel is the last grid line, as each cell's rectangle is one pixel wider and higher
// than its step; the defaults give 22 + 15 * 27 + 1 = 428 by 5 * 22 + 1 = 111.
QSize NumberBoard::sizeHint() const { return {letterWidth_ + 15 * cellWidth_ + 1, 5 * cellHeight_ + 1}; }

void NumberBoard::setCalls(const CallBoard& called, int last)
{
    // When the latest call and every number's called state match what is kept, nothing is
    // repainted or told.
    bool same = last == last_;
    for (int n = 1; n <= 75 && same; ++n)
        same = called.isCalled(n) == called_.isCalled(n);
    if (same)
        return;
    // Each number's look before the change, indexed by the number itself; index 0 is unused.
    std::array<Look, 76> before{};
    for (int n = 1; n <= 75; ++n)
        before[static_cast<std::size_t>(n)] = look(n);
    const QString nameBefore = spokenName();
    called_ = called;
    last_ = last;
    update();
    // The new state is stored and repainted whether or not any assistive tool is listening.
    if (!QAccessible::isActive())
        return;
    if (spokenName() != nameBefore) {
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    // Only the cells whose look changed are renamed: a new call of 12 after 5 renames 5 (last to
    // called) and 12 (not called to last), child indexes 4 and 11.
    for (int n = 1; n <= 75; ++n)
        if (look(n) != before[static_cast<std::size_t>(n)]) {
            QAccessibleEvent renamed(this, QAccessible::NameChanged);
            renamed.setChild(n - 1);
            QAccessible::updateAccessibility(&renamed);
        }
}

QRect NumberBoard::numberRect(int n) const
{
    // For example, 31 is row 2, column 0, so its cell starts just right of the letter column.
    const int row = (n - 1) / 15;
    const int column = (n - 1) % 15;
    return {letterWidth_ + column * cellWidth_, row * cellHeight_, cellWidth_ + 1, cellHeight_ + 1};
}

NumberBoard::Look NumberBoard::look(int n) const
{
    // A latest call counts as Last only while it is still called; otherwise the number is drawn as
    // not called.
    if (n == last_ && called_.isCalled(n))
        return Look::Last;
    return called_.isCalled(n) ? Look::Called : Look::Uncalled;
}

QString NumberBoard::cellName(int n) const
{
    const Look l = look(n);
    const QString called = l == Look::Last ? QStringLiteral("called, last call")
                           : l == Look::Called ? QStringLiteral("called")
                                               : QStringLiteral("not called");
    // The letter comes from the number's row: 31 gives "N 31, not called".
    return QStringLiteral("%1 %2, %3").arg(QLatin1Char("BINGO"[(n - 1) / 15])).arg(n).arg(called);
}

QString NumberBoard::spokenName() const
{
    if (called_.count() == 0)
        return QStringLiteral("Numbers called: none");
    QString name = QStringLiteral("Numbers called: %1").arg(called_.count());
    // With no latest call the name ends at the count: "Numbers called: 4".
    if (last_ != 0)
        name += QStringLiteral(", last %1 %2").arg(QLatin1Char("BINGO"[(last_ - 1) / 15])).arg(last_);
    return name;
}

void NumberBoard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QFont plain = font();
    QFont bold = font();
    bold.setBold(true);
    const QColor text = palette().color(QPalette::WindowText);
    for (int row = 0; row < 5; ++row) {
        painter.setFont(bold);
        painter.setPen(text);
        painter.drawText(QRect(0, row * cellHeight_, letterWidth_, cellHeight_), Qt::AlignCenter,
                         QString(QLatin1Char("BINGO"[row])));
    }
    for (int n = 1; n <= 75; ++n) {
        // Shrunk by one pixel, so the fill stays within the cell's step and neighbouring frames
        // share their border lines.
        const QRect r = numberRect(n).adjusted(0, 0, -1, -1);
        const Look l = look(n);
        painter.fillRect(r, l == Look::Last ? kLast : l == Look::Called ? kCalled : kUncalled);
        painter.setPen(QColor(0xB0, 0xB0, 0xB0));
        painter.drawRect(r);
        painter.setFont(l == Look::Uncalled ? plain : bold);
        painter.setPen(l == Look::Uncalled ? QColor(0x5F, 0x5F, 0x5F) : QColor(Qt::white));
        painter.drawText(r, Qt::AlignCenter, QString::number(n));
        if (l == Look::Last) {
            // A frame of its own, so that the latest call stands out also to a colour-blind eye.
            painter.setPen(QPen(QColor(Qt::black), 2));
            painter.drawRect(r.adjusted(1, 1, 0, 0));
        }
    }
    // Drawn last, so the cursor sits above the cells' fills and frames.
    paintCursor(painter);
}

} // namespace bingo

#include "ui/controls/fittedfont.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

#include "ui/controls/tallbutton.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace bingo {

namespace {

// Below this a caption is unreadable anyway; the control keeps it.
constexpr double kSmallestPoints = 5.0;
constexpr double kStepPoints = 0.25;
// A text field keeps this much between its frame and its text on each side;
// upright, its text is clipped only at the frame.
constexpr int kTextFieldMargin = 2;

// How much of the captions' need the room holds, for the caption that needs
// most: 1 or more when every caption fits, 0.9 when one needs a tenth more.
double roomForNeed(const QFont& font, const QStringList& captions, QSize room, int flags)
{
    const QFontMetricsF metrics(font);
    const QRectF area(QPointF(0, 0), QSizeF(room));
    double least = 1.0;
    for (const QString& caption : captions) {
        const QRectF needed = metrics.boundingRect(area, flags, caption);
        // Glyph metrics come in fractions; a hair over the room draws the same.
        for (const auto& [has, needs] : {std::pair{room.width(), needed.width()}, std::pair{room.height(), needed.height()}})
            if (needs > has + 0.01)
                least = std::min(least, has / needs);
    }
    return least;
}

bool fits(const QFont& font, const QStringList& captions, QSize room, int flags)
{
    return roomForNeed(font, captions, room, flags) >= 1.0;
}

QSize comboEditRoom(const QComboBox* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    option.rect = QRect(QPoint(), box->size());
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    QMargins margins;
    if (box->lineEdit())
        margins = box->lineEdit()->textMargins();
    return field.marginsRemoved(margins).adjusted(kTextFieldMargin, 0, -kTextFieldMargin, 0).size();
}

QSize lineEditRoom(const QLineEdit* edit)
{
    const int frame = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
    return edit->rect()
        .adjusted(frame, frame, -frame, -frame)
        .marginsRemoved(edit->textMargins())
        .adjusted(kTextFieldMargin, 0, -kTextFieldMargin, 0)
        .size();
}

QSize buttonRoom(const QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = QRect(QPoint(), button->size());
    option.features = button->isDefault() ? QStyleOptionButton::DefaultButton : QStyleOptionButton::None;
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).size();
}

} // namespace

QFont fittedFont(const QFont& font, const QStringList& captions, QSize room, int flags)
{
    QFont fitted = font;
    const double points = font.pointSizeF();
    if (points <= 0)
        return fitted; // sized in pixels: not one of ours
    const double room0 = roomForNeed(fitted, captions, room, flags);
    if (room0 >= 1.0)
        return fitted; // it fits as it is
    // The largest size on the steps down that fits, else the smallest step.
    // Text grows about in proportion to its size, so the search starts at
    // the step the overflow points to and walks from there: a caption a
    // little too wide, the usual case, takes a try or two. Every size tried
    // is a font the toolkit sets up and keeps, at a cost paid before the
    // window first shows.
    const auto sizeAt = [&](int step) { return points - step * kStepPoints; };
    const int last = static_cast<int>((points - kSmallestPoints) / kStepPoints);
    if (last < 1)
        return fitted;
    const auto fitsAt = [&](int step) {
        fitted.setPointSizeF(sizeAt(step));
        return fits(fitted, captions, room, flags);
    };
    int step = std::clamp(static_cast<int>(std::ceil(points * (1.0 - room0) / kStepPoints - 1e-9)), 1, last);
    if (fitsAt(step)) {
        while (step > 1 && fitsAt(step - 1))
            --step;
    } else {
        while (step < last && !fitsAt(step + 1))
            ++step;
        if (step < last)
            ++step;
    }
    fitted.setPointSizeF(sizeAt(step));
    return fitted;
}

QSize captionRoom(const QWidget* control)
{
    if (const auto* tall = qobject_cast<const TallButton*>(control))
        return tall->letterRoom();
    if (const auto* button = qobject_cast<const QPushButton*>(control))
        return buttonRoom(button);
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->contentsRect().marginsRemoved(QMargins(label->margin(), label->margin(), label->margin(),
                                                             label->margin())).size();
    if (const auto* box = qobject_cast<const QComboBox*>(control))
        return comboEditRoom(box);
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return lineEditRoom(edit);
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
        // The title stands in the frame's top edge, indented from both ends.
        const int indent = group->style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, group);
        return {group->width() - 2 * indent, group->height()};
    }
    return control->contentsRect().size();
}

void fitCaptions(QWidget* control, const QFont& font, const QStringList& captions)
{
    QStringList shown = captions;
    int flags = 0;
    if (qobject_cast<const TallButton*>(control)) {
        // Letter under letter: each letter has a room of its own.
        shown.clear();
        for (const QString& caption : captions)
            for (const QChar letter : caption)
                shown << QString(letter);
    } else if (const auto* label = qobject_cast<const QLabel*>(control); label && label->wordWrap()) {
        flags = Qt::TextWordWrap;
    }
    control->setFont(fittedFont(font, shown, captionRoom(control), flags));
}

} // namespace bingo

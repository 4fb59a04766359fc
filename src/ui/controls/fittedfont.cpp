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

namespace bingo {

namespace {

// Below this a caption is unreadable anyway; the control keeps it.
constexpr double kSmallestPoints = 5.0;
constexpr double kStepPoints = 0.25;
// A text field keeps this much between its frame and its text on each side;
// upright, its text is clipped only at the frame.
constexpr int kTextFieldMargin = 2;

bool fits(const QFont& font, const QStringList& captions, QSize room, int flags)
{
    const QFontMetricsF metrics(font);
    const QRectF area(QPointF(0, 0), QSizeF(room));
    for (const QString& caption : captions) {
        const QRectF needed = metrics.boundingRect(area, flags, caption);
        // Glyph metrics come in fractions; a hair over the room draws the same.
        if (needed.width() > room.width() + 0.01 || needed.height() > room.height() + 0.01)
            return false;
    }
    return true;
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
    if (points <= 0 || fits(fitted, captions, room, flags))
        return fitted; // sized in pixels (not one of ours), or it fits as it is
    // The largest size on the steps down that fits, else the smallest step.
    // Halving the steps tries a few sizes where walking down tried them all,
    // and every size tried is a font the toolkit sets up and keeps.
    const auto sizeAt = [&](int step) { return points - step * kStepPoints; };
    int fitting = static_cast<int>((points - kSmallestPoints) / kStepPoints); // the last step
    if (fitting < 1)
        return fitted;
    int tooBig = 0;
    while (fitting - tooBig > 1) {
        const int middle = (tooBig + fitting) / 2;
        fitted.setPointSizeF(sizeAt(middle));
        if (fits(fitted, captions, room, flags))
            fitting = middle;
        else
            tooBig = middle;
    }
    fitted.setPointSizeF(sizeAt(fitting));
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

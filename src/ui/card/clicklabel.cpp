/*
 * Turns a QLabel into a button for mouse and keyboard: a left press released inside it, or an
 * unrepeated Space, Return or Enter, emits clicked, and a dotted frame shows the focus. Assistive
 * tools see a button named by spokenName, with one press action that calls click, marked invisible
 * and offscreen while outOfView holds.
 */
#include "ui/card/clicklabel.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/controls/focusring.h"
#include "ui/controls/assistiveview.h"

namespace bingo {

namespace {

// What assistive tools see of a click label: a button named by its caption.
class ClickLabelAccessible : public QAccessibleWidget {
public:
    explicit ClickLabelAccessible(ClickLabel* label) : QAccessibleWidget(label, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<ClickLabel*>(widget())->spokenName();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (outOfView(widget())) {
            s.invisible = true;
            s.offscreen = true;
        }
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction())
            static_cast<ClickLabel*>(widget())->click();
    }
};

QAccessibleInterface* clickLabelFactory(const QString& className, QObject* object)
{
    // For any other class, or for an object that is not a widget, this returns null and leaves the
    // object to the toolkit's other factories.
    if (className == QLatin1String(ClickLabel::staticMetaObject.className()) && object && object->isWidgetType())
        return new ClickLabelAccessible(static_cast<ClickLabel*>(object));
    return nullptr;
}

} // namespace

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent)
{
    // The function-local static runs the lambda only on the first construction, so the factory is
    // installed once however many labels exist.
    static const bool installed = [] {
        QAccessible::installFactory(clickLabelFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setFocusPolicy(Qt::StrongFocus);
    // A caption is shown as written, never read as markup.
    setTextFormat(Qt::PlainText);
    setProperty(FocusRing::kDrawsOwnFocus, true);
}

QString ClickLabel::spokenName() const
{
    // Subject "Card 3" with caption "Register Card" gives "Card 3: Register Card".
    return subject_.isEmpty() ? text() : subject_ + QStringLiteral(": ") + text();
}

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Dragging off the label before releasing cancels the click, and pressed_ is cleared either
    // way.
    const bool click = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}

void ClickLabel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held key clicks once; its auto-repeats are swallowed rather than passed to QLabel.
        if (!event->isAutoRepeat())
            emit clicked();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

void ClickLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // In the caption's own colour, which the label's background already shows up.
    QPainter painter(this);
    painter.setPen(QPen(palette().color(foregroundRole()), 1, Qt::DotLine));
    // The -1 keeps the one-pixel pen inside the last row and column.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace bingo

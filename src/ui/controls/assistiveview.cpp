#include "ui/controls/assistiveview.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace bingo {

namespace {

constexpr char kUnseen[] = "bingoUnseen";          // on a control kept away from assistive tools
constexpr char kHoldsUnseen[] = "bingoHoldsUnseen"; // on its parent

bool unseen(const QObject* object) { return object && object->property(kUnseen).toBool(); }

// A control nobody sees: invisible, nameless, nothing to press.
class UnseenAccessible : public QAccessibleWidget {
public:
    explicit UnseenAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::NoRole) {}

    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = true;
        s.offscreen = true;
        return s;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QStringList actionNames() const override { return {}; }
    void doAction(const QString&) override {}
    void* interface_cast(QAccessible::InterfaceType) override { return nullptr; }
};

// The parent of such controls: its children without them.
class HolderAccessible : public QAccessibleWidget {
public:
    explicit HolderAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

    int childCount() const override { return static_cast<int>(shown().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QAccessibleInterface*> children = shown();
        return index >= 0 && index < children.size() ? children.at(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return static_cast<int>(shown().indexOf(const_cast<QAccessibleInterface*>(child)));
    }

private:
    QList<QAccessibleInterface*> shown() const
    {
        QList<QAccessibleInterface*> children;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i)
            if (QAccessibleInterface* c = QAccessibleWidget::child(i); c && !unseen(c->object()))
                children << c;
        return children;
    }
};

QAccessibleInterface* unseenFactory(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (unseen(widget))
        return new UnseenAccessible(widget);
    // Only a plain widget: one of a class of its own keeps the interface made for that class.
    if (widget->metaObject() == &QWidget::staticMetaObject && widget->property(kHoldsUnseen).toBool())
        return new HolderAccessible(widget);
    return nullptr;
}

} // namespace

void hideFromAssistiveTools(QWidget* control)
{
    static const bool installed = [] {
        QAccessible::installFactory(unseenFactory);
        return true;
    }();
    Q_UNUSED(installed);
    control->setProperty(kUnseen, true);
    QWidget* parent = control->parentWidget();
    if (parent)
        parent->setProperty(kHoldsUnseen, true);
    // The toolkit may have made their interfaces already (a button does as its
    // caption is set); the next ones are made as above.
    for (QWidget* w : {control, parent})
        if (QAccessibleInterface* made = w ? QAccessible::queryAccessibleInterface(w) : nullptr)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

bool outOfView(const QWidget* control)
{
    const QWidget* parent = control->parentWidget();
    return parent && !parent->rect().intersects(control->geometry());
}

} // namespace bingo

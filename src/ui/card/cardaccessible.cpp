#include "ui/card/cardaccessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <array>

#include "model/card.h"
#include "ui/controls/assistiveview.h"
#include "ui/card/cardwidget.h"

namespace bingo {

namespace {

const QString kToggle = QStringLiteral("toggle");

// One cell of a card: no widget of its own, so it answers from the card's.
class CellAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    CellAccessible(CardWidget* card, int cell) : card_(card), cell_(cell) {}

    bool isValid() const override { return !card_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return card_ ? card_->window()->windowHandle() : nullptr; }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(card_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (!card_ || t != QAccessible::Name)
            return {};
        return card_->cellName(cell_);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!card_)
            return {};
        const QRect r = card_->cellRect(cell_);
        return {card_->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!card_)
            return s;
        // A card of a row the window does not show is neither seen nor reached.
        s.invisible = !card_->isVisible() || outOfView(card_);
        s.offscreen = s.invisible;
        s.focusable = card_->focusPolicy() != Qt::NoFocus;
        s.focused = card_->hasFocus() && card_->cursorCell() == cell_;
        s.checkable = cell_ != kCentreCell;
        s.checked = card_->isMarked(cell_);
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    // The one thing a cell does: what a click on it does. Named "toggle" as
    // the desktop bus's clients know it: a screen reader speaks a checked
    // change only of an object with an action of that name. Qt's own names
    // for it still work in the program.
    QStringList actionNames() const override
    {
        return cell_ == kCentreCell ? QStringList() : QStringList{kToggle};
    }
    void doAction(const QString& name) override
    {
        if (card_ && cell_ != kCentreCell && (name == kToggle || name == toggleAction() || name == pressAction()))
            card_->clickCell(cell_);
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        return actionNames().contains(name) ? QStringList{QStringLiteral("Space")} : QStringList();
    }

private:
    QPointer<CardWidget> card_;
    int cell_;
};

// A card: a group named "Card N" holding its cells in order, 1 to 25.
class CardAccessible : public QAccessibleWidget {
public:
    explicit CardAccessible(CardWidget* card) : QAccessibleWidget(card, QAccessible::Grouping) {}

    ~CardAccessible() override
    {
        for (const QAccessible::Id id : ids_)
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override
    {
        // Its size, as a table's would be said.
        if (t == QAccessible::Name)
            return QStringLiteral("Card %1, 5 by 5").arg(card()->card());
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // The focus is on the cursor's cell: the card holds it, as a list holds its current item.
        s.focused = false;
        // Cards of rows the window does not show lie beyond its bottom edge.
        if (outOfView(card())) {
            s.invisible = true;
            s.offscreen = true;
        }
        return s;
    }
    int childCount() const override { return kCellCount; }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= kCellCount)
            return nullptr;
        QAccessible::Id& id = ids_[static_cast<std::size_t>(index)];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new CellAccessible(card(), index + 1));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int i = 0; i < kCellCount; ++i)
            if (ids_[static_cast<std::size_t>(i)] != 0 &&
                QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(i)]) == child)
                return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const int cell = card()->cellAt(card()->mapFromGlobal(QPoint(x, y)));
        return cell == 0 ? nullptr : child(cell - 1);
    }
    QAccessibleInterface* focusChild() const override
    {
        return card()->hasFocus() ? child(card()->cursorCell() - 1) : nullptr;
    }

private:
    CardWidget* card() const { return static_cast<CardWidget*>(widget()); }

    mutable std::array<QAccessible::Id, kCellCount> ids_{};
};

QAccessibleInterface* cardFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(CardWidget::staticMetaObject.className()) && object && object->isWidgetType())
        return new CardAccessible(static_cast<CardWidget*>(object));
    return nullptr;
}

} // namespace

void installCardAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(cardFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace bingo

/*
 * Gives assistive tools a table view of three drawn board widgets through a factory that Qt's
 * accessibility lookup calls. GridAccessible holds the shared table logic. It hands out one
 * GridCellAccessible per cell, created on first request, registered with Qt and cached by id. Each
 * cell answers its name, position and focus by finding its grid's interface again and asking it.
 * The three subclasses only supply cell names, rectangles and row or column names from their
 * widgets. installBoardAccessibility registers the factory once per process.
 */
#include "ui/board/boardaccessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <vector>

#include "ui/board/numberboard.h"
#include "ui/board/patternview.h"
#include "ui/board/standingsgrid.h"

namespace bingo {

namespace {

// Indexed by row or column number 0..4; the sixth char is the terminating zero.
constexpr char kLetters[] = "BINGO";

// A grid drawn as one widget, seen as a table of rows x columns cells that
// are named, not pressed; cells go row by row. The keyboard's cursor stands
// on one cell: while the grid has the focus, that cell has it, as a list's
// current item has it. A cell is the same object for as long as the grid
// lives, so a screen reader keeps its place while what the cells say changes.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    // `rows` at most; a grid whose rows come and go says how many it has now.
    GridAccessible(CursorTable* table, int rows, int columns)
        : QAccessibleWidget(table, QAccessible::Table), rows_(rows), columns_(columns),
          ids_(static_cast<std::size_t>(rows * columns), 0)
    {
    }
    ~GridAccessible() override
    {
        // Only cells that child() actually registered have a nonzero id, so only those are
        // deleted.
        for (const QAccessible::Id id : ids_)
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
    }

    virtual QString cellName(int index) const = 0;
    virtual QRect cellRect(int index) const = 0; // in the widget's coordinates
    virtual QString rowName(int row) const = 0;
    virtual QString columnName(int column) const = 0;

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Uses the virtual rowCount(), so a grid with a changing row count exposes only its current
    // rows.
    int childCount() const override { return rowCount() * columns_; }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // The focus is on the cursor's cell.
        s.focused = false;
        return s;
    }
    QAccessibleInterface* focusChild() const override
    {
        return widget()->hasFocus() ? child(cursorCell()) : nullptr;
    }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Linear search over cached ids; a cell never requested has id 0 and cannot match.
        for (std::size_t i = 0; i < ids_.size(); ++i)
            if (ids_[i] != 0 && QAccessible::accessibleInterface(ids_[i]) == child)
                return static_cast<int>(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Qt passes global screen coordinates; cellRect is in widget coordinates, hence the
        // mapping first.
        const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i)
            if (cellRect(i).contains(at))
                return child(i);
        return nullptr;
    }

    // QAccessibleTableInterface: a table to read; nothing in it is selected.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columns_)
            return nullptr;
        // Cells go row by row: row 1, column 2 of a 15-wide grid is child 17.
        return child(row * columns_ + column);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override { return columnName(column); }
    QString rowDescription(int row) const override { return rowName(row); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return columns_; }
    int rowCount() const override { return rows_; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    int columns() const { return columns_; }
    // The cell the keyboard's cursor stands on, from 0.
    int cursorCell() const { return static_cast<const CursorTable*>(widget())->cursorIndex(); }

private:
    int rows_;
    int columns_;
    // Mutable because child() fills it in lazily from const calls. It is sized for the rows given
    // at construction, so rowCount() must never exceed that number.
    mutable std::vector<QAccessible::Id> ids_;
};

// One cell of a grid: no widget of its own, so it answers from the grid's.
class GridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    GridCellAccessible(QWidget* grid, int index) : grid_(grid), index_(index) {}

    // The QPointer goes null when the grid widget is destroyed, which marks the cell invalid.
    bool isValid() const override { return !grid_.isNull(); }
    // A cell has no QObject of its own, since it is only an area of the grid widget.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // Queried each time rather than stored, so the cell holds no pointer to the grid's interface.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        const GridAccessible* g = gridInterface();
        // Only the name is answered. Any other text, or a cell whose grid is gone, gives an empty
        // string.
        return g && t == QAccessible::Name ? g->cellName(index_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const GridAccessible* g = gridInterface();
        if (!g)
            return {};
        const QRect r = g->cellRect(index_);
        // Only the top-left corner is mapped to the screen; the size stays the same.
        return {grid_->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !grid_ || !grid_->isVisible();
        s.offscreen = s.invisible;
        const GridAccessible* g = gridInterface();
        s.focusable = g != nullptr;
        // Focused only while the grid has keyboard focus and its cursor stands on this cell's
        // index.
        s.focused = g && grid_->hasFocus() && g->cursorCell() == index_;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override
    {
        const GridAccessible* g = gridInterface();
        // Example: index 17 with 15 columns is row 1, column 2.
        return g ? index_ % g->columns() : 0;
    }
    int rowIndex() const override
    {
        const GridAccessible* g = gridInterface();
        return g ? index_ / g->columns() : 0;
    }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    GridAccessible* gridInterface() const
    {
        // The dynamic_cast yields null if the grid's interface is not one of this file's grid
        // classes.
        return grid_ ? dynamic_cast<GridAccessible*>(QAccessible::queryAccessibleInterface(grid_.data())) : nullptr;
    }

    QPointer<QWidget> grid_;
    int index_;
};

QAccessibleInterface* GridAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    QAccessible::Id& id = ids_[static_cast<std::size_t>(index)];
    // A cell is created and registered on first request only. Later calls return the same object,
    // and the grid's destructor releases it.
    if (id == 0)
        id = QAccessible::registerAccessibleInterface(new GridCellAccessible(widget(), index));
    return QAccessible::accessibleInterface(id);
}

// The numbers 1..75, a row of fifteen for each letter.
class NumberBoardAccessible : public GridAccessible {
public:
    // Five rows, one per letter, of fifteen numbers each: index 17 is number 18, in row I.
    explicit NumberBoardAccessible(NumberBoard* board) : GridAccessible(board, 5, 15) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? board()->spokenName() : GridAccessible::text(t);
    }
    // Cell indexes run from 0, while the widget numbers its cells from 1, hence the +1.
    QString cellName(int index) const override { return board()->cellName(index + 1); }
    QRect cellRect(int index) const override { return board()->numberRect(index + 1); }
    QString rowName(int row) const override { return QString(QLatin1Char(kLetters[row])); }
    QString columnName(int) const override { return {}; }

private:
    const NumberBoard* board() const { return static_cast<const NumberBoard*>(widget()); }
};

// A game's 5 x 5 picture under its letters.
class PatternViewAccessible : public GridAccessible {
public:
    // Index 7 is row 1, column 2: named "row 2", column N.
    explicit PatternViewAccessible(PatternView* view) : GridAccessible(view, 5, 5) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? view()->spokenName() : GridAccessible::text(t);
    }
    // The view numbers its cells from 1, as the number board does.
    QString cellName(int index) const override { return view()->cellName(index + 1); }
    QRect cellRect(int index) const override { return view()->cellRect(index + 1); }
    QString rowName(int row) const override { return QStringLiteral("row %1").arg(row + 1); }
    QString columnName(int column) const override { return QString(QLatin1Char(kLetters[column])); }

private:
    const PatternView* view() const { return static_cast<const PatternView*>(widget()); }
};

// The standings: a row for each registered card, each said whole in one cell.
class StandingsAccessible : public GridAccessible {
public:
    // Sized for kCardCount rows, while rowCount() reports how many the grid shows now.
    explicit StandingsAccessible(StandingsGrid* grid) : GridAccessible(grid, kCardCount, 1) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? grid()->heading() : GridAccessible::text(t);
    }
    int rowCount() const override { return grid()->rows(); }
    // A row is one cell here, so the cell index is the row index.
    QString cellName(int index) const override { return grid()->rowText(index); }
    QRect cellRect(int index) const override { return grid()->rowRect(index); }
    // Named by the card shown in that row, which may differ from the row number.
    QString rowName(int row) const override { return QStringLiteral("Card %1").arg(grid()->cardAt(row)); }
    QString columnName(int) const override { return {}; }

private:
    const StandingsGrid* grid() const { return static_cast<const StandingsGrid*>(widget()); }
};

QAccessibleInterface* boardFactory(const QString& className, QObject* object)
{
    // The static_casts below rely on the class name matching; a non-widget object is never
    // matched.
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String(NumberBoard::staticMetaObject.className()))
        return new NumberBoardAccessible(static_cast<NumberBoard*>(object));
    if (className == QLatin1String(PatternView::staticMetaObject.className()))
        return new PatternViewAccessible(static_cast<PatternView*>(object));
    if (className == QLatin1String(StandingsGrid::staticMetaObject.className()))
        return new StandingsAccessible(static_cast<StandingsGrid*>(object));
    // Any other class gets nullptr, which leaves it to whatever other interface Qt finds for it.
    return nullptr;
}

} // namespace

void installBoardAccessibility()
{
    // A function-local static is initialised once, so repeated calls install the factory only the
    // first time.
    static const bool installed = [] {
        QAccessible::installFactory(boardFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace bingo

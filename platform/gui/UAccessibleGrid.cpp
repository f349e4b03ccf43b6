/*
 * Presents a table view to assistive tools as a table of cells and headers. The installed factory
 * gives a view its grid interface, and the grid makes cells and headers on demand in child(),
 * registers them with QAccessible and keeps their ids for reuse. Two numberings run side by side:
 * child indexes, cells and headers use model positions with hidden sections counted, while the
 * table calls take and return shown positions, which ShownSections and its inverses translate.
 * Cells and headers store only the view and a position, and reach the grid by asking QAccessible
 * for the view's interface.
 */
#include "platform/gui/UAccessibleGrid.h"

#include "platform/gui/UCaptions.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace {

// What a cell and a header share: a leaf of the grid's tree, without an
// object of its own, that finds the grid through the view it lies in.
class TGridPart : public QAccessibleInterface
{
public:
    explicit TGridPart(QTableView *view) : FView(view) {}

    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return Grid() ? Grid()->window() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return Grid(); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

protected:
    // Looked up at each call instead of stored, so a part holds no pointer to a grid interface
    // that may have been deleted. The result is nullptr once the view is gone or when its
    // interface is of another type, so callers test it.
    TAccessibleGrid *Grid() const
    {
        return FView ? dynamic_cast<TAccessibleGrid *>(QAccessible::queryAccessibleInterface(FView.data())) : nullptr;
    }

    // Turns null when the view is destroyed; a part that is still held then reports itself invalid
    // instead of reaching into a dead widget.
    QPointer<QTableView> FView;
};

// One cell: the model's item at a row and column, as long as the grid has
// them. Its position is all it keeps, so it always tells what the grid
// shows there now.
class TGridCell : public TGridPart, public QAccessibleTableCellInterface
{
public:
    TGridCell(QTableView *view, int row, int column) : TGridPart(view), FRow(row), FColumn(column) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface *>(this) : nullptr;
    }
    // Only the upper bounds are tested, because MakeChild creates cells for rows and columns from
    // 0 up. After the model shrinks to 5 rows, a cell at row 5 is invalid; it becomes valid again
    // if the row returns.
    bool isValid() const override
    {
        return FView && FView->model() && FRow < FView->model()->rowCount(FView->rootIndex()) &&
               FColumn < FView->model()->columnCount(FView->rootIndex());
    }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || t != QAccessible::Name)
            return QString();
        return Index().data(Qt::DisplayRole).toString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        // visualRect answers in viewport coordinates, while accessibility rectangles are in screen
        // coordinates, hence the mapping.
        const QRect r = FView->visualRect(Index());
        return QRect(FView->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State st;
        if (!isValid())
            return st;
        const QModelIndex index = Index();
        const QRect shown = FView->viewport()->rect();
        // Covers a cell scrolled out of the viewport as well as one in a hidden row or column.
        // child() no longer gives out the latter, but a caller may still hold one made before the
        // hiding.
        st.invisible = FView->isColumnHidden(FColumn) || FView->isRowHidden(FRow) ||
                       !shown.intersects(FView->visualRect(index));
        const Qt::ItemFlags flags = index.flags();
        if (flags & Qt::ItemIsSelectable) {
            st.selectable = true;
            st.focusable = true;
            st.multiSelectable = FView->selectionMode() == QAbstractItemView::MultiSelection;
            st.extSelectable = FView->selectionMode() == QAbstractItemView::ExtendedSelection;
        }
        st.selected = isSelected();
        // The current cell is the focus only while the grid has it: after
        // Tab has left the grid, nothing in it is focused.
        st.focused = FView->hasFocus() && FView->currentIndex() == index;
        if (flags & Qt::ItemIsUserCheckable) {
            st.checkable = true;
            st.checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        }
        st.editable = (flags & Qt::ItemIsEditable) != 0;
        st.disabled = !(flags & Qt::ItemIsEnabled);
        return st;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override
    {
        return isValid() && FView->selectionModel() && FView->selectionModel()->isSelected(Index());
    }
    QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        // HeaderCell takes the model column, not the shown one. It yields nullptr for a hidden
        // column, which becomes an empty list here so that no null entry reaches the caller.
        QAccessibleInterface *header = Grid() ? Grid()->HeaderCell(Qt::Horizontal, FColumn) : nullptr;
        return header ? QList<QAccessibleInterface *>{header} : QList<QAccessibleInterface *>{};
    }
    QList<QAccessibleInterface *> rowHeaderCells() const override
    {
        QAccessibleInterface *header = Grid() ? Grid()->HeaderCell(Qt::Vertical, FRow) : nullptr;
        return header ? QList<QAccessibleInterface *>{header} : QList<QAccessibleInterface *>{};
    }
    // The shown position, as the table interface counts it: with column 1 hidden, model column 3
    // answers 2, and a cell of column 1 itself answers -1.
    int columnIndex() const override { return Grid() ? Grid()->ShownColumn(FColumn) : -1; }
    int rowIndex() const override { return Grid() ? Grid()->ShownRow(FRow) : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return Grid(); }

private:
    // Dereferences the view and its model unchecked, so isValid() must have been true first, as it
    // is in each caller.
    QModelIndex Index() const { return FView->model()->index(FRow, FColumn, FView->rootIndex()); }

    // Model positions, hidden sections counted; they are translated only when reported through
    // rowIndex and columnIndex.
    int FRow;
    int FColumn;
};

// One header of a shown column or row, named by its caption as read.
class TGridHeader : public TGridPart
{
public:
    TGridHeader(QTableView *view, Qt::Orientation orientation, int section)
        : TGridPart(view), FOrientation(orientation), FSection(section)
    {
    }

    bool isValid() const override
    {
        if (!FView || !FView->model())
            return false;
        const QModelIndex root = FView->rootIndex();
        return FSection < (FOrientation == Qt::Horizontal ? FView->model()->columnCount(root)
                                                           : FView->model()->rowCount(root));
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() && Grid() ? Grid()->HeaderText(FOrientation, FSection) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        QHeaderView *header = FOrientation == Qt::Horizontal ? FView->horizontalHeader() : FView->verticalHeader();
        // The position is relative to the header's viewport and follows its scrolling. It gives
        // the x of a column header or the y of a row header; the other side spans the header's
        // whole height or width.
        const int start = header->sectionViewportPosition(FSection);
        const int size = header->sectionSize(FSection);
        const QRect r = FOrientation == Qt::Horizontal ? QRect(start, 0, size, header->height())
                                                       : QRect(0, start, header->width(), size);
        return QRect(header->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override
    {
        return FOrientation == Qt::Horizontal ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }
    QAccessible::State state() const override
    {
        QAccessible::State st;
        QHeaderView *header = FView ? (FOrientation == Qt::Horizontal ? FView->horizontalHeader()
                                                                      : FView->verticalHeader())
                                    : nullptr;
        st.invisible = !header || header->isHidden() || header->isSectionHidden(FSection);
        return st;
    }

private:

    Qt::Orientation FOrientation;
    int FSection;
};

} // namespace

TAccessibleGrid::TAccessibleGrid(QTableView *view) : QAccessibleWidget(view, QAccessible::Table) {}

// The children are registered with QAccessible on their own, so they would stay in its cache after
// the grid if they were not deleted here.
TAccessibleGrid::~TAccessibleGrid()
{
    Forget();
}

// Returning nullptr for other objects lets QAccessible go on to its other factories, so those
// widgets keep their usual interfaces.
QAccessibleInterface *TAccessibleGrid::Factory(const QString &, QObject *object)
{
    auto *view = qobject_cast<QTableView *>(object);
    return view ? new TAccessibleGrid(view) : nullptr;  // owned by QAccessible's cache
}

void InstallAccessibleGrids()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&TAccessibleGrid::Factory);
}

QTableView *TAccessibleGrid::View() const
{
    // The cast holds because the constructor accepts nothing but a QTableView.
    return static_cast<QTableView *>(widget());
}

void *TAccessibleGrid::interface_cast(QAccessible::InterfaceType type)
{
    // The cast matters: the table interface is a second base class, so its address inside the
    // object differs from that of the object's first base, and a void pointer could not be
    // adjusted later.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

int TAccessibleGrid::ModelColumns() const
{
    const QTableView *view = View();
    return view && view->model() ? view->model()->columnCount(view->rootIndex()) : 0;
}

int TAccessibleGrid::ModelRows() const
{
    const QTableView *view = View();
    return view && view->model() ? view->model()->rowCount(view->rootIndex()) : 0;
}

// Lists the model sections that are not hidden, in model order, so that the list position is the
// shown position. With 4 columns and column 1 hidden it gives 0, 2, 3: shown column 1 is model
// column 2. It is rebuilt on each call, so hiding or showing a section takes effect at once.
QList<int> TAccessibleGrid::ShownSections(Qt::Orientation orientation) const
{
    QList<int> shown;
    const QTableView *view = View();
    const int count = orientation == Qt::Horizontal ? ModelColumns() : ModelRows();
    for (int i = 0; i < count; ++i)
        if (!(orientation == Qt::Horizontal ? view->isColumnHidden(i) : view->isRowHidden(i)))
            shown << i;
    return shown;
}

// The inverse of ShownSections: the place of a model column in that list, or -1 if it is negative,
// hidden or past the end.
int TAccessibleGrid::ShownColumn(int column) const
{
    return column < 0 || View()->isColumnHidden(column) ? -1 : int(ShownSections(Qt::Horizontal).indexOf(column));
}

int TAccessibleGrid::ShownRow(int row) const
{
    return row < 0 || View()->isRowHidden(row) ? -1 : int(ShownSections(Qt::Vertical).indexOf(row));
}

QString TAccessibleGrid::HeaderText(Qt::Orientation orientation, int section) const
{
    const QTableView *view = View();
    if (!view || !view->model())
        return QString();
    return AccessibleCaption(view->model()->headerData(section, orientation, Qt::DisplayRole).toString());
}

// With 3 model columns each row takes 4 numbers, its header first. The cell at row 1, column 2 is
// (1 + 1) * 4 + 2 + 1 = 11, the header of column 0 is 1, and the corner is 0. child() undoes this
// sum, so the two must change together.
int TAccessibleGrid::ChildIndex(int row, int column) const
{
    // As the view numbers its children in its events: row -1 is the row of
    // the column headers, column -1 the column of the row headers.
    return (row + 1) * (ModelColumns() + 1) + column + 1;
}

// Counts the corner, the headers and the hidden sections too, so child() can return nullptr for an
// index within this range. 5 rows of 3 columns give 6 * 4 = 24.
int TAccessibleGrid::childCount() const
{
    return (ModelRows() + 1) * (ModelColumns() + 1);
}

// The new object has no owner yet; child() registers it, and should stay the only caller, or the
// object is neither cached nor found by indexOfChild.
QAccessibleInterface *TAccessibleGrid::MakeChild(int row, int column) const
{
    QTableView *view = View();
    if (row < 0 && column < 0)
        return nullptr;  // the corner button: nothing to read
    if (row < 0)
        return new TGridHeader(view, Qt::Horizontal, column);
    if (column < 0)
        return new TGridHeader(view, Qt::Vertical, row);
    return new TGridCell(view, row, column);
}

QAccessibleInterface *TAccessibleGrid::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Undoes ChildIndex: with 3 model columns, index 11 gives row 11 / 4 - 1 = 1 and column 11 % 4
    // - 1 = 2.
    const int columns = ModelColumns() + 1;
    const int row = index / columns - 1;
    const int column = index % columns - 1;
    // A part the window hides is no child, whatever was made for it before.
    const QTableView *view = View();
    if ((column >= 0 && view->isColumnHidden(column)) || (row >= 0 && view->isRowHidden(row)))
        return nullptr;
    const QPair<int, int> key(row, column);
    // Ids are kept instead of pointers because QAccessible may drop an interface by itself. Its id
    // then finds nothing, and a new child is made and replaces the entry. Otherwise the same
    // object is returned each time, which indexOfChild relies on.
    if (auto it = FChildren.constFind(key); it != FChildren.constEnd())
        if (QAccessibleInterface *known = QAccessible::accessibleInterface(it.value()))
            return known;
    QAccessibleInterface *made = MakeChild(row, column);
    if (made)
        FChildren.insert(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

QAccessibleInterface *TAccessibleGrid::HeaderCell(Qt::Orientation orientation, int section) const
{
    return orientation == Qt::Horizontal ? child(ChildIndex(-1, section)) : child(ChildIndex(section, -1));
}

// Searches the children made so far, so the cost grows with their number. The index is worked out
// from the stored position and the present column count, so it still fits child() after columns
// were added.
int TAccessibleGrid::indexOfChild(const QAccessibleInterface *childInterface) const
{
    if (!childInterface || childInterface->parent() != this)
        return -1;
    for (auto it = FChildren.constBegin(); it != FChildren.constEnd(); ++it)
        if (QAccessible::accessibleInterface(it.value()) == childInterface)
            return ChildIndex(it.key().first, it.key().second);
    return -1;
}

QAccessibleInterface *TAccessibleGrid::childAt(int x, int y) const
{
    QTableView *view = View();
    // The point comes in screen coordinates and indexAt expects viewport ones. Empty space beyond
    // the cells has no index and gives nullptr.
    const QPoint local = view->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = view->indexAt(local);
    return index.isValid() ? child(ChildIndex(index.row(), index.column())) : nullptr;
}

QAccessibleInterface *TAccessibleGrid::focusChild() const
{
    QTableView *view = View();
    const QModelIndex current = view->currentIndex();
    if (!view->hasFocus() || !current.isValid())
        return nullptr;
    return child(ChildIndex(current.row(), current.column()));
}

// Takes shown positions and hands child() model ones: with column 1 hidden, cellAt(0, 1) is the
// cell at model column 2.
QAccessibleInterface *TAccessibleGrid::cellAt(int row, int column) const
{
    const QList<int> rows = ShownSections(Qt::Vertical);
    const QList<int> columns = ShownSections(Qt::Horizontal);
    if (row < 0 || row >= rows.size() || column < 0 || column >= columns.size())
        return nullptr;
    return child(ChildIndex(rows[row], columns[column]));
}

QString TAccessibleGrid::columnDescription(int column) const
{
    const QList<int> columns = ShownSections(Qt::Horizontal);
    return column >= 0 && column < columns.size() ? HeaderText(Qt::Horizontal, columns[column]) : QString();
}

QString TAccessibleGrid::rowDescription(int row) const
{
    const QList<int> rows = ShownSections(Qt::Vertical);
    return row >= 0 && row < rows.size() ? HeaderText(Qt::Vertical, rows[row]) : QString();
}

int TAccessibleGrid::columnCount() const
{
    return int(ShownSections(Qt::Horizontal).size());
}

int TAccessibleGrid::rowCount() const
{
    return int(ShownSections(Qt::Vertical).size());
}

QList<QAccessibleInterface *> TAccessibleGrid::selectedCells() const
{
    QList<QAccessibleInterface *> cells;
    const QItemSelectionModel *selection = View()->selectionModel();
    if (!selection)
        return cells;
    // Selected cells in hidden rows or columns drop out, since child() returns nullptr for them.
    // Each remaining cell gets an interface if it had none, so a large selection creates many
    // objects, also when only selectedCellCount is asked.
    for (const QModelIndex &index : selection->selectedIndexes())
        if (QAccessibleInterface *cell = child(ChildIndex(index.row(), index.column())))
            cells << cell;
    return cells;
}

int TAccessibleGrid::selectedCellCount() const
{
    return int(selectedCells().size());
}

QList<int> TAccessibleGrid::selectedColumns() const
{
    QList<int> shown;
    const QItemSelectionModel *selection = View()->selectionModel();
    if (!selection)
        return shown;
    // The selection model names only columns selected in full; a column with some selected cells
    // is not listed. The model columns are turned into shown positions and hidden ones are left
    // out.
    for (const QModelIndex &index : selection->selectedColumns())
        if (const int column = ShownColumn(index.column()); column >= 0)
            shown << column;
    return shown;
}

QList<int> TAccessibleGrid::selectedRows() const
{
    QList<int> shown;
    const QItemSelectionModel *selection = View()->selectionModel();
    if (!selection)
        return shown;
    // The 0 merely picks the column whose index stands for each fully selected row. Only the row
    // number is read from it, so it does not matter whether column 0 is hidden.
    for (const QModelIndex &index : selection->selectedRows(0))
        if (const int row = ShownRow(index.row()); row >= 0)
            shown << row;
    return shown;
}

int TAccessibleGrid::selectedColumnCount() const
{
    return int(selectedColumns().size());
}

int TAccessibleGrid::selectedRowCount() const
{
    return int(selectedRows().size());
}

// The argument is a shown position, and so are the entries of selectedColumns, so they compare
// directly.
bool TAccessibleGrid::isColumnSelected(int column) const
{
    return selectedColumns().contains(column);
}

bool TAccessibleGrid::isRowSelected(int row) const
{
    return selectedRows().contains(row);
}

bool TAccessibleGrid::selectRow(int row)
{
    return SelectSection(Qt::Vertical, row, true);
}

bool TAccessibleGrid::selectColumn(int column)
{
    return SelectSection(Qt::Horizontal, column, true);
}

bool TAccessibleGrid::unselectRow(int row)
{
    return SelectSection(Qt::Vertical, row, false);
}

bool TAccessibleGrid::unselectColumn(int column)
{
    return SelectSection(Qt::Horizontal, column, false);
}

// Serves the four select and unselect calls. A position outside the shown sections or a missing
// selection model gives false, and so does selecting in a view whose mode is NoSelection;
// unselecting is not bound to the mode.
bool TAccessibleGrid::SelectSection(Qt::Orientation orientation, int shown, bool select)
{
    const QList<int> sections = ShownSections(orientation);
    QItemSelectionModel *selection = View()->selectionModel();
    if (shown < 0 || shown >= sections.size() || !selection ||
        (select && View()->selectionMode() == QAbstractItemView::NoSelection))
        return false;
    const bool rows = orientation == Qt::Vertical;
    const int section = sections[shown];
    // Selecting goes through the view, so its own selection mode and behaviour apply.
    if (select) {
        if (rows)
            View()->selectRow(section);
        else
            View()->selectColumn(section);
        return true;
    }
    // The view has no call to unselect a section, so the selection model does it. One index is
    // enough, because the Rows or Columns flag widens it to the whole section: model column 2 is
    // named by the cell at row 0, column 2.
    const QModelIndex first = View()->model()->index(rows ? section : 0, rows ? 0 : section, View()->rootIndex());
    selection->select(first, QItemSelectionModel::Deselect |
                                 (rows ? QItemSelectionModel::Rows : QItemSelectionModel::Columns));
    return true;
}

// Row and column counts need no update either, as they are read from the model at each call.
void TAccessibleGrid::modelChange(QAccessibleTableModelChangeEvent *)
{
    // The children keep positions, which stay right after any change; the
    // ones beyond the new end are simply no longer valid.
}

// Deletes through QAccessible, which owns the children, and skips ids it has already dropped. The
// table is emptied afterwards so that no stale id remains.
void TAccessibleGrid::Forget()
{
    for (QAccessible::Id id : std::as_const(FChildren))
        if (QAccessible::accessibleInterface(id))
            QAccessible::deleteAccessibleInterface(id);
    FChildren.clear();
}

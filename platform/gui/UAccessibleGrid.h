// What a screen reader is told of a grid (any table view of the windows):
// the columns and rows the user sees, headed by their captions as read
// (without a caption's outer blanks), and a cell "focused" only while the grid
// itself holds the focus. A column a window hides (a grid's optional columns,
// those a database kind does not offer) is no column of the table, and none
// of its cells is a child.
//
// The children keep the numbering the view's own focus and selection events
// use (a corner, then one header a column, then per row its header and one
// cell a column, hidden ones counted), so an event names the cell it is about.
#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

class QHeaderView;
class QTableView;

class TAccessibleGrid : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit TAccessibleGrid(QTableView *view);
    ~TAccessibleGrid() override;
    TAccessibleGrid(const TAccessibleGrid &) = delete;
    TAccessibleGrid &operator=(const TAccessibleGrid &) = delete;

    // The interface a table view gets; nullptr for any other object.
    static QAccessibleInterface *Factory(const QString &className, QObject *object);

    // QAccessibleInterface
    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    // QAccessibleTableInterface: rows and columns count the shown ones.
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

    // For the cells and headers.
    QTableView *View() const;
    // The shown position of a model row or column, -1 when it is hidden.
    int ShownRow(int row) const;
    int ShownColumn(int column) const;
    // A header's caption as read: without mnemonic marks and outer blanks.
    QString HeaderText(Qt::Orientation orientation, int section) const;
    QAccessibleInterface *HeaderCell(Qt::Orientation orientation, int section) const;

private:
    QList<int> ShownSections(Qt::Orientation orientation) const;
    int ModelColumns() const;
    int ModelRows() const;
    // Selects or unselects the shown row (Qt::Vertical) or column.
    bool SelectSection(Qt::Orientation orientation, int shown, bool select);
    // The child's place in the numbering of the view's events.
    int ChildIndex(int row, int column) const;
    // A cell at a model row and column; row -1 is a column's header,
    // column -1 a row's header.
    QAccessibleInterface *MakeChild(int row, int column) const;
    void Forget();

    // The children made so far by (row, column) as MakeChild takes them;
    // registered with QAccessible, which owns them until Forget.
    mutable QHash<QPair<int, int>, QAccessible::Id> FChildren;
};

// A grid's place in the program's accessibility: every table view of the
// windows is told through TAccessibleGrid.
void InstallAccessibleGrids();

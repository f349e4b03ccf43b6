// Cell access for the item-map grid (a QTableWidget): check-box cells, text cells and pick-list
// cells. A pick-list column keeps its choices on its header item (under
// GridPickListRole, the convention the Convert page's result grid reads too);
// each cell keeps the index of its choice under Qt::UserRole and shows the
// choice's text. A cell never set reads as unchecked, empty or "no choice".
#pragma once

#include <QString>
#include <QStringList>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>
#include <memory>

class QTableWidget;
class QTableWidgetItem;

namespace gridcells {

// The cell, made (empty, editable) when the grid has none there yet.
QTableWidgetItem *Cell(QTableWidget *grid, int row, int column);

bool IsChecked(const QTableWidget *grid, int row, int column);
void SetChecked(QTableWidget *grid, int row, int column, bool checked);

QString Text(const QTableWidget *grid, int row, int column);
// A read-only text cell (names the user must not retype).
void SetReadOnlyText(QTableWidget *grid, int row, int column, const QString &text);

QStringList PickChoices(const QTableWidget *grid, int column);
// Only the choices an editor offers; the cells are left as they are.
void SetColumnChoices(QTableWidget *grid, int column, const QStringList &choices);
// Replaces the choices; each cell shows the choice its index now points at.
void SetPickChoices(QTableWidget *grid, int column, const QStringList &choices);
// -1 when the cell has no choice.
int PickIndex(const QTableWidget *grid, int row, int column);
// -1 (or an index outside the choices) clears the cell's choice.
void SetPickIndex(QTableWidget *grid, int row, int column, int index);
// The chosen text, empty when none.
QString PickText(const QTableWidget *grid, int row, int column);

// Hides a column and gives half of its width (halves rounded to even) to
// each of two others; the width is read before hiding (a hidden column
// reads 0).
void HideColumnSharing(QTableWidget *grid, int column, int first, int second);

// Focuses the grid, selects the row and scrolls it into view.
void FocusRow(QTableWidget *grid, int row);

} // namespace gridcells

// Edits a pick-list cell with a drop-down list of its column's choices and
// stores the chosen index and text.
class TPickListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};


// A column whose cells carry a small "..." button at their right edge, as a
// button column of a grid has: pressing the button, or Enter or a double
// click on the cell, reports the cell's row; a plain click only selects.
class TGridButtonDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    std::function<void(int row)> OnButtonClick;

    // Where the button of a cell with this rectangle is drawn.
    static QRect ButtonRect(const QRect &cell);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
};

// Makes a grid column a button column for as long as it lives; the click
// handler runs as a control event does (its errors reach the application's
// handler).
class TGridButtonColumn
{
public:
    TGridButtonColumn(QTableWidget *grid, int column, std::function<void(int row)> onClick);
    ~TGridButtonColumn();
    TGridButtonColumn(const TGridButtonColumn &) = delete;
    TGridButtonColumn &operator=(const TGridButtonColumn &) = delete;

private:
    QPointer<QTableWidget> FGrid;
    int FColumn;
    std::unique_ptr<TGridButtonDelegate> FDelegate;
    QMetaObject::Connection FActivated;
};

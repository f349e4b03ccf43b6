// Cell access for the item-map grid (a QTableWidget standing in for the
// original's grid component): check-box cells, text cells and pick-list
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
QTableWidgetItem *Cell(QTableWidget *Grid, int Row, int Column);

bool IsChecked(const QTableWidget *Grid, int Row, int Column);
void SetChecked(QTableWidget *Grid, int Row, int Column, bool Checked);

QString Text(const QTableWidget *Grid, int Row, int Column);
// A read-only text cell (names the user must not retype).
void SetReadOnlyText(QTableWidget *Grid, int Row, int Column, const QString &Text);

QStringList PickChoices(const QTableWidget *Grid, int Column);
// Only the choices an editor offers; the cells are left as they are.
void SetColumnChoices(QTableWidget *Grid, int Column, const QStringList &Choices);
// Replaces the choices; each cell shows the choice its index now points at.
void SetPickChoices(QTableWidget *Grid, int Column, const QStringList &Choices);
// -1 when the cell has no choice.
int PickIndex(const QTableWidget *Grid, int Row, int Column);
// -1 (or an index outside the choices) clears the cell's choice.
void SetPickIndex(QTableWidget *Grid, int Row, int Column, int Index);
// The chosen text, empty when none.
QString PickText(const QTableWidget *Grid, int Row, int Column);

// Hides a column and gives half of its width (halves rounded to even) to
// each of two others; the width is read before hiding (a hidden column
// reads 0).
void HideColumnSharing(QTableWidget *Grid, int Column, int First, int Second);

// Focuses the grid, selects the row and scrolls it into view.
void FocusRow(QTableWidget *Grid, int Row);

} // namespace gridcells

// Edits a pick-list cell with a drop-down list of its column's choices and
// stores the chosen index and text.
class TPickListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *Parent, const QStyleOptionViewItem &Option,
                          const QModelIndex &Index) const override;
    void setEditorData(QWidget *Editor, const QModelIndex &Index) const override;
    void setModelData(QWidget *Editor, QAbstractItemModel *Model, const QModelIndex &Index) const override;
};


// A column whose cells carry a small "..." button at their right edge, as a
// button column of a grid has: pressing the button, or Enter or a double
// click on the cell, reports the cell's row; a plain click only selects.
class TGridButtonDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    std::function<void(int Row)> OnButtonClick;

    // Where the button of a cell with this rectangle is drawn.
    static QRect ButtonRect(const QRect &Cell);
    void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override;
    bool editorEvent(QEvent *Event, QAbstractItemModel *Model, const QStyleOptionViewItem &Option,
                     const QModelIndex &Index) override;
};

// Makes a grid column a button column for as long as it lives; the click
// handler runs as a control event does (its errors reach the application's
// handler).
class TGridButtonColumn
{
public:
    TGridButtonColumn(QTableWidget *Grid, int Column, std::function<void(int Row)> OnClick);
    ~TGridButtonColumn();
    TGridButtonColumn(const TGridButtonColumn &) = delete;
    TGridButtonColumn &operator=(const TGridButtonColumn &) = delete;

private:
    QPointer<QTableWidget> FGrid;
    int FColumn;
    std::unique_ptr<TGridButtonDelegate> FDelegate;
    QMetaObject::Connection FActivated;
};

// The result grid of the SQL window: record numbers in the row header, and
// a selection of its own for copying (a column by its title, a row by its
// number, a cell by a click, everything by the top-left corner), whose
// columns are marked in blue.
#pragma once

#include <QColor>
#include <QTableView>
#include <QVector>

#include <memory>

class TPanDBGrid;
class TSqlQueryModel;

class TDBGridSelectOptions
{
public:
    enum TSelectMode : quint8 { smNone = 0, smColumn = 1, smRow = 2, smCell = 3, smAll = 4 };

    explicit TDBGridSelectOptions(TPanDBGrid *grid);

    void SelectColumn(int index);
    // recordNumber is 1-based.
    void SelectRow(int recordNumber);
    void SelectCell(int column, int row);
    void SelectAll();
    void ResetColors();
    // The selection's text on the clipboard; nothing without a selection or rows.
    void CopyToClipboard();
    // The text CopyToClipboard puts there: a column is its title and each
    // value, each followed by CR LF; a row its values separated by TAB; all
    // a TAB-separated title line and rows, each ended by CR LF.
    QString SelectionText();

    TSelectMode Mode() const { return FMode; }
    int Column() const { return FColumn; }
    int Row() const { return FRow; }

private:
    TPanDBGrid *FGrid;
    TSelectMode FMode = smNone;
    int FColumn = -1;
    int FRow = -1;
};

class TPanDBGrid : public QTableView
{
public:
    static const QColor SelectedColor;

    explicit TPanDBGrid(QWidget *parent = nullptr);
    ~TPanDBGrid() override;

    void CopySelection();
    // Writes the value of a cell editor that is still open.
    void PostEdit();
    TDBGridSelectOptions &SelectOptions() { return *FSelection; }
    TSqlQueryModel *QueryModel() const;
    // The 0-based row of the current record (-1 when none).
    int CurrentRow() const;

    // Column colours (the window colour unless selected).
    QColor ColumnColor(int column) const;
    void SetColumnColor(int column, const QColor &color);
    void SetAllColumnColors(const QColor &color);

private:
    bool hasRows() const;

    std::unique_ptr<TDBGridSelectOptions> FSelection;
    QVector<QColor> FColumnColors;
    QColor FAllColor;
};

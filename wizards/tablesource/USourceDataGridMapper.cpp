/*
 * Shows a source's sample rows in a table widget, using coordinates in which row 0 is the header
 * and row 1 the widget's own row 0. The cell and row-count helpers make that shift, so Fill can
 * treat the header as one more row. Fill clears and sizes the grid before it writes names, row
 * numbers and values.
 */
#include "wizards/tablesource/USourceDataGridMapper.h"

#include "convert/USourceOptions.h"

#include <QTableWidget>

#include <cmath>

void FitGridColumnWidth(QTableWidget *grid, int column, const QString &text)
{
    if (!grid || column < 0 || column >= grid->columnCount())
        return;
    const int width = grid->columnWidth(column);
    if (width > 200) {
        grid->setColumnWidth(column, 200);
        return;
    }
    // An estimate from the text's length: 12 characters at 10 points ask for 120 pixels. A column
    // that is already wider keeps its width.
    const int wanted = int(std::lround(grid->font().pointSizeF() * double(text.size())));
    if (width < wanted)
        grid->setColumnWidth(column, wanted);
}

QString GridCell(const QTableWidget *grid, int row, int column)
{
    // A cell that was never written has no item and reads as an empty string.
    const QTableWidgetItem *item = row == 0 ? grid->horizontalHeaderItem(column) : grid->item(row - 1, column);
    return item ? item->text() : QString();
}

void SetGridCell(QTableWidget *grid, int row, int column, const QString &text)
{
    if (row == 0) {
        if (QTableWidgetItem *header = grid->horizontalHeaderItem(column))
            header->setText(text);
        else if (column >= 0 && column < grid->columnCount())
            grid->setHorizontalHeaderItem(column, new QTableWidgetItem(text));
        return;
    }
    // An existing item is reused; otherwise the grid takes ownership of the new one.
    if (QTableWidgetItem *item = grid->item(row - 1, column))
        item->setText(text);
    else
        grid->setItem(row - 1, column, new QTableWidgetItem(text));
}

int GridRowCount(const QTableWidget *grid)
{
    return grid->rowCount() + 1;
}

void SetGridRowCount(QTableWidget *grid, int rows)
{
    // The count includes the header: 5 gives 4 widget rows, and 1 or less gives none.
    grid->setRowCount(rows > 1 ? rows - 1 : 0);
}

void SetGridColumnCount(QTableWidget *grid, int columns)
{
    grid->setColumnCount(columns);
    // A column without a header item would show its number, so it gets an empty one.
    for (int k = 0; k < columns; ++k)
        if (!grid->horizontalHeaderItem(k))
            grid->setHorizontalHeaderItem(k, new QTableWidgetItem(QString()));
}

void ClearGridCells(QTableWidget *grid)
{
    // This leaves the header items alone, so their texts are emptied one by one; the grid keeps
    // its size.
    grid->clearContents();
    for (int k = 0; k < grid->columnCount(); ++k)
        if (QTableWidgetItem *header = grid->horizontalHeaderItem(k))
            header->setText(QString());
}

void TSourceDataGridMapper::Fill()
{
    if (!Grid || !SourceOptions)
        return;
    const int columns = SourceOptions->OriginColumnCount();
    const int rows = int(SourceOptions->SampleRows.size());
    ClearGridCells(Grid);
    // One column more for the row numbers and one row more for the header: 3 columns and 5 samples
    // give 4 by 6. An empty source still gets a blank 2 by 2 grid.
    SetGridColumnCount(Grid, columns == 0 ? 2 : columns + 1);
    SetGridRowCount(Grid, rows == 0 ? 2 : rows + 1);
    const double fontSize = Grid->font().pointSizeF();
    // The row numbers (at most "10") need little room; at the default width
    // the numbers' column took a sixth of the page from the data.
    Grid->setColumnWidth(0, int(std::lround(fontSize * 3)));
    for (int i = 0; i < columns; ++i) {
        const QString name = SourceOptions->OriginColumns.value(i);
        SetGridCell(Grid, 0, i + 1, name);
        if (!name.isEmpty())
            Grid->setColumnWidth(i + 1, int(std::lround(fontSize * double(name.size()))));
    }
    for (int j = 0; j < rows; ++j) {
        const QStringList &row = SourceOptions->SampleRows[j];
        SetGridCell(Grid, j + 1, 0, QString::number(j + 1));
        for (int i = 0; i < columns; ++i) {
            // QStringList::value gives an empty string past the end, so a short row ends in blank
            // cells.
            const QString value = row.value(i);
            SetGridCell(Grid, j + 1, i + 1, value);
            FitGridColumnWidth(Grid, i + 1, value);
        }
    }
}

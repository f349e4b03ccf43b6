#include "wizards/tablesource/USourceDataGridMapper.h"

#include "convert/USourceOptions.h"

#include <QTableWidget>

#include <cmath>

void FitGridColumnWidth(QTableWidget *Grid, int Column, const QString &Text)
{
    if (!Grid || Column < 0 || Column >= Grid->columnCount())
        return;
    const int width = Grid->columnWidth(Column);
    if (width > 200) {
        Grid->setColumnWidth(Column, 200);
        return;
    }
    const int wanted = int(std::lround(Grid->font().pointSizeF() * double(Text.size())));
    if (width < wanted)
        Grid->setColumnWidth(Column, wanted);
}

QString GridCell(const QTableWidget *Grid, int Row, int Column)
{
    const QTableWidgetItem *item = Row == 0 ? Grid->horizontalHeaderItem(Column) : Grid->item(Row - 1, Column);
    return item ? item->text() : QString();
}

void SetGridCell(QTableWidget *Grid, int Row, int Column, const QString &Text)
{
    if (Row == 0) {
        if (QTableWidgetItem *header = Grid->horizontalHeaderItem(Column))
            header->setText(Text);
        else if (Column >= 0 && Column < Grid->columnCount())
            Grid->setHorizontalHeaderItem(Column, new QTableWidgetItem(Text));
        return;
    }
    if (QTableWidgetItem *item = Grid->item(Row - 1, Column))
        item->setText(Text);
    else
        Grid->setItem(Row - 1, Column, new QTableWidgetItem(Text));
}

int GridRowCount(const QTableWidget *Grid)
{
    return Grid->rowCount() + 1;
}

void SetGridRowCount(QTableWidget *Grid, int Rows)
{
    Grid->setRowCount(Rows > 1 ? Rows - 1 : 0);
}

void SetGridColumnCount(QTableWidget *Grid, int Columns)
{
    Grid->setColumnCount(Columns);
    for (int k = 0; k < Columns; ++k)
        if (!Grid->horizontalHeaderItem(k))
            Grid->setHorizontalHeaderItem(k, new QTableWidgetItem(QString()));
}

void ClearGridCells(QTableWidget *Grid)
{
    Grid->clearContents();
    for (int k = 0; k < Grid->columnCount(); ++k)
        if (QTableWidgetItem *header = Grid->horizontalHeaderItem(k))
            header->setText(QString());
}

void TSourceDataGridMapper::Fill()
{
    if (!Grid || !SourceOptions)
        return;
    const int columns = SourceOptions->OriginColumnCount();
    const int rows = int(SourceOptions->SampleRows.size());
    ClearGridCells(Grid);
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
            const QString value = row.value(i);
            SetGridCell(Grid, j + 1, i + 1, value);
            FitGridColumnWidth(Grid, i + 1, value);
        }
    }
}

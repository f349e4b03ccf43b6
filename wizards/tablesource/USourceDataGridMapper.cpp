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

void SetGridCell(QTableWidget *Grid, int Row, int Column, const QString &Text)
{
    if (QTableWidgetItem *item = Grid->item(Row, Column))
        item->setText(Text);
    else
        Grid->setItem(Row, Column, new QTableWidgetItem(Text));
}

void TSourceDataGridMapper::Fill()
{
    if (!Grid || !SourceOptions)
        return;
    const int columns = SourceOptions->OriginColumnCount();
    const int rows = int(SourceOptions->SampleRows.size());
    Grid->clearContents();
    Grid->setColumnCount(columns == 0 ? 2 : columns + 1);
    Grid->setRowCount(rows == 0 ? 2 : rows + 1);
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

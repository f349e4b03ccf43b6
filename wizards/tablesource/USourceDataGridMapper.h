// Draws the source page's data grid from the source options: the column
// names in row 0, the sample rows below them with their numbers in column 0.
//
// The wizards' string grids keep a logical layout in which row 0 holds the
// column names (the pages address rows so), while the widget shows that row
// as its own header: screen readers announce the names as the columns'
// headers, a selection or a copy takes only data, and the names stay in sight
// when the rows scroll. Logical row 0 is the header; logical row r > 0 is the
// widget's row r - 1. Columns are the widget's own.
#pragma once

class QString;
class QTableWidget;
class TSourceOptions;

class TSourceDataGridMapper
{
public:
    // Both borrowed; either may be absent.
    QTableWidget *Grid = nullptr;
    TSourceOptions *SourceOptions = nullptr;

    // Every cell is emptied first, so nothing of an earlier table or query
    // stays where the new source has fewer columns or rows.
    void Fill();
};

// Widens a column to the text (the grid font's point size per character);
// a column wider than 200 pixels comes back to 200. Nothing for a column
// beyond the grid.
void FitGridColumnWidth(QTableWidget *grid, int column, const QString &text);

// The logical cells and rows of a string grid (see above).
QString GridCell(const QTableWidget *grid, int row, int column);
// Writes one cell, making its item when there is none.
void SetGridCell(QTableWidget *grid, int row, int column, const QString &text);
// The header row included.
int GridRowCount(const QTableWidget *grid);
// At least the header row stays.
void SetGridRowCount(QTableWidget *grid, int rows);
// Every column gets a header item: a column without one would show its
// number as its name.
void SetGridColumnCount(QTableWidget *grid, int columns);
// Empties every cell, the header's included.
void ClearGridCells(QTableWidget *grid);

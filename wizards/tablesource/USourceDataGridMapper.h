// Draws the source page's data grid from the source options: the column
// names in row 0, the sample rows below them with their numbers in column 0.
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
void FitGridColumnWidth(QTableWidget *Grid, int Column, const QString &Text);

// Writes one cell, making its item when there is none.
void SetGridCell(QTableWidget *Grid, int Row, int Column, const QString &Text);

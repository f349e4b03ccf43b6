/*
 * Draws the sample rows of the source in a table whose row 0 holds the destination names and whose
 * column 0 holds the row numbers, so source column i stands in grid column i + 1. InitUI must run
 * first, as it supplies the grid. A source change redraws the rows, a field map change rewrites
 * the header and narrows the unused columns, and loading a session does all three steps.
 */
#include "wizards/preview/UGridPreviewController.h"

#include "convert/UDestOptions.h"
#include "wizards/preview/UGridPreviewUIPackage.h"
#include "wizards/frame/UUIPackage.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "wizards/tablesource/USourceDataGridMapper.h"
#include "convert/USourceOptions.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

TGridPreviewController::TGridPreviewController() = default;

TGridPreviewController::~TGridPreviewController() = default;

void TGridPreviewController::InitUI()
{
    FGrid = CastPartUIPackage<TGridPreviewUIPackage>(GetUIPackage())->grdPreview;
    // The row-number column is 20 pixels wide and unused columns 0: below
    // the header's own minimum.
    FGrid->horizontalHeader()->setMinimumSectionSize(0);
}

void TGridPreviewController::LoadSessionOptions()
{
    // Hiding comes last because ShowRows drops and rebuilds the columns and fits their widths,
    // which would undo a width of 0.
    ShowHeader();
    ShowRows();
    HideUnusedColumns();
}

void TGridPreviewController::SourceChanged()
{
    ShowRows();
}

void TGridPreviewController::FieldMapChanged()
{
    ShowHeader();
    HideUnusedColumns();
}

void TGridPreviewController::SelectColumn(int index)
{
    // The index counts grid columns, so 0 is the row-number column and the first source column is
    // 1.
    if (!FGrid || index < 0 || index >= FGrid->columnCount())
        return;
    FGrid->selectColumn(index);
    QHeaderView *header = FGrid->horizontalHeader();
    // When the columns fit into the viewport together there is nothing to scroll.
    if (header->length() <= FGrid->viewport()->width())
        return;
    QScrollBar *bar = FGrid->horizontalScrollBar();
    // The scroll bar counts columns in per-item mode and pixels otherwise, so the same target
    // needs a different value.
    if (FGrid->horizontalScrollMode() == QAbstractItemView::ScrollPerItem)
        bar->setValue(header->visualIndex(index));
    else
        bar->setValue(header->sectionPosition(index));
}

void TGridPreviewController::ShowRows()
{
    if (!FGrid)
        return;
    // The header row survives the reset: shrinking a table widget drops the
    // items of the columns that go, and the field map does not always follow.
    QStringList header;
    for (int k = 0; k < FGrid->columnCount(); ++k)
        header << GridCell(FGrid, 0, k);
    SetGridColumnCount(FGrid, 2);
    SetGridRowCount(FGrid, 2);
    FGrid->setColumnWidth(1, 64);
    TSourceOptions *source = SourceOptions();
    const int columns = source ? source->OriginColumnCount() : 0;
    if (columns <= 0)
        return;
    SetGridColumnCount(FGrid, columns + 1);
    for (int k = 1; k <= columns; ++k) {
        // A column that the former grid did not have yields an empty text here and gets no header.
        const QString text = header.value(k);
        if (!text.isEmpty()) {
            SetGridCell(FGrid, 0, k, text);
            FitGridColumnWidth(FGrid, k, text);
        }
        // The cell in row 1, column 1 outlives the shrinking above. Blanking it keeps an old value
        // from showing when there are no sample rows.
        SetGridCell(FGrid, 1, k, QString());
    }
    const TSampleRows &rows = source->SampleRows;
    for (int j = 0; j < int(rows.size()); ++j) {
        // Sample j goes below the header into grid row j + 1, so the grid needs j + 2 rows: the
        // third sample (j = 2) grows it to 4 rows and is numbered 3.
        SetGridRowCount(FGrid, j + 2);
        FGrid->setColumnWidth(0, 20);
        SetGridCell(FGrid, j + 1, 0, QString::number(j + 1));
        for (int i = 0; i < columns; ++i) {
            const QString value = rows[j].value(i);
            SetGridCell(FGrid, j + 1, i + 1, value);
            FitGridColumnWidth(FGrid, i + 1, value);
        }
    }
}

// Destination items follow the order of the selected columns. With source columns 0, 2 and 3
// selected in that order, column 2 has position 1 and takes the name of item 1. Both option
// objects must exist, which ShowHeader checks before it calls this.
QString TGridPreviewController::DestNameOfColumn(int column) const
{
    // A column without a place among the selected ones (a session written for
    // the command line has items but no columns) has no destination name.
    const int position = SourceOptions()->IndexOfSelectedColumn(column);
    if (position < 0 || position >= DestOptions()->GetItemCount())
        return QString();
    return DestOptions()->GetItemName(position);
}

void TGridPreviewController::ShowHeader()
{
    if (!FGrid || !SourceOptions() || !DestOptions())
        return;
    const int mapped = DestOptions()->GetItemCount();
    const int columns = SourceOptions()->OriginColumnCount();
    // The header may be written before the rows: the grid grows to hold it.
    if (columns > 0 && FGrid->columnCount() < columns + 1)
        SetGridColumnCount(FGrid, columns + 1);
    if (GridRowCount(FGrid) < 2)
        SetGridRowCount(FGrid, 2);
    // With as many items as source columns, only columns that have a place are rewritten and the
    // others keep their text. With 5 columns and 3 items, the loop further down blanks each header
    // first and then names the selected ones.
    if (mapped == columns) {
        for (int i = 0; i < columns; ++i) {
            if (SourceOptions()->IndexOfSelectedColumn(i) < 0)
                continue;
            const QString name = DestNameOfColumn(i);
            SetGridCell(FGrid, 0, i + 1, name);
            FitGridColumnWidth(FGrid, i + 1, name);
        }
        return;
    }
    if (mapped == 0 || columns == 0)
        return;
    for (int i = 0; i < columns && i + 1 < FGrid->columnCount(); ++i) {
        SetGridCell(FGrid, 0, i + 1, QString());
        if (!SourceOptions()->IsColumnSelected(i))
            continue;
        const QString name = DestNameOfColumn(i);
        SetGridCell(FGrid, 0, i + 1, name);
        FitGridColumnWidth(FGrid, i + 1, name);
    }
}

// A width of 0 keeps the column in the table, so the i + 1 mapping still holds. This method only
// narrows: a column that is selected again gets no width back here.
void TGridPreviewController::HideUnusedColumns()
{
    if (!FGrid || !SourceOptions())
        return;
    const int columns = SourceOptions()->OriginColumnCount();
    for (int i = 0; i < columns && i + 1 < FGrid->columnCount(); ++i)
        if (!SourceOptions()->IsColumnSelected(i))
            FGrid->setColumnWidth(i + 1, 0);
}

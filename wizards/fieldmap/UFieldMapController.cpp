/*
 * Carries a field map between the grid view, the two option models and a one-line text. Saving
 * writes one selected column and one destination item for each included row, in row order, and
 * loading depends on that pairing. The view and both options are set separately, and the save and
 * load walks use them unchecked, so all three must be in place first. The subclass decides what
 * fills the source and destination fields.
 */
#include "wizards/fieldmap/UFieldMapController.h"

#include "formats/UDateFormatMatcher.h"
#include "convert/UDestItemInfo.h"
#include "convert/UDestOptions.h"
#include "wizards/models/UFieldMapText.h"
#include "wizards/fieldmap/UFieldMapView.h"
#include "convert/USourceOptions.h"

TFieldMapController::TFieldMapController() = default;

TFieldMapController::~TFieldMapController() = default;

void TFieldMapController::SetFieldMapView(std::unique_ptr<TFieldMapView> view)
{
    FFieldMapView = view.get();
    SetView(std::move(view));
}

void TFieldMapController::SetSourceOptions(TSourceOptions *options)
{
    FSourceOptions = options;
}

void TFieldMapController::SetDestOptions(TDestOptions *options)
{
    KeepDestOptions(options);
    // FillFormatChoices does nothing without a view, so options that arrive before the view leave
    // its choices unfilled.
    if (FDestOptions && FDestOptions->DateFormatMatcher() && FDestOptions->DateFormatMatcher()->CanMatch())
        FillFormatChoices();
}

void TFieldMapController::SaveSessionOptions()
{
    TFieldMapView *view = FFieldMapView;
    FSourceOptions->MapColumns = view->IsMapColumns();
    // An unchecked map leaves the selection and the items as they were, so
    // that checking it again brings the earlier map back.
    if (!FSourceOptions->MapColumns)
        return;
    // Both lists are emptied together and refilled in one loop, which keeps the k-th selected
    // column and the k-th item on the same row.
    FSourceOptions->ClearSelectedColumns();
    FDestOptions->ClearItems();
    for (int row = 0; row < view->RowCount(); ++row) {
        if (!view->IsIncluded(row))
            continue;
        // The selection keeps the grid row, the items only their order: with rows 0 and 2
        // included, columns 0 and 2 are selected and their items are numbers 0 and 1.
        FSourceOptions->AddSelectedColumn(row, view->GetSourceField(row));
        TDestItemInfo item;
        item.Name = view->GetDestField(row);
        item.Format = view->GetFormat(row);
        item.Option = view->GetNullIf(row);
        item.Flag = view->GetFlag(row);
        FDestOptions->AddItem(item);
    }
}

void TFieldMapController::LoadSessionOptions()
{
    TFieldMapView *view = FFieldMapView;
    TViewEventsParked parked(view);
    view->SetMapColumns(FSourceOptions->MapColumns);
    // Asks the view, not the option: a page without the check box reports true, so its map is
    // loaded even when the option is off.
    if (!view->IsMapColumns())
        return;
    // The source fields give the grid its rows, so they come before the loop over RowCount.
    FillSourceFields();
    FillDestFields();
    FSourceOptions->UpdateColumnsFromNames();
    // With no column selected every row becomes included; with no items the rows keep the targets
    // and formats they have after the fills.
    const bool selection = FSourceOptions->SelectedColumnCount() > 0;
    const bool items = FDestOptions->GetItemCount() > 0;
    // The k-th included row takes the k-th item: that is the order in which
    // saving writes them, whatever positions the selection holds.
    int k = 0;
    for (int row = 0; row < view->RowCount(); ++row) {
        if (selection && !FSourceOptions->IsColumnSelected(row)) {
            view->SetIncluded(row, false);
            view->SetDestField(row, QString());
            continue;
        }
        view->SetIncluded(row, true);
        if (items) {
            view->SetDestField(row, FDestOptions->GetItemName(k));
            view->SetFormat(row, FDestOptions->GetItemFormat(k));
            view->SetNullIf(row, FDestOptions->GetItemOption(k));
            view->SetFlag(row, FDestOptions->IsItemFlagged(k));
        }
        // Rows left out never get here and use up no item: with columns 0 and 2 selected, row 0
        // takes item 0 and row 2 takes item 1.
        ++k;
    }
}

QString TFieldMapController::MatchFormat(const QString &columnName, int columnIndex)
{
    // Missing options or a missing matcher give an empty format, not an error.
    if (!FDestOptions || !FDestOptions->DateFormatMatcher() || !FSourceOptions)
        return QString();
    return FDestOptions->DateFormatMatcher()->MatchColumnFormat(columnName, columnIndex, FSourceOptions->SampleRows);
}

void TFieldMapController::FillFormatChoices()
{
    if (!FFieldMapView || !FDestOptions || !FDestOptions->DateFormatMatcher())
        return;
    FFieldMapView->SetFormatChoices(FDestOptions->DateFormatMatcher()->GetFormatChoices());
}

void TFieldMapController::ApplyMatchedFormat(const QString &columnName, int row)
{
    // The grid row doubles as the source column index. When no format is found, the cell is
    // emptied.
    FFieldMapView->SetFormat(row, MatchFormat(columnName, row));
}

QString TFieldMapController::NormalizeFieldName(const QString &name)
{
    return TFieldMapText::NormalizeFieldName(name);
}

QString TFieldMapController::GetMapText(const QString &text) const
{
    // The NULLIF texts are not gathered, so the one-line form does not carry them.
    QList<TFieldMapRow> rows;
    for (int row = 0; row < FFieldMapView->RowCount(); ++row)
        rows << TFieldMapRow{FFieldMapView->IsIncluded(row), FFieldMapView->GetSourceField(row),
                             FFieldMapView->GetDestField(row), FFieldMapView->GetFormat(row),
                             FFieldMapView->GetFlag(row)};
    return text + TFieldMapText::Format(rows);
}

void TFieldMapController::SetMapText(const QString &text)
{
    FillSourceFields();
    FillDestFields();
    // A text that is no map raises here, when the fills have already run but no row of the text
    // has been applied.
    const QList<TFieldMapRow> rows = TFieldMapText::Parse(text);
    TFieldMapView *view = FFieldMapView;
    // The text decides the number of rows, whatever number the fills produced.
    view->SetRowCount(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const TFieldMapRow &row = rows.at(i);
        view->SetIncluded(i, row.Include);
        view->SetDestField(i, row.DestField);
        view->SetSourceField(i, row.SourceField);
        view->SetFormat(i, row.Format);
        view->SetFlag(i, row.Flag);
    }
}

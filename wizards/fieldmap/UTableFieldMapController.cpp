/*
 * Keeps the grid's rows in step with the source's columns and maps each row to a field of the
 * target table. A new source rebuilds the rows and maps them again; a new target also replaces the
 * list of fields before the mapping. The mapping and a user's pick both end in ApplyMatchedFormat,
 * so a row's format follows its field. The handlers and fill methods use the view made by InitUI,
 * and the mapping needs the destination options to be set first.
 */
#include "wizards/fieldmap/UTableFieldMapController.h"

#include "platform/gui/DialogServices.h"
#include "platform/rtl/SysUtils.h"
#include "wizards/fieldmap/UFieldMapUIPackage.h"
#include "foundation/URttiUtil.h"
#include "convert/USourceOptions.h"
#include "wizards/models/UTableDestOptions.h"

#include <QTableWidget>

TTableFieldMapController::TTableFieldMapController() = default;

TTableFieldMapController::~TTableFieldMapController() = default;

void TTableFieldMapController::InitUI()
{
    auto *package = TRttiUtil::Cast<TFieldMapUIPackage>(GetUIPackage());
    auto view = std::make_unique<TTableFieldMapView>(package);
    // The raw pointer is taken before the move, which leaves the unique_ptr empty.
    FTableView = view.get();
    SetFieldMapView(std::move(view));
    FTableView->OnDestFieldSelect = [this](QObject *sender) { OnDestFieldChange(sender); };
    FTableView->OnSelectCell = [this](QObject *sender, int column, int row) {
        // Tested at each event, so the owner may set its handler after InitUI.
        if (OnSelectCell)
            OnSelectCell(sender, column, row);
    };
    FillFormatChoices();
}

void TTableFieldMapController::SetDestOptions(TDestOptions *options)
{
    FTableDestOptions = TRttiUtil::Cast<TTableDestOptions>(options);
    KeepDestOptions(options);
}

void TTableFieldMapController::FillSourceFields()
{
    const QStringList &columns = SourceOptions()->OriginColumns;
    TTableFieldMapView *view = FTableView;
    // Dropping to zero rows first makes every row a new one, so no format of the previous source
    // stays behind.
    view->SetRowCount(0);
    view->SetRowCount(columns.size());
    for (int row = 0; row < columns.size(); ++row) {
        view->SetIncluded(row, true);
        view->SetSourceField(row, columns.at(row));
        view->SetDestField(row, QString());
        view->SetNullIf(row, QStringLiteral("NULL"));
    }
}

void TTableFieldMapController::FillDestFields()
{
    FTableView->SetDestFieldChoices(FTableDestOptions->GetAllFieldNames());
}

void TTableFieldMapController::SourceChanged()
{
    FillSourceFields();
    AutoMap();
}

void TTableFieldMapController::DestChanged()
{
    // The rows are rebuilt before the field list changes: a cell stores an index, and an old one
    // would point at a different field in the new list.
    FillSourceFields();
    FillDestFields();
    AutoMap();
}

void TTableFieldMapController::OnDestFieldChange(QObject *)
{
    // EditedRow is set only while a pick is being reported; otherwise the grid's current row
    // stands in.
    const int row = FTableView->EditedRow() >= 0 ? FTableView->EditedRow() : FTableView->Grid()->currentRow();
    if (row < 0 || row >= FTableView->RowCount())
        return;
    ApplyMatchedFormat(FTableView->GetEditedDestField(), row);
}

void TTableFieldMapController::AutoMap()
{
    const int fields = FTableDestOptions->GetAllFieldNames().size();
    const int rows = FTableView->RowCount();
    // AutoMapRows reads one source column per row, so the rows must not outnumber the columns.
    if (fields > 0 && rows > 0 && SourceOptions()->OriginColumnCount() >= rows)
        AutoMapRows();
}

void TTableFieldMapController::AutoMapRows()
{
    const QStringList fields = FTableDestOptions->GetAllFieldNames();
    TTableFieldMapView *view = FTableView;
    const int rows = view->RowCount();
    for (int row = 0; row < rows; ++row) {
        view->ClearRow(row);
        const QString name = Trim(SourceOptions()->OriginColumns.at(row));
        view->SetDestFieldWithNullIf(row, name);
        // A name that is no choice leaves the cell empty, which is how a failed match shows; the
        // normalized name is then tried.
        if (view->GetDestField(row).isEmpty())
            view->SetDestFieldWithNullIf(row, NormalizeFieldName(name));
        // By position only when the counts agree: with three fields and three columns, an
        // unmatched second column takes the second field.
        if (view->GetDestField(row).isEmpty() && fields.size() == rows)
            view->SetDestField(row, fields.at(row));
        const QString chosen = view->GetDestField(row);
        if (!chosen.isEmpty())
            ApplyMatchedFormat(chosen, row);
    }
}

bool TTableFieldMapController::CheckUpdateKey()
{
    const QString key = FTableDestOptions->GetUpdateKey();
    if (key.isEmpty())
        return true;
    // Only an included row counts, so a key field mapped in an unchecked row still brings up the
    // message.
    for (int row = 0; row < FTableView->RowCount(); ++row)
        if (FTableView->IsIncluded(row) && FTableView->GetDestField(row) == key)
            return true;
    ShowMessage(QStringLiteral("Please check Update Key: ") + key, FTableView->Grid()->window());
    return false;
}

bool TTableFieldMapController::Validate()
{
    return CheckUpdateKey();
}

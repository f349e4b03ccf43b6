#include "UFieldsMapper.h"

#include "Classes.h"
#include "SysUtils.h"
#include "UDateFormatMatcher.h"
#include "UDestOptions.h"
#include "UFieldMapText.h"
#include "UGridCells.h"
#include "UMapFieldsDlg.h"
#include "URttiUtil.h"
#include "USourceOptions.h"
#include "UTableDestOptions.h"

#include <QPushButton>
#include <QTableWidget>

namespace {
// The row's flag has no column of its own; it rides on the include cell.
constexpr int FlagRole = Qt::UserRole + 2;

QString NormalizeFieldName(QString Name)
{
    Name.replace(QLatin1Char('.'), QLatin1Char('_'));
    Name.replace(QLatin1Char(':'), QLatin1Char('_'));
    Name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return Name;
}
} // namespace

TFieldsMapper::TFieldsMapper() : FDialog(std::make_unique<TMapFieldsDlg>())
{
    QObject::connect(FDialog->btnSelectAll(), &QPushButton::clicked, FDialog.get(), [this] { SetAllIncluded(true); });
    QObject::connect(FDialog->btnSelectNone(), &QPushButton::clicked, FDialog.get(),
                     [this] { SetAllIncluded(false); });
}

TFieldsMapper::~TFieldsMapper() = default;

void TFieldsMapper::SetDestOptions(TDestOptions *Options)
{
    FDestOptions = Options;
    FillFormatChoices();
}

void TFieldsMapper::FillFormatChoices()
{
    TDateFormatMatcher *matcher = FDestOptions ? FDestOptions->DateFormatMatcher() : nullptr;
    FDialog->SetFormatChoices(matcher ? matcher->GetFormatChoices() : QStringList());
}

TTableDestOptions *TFieldsMapper::TableDest() const
{
    return TRttiUtil::Cast<TTableDestOptions>(FDestOptions);
}

bool TFieldsMapper::Execute(const QString &SourceTableName)
{
    FSourceTableName = SourceTableName;
    PrepareMap();
    return FDialog->Execute();
}

void TFieldsMapper::PrepareMap()
{
    if (FFieldsMaps && !FFieldsMaps->Values(FSourceTableName).isEmpty())
        LoadStoredMap();
    else
        LoadDefaultMap();
}

void TFieldsMapper::LoadStoredMap()
{
    FillFormatChoices();
    SetMapText(FFieldsMaps ? FFieldsMaps->Values(FSourceTableName) : QString());
}

void TFieldsMapper::LoadDefaultMap()
{
    FillFormatChoices();
    FillSourceFields();
    FillDestFields();
    AutoMap();
}

void TFieldsMapper::FillSourceFields()
{
    QTableWidget *grid = FDialog->grdFields();
    const QStringList columns = FSourceOptions ? FSourceOptions->OriginColumns : QStringList();
    grid->setRowCount(0);
    grid->setRowCount(int(columns.size()));
    for (int row = 0; row < columns.size(); ++row) {
        gridcells::SetChecked(grid, row, TMapFieldsDlg::IncludeColumn, true);
        gridcells::SetReadOnlyText(grid, row, TMapFieldsDlg::SourceColumn, columns.at(row));
        gridcells::SetPickIndex(grid, row, TMapFieldsDlg::DestColumn, -1);
        gridcells::Cell(grid, row, TMapFieldsDlg::FormatColumn)->setText(QString());
        gridcells::Cell(grid, row, TMapFieldsDlg::NullIfColumn)->setText(QStringLiteral("NULL"));
    }
}

void TFieldsMapper::FillDestFields()
{
    TTableDestOptions *dest = TableDest();
    gridcells::SetPickChoices(FDialog->grdFields(), TMapFieldsDlg::DestColumn,
                              dest ? dest->GetAllFieldNames() : QStringList());
}

void TFieldsMapper::SetDestField(int Row, const QString &Name)
{
    QTableWidget *grid = FDialog->grdFields();
    // Access compares names ignoring case, so a field is found that way too.
    const QStringList choices = gridcells::PickChoices(grid, TMapFieldsDlg::DestColumn);
    int index = -1;
    for (int i = 0; i < choices.size() && index < 0; ++i)
        if (choices.at(i).compare(Name, Qt::CaseInsensitive) == 0)
            index = i;
    gridcells::SetPickIndex(grid, Row, TMapFieldsDlg::DestColumn, index);
}

QString TFieldsMapper::GetDestField(int Row) const
{
    return gridcells::PickText(FDialog->grdFields(), Row, TMapFieldsDlg::DestColumn);
}

void TFieldsMapper::ApplyMatchedFormat(const QString &FieldName, int Row)
{
    TDateFormatMatcher *matcher = FDestOptions ? FDestOptions->DateFormatMatcher() : nullptr;
    const QString format = matcher && FSourceOptions
                               ? matcher->MatchColumnFormat(FieldName, Row, FSourceOptions->SampleRows)
                               : QString();
    gridcells::Cell(FDialog->grdFields(), Row, TMapFieldsDlg::FormatColumn)->setText(format);
}

void TFieldsMapper::AutoMap()
{
    QTableWidget *grid = FDialog->grdFields();
    const QStringList fields = gridcells::PickChoices(grid, TMapFieldsDlg::DestColumn);
    const int rows = grid->rowCount();
    if (fields.isEmpty() || rows == 0 || !FSourceOptions || FSourceOptions->OriginColumns.size() < rows)
        return;
    for (int row = 0; row < rows; ++row) {
        const QString name = Trim(FSourceOptions->OriginColumns.at(row));
        SetDestField(row, name);
        if (GetDestField(row).isEmpty())
            SetDestField(row, NormalizeFieldName(name));
        if (GetDestField(row).isEmpty() && fields.size() == rows)
            gridcells::SetPickIndex(grid, row, TMapFieldsDlg::DestColumn, row);
        if (!GetDestField(row).isEmpty())
            ApplyMatchedFormat(GetDestField(row), row);
    }
}

void TFieldsMapper::SetAllIncluded(bool Included)
{
    QTableWidget *grid = FDialog->grdFields();
    for (int row = 0; row < grid->rowCount(); ++row)
        gridcells::Cell(grid, row, TMapFieldsDlg::IncludeColumn)
            ->setCheckState(Included ? Qt::Checked : Qt::Unchecked);
}

QString TFieldsMapper::GetMapText() const
{
    QTableWidget *grid = FDialog->grdFields();
    QList<TFieldMapRow> rows;
    for (int row = 0; row < grid->rowCount(); ++row) {
        TFieldMapRow r;
        r.Include = gridcells::IsChecked(grid, row, TMapFieldsDlg::IncludeColumn);
        r.SourceField = gridcells::Text(grid, row, TMapFieldsDlg::SourceColumn);
        r.DestField = GetDestField(row);
        r.Format = gridcells::Text(grid, row, TMapFieldsDlg::FormatColumn);
        r.Flag = gridcells::Cell(grid, row, TMapFieldsDlg::IncludeColumn)->data(FlagRole).toBool();
        rows << r;
    }
    return TFieldMapText::Format(rows);
}

void TFieldsMapper::SetMapText(const QString &Text)
{
    // Parsed first: a malformed text leaves the grid as it was.
    const QList<TFieldMapRow> rows = TFieldMapText::Parse(Text);
    FillSourceFields();
    FillDestFields();
    QTableWidget *grid = FDialog->grdFields();
    grid->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        const TFieldMapRow &r = rows.at(row);
        gridcells::SetChecked(grid, row, TMapFieldsDlg::IncludeColumn, r.Include);
        SetDestField(row, r.DestField);
        gridcells::SetReadOnlyText(grid, row, TMapFieldsDlg::SourceColumn, r.SourceField);
        gridcells::Cell(grid, row, TMapFieldsDlg::FormatColumn)->setText(r.Format);
        gridcells::Cell(grid, row, TMapFieldsDlg::IncludeColumn)->setData(FlagRole, r.Flag);
    }
}

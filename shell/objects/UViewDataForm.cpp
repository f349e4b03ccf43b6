/*
 * Runs a select text and shows its rows in a grid, turning each field into display text or a check
 * state as its page is read. OpenData sets the order: close the old rows, set the text, decide on
 * counting, open, read the count, and only then hand the query to the model. The query's
 * QueryRecCount option links these steps: PrepareQuery sets it, ShowRecordCount clears it when
 * counting fails, and SetQuery reads it to choose between a known number of rows and fetching
 * block by block. The model must let go of the query before the query is closed or freed.
 */
#include "shell/objects/UViewDataForm.h"

#include "platform/dac/DB.h"
#include "platform/dac/ExactCurrency.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "database/UDBDictionary.h"
#include "database/UDBObjectFactory.h"
#include "foundation/ULog.h"
#include "platform/dac/Uni.h"
#include "ui_UViewDataForm.h"

#include <QHeaderView>
#include <cmath>

namespace {

constexpr int MaxColumnWidth = 200;

// Access shows currency as "$#,##0.00". The amount is read from its exact
// text: through a double, amounts of more than 15 digits would show other
// cents than the file holds.
QString CurrencyText(const TField &field)
{
    const QByteArray text = field.AsString().toLatin1();
    dac::TScaledNumber number;
    int64_t scaled = 0;
    if (!dac::ReadScaledText(text.constData(), size_t(text.size()), number) || !dac::RoundedScaled(number, scaled))
        return field.AsString();
    // Cents, half away from zero, as the format rounds.
    const bool negative = scaled < 0;
    // Negating in unsigned arithmetic also works for the lowest int64_t, whose positive value does
    // not fit the signed type.
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(scaled) : uint64_t(scaled);
    const uint64_t cents = (magnitude + 50) / 100;
    const TFormatSettings &settings = FormatSettings();
    QString whole = QString::number(cents / 100);
    // Goes from right to left, so a separator never shifts the places still to come: 1234567
    // becomes 1234,567 and then 1,234,567.
    for (int at = int(whole.size()) - 3; at > 0; at -= 3)
        whole.insert(at, settings.ThousandSeparator);
    const QString digits = whole + settings.DecimalSeparator + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
    // An amount that rounds to zero cents loses its sign: -0.004 shows as "$0.00".
    return (negative && cents != 0 ? QStringLiteral("-$") : QStringLiteral("$")) + digits;
}

QString GeneralDateText(TDateTime value)
{
    // The whole part is the day and the rest is the time of day. Thus 45000.5 shows date and time,
    // 45000 the date alone and 0.25 the time alone.
    const double days = std::floor(value);
    const bool hasDate = days != 0;
    const bool hasTime = value - days != 0;
    const TFormatSettings &settings = FormatSettings();
    QString format;
    // A value of exactly 0 has neither part and is shown as a date, so the format is never left
    // empty by these tests.
    if (hasDate || !hasTime)
        format = settings.ShortDateFormat;
    if (hasTime)
        format += (format.isEmpty() ? QString() : QStringLiteral(" ")) + settings.LongTimeFormat;
    return FormatDateTime(format, value);
}

} // namespace

QString AccessDisplayText(const TField &field)
{
    // Tested first, so that a null amount or date shows as nothing instead of being formatted as a
    // zero value.
    if (field.IsNull())
        return QString();
    const TFieldType type = field.DataType();
    if (type == ftBoolean)
        return QString();
    if (type == ftCurrency)
        return CurrencyText(field);
    if (type == ftDateTime || type == ftDate || type == ftTime || type == ftTimeStamp)
        return GeneralDateText(field.AsDateTime());
    if (IsBlobFieldType(type) || type == ftBytes)
        return QStringLiteral("Long binary data");
    return field.AsString();
}

void TQueryRowsModel::SetQuery(TUniQuery *query)
{
    beginResetModel();
    // A query that is not open counts as none, and the model is then empty.
    FQuery = query && query->Active() ? query : nullptr;
    FPages.Close();
    FHeaders.clear();
    FChecks.clear();
    FAlignRight.clear();
    if (FQuery) {
        for (int c = 0; c < FQuery->FieldCount(); ++c) {
            const TField *field = FQuery->Fields(c);
            const TFieldType type = field->DataType();
            FHeaders << field->FieldName();
            FChecks << (type == ftBoolean);
            FAlignRight << (IsNumericFieldType(type) || type == ftLargeint || type == ftBCD || type == ftFMTBcd ||
                             type == ftAutoInc || IsDateTimeFieldType(type));
        }
        // -1 means that the number of rows is unknown, in which case the grid grows through
        // fetchMore.
        int count = -1;
        if (FQuery->Options().QueryRecCount) {
            try {
                count = FQuery->RecordCount();
            } catch (const std::exception &) {
                count = -1;  // fetched as the grid scrolls
            }
        }
        // The pages keep finished cell values and not fields, because a field only holds the value
        // of the query's current row.
        FPages.Open(FQuery, count, [](const TUniQuery &q, int column) { return CellOf(*q.Fields(column)); });
    }
    // Taken before endResetModel, since the view asks for the row count as soon as the reset ends.
    FRows = FPages.RowCount();
    endResetModel();
}

int TQueryRowsModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent gives 0; columnCount does the same.
    return parent.isValid() ? 0 : FRows;
}

int TQueryRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(FHeaders.size());
}

QVariant TQueryRowsModel::CellOf(const TField &field)
{
    // A null Yes/No value is shown as unchecked, like No.
    if (field.DataType() == ftBoolean)
        return int(field.IsNull() || !field.AsBoolean() ? Qt::Unchecked : Qt::Checked);
    return AccessDisplayText(field);
}

QVariant TQueryRowsModel::cell(int row, int column) const
{
    try {
        // Row gives null when it has no values for the row, and the cell is then empty.
        const TQueryPages::TRow *values = FPages.Row(row);
        if (values && size_t(column) < values->size())
            return (*values)[size_t(column)];
    } catch (const std::exception &e) {
        // A page that cannot be read again shows empty (the view only
        // reads, and it is painting now): the reason goes to the log.
        TLog::GetLogger(QStringLiteral("Global"))->Error(ExceptionMessage(e));
    }
    return QVariant();
}

QVariant TQueryRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= FRows || index.column() >= FHeaders.size())
        return QVariant();
    const bool check = FChecks[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        // The check box stands for the value of a Yes/No column, so no text is drawn beside it.
        return check ? QString() : cell(index.row(), index.column()).toString();
    case Qt::ToolTipRole: {
        if (check)
            return QVariant();
        const QString text = cell(index.row(), index.column()).toString();
        // Only text with a line break gets a tooltip.
        return text.contains(QLatin1Char('\n')) ? QVariant(text) : QVariant();
    }
    case Qt::CheckStateRole: {
        if (!check)
            return QVariant();
        const QVariant state = cell(index.row(), index.column());
        // A cell that could not be read still returns a state, so the column keeps its check box.
        return state.isNull() ? QVariant(int(Qt::Unchecked)) : state;
    }
    case Qt::TextAlignmentRole:
        return FAlignRight[index.column()] ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    default:
        return QVariant();
    }
}

QVariant TQueryRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return FHeaders.value(section);
    // Rows are numbered from 1 for the user, while sections count from 0.
    return section + 1;
}

bool TQueryRowsModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && FQuery && FQuery->Active() && !FPages.AllRead();
}

void TQueryRowsModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    // The block is read before beginInsertRows because the view must be told the exact range. With
    // 50 rows shown and 50 more read, that range is 50 to 99, and FRows grows only between the
    // begin and end calls.
    const int added = FPages.ReadMore();
    if (added <= 0)
        return;
    beginInsertRows(QModelIndex(), FRows, FRows + added - 1);
    FRows += added;
    endInsertRows();
}

TViewDataForm::TViewDataForm(QWidget *parent)
    : QDialog(parent)
    , FUi(std::make_unique<Ui::ViewDataForm>())
    , FQuery(std::make_unique<TUniQuery>())
    , FModel(new TQueryRowsModel(this))
{
    FUi->setupUi(this);
    FUi->grdData->setModel(FModel);
    // The columns fit the first page of rows, as the rows read first gave
    // their widths: the grid may have millions of rows.
    FUi->grdData->horizontalHeader()->setResizeContentsPrecision(TQueryRowsModel::FetchBlock);
    FQuery->SetFetchRows(TQueryRowsModel::FetchBlock);
    // The grid keeps the pages it shows; the query keeps only its current row.
    FQuery->SetUniDirectional(true);
    FQuery->Options().TrimFixedChar = false;
    // A jump far down a table of millions of rows starts near its row, not at
    // the first (the count keeps where the rows lie when it can).
    FQuery->Options().PositionIndex = true;
    connect(FUi->btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(FUi->btnFirst, &QToolButton::clicked, this, [this] { MoveTo(0); });
    // With no current cell the row is -1, and the lower limit of 0 then selects the first row.
    connect(FUi->btnPrior, &QToolButton::clicked, this,
            [this] { MoveTo(qMax(0, FUi->grdData->currentIndex().row() - 1)); });
    connect(FUi->btnNext, &QToolButton::clicked, this, [this] {
        const int next = FUi->grdData->currentIndex().row() + 1;
        // Past the last row known so far, one more block is read. If nothing follows, the limit
        // below keeps the last row; in an empty grid it gives -1, which MoveTo ignores.
        if (next >= FModel->rowCount() && FModel->canFetchMore(QModelIndex()))
            FModel->fetchMore(QModelIndex());
        MoveTo(qMin(next, FModel->rowCount() - 1));
    });
    connect(FUi->btnLast, &QToolButton::clicked, this, [this] {
        // When the rows come block by block, the last one is known only after all of them have
        // been read, which can take long for a large table.
        while (FModel->canFetchMore(QModelIndex()))
            FModel->fetchMore(QModelIndex());
        MoveTo(FModel->rowCount() - 1);
    });
}

TViewDataForm::~TViewDataForm()
{
    // The model is a child of the form and is deleted after the form's own members, so it must
    // drop its pointer to the query while the query still exists.
    CloseData();
}

void TViewDataForm::MoveTo(int row)
{
    if (row < 0 || row >= FModel->rowCount())
        return;
    // Keeps the user's column; with no current cell it starts at the first.
    const int column = qMax(0, FUi->grdData->currentIndex().column());
    FUi->grdData->setCurrentIndex(FModel->index(row, column));
}

void TViewDataForm::SetDBObject(TDBObjectFactory *side)
{
    FSide = side;
    SetConnection(side ? side->GetConnection() : nullptr, side ? side->GetDictionary() : nullptr);
}

void TViewDataForm::SetConnection(TUniConnection *connection, TDBDictionary *dictionary)
{
    FDictionary = dictionary;
    FQuery->SetConnection(connection);
    FQuery->SpecificOptions().SetValues(QStringLiteral("FetchAll"), QStringLiteral("False"));
}

void TViewDataForm::PrepareQuery()
{
    // Needs the SQL text to be set already, as the dictionary decides by that text. Without a
    // dictionary there is no count.
    FQuery->Options().QueryRecCount = FDictionary && FDictionary->CanUseRecordCount(FQuery->SQL());
}

void TViewDataForm::ShowRecordCount()
{
    FUi->txtCount->clear();
    if (!FQuery->Options().QueryRecCount)
        return;
    try {
        FUi->txtCount->setText(QString::number(FQuery->RecordCount()) + QStringLiteral(" Records"));
    } catch (const std::exception &) {
        // A count the database cannot give is not shown, and not asked again.
        FQuery->Options().QueryRecCount = false;
        FUi->txtCount->clear();
    }
}

void TViewDataForm::LimitColumnWidths()
{
    QHeaderView *header = FUi->grdData->horizontalHeader();
    // Fits the columns to their contents first and then cuts back only those wider than the limit;
    // narrower ones keep their fitted width.
    FUi->grdData->resizeColumnsToContents();
    for (int c = 0; c < header->count(); ++c)
        if (header->sectionSize(c) > MaxColumnWidth)
            header->resizeSection(c, MaxColumnWidth);
}

void TViewDataForm::OpenData(const QString &sql)
{
    // Detaches the model before the query's text changes. If Open then fails, the grid is left
    // empty and not showing old rows.
    CloseData();
    FQuery->SetSQL(sql);
    PrepareQuery();
    {
        // A query that takes long to open or to count leaves the windows
        // live; the grid gets the rows only afterwards.
        const TLiveStatements live;
        FQuery->Open();
        // The count first: the grid takes its number of rows from it.
        ShowRecordCount();
    }
    FModel->SetQuery(FQuery.get());
    // Gets rows into the grid before the widths are measured, since without a count the model may
    // start with none.
    FModel->fetchMore(QModelIndex());
    LimitColumnWidths();
}

void TViewDataForm::CloseData()
{
    // The model goes first, because it reads its pages through the query and must not be asked for
    // cells of a closed one.
    FModel->SetQuery(nullptr);
    if (FQuery->Active())
        FQuery->Close();
}

bool TViewDataForm::ShowData(const QString &sql)
{
    OpenData(sql);
    // The dialog's result is not used; the method returns true whichever way the form was closed,
    // and errors leave as exceptions.
    exec();
    CloseData();
    return true;
}

void ViewTableData(TDBObjectFactory *side, const QString &schema, const QString &table, QWidget *parent)
{
    if (!side || !side->GetDictionary())
        throw Exception(QStringLiteral("ViewTableData: no database side."));
    // The form lives on the stack: ShowData returns only after the user closes it, and its query
    // is freed with it.
    TViewDataForm form(parent);
    form.SetDBObject(side);
    form.ShowData(side->GetDictionary()->GetSelectAllSql(schema, table));
}

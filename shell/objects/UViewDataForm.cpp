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
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(scaled) : uint64_t(scaled);
    const uint64_t cents = (magnitude + 50) / 100;
    const TFormatSettings &settings = FormatSettings();
    QString whole = QString::number(cents / 100);
    for (int at = int(whole.size()) - 3; at > 0; at -= 3)
        whole.insert(at, settings.ThousandSeparator);
    const QString digits = whole + settings.DecimalSeparator + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
    return (negative && cents != 0 ? QStringLiteral("-$") : QStringLiteral("$")) + digits;
}

QString GeneralDateText(TDateTime value)
{
    const double days = std::floor(value);
    const bool hasDate = days != 0;
    const bool hasTime = value - days != 0;
    const TFormatSettings &settings = FormatSettings();
    QString format;
    if (hasDate || !hasTime)
        format = settings.ShortDateFormat;
    if (hasTime)
        format += (format.isEmpty() ? QString() : QStringLiteral(" ")) + settings.LongTimeFormat;
    return FormatDateTime(format, value);
}

} // namespace

QString AccessDisplayText(const TField &field)
{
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
    m_query = query && query->Active() ? query : nullptr;
    m_pages.Close();
    m_headers.clear();
    m_checks.clear();
    m_alignRight.clear();
    if (m_query) {
        for (int c = 0; c < m_query->FieldCount(); ++c) {
            const TField *field = m_query->Fields(c);
            const TFieldType type = field->DataType();
            m_headers << field->FieldName();
            m_checks << (type == ftBoolean);
            m_alignRight << (IsNumericFieldType(type) || type == ftLargeint || type == ftBCD || type == ftFMTBcd ||
                             type == ftAutoInc || IsDateTimeFieldType(type));
        }
        int count = -1;
        if (m_query->Options().QueryRecCount) {
            try {
                count = m_query->RecordCount();
            } catch (const std::exception &) {
                count = -1;  // fetched as the grid scrolls
            }
        }
        m_pages.Open(m_query, count, [](const TUniQuery &q, int column) { return CellOf(*q.Fields(column)); });
    }
    m_rows = m_pages.RowCount();
    endResetModel();
}

int TQueryRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int TQueryRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant TQueryRowsModel::CellOf(const TField &field)
{
    if (field.DataType() == ftBoolean)
        return int(field.IsNull() || !field.AsBoolean() ? Qt::Unchecked : Qt::Checked);
    return AccessDisplayText(field);
}

QVariant TQueryRowsModel::cell(int row, int column) const
{
    try {
        const TQueryPages::TRow *values = m_pages.Row(row);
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
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_headers.size())
        return QVariant();
    const bool check = m_checks[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return check ? QString() : cell(index.row(), index.column()).toString();
    case Qt::ToolTipRole: {
        if (check)
            return QVariant();
        const QString text = cell(index.row(), index.column()).toString();
        return text.contains(QLatin1Char('\n')) ? QVariant(text) : QVariant();
    }
    case Qt::CheckStateRole: {
        if (!check)
            return QVariant();
        const QVariant state = cell(index.row(), index.column());
        return state.isNull() ? QVariant(int(Qt::Unchecked)) : state;
    }
    case Qt::TextAlignmentRole:
        return m_alignRight[index.column()] ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    default:
        return QVariant();
    }
}

QVariant TQueryRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return m_headers.value(section);
    return section + 1;
}

bool TQueryRowsModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_query && m_query->Active() && !m_pages.AllRead();
}

void TQueryRowsModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    const int added = m_pages.ReadMore();
    if (added <= 0)
        return;
    beginInsertRows(QModelIndex(), m_rows, m_rows + added - 1);
    m_rows += added;
    endInsertRows();
}

TViewDataForm::TViewDataForm(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::ViewDataForm>())
    , m_query(std::make_unique<TUniQuery>())
    , m_model(new TQueryRowsModel(this))
{
    m_ui->setupUi(this);
    m_ui->grdData->setModel(m_model);
    // The columns fit the first page of rows, as the rows read first gave
    // their widths: the grid may have millions of rows.
    m_ui->grdData->horizontalHeader()->setResizeContentsPrecision(TQueryRowsModel::FetchBlock);
    m_query->SetFetchRows(TQueryRowsModel::FetchBlock);
    // The grid keeps the pages it shows; the query keeps only its current row.
    m_query->SetUniDirectional(true);
    m_query->Options().TrimFixedChar = false;
    connect(m_ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->btnFirst, &QToolButton::clicked, this, [this] { MoveTo(0); });
    connect(m_ui->btnPrior, &QToolButton::clicked, this,
            [this] { MoveTo(qMax(0, m_ui->grdData->currentIndex().row() - 1)); });
    connect(m_ui->btnNext, &QToolButton::clicked, this, [this] {
        const int next = m_ui->grdData->currentIndex().row() + 1;
        if (next >= m_model->rowCount() && m_model->canFetchMore(QModelIndex()))
            m_model->fetchMore(QModelIndex());
        MoveTo(qMin(next, m_model->rowCount() - 1));
    });
    connect(m_ui->btnLast, &QToolButton::clicked, this, [this] {
        while (m_model->canFetchMore(QModelIndex()))
            m_model->fetchMore(QModelIndex());
        MoveTo(m_model->rowCount() - 1);
    });
}

TViewDataForm::~TViewDataForm()
{
    CloseData();
}

void TViewDataForm::MoveTo(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const int column = qMax(0, m_ui->grdData->currentIndex().column());
    m_ui->grdData->setCurrentIndex(m_model->index(row, column));
}

void TViewDataForm::SetDBObject(TDBObjectFactory *side)
{
    m_side = side;
    SetConnection(side ? side->GetConnection() : nullptr, side ? side->GetDictionary() : nullptr);
}

void TViewDataForm::SetConnection(TUniConnection *connection, TDBDictionary *dictionary)
{
    m_dictionary = dictionary;
    m_query->SetConnection(connection);
    m_query->SpecificOptions().SetValues(QStringLiteral("FetchAll"), QStringLiteral("False"));
}

void TViewDataForm::PrepareQuery()
{
    m_query->Options().QueryRecCount = m_dictionary && m_dictionary->CanUseRecordCount(m_query->SQL());
}

void TViewDataForm::ShowRecordCount()
{
    m_ui->txtCount->clear();
    if (!m_query->Options().QueryRecCount)
        return;
    try {
        m_ui->txtCount->setText(QString::number(m_query->RecordCount()) + QStringLiteral(" Records"));
    } catch (const std::exception &) {
        // A count the database cannot give is not shown, and not asked again.
        m_query->Options().QueryRecCount = false;
        m_ui->txtCount->clear();
    }
}

void TViewDataForm::LimitColumnWidths()
{
    QHeaderView *header = m_ui->grdData->horizontalHeader();
    m_ui->grdData->resizeColumnsToContents();
    for (int c = 0; c < header->count(); ++c)
        if (header->sectionSize(c) > MaxColumnWidth)
            header->resizeSection(c, MaxColumnWidth);
}

void TViewDataForm::OpenData(const QString &sql)
{
    CloseData();
    m_query->SetSQL(sql);
    PrepareQuery();
    m_query->Open();
    // The count first: the grid takes its number of rows from it.
    ShowRecordCount();
    m_model->SetQuery(m_query.get());
    m_model->fetchMore(QModelIndex());
    LimitColumnWidths();
}

void TViewDataForm::CloseData()
{
    m_model->SetQuery(nullptr);
    if (m_query->Active())
        m_query->Close();
}

bool TViewDataForm::ShowData(const QString &sql)
{
    OpenData(sql);
    exec();
    CloseData();
    return true;
}

void ViewTableData(TDBObjectFactory *side, const QString &schema, const QString &table, QWidget *parent)
{
    if (!side || !side->GetDictionary())
        throw Exception(QStringLiteral("ViewTableData: no database side."));
    TViewDataForm form(parent);
    form.SetDBObject(side);
    form.ShowData(side->GetDictionary()->GetSelectAllSql(schema, table));
}

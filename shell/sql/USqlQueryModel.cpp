/*
 * Presents an open query to a Qt view as a table whose rows are read in pages while the view
 * scrolls. SetQuery starts over with a query; SetEditTarget, called after it, names the table and
 * key column through which cells can be written. Painting goes from data through rawValue to the
 * page store, and an edit goes from setData through post to the database and back into the page
 * store. FRows is the row count the view has been told of, so it changes only inside a model reset
 * or a row insertion.
 */
#include "shell/sql/USqlQueryModel.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "foundation/UStringUtil.h"
#include "platform/dac/Uni.h"

#include <QColor>
#include <QMetaObject>

namespace {

// Lets a name with blanks stand as one identifier in the SQL: Order Details becomes [Order
// Details].
QString bracketed(const QString &name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

// Long binary values show their start; the viewer and a copy get them whole.
constexpr int ShownBytes = 64;

} // namespace

TSqlQueryModel::TSqlQueryModel(QObject *parent) : QAbstractTableModel(parent)
{
}

TSqlQueryModel::~TSqlQueryModel() = default;

// A null or inactive query leaves the model empty. The edit target is cleared as well, so
// SetEditTarget has to follow each call that should allow editing.
void TSqlQueryModel::SetQuery(TUniQuery *query)
{
    beginResetModel();
    FQuery = query && query->Active() ? query : nullptr;
    FPages.Close();
    FConnection = nullptr;
    FTable.clear();
    FKeyColumn = -1;
    FReadErrorReported = false;
    if (FQuery) {
        // -1 stands for an unknown count; the rows then appear as fetchMore reads them.
        int count = -1;
        if (FQuery->Options().QueryRecCount) {
            try {
                count = FQuery->RecordCount();
            } catch (const std::exception &) {
                count = -1;  // fetched as the grid scrolls
            }
        }
        FPages.Open(FQuery, count, [](const TUniQuery &q, int column) { return q.FieldValue(column); });
    }
    FRows = FPages.RowCount();
    endResetModel();
}

TField *TSqlQueryModel::Field(int column) const
{
    if (!FQuery || column < 0 || column >= FQuery->FieldCount())
        return nullptr;
    return FQuery->Fields(column);
}

// The key column is checked against the current query, so the query must be set first. Without a
// connection, a table name or a valid column, FKeyColumn stays -1 and the page store gets no key
// select.
void TSqlQueryModel::SetEditTarget(TUniConnection *connection, const QString &table, int keyColumn,
                                   const QString &columns)
{
    FConnection = connection;
    FTable = table;
    FKeyColumn = connection && !table.isEmpty() && Field(keyColumn) ? keyColumn : -1;
    // The column list goes in as it is, so the caller brackets its names. With table Orders, key
    // ID and columns "[ID], [Name]" the text is: select [ID], [Name] from [Orders] where [ID] =
    // :key.
    if (FKeyColumn >= 0)
        FPages.SetKey(FKeyColumn, QStringLiteral("select ") + columns + QStringLiteral(" from ") +
                                        bracketed(FTable) + QStringLiteral(" where ") +
                                        bracketed(Field(FKeyColumn)->FieldName()) + QStringLiteral(" = :key"));
}

int TSqlQueryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : FRows;
}

int TSqlQueryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !FQuery ? 0 : FQuery->FieldCount();
}

// Nothing more is fetched while FHeld is set, even if rows remain unread.
bool TSqlQueryModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && FQuery && !FHeld && !FPages.AllRead();
}

void TSqlQueryModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    int added = 0;
    try {
        added = FPages.ReadMore();
    } catch (const std::exception &e) {
        reportReadError(ExceptionMessage(e));
        return;
    }
    // The rows are read before the insertion is announced, because the view must be told the exact
    // range. With 100 rows shown and 50 added, the range is 100 to 149.
    if (added > 0) {
        beginInsertRows(QModelIndex(), FRows, FRows + added - 1);
        FRows += added;
        endInsertRows();
    }
}

// Takes over a total that became known after opening, so the view can size its scroll range at
// once. The call is ignored when all rows are read already or when the count is below the rows
// shown, since this model never takes rows back here.
void TSqlQueryModel::SetRowCount(int count)
{
    if (!FQuery || FPages.AllRead() || count < FRows)
        return;
    // No row is added in this case, and an insertion from FRows to count - 1 would be an empty
    // range, which Qt does not accept. Only the page store learns the total.
    if (count == FRows) {
        FPages.SetCount(count);
        return;
    }
    beginInsertRows(QModelIndex(), FRows, count - 1);
    FPages.SetCount(count);
    FRows = FPages.RowCount();
    endInsertRows();
}

void TSqlQueryModel::FetchAll()
{
    while (canFetchMore(QModelIndex()))
        fetchMore(QModelIndex());
}

// Passes on the first read error after SetQuery and drops the later ones; otherwise a failing page
// would raise a message for every cell painted.
void TSqlQueryModel::reportReadError(const QString &message) const
{
    // Reads run while the grid paints: the message waits for the event loop.
    if (FReadErrorReported)
        return;
    FReadErrorReported = true;
    auto *self = const_cast<TSqlQueryModel *>(this);
    // With the model as context object, Qt discards the queued call if the model is destroyed
    // first. OnReadError is looked up on delivery, not now.
    QMetaObject::invokeMethod(
        self,
        [self, message] {
            if (self->OnReadError)
                self->OnReadError(message);
        },
        Qt::QueuedConnection);
}

// Returns an invalid value for a Null, a row the store does not give, a column out of range or a
// failed read, so callers see an empty cell and painting never throws.
QVariant TSqlQueryModel::rawValue(int row, int column) const
{
    try {
        const TQueryPages::TRow *values = FPages.Row(row);
        if (values && column >= 0 && size_t(column) < values->size())
            return (*values)[size_t(column)];
    } catch (const std::exception &e) {
        reportReadError(ExceptionMessage(e));
    }
    return QVariant();
}

bool TSqlQueryModel::IsBinaryType(TFieldType type)
{
    return IsBlobFieldType(type) || type == ftBytes || type == ftTypedBinary;
}

// Gives the full text of a value by its field type; Null becomes an empty string. A currency value
// of 1234.5 gets thousands grouping and two decimals, and one that is no number keeps its own
// text.
QString TSqlQueryModel::DisplayText(const QVariant &value, TFieldType type)
{
    if (value.isNull())
        return QString();
    switch (type) {
    case ftCurrency: {
        bool ok = false;
        const double v = value.toDouble(&ok);
        return ok ? FormatFloat(QStringLiteral("#,##0.00"), v) : value.toString();
    }
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp: {
        // A date arrives either as a number or as storage text. Text that cannot be parsed is
        // shown unchanged, so the user still sees what is stored.
        TDateTime d = 0;
        if (value.typeId() == QMetaType::Double)
            d = value.toDouble();
        else if (!dac::TryStorageTextToDateTime(value.toString(), d))
            return value.toString();
        return FormatDateTime(QStringLiteral("c"), d);
    }
    default:
        if (IsBinaryType(type))
            return BytesToHexText(value.typeId() == QMetaType::QByteArray ? value.toByteArray()
                                                                           : value.toString().toUtf8());
        return dac::ValueText(value, type);
    }
}

QVariant TSqlQueryModel::data(const QModelIndex &index, int role) const
{
    if (!FQuery || !index.isValid() || index.row() >= FRows)
        return QVariant();
    const TField *field = Field(index.column());
    if (!field)
        return QVariant();
    const TFieldType type = field->DataType();
    switch (role) {
    case Qt::DisplayRole: {
        // Boolean cells have no text, as they are drawn through the check state role; CopyRole
        // below still supplies a text for them.
        if (type == ftBoolean)
            return QVariant();
        const QVariant value = rawValue(index.row(), index.column());
        if (IsBinaryType(type)) {
            QByteArray bytes = value.toByteArray();
            // 64 bytes are shown whole, while 65 give the first 64 in hex and "...". The edit and
            // copy roles skip this cut.
            if (bytes.size() > ShownBytes)
                return BytesToHexText(bytes.left(ShownBytes)) + QStringLiteral("...");
        }
        return DisplayText(value, type);
    }
    case Qt::EditRole:
        return type == ftBoolean ? QVariant() : DisplayText(rawValue(index.row(), index.column()), type);
    case CopyRole:
        if (type == ftBoolean)
            return dac::ValueText(rawValue(index.row(), index.column()), type);
        return DisplayText(rawValue(index.row(), index.column()), type);
    case Qt::CheckStateRole: {
        if (type != ftBoolean)
            return QVariant();
        const QVariant value = rawValue(index.row(), index.column());
        if (value.isNull())
            return Qt::Unchecked;
        const QString text = value.toString();
        // The words true and false are matched first, in any letter case; anything else counts as
        // a number, so 1 and -1 are checked while 0 and other text are not.
        const bool on = text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
                        (text.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0 && value.toLongLong() != 0);
        return on ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::TextAlignmentRole:
        if (IsNumericFieldType(type))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant TSqlQueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical)
        return section + 1;  // the record number
    const TField *field = Field(section);
    return field ? QVariant(field->DisplayLabel()) : QVariant();
}

Qt::ItemFlags TSqlQueryModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!Editable() || FHeld || !index.isValid())
        return f;
    const TField *field = Field(index.column());
    if (!field || field->DataType() == ftAutoInc)
        return f;
    // A boolean is toggled through its check box and so gets no text editor. Auto-increment
    // columns were left read-only above.
    if (field->DataType() == ftBoolean)
        return f | Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
}

// Writes one cell to the database at once. Any failure is handed to OnPostError as a message and
// false is returned, so no exception reaches the view.
bool TSqlQueryModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!FQuery || !index.isValid() || index.row() >= FRows)
        return false;
    if (role != Qt::EditRole && role != Qt::CheckStateRole)
        return false;
    try {
        if (!Editable())
            throw Exception(QStringLiteral("The rows of this query cannot be edited: only the rows of a select "
                                           "from one table with a unique key among its columns can."));
        const TField *field = Field(index.column());
        if (!(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
            throw Exception(QStringLiteral("The column \"%1\" cannot be edited.").arg(field->FieldName()));
        QVariant stored;
        if (role == Qt::CheckStateRole)
            stored = QVariant(value.toInt() == Qt::Checked);
        else if (value.toString().isEmpty())
            stored = QVariant();  // an emptied cell is Null, as in Access
        else
            stored = value.toString();
        // post runs before SetValue, so if it throws, the cached cell keeps its old value. What it
        // returns is cached, not the typed text.
        FPages.SetValue(index.row(), index.column(), post(index.row(), index.column(), stored));
    } catch (const std::exception &e) {
        if (OnPostError)
            OnPostError(ExceptionMessage(e));
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

// Updates one column of one row, found by its key, and returns the value read back from the table.
// It throws if the key is Null or if the update does not hit exactly one row.
QVariant TSqlQueryModel::post(int row, int column, const QVariant &value)
{
    const TField *field = Field(column);
    const TField *key = Field(FKeyColumn);
    const QVariant keyValue = rawValue(row, FKeyColumn);
    if (keyValue.isNull())
        throw Exception(QStringLiteral("The row has no value in its key column \"%1\".").arg(key->FieldName()));
    const QString where = QStringLiteral(" where ") + bracketed(key->FieldName()) + QStringLiteral(" = :key");
    TUniQuery update(FConnection);
    update.SetSQL(QStringLiteral("update ") + bracketed(FTable) + QStringLiteral(" set ") +
                  bracketed(field->FieldName()) + QStringLiteral(" = :value") + where);
    update.ParamByName(QStringLiteral("value"))->SetValue(value);
    update.ParamByName(QStringLiteral("key"))->SetValue(keyValue);
    // A transaction that is already open belongs to someone else, so commit and rollback are then
    // left to its owner.
    const bool own = !FConnection->InTransaction();
    if (own)
        FConnection->StartTransaction();
    try {
        update.Execute();
        const int changed = update.RowsAffected();
        // 0 means that no row has this key any more, for instance after a deletion elsewhere; 2 or
        // more means that the key is not unique. Throwing before the commit lets the handler below
        // roll back an own transaction.
        if (changed != 1)
            throw Exception(QStringLiteral("The row was not written: the update through the key \"%1\" would "
                                           "change %2 rows instead of one.")
                                .arg(key->FieldName())
                                .arg(changed));
        if (own)
            FConnection->Commit();
    } catch (...) {
        if (own)
            FConnection->Rollback();
        throw;
    }
    // What the table holds now (the engine converts what was typed).
    const QVariant newKey = column == FKeyColumn ? value : keyValue;
    TUniQuery back(FConnection);
    back.SetSQL(QStringLiteral("select ") + bracketed(field->FieldName()) + QStringLiteral(" from ") +
                bracketed(FTable) + where);
    back.ParamByName(QStringLiteral("key"))->SetValue(newKey);
    back.Open();
    // If the row is not found again, the value that was sent stands in for the stored one.
    const QVariant result = back.Eof() ? value : back.FieldValue(0);
    back.Close();
    return result;
}

/*
 * Holds the column selection of a copy's source and supplies the reader that delivers it. Init
 * comes first, as it creates the reader and the table structure. PrepareConvert then reads the
 * column names and a few sample rows, drops indexes that do not fit, selects every column if no
 * index is left and passes the names on to the structure. DataReader afterwards gives the plain
 * reader or one narrowed by FColumnAdapter. The selection is kept twice, as zero-based indexes and
 * as names, and both lists have to be changed together.
 */
#include "convert/USourceOptions.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "foundation/UStringUtil.h"
#include "convert/UTableStruct.h"

namespace {
constexpr int kSampleRows = 10;
const QChar kListSeparator = QLatin1Char('|');

// A string list's text: every line followed by CR LF.
QString ListText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}
} // namespace

TSourceOptions::TSourceOptions() = default;

TSourceOptions::~TSourceOptions()
{
    FreeDataReader();
}

void TSourceOptions::Init()
{
    FReader = CreateDataReader();
    FTableStruct = CreateTableStruct();
}

void TSourceOptions::FreeDataReader()
{
    // DataReader handed the adapter the raw FReader pointer, so the adapter is cleared before that
    // reader is destroyed.
    FColumnAdapter.Clear();
    FReader.reset();
}

// These texts are zero-based, unlike the numbers stored under "Columns".
QStringList TSourceOptions::SelectedIndexTexts() const
{
    QStringList texts;
    for (int index : SelectedColumnIndexes)
        texts << QString::number(index);
    return texts;
}

namespace {
// Columns are stored counting from 1 and held counting from 0: indexes 0 and 2 are written as
// "1|3" and read back as 0 and 2.
TKeyForm<QList<int>> ColumnIndexesKeyForm()
{
    auto write = [](const QList<int> &indexes) {
        QStringList oneBased;
        for (int index : indexes)
            oneBased << QString::number(index + 1);
        return oneBased.join(kListSeparator);
    };
    auto read = [](const TStoredKey &key, const QList<int> &current) {
        const QString columns = key.Text();
        // A missing or empty key keeps the selection the object already has.
        if (columns.isEmpty())
            return current;
        QList<int> indexes;
        for (const QString &entry : SplitText(columns, kListSeparator)) {
            int index = 0;
            // One bad entry refuses the whole list: "1|x|3" raises and names "x".
            if (!TryStrToInt(entry, index))
                RaiseBadStoredValue(key.FileName, key.Section, key.Key, columns,
                                    QStringLiteral("is not a list of column numbers joined by \"|\" (\"") + entry
                                        + QStringLiteral("\" is no number)"));
            // The range is left to ValidateColumns, because the source's column count is not known
            // while the file is read.
            indexes << index - 1;
        }
        return indexes;
    };
    return {write, read};
}

TKeyForm<QStringList> ColumnNamesKeyForm()
{
    return {[](const QStringList &names) { return names.join(kListSeparator); },
            [](const TStoredKey &key, const QStringList &current) {
                const QString names = key.Text();
                return names.isEmpty() ? current : SplitText(names, kListSeparator);
            }};
}
} // namespace

const TSessionKeys<TSourceOptions> &TSourceOptions::Keys()
{
    using T = TSourceOptions;
    // Built on the first call and shared by all later ones.
    static const TSessionKeys<T> keys =
        TSessionKeys<T>()
            .Key(QStringLiteral("Columns"), &T::SelectedColumnIndexes, ColumnIndexesKeyForm())
            .Key(QStringLiteral("SelectedColumnNames"), &T::SelectedColumnNames, ColumnNamesKeyForm())
            .Key(QStringLiteral("MapColumns"), &T::MapColumns, FlagKeyForm(false));
    return keys;
}

void TSourceOptions::AfterLoad()
{
    // Cleared before the reader is opened, so a failure leaves no columns or samples of an earlier
    // source behind.
    OriginColumns.clear();
    SampleRows.clear();
    if (FTableStruct)
        FTableStruct->Clear();
    PrepareDataReader();
    if (!FReader)
        throw Exception(QStringLiteral("TSourceOptions.AfterLoad: no data reader for ") + GetSourceText());
    // Opened outside the try, so Close runs only after an OpenFirst that returned.
    FReader->OpenFirst(kSampleRows);
    try {
        const int rows = FReader->RowCount();
        const int columns = FReader->ColumnCount();
        for (int c = 0; c < columns; ++c)
            OriginColumns << FReader->GetColumnName(c);
        // A count of -1 gives no samples; a stale count never reads past the end.
        for (int r = 0; r < qMin(rows, kSampleRows) && FReader->HasNext(); ++r) {
            // The reader already stands on the first row after opening, so Next is called from the
            // second round on. Next may step past the end, hence the second HasNext before any
            // value is read.
            if (r > 0) {
                FReader->Next();
                if (!FReader->HasNext())
                    break;
            }
            QStringList row;
            for (int c = 0; c < columns; ++c)
                row << FReader->GetValue(c);
            SampleRows << row;
        }
    } catch (...) {
        FReader->Close();
        throw;
    }
    FReader->Close();
}

QString TSourceOptions::GetDescription() const
{
    return TDataConvertModel::GetDescription() + QStringLiteral("\r\n") + QStringLiteral("Source:") + GetSourceText();
}

std::unique_ptr<TTableStruct> TSourceOptions::CreateTableStruct()
{
    return std::make_unique<TTableStruct>();
}

TDataReader *TSourceOptions::DataReader()
{
    bool whole;
    // The joined texts also show order and case: for origin columns A, B, C the selection B, A, C
    // is not whole and goes through the adapter, which would otherwise be skipped and the order
    // lost.
    if (CompareColumnsByName() && !SelectedColumnNames.isEmpty())
        whole = Trim(ListText(SelectedColumnNames)) == Trim(ListText(OriginColumns));
    else
        whole = SelectedColumnCount() == OriginColumnCount();
    // Nothing selected at all: every column, as a copy would take them.
    if (whole || (SelectedColumnIndexes.isEmpty() && SelectedColumnNames.isEmpty()))
        return FReader.get();
    if (!SelectedColumnNames.isEmpty()) {
        QList<int> indexes;
        for (const QString &name : SelectedColumnNames) {
            const int index = IndexOfOriginColumn(name);
            // A selected column the source no longer has would be copied as
            // empty values without a word; the item fails instead.
            if (index < 0)
                throw Exception(QStringLiteral("The selected column \"") + name
                                + QStringLiteral("\" is not among the columns of the source ") + GetSourceText());
            indexes << index;
        }
        // Names win over stored indexes: with indexes 0 and 1 but names found at 2 and 0, the
        // result is 2 and 0. The member changes only after every name was found, so the exception
        // above leaves it as it was.
        SelectedColumnIndexes = indexes;
    }
    return FColumnAdapter.Make(FReader.get(), SelectedIndexTexts());
}

void TSourceOptions::PrepareDataReader()
{
    ConfigDataReader();
}

void TSourceOptions::ApplySelectedNames()
{
    if (FTableStruct)
        FTableStruct->SetFieldNames(SelectedColumnNames);
}

// One index out of range drops them all: with three columns, last is 2, so indexes 0 and 3 end as
// an empty list. The names are left alone here.
void TSourceOptions::ValidateColumns()
{
    const int last = OriginColumnCount() - 1;
    for (int index : SelectedColumnIndexes) {
        // Below 0 as well: "Columns=0" in a hand-edited file gives -1.
        if (index > last || index < 0) {
            SelectedColumnIndexes.clear();
            return;
        }
    }
}

bool TSourceOptions::CompareColumnsByName() const
{
    return true;
}

void TSourceOptions::BeforePrepare() {}

// Gives the sample rows in the order of the table structure's fields. With origin columns A, B, C
// and fields C, A the positions are 2 and 0, so the row 1, 2, 3 becomes 3, 1 and an empty text.
TSampleRows TSourceOptions::SampleRowsOfFields() const
{
    const QStringList fields = GetFieldNames();
    if (OriginColumns.isEmpty() || OriginColumns == fields)
        return SampleRows;
    QList<int> positions;
    for (const QString &name : fields) {
        const int i = IndexOfOriginColumn(name);
        if (i < 0)
            return SampleRows;  // not a selection of the origin columns
        positions << i;
    }
    TSampleRows ordered;
    ordered.reserve(SampleRows.size());
    for (const QStringList &row : SampleRows) {
        QStringList out;
        // Each row keeps its original width; places beyond the selected fields are filled with
        // empty texts.
        for (int k = 0; k < row.size(); ++k)
            out << (k < positions.size() ? row.value(positions.at(k)) : QString());
        ordered << out;
    }
    return ordered;
}

// Ignores case, and the first match wins when two columns differ only in case.
int TSourceOptions::IndexOfOriginColumn(const QString &name) const
{
    for (int i = 0; i < OriginColumns.size(); ++i)
        if (OriginColumns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TSourceOptions::RefreshTableStruct()
{
    ApplySelectedNames();
}

void TSourceOptions::PrepareConvert()
{
    BeforePrepare();
    // Fills OriginColumns, which both the range check and SelectAllColumns depend on, so it has to
    // run before them.
    AfterLoad();
    ValidateColumns();
    if (SelectedColumnIndexes.isEmpty())
        SelectAllColumns();
    ApplySelectedNames();
    // AfterLoad configured the reader before the selection was settled; this second call comes
    // after indexes and field names are final.
    ConfigDataReader();
}

void TSourceOptions::SelectAllColumns()
{
    SelectedColumnIndexes.clear();
    for (int i = 0; i < OriginColumns.size(); ++i)
        SelectedColumnIndexes << i;
    SelectedColumnNames = OriginColumns;
}

void TSourceOptions::ClearSelectedColumns()
{
    SelectedColumnIndexes.clear();
    SelectedColumnNames.clear();
}

// Appends to both lists so that the same position in each means the same column.
void TSourceOptions::AddSelectedColumn(int index, const QString &name)
{
    SelectedColumnIndexes << index;
    SelectedColumnNames << name;
}

bool TSourceOptions::IsColumnSelected(int index) const
{
    return SelectedColumnIndexes.contains(index);
}

int TSourceOptions::IndexOfSelectedColumn(int index) const
{
    return SelectedColumnIndexes.indexOf(index);
}

int TSourceOptions::SelectedColumnCount() const
{
    return SelectedColumnIndexes.size();
}

int TSourceOptions::OriginColumnCount() const
{
    return OriginColumns.size();
}

// Takes the names from the source's columns by index, not from SelectedColumnNames. Indexes out of
// range are skipped, so the result can be shorter than the selection.
QStringList TSourceOptions::GetSelectedColumnNames() const
{
    QStringList names;
    for (int index : SelectedColumnIndexes)
        if (index >= 0 && index < OriginColumns.size())
            names << OriginColumns.at(index);
    return names;
}

QStringList TSourceOptions::GetFieldNames() const
{
    // Before Init there is no structure, and the list is empty.
    return FTableStruct ? FTableStruct->FieldNames.ToStringList() : QStringList();
}

void TSourceOptions::ClearColumnsIfNotMapped()
{
    if (!MapColumns)
        ClearSelectedColumns();
}

void TSourceOptions::UpdateColumnsFromNames()
{
    SelectedColumnIndexes.clear();
    // A name the source lacks gives -1, which keeps the indexes in step with the names;
    // ValidateColumns clears a list holding such an entry.
    for (const QString &name : SelectedColumnNames)
        SelectedColumnIndexes << IndexOfOriginColumn(name);
}

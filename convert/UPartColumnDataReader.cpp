/*
 * Presents a wrapped reader with its columns picked, reordered or left blank. The per-column calls
 * go through MappedColumn, which turns a visible position into the wrapped reader's index, and are
 * then forwarded with that index. With the map "2", "-1", "0", position 0 reads wrapped column 2,
 * position 1 is blank and position 2 reads wrapped column 0. A bad entry does not fail in the
 * constructor but when its column is used.
 */
#include "convert/UPartColumnDataReader.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <climits>

namespace {
// Lies below -1, the smallest usable entry, so the marker cannot pass for a column or for a
// missing one.
constexpr int kNotInteger = INT_MIN;
}

TPartColumnDataReader::TPartColumnDataReader(TDataReader *inner, const QStringList &columnMap)
    : TFilterDataReader(inner), FColumnMap(columnMap)
{
    // Parsed once here: the values are read for every column of every row.
    FIndexes.reserve(FColumnMap.size());
    for (const QString &entry : FColumnMap) {
        int index = 0;
        FIndexes.push_back(TryStrToInt(entry, index) ? index : kNotInteger);
    }
}

TPartColumnDataReader::~TPartColumnDataReader() = default;

int TPartColumnDataReader::MappedColumn(int column) const
{
    if (column < 0 || column >= static_cast<int>(FIndexes.size()))
        throw Exception(QStringLiteral("PartColumnDataReader: column index %1 is out of range (%2 columns)")
                            .arg(column)
                            .arg(FIndexes.size()));
    const int index = FIndexes[column];
    // Must come before the test for entries below -1: the marker is itself below -1 and would
    // otherwise be reported as a number the map never contained.
    if (index == kNotInteger)
        return StrToInt(FColumnMap.at(column)); // raises the conversion error
    if (index < -1)
        throw Exception(QStringLiteral("PartColumnDataReader: column map entry %1 at position %2 is no column")
                            .arg(index)
                            .arg(column));
    // Checked here because readers index their columns without a check.
    if (index >= FInner->ColumnCount())
        throw Exception(QStringLiteral("PartColumnDataReader: source column %1 is out of range (%2 columns)")
                            .arg(index)
                            .arg(FInner->ColumnCount()));
    return index;
}

QString TPartColumnDataReader::GetColumnName(int column) const
{
    const int index = MappedColumn(column);
    return index == -1 ? QString() : FInner->GetColumnName(index);
}

QString TPartColumnDataReader::GetValue(int column) const
{
    const int index = MappedColumn(column);
    return index == -1 ? QString() : FInner->GetValue(index);
}

QString TPartColumnDataReader::FilteredValue(int column) const
{
    const int index = MappedColumn(column);
    return index == -1 ? QString() : FInner->FilteredValue(index);
}

void TPartColumnDataReader::GetRowFileValue(int column, TRowFileValue &value) const
{
    const int index = MappedColumn(column);
    if (index == -1) {
        // The base version runs on this view, so it gets the visible position and not the wrapped
        // index.
        TDataReader::GetRowFileValue(column, value);
        return;
    }
    FInner->GetRowFileValue(index, value);
}

TFieldType TPartColumnDataReader::TypedValueType(int column) const
{
    // A column the view cannot map keeps the text road, which reports it.
    try {
        const int index = MappedColumn(column);
        return index == -1 ? ftUnknown : FInner->TypedValueType(index);
    } catch (const std::exception &) {
        return ftUnknown;
    }
}

bool TPartColumnDataReader::TypedValue(int column, QVariant &value) const
{
    return FInner->TypedValue(MappedColumn(column), value);
}

TUniQuery *TPartColumnDataReader::EngineValueSource(int column, int &rowColumn) const
{
    try {
        const int index = MappedColumn(column);
        return index == -1 ? nullptr : FInner->EngineValueSource(index, rowColumn);
    } catch (const std::exception &) {
        // Null covers a missing column, a bad map entry and a failure in the wrapped reader alike;
        // the caller cannot tell which it was.
        return nullptr;
    }
}

int TPartColumnDataReader::ColumnCount() const
{
    // Counts the positions of the view, blank ones included, so it can exceed the wrapped reader's
    // own count.
    return FColumnMap.size();
}

TPartColumnDataReaderAdapter::TPartColumnDataReaderAdapter() = default;
TPartColumnDataReaderAdapter::~TPartColumnDataReaderAdapter() = default;

TPartColumnDataReader *TPartColumnDataReaderAdapter::Make(TDataReader *inner, const QStringList &columnMap)
{
    // The old view goes before the new one is built, so a constructor that raises leaves Reader()
    // null. The adapter keeps ownership of what it returns, and pointers from an earlier Make are
    // dead from here on.
    FReader.reset();
    FReader = std::make_unique<TPartColumnDataReader>(inner, columnMap);
    return FReader.get();
}

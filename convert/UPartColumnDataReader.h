// The column view of a reader: only the selected columns, in the selected
// order. Each column map entry is the wrapped reader's column index to show
// at that position, or "-1" for a column the wrapped reader does not have
// (shown with an empty name and empty values).
#pragma once

#include "convert/UFilterDataReader.h"

#include <QStringList>
#include <memory>
#include <vector>

class TPartColumnDataReader : public TFilterDataReader
{
public:
    // The map is copied: the view stays valid whatever happens to the list.
    TPartColumnDataReader(TDataReader *inner, const QStringList &columnMap);
    ~TPartColumnDataReader() override;

    const QStringList &ColumnMap() const { return FColumnMap; }

    QString GetColumnName(int column) const override;
    QString GetValue(int column) const override;
    QString FilteredValue(int column) const override;
    void GetRowFileValue(int column, TRowFileValue &value) const override;
    TFieldType TypedValueType(int column) const override;
    bool TypedValue(int column, QVariant &value) const override;
    TUniQuery *EngineValueSource(int column, int &rowColumn) const override;
    int ColumnCount() const override;

private:
    // The wrapped column at a visible position; -1 for a missing column.
    // Raises the integer conversion error for an entry that is no integer.
    int MappedColumn(int column) const;

    QStringList FColumnMap;
    std::vector<int> FIndexes;   // parsed entries; kNotInteger where unreadable
};

// Keeps the one column view that a source hands out, and frees the previous
// view whenever it makes a new one.
class TPartColumnDataReaderAdapter
{
public:
    TPartColumnDataReaderAdapter();
    ~TPartColumnDataReaderAdapter();

    TPartColumnDataReader *Make(TDataReader *inner, const QStringList &columnMap);
    TPartColumnDataReader *Reader() const { return FReader.get(); }
    // Frees the current view (before the reader it wraps goes).
    void Clear() { FReader.reset(); }

private:
    std::unique_ptr<TPartColumnDataReader> FReader;
};

// The row source of a conversion. Every reader (database, file, and the
// filters that narrow another reader) hands rows to the record loop through
// this interface; rows, columns and values travel as text.
#pragma once

#include "platform/dac/FieldType.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/RtlObject.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TUniQuery;

// Sample rows: each row is the list of stored values in source column order.
using TSampleRows = QList<QStringList>;

// One value as the bad-row file keeps it, so that the row can be loaded again
// unchanged: a null apart from the empty text, a number in digits that read
// back to the same number, and the value's own bytes where they are no text.
struct TRowFileValue
{
    bool IsNull = false;
    QString Text;
    // Used instead of Text when not null: the bytes as the source keeps them.
    QByteArray Raw;
    bool HasRaw = false;
};

// A value the reader cannot hand on as the source keeps it (a text that is
// no valid UTF-8, a date column's text that is no date): the row's error,
// and the row goes to the bad-row file with its values as they are stored.
class EStoredValueError : public Exception
{
public:
    using Exception::Exception;
};

class TDataReader : public TObject
{
public:
    TDataReader() = default;
    TDataReader(const TDataReader &) = delete;
    TDataReader &operator=(const TDataReader &) = delete;
    ~TDataReader() override;

    // The 1-based number of the current row.
    virtual int RowNo() const;
    // " Row " + the row number; messages put it after "at:" so two blanks show.
    virtual QString GetPositionText() const;
    // The bad-row file of this reader starts with a header line when true.
    virtual bool GetHeaderFlag() const;
    // "DataReader class <class>\r\n Desc: <source description>".
    virtual QString GetClassDescription() const;

    // Opens for reading all rows and stands on row 1.
    virtual void Open() = 0;
    // Closes; the reader may be opened again.
    virtual void Close() = 0;
    virtual void OpenEx();
    // Opens for at most that many rows (samples); the base opens fully.
    virtual void OpenFirst(int rows);
    // Moves forward to that 1-based row.
    virtual void GotoIndex(int row) = 0;
    // True while the reader stands on a row.
    virtual bool HasNext() const = 0;
    // Moves to the next row; adds 1 to the row number.
    virtual void Next() = 0;

    virtual QString GetColumnName(int column) const = 0;
    // The value as stored (samples, bad rows, error texts).
    virtual QString GetValue(int column) const = 0;
    // The value as the writer is to receive it.
    virtual QString FilteredValue(int column) const;
    // The value as the bad-row file keeps it; the base gives GetValue's text.
    virtual void GetRowFileValue(int column, TRowFileValue &value) const;
    // The typed road: a reader that can hand a column's values on as the
    // engine holds them (no text made of them) names the field type of the
    // column; ftUnknown (the default) when its values come as text only.
    virtual TFieldType TypedValueType(int column) const;
    // The current row's value of such a column as the engine holds it; false
    // when this one value has to take the text road (FilteredValue) instead.
    virtual bool TypedValue(int column, QVariant &value) const;
    // The thin road: the query whose current row holds such a column's
    // value as the engine holds it (the very value TypedValue hands on
    // where it hands on the engine's own), and the column's index in that
    // row; nullptr where the value may come some other way.
    virtual TUniQuery *EngineValueSource(int column, int &rowColumn) const;
    // Rows to read, or -1 when the reader cannot tell.
    virtual int RowCount() const = 0;
    virtual int ColumnCount() const = 0;
    // True exactly when this reader's own RowCount() is -1.
    virtual bool IsRowCountUnknown() const;
    virtual QString GetSourceDescription() const = 0;
    virtual QString GetBadFileName() const = 0;
    // The file the rows come from, when they come from one ("" otherwise):
    // the bad-row file keeps them from others as well as this file does.
    virtual QString GetSourceFileName() const { return QString(); }

    void SetHeaderFlag(bool value) { FHeaderFlag = value; }

protected:
    bool FHeaderFlag = false;
    int FRowNo = 0;
};

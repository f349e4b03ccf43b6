// The database reader of every copy from a table or query: runs the statement
// through the data-access layer's script and query, streams the rows forward
// and hands each value on as text.
//
// Two texts per value: GetValue is the value as stored (samples, bad rows,
// error texts); FilteredValue is what the writer receives. On the copy path a
// null stays a null text (QString::isNull), a double is written in the
// shortest text that reads back to the same number, binary values of every
// kind (large binary objects too) are upper hexadecimal and dates the
// standard "yyyy-mm-dd hh:nn:ss" text.
#pragma once

#include "database/UDBReader.h"

#include <QByteArray>
#include <memory>
#include <vector>

class Exception;
class TDBHelper;
class TField;
class TUniConnection;
class TUniQuery;
class TUniScript;
struct TEngineValue;
struct sqlite3;

class TUniDBReader : public TDBReader
{
public:
    TUniDBReader();
    ~TUniDBReader() override;

    virtual void BuildRecordCount();
    virtual void SetConnection(TUniConnection *connection);

    void SetFetchRows(int rows) override;
    int GetFetchRows() const override;

    void Open() override;
    void Close() override;
    void OpenFirst(int rows) override;
    void GotoIndex(int row) override;
    bool HasNext() const override;
    void Next() override;
    QString GetColumnName(int column) const override;
    QString GetValue(int column) const override;
    QString FilteredValue(int column) const override;
    TFieldType TypedValueType(int column) const override;
    bool TypedValue(int column, QVariant &value) const override;
    TUniQuery *EngineValueSource(int column, int &rowColumn) const override;
    void GetRowFileValue(int column, TRowFileValue &value) const override;

    // Whether dates, times and date-times are handed on in the standard text
    // forms; taken from the application's date-as-text flag when made.
    bool UseStandardDateTimeText = false;

    TUniQuery *Query() const { return FQuery.get(); }
    TUniConnection *Connection() const { return FConnection; }
    // The connection's database file.
    QString GetSourceFileName() const override;

protected:
    // The value of one field as text; unload: large objects may go to files.
    QString ValueText(int column, bool unload) const;
    void RenewQuery();
    void CountByQuery();
    void ScriptError(const Exception &error, const QString &statement, bool lastStatement);
    QString UnloadLob(int column) const;
    // A date or time value in its standard text (see ValueText).
    QString DateTimeText(int column) const;

private:
    enum class TValueKind { Text, Bytes, Date, Time, DateTime, TimeStamp, Float, Blob, Lob };
    void ExecuteScript();
    void FillFieldNames();
    void BindColumns();
    void ResetColumns();
    // Raises EStoredValueError when the current value of a column cannot
    // go on as it is stored: a binary value in a column that is no binary
    // column (another tool wrote it; every text made of it, its bytes read
    // as a number, a Yes/No or a text, would be another value), or a text
    // column's text that is no valid UTF-8 (decoded, its bad bytes would
    // reach the target as another text).
    void CheckStoredValue(int column) const;
    // A genuine source file: the rows it could not read, each a row of its
    // own in the reader's order, standing before the row read after it.
    void WatchGenuineFaults();
    // Inline: asked after every row, and nothing to do unless the source is
    // a genuine file.
    void TakeGenuineFaults()
    {
        if (FGenuineDb)
            TakeNewGenuineFaults();
    }
    void TakeNewGenuineFaults();
    bool OnUnreadableRow() const { return !FUnreadableRows.isEmpty(); }
    bool IsTextColumn(int column) const
    {
        return column >= 0 && column < int(FTextColumns.size()) && FTextColumns[size_t(column)];
    }
    // Binary and large binary columns: the only ones a binary value is one of.
    bool IsBinaryColumn(int column) const
    {
        return column >= 0 && column < int(FKinds.size())
               && (FKinds[size_t(column)] == TValueKind::Bytes || FKinds[size_t(column)] == TValueKind::Blob);
    }
    // A binary value where the column holds none (see CheckStoredValue).
    bool IsStrayBinary(int column, const TEngineValue &value) const;

    std::unique_ptr<TUniQuery> FQuery;
    std::unique_ptr<TUniScript> FScript;
    std::unique_ptr<TDBHelper> FDBHelper;
    TUniConnection *FConnection = nullptr;
    // Resolved once per open: each column's field and how its text is made.
    std::vector<TField *> FFields;
    std::vector<TValueKind> FKinds;
    std::vector<bool> FTextColumns;      // text and memo columns
    QChar FDecimalSeparator = QLatin1Char('.');
    QString FScriptFailure;
    sqlite3 *FGenuineDb = nullptr;  // the genuine file's database, when the source is one
    qint64 FFaultMark = 0;          // faults of that file taken so far
    QStringList FUnreadableRows;    // the texts of the rows before the current one
};

// The shortest text that reads back to the same double, in the form the
// program writes numbers ("." or the given separator, "1E20" exponents).
QString ShortestFloatText(double value, QChar decimalSeparator);

// True when text ("." decimal) is, up to how it is written out (trailing
// zeros, exponent), the shortest text of a double: the double it reads as
// gives back the same number, so it loses nothing carried as a double.
bool IsShortestFloatText(const QString &text);

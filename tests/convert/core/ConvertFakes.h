// Small stand-ins for a source, a target, a bad-row file and a copy step, so
// the record loop and the views can be driven row by row and every call seen.
#pragma once

#include "platform/rtl/Exception.h"
#include "tests/support/QtPrinters.h"
#include "convert/UConvertItemIntf.h"
#include "convert/UDataReader.h"
#include "convert/UDataWriter.h"
#include "convert/UDestOptions.h"
#include "foundation/ULog.h"

#include <QSet>
#include <QStringList>
#include <functional>
#include <ostream>
#include <memory>
#include <set>
#include <utility>

namespace fakes {

// One log of calls shared by a reader and a writer, so their order shows.
using TCallLog = QStringList;

// How a fake reader tells its count; Short: one row fewer than it has.
enum class Count { Known, Unknown, ZeroUntilOpen, Short };

// Serves rows from memory. The current row FRowNo counts from 1 and columns count from 0, so row n
// is Rows.at(n - 1). After the last row FRowNo stands at Rows.size() + 1.
class TFakeReader : public TDataReader
{
public:
    TFakeReader(QStringList columns, QList<QStringList> rows, TCallLog *log = nullptr)
        : Columns(std::move(columns)), Rows(std::move(rows)), Log(log)
    {
    }

    QStringList Columns;
    QList<QStringList> Rows;
    // Not owned. Null turns the recording off.
    TCallLog *Log;
    Count CountMode = Count::Known;
    // FilteredValue raises at these (row, column) pairs (1-based row).
    std::set<std::pair<int, int>> FailRead;
    // The default 0 never strikes after Open, which starts at row 1.
    int FailNextAtRow = 0;  // Next raises when leaving this row
    bool Opened = false;
    int OpenCount = 0;
    int CloseCount = 0;
    // Values the writer receives carry this mark, to tell them from stored values.
    QString FilteredMark;
    QString BadFileName = QStringLiteral("/tmp/fake_bad.csv");

    // Const, because const readers such as RowCount record their calls too. The list is reached
    // through a pointer and can still grow.
    void Record(const QString &call) const
    {
        if (Log)
            Log->append(call);
    }

    void Open() override
    {
        Record(QStringLiteral("Open"));
        Opened = true;
        ++OpenCount;
        // The first row is current right after Open, with no call of Next.
        FRowNo = 1;
    }
    void Close() override
    {
        Record(QStringLiteral("Close"));
        // The row number is kept. HasNext turns false through Opened, while GetValue does not look
        // at Opened and still answers for the current row.
        Opened = false;
        ++CloseCount;
    }
    void GotoIndex(int row) override
    {
        Record(QStringLiteral("GotoIndex(%1)").arg(row));
        // Moves forward only, so a target at or before the current row changes nothing. It stops
        // one past the end: with 5 rows, GotoIndex(11) leaves FRowNo at 6. The steps go through
        // Next, so FailNextAtRow can raise here as well.
        while (FRowNo < row && HasNext())
            Next();
    }
    // Tells whether the current row can be read, not whether another follows. With 3 rows it is
    // true at rows 1 to 3 and false at 4, which suits a loop that handles the row and then calls
    // Next.
    bool HasNext() const override { return Opened && FRowNo >= 1 && FRowNo <= Rows.size(); }
    void Next() override
    {
        // Raised before the step, so the reader stays on the row it could not leave.
        if (FailNextAtRow == FRowNo)
            throw Exception(QStringLiteral("connection lost"));
        ++FRowNo;
    }
    QString GetColumnName(int column) const override { return Columns.value(column); }
    QString GetValue(int column) const override
    {
        // Checked by hand because the value() lookups would quietly give an empty string. A row
        // shorter than Columns still yields an empty string for its missing cells.
        if (FRowNo < 1 || FRowNo > Rows.size() || column < 0 || column >= Columns.size())
            throw Exception(QStringLiteral("no value at row %1 column %2").arg(FRowNo).arg(column));
        return Rows.at(FRowNo - 1).value(column);
    }
    QString FilteredValue(int column) const override
    {
        // Recorded before the failure, so the log also shows the attempt that raised.
        Record(QStringLiteral("FilteredValue(%1)").arg(column));
        if (FailRead.count({FRowNo, column}))
            throw Exception(QStringLiteral("cannot read column %1").arg(column));
        return FilteredMark + GetValue(column);
    }
    int RowCount() const override
    {
        Record(QStringLiteral("RowCount"));
        // With 25 rows the modes give 25 for Known, -1 for Unknown, 0 and after Open 25 for
        // ZeroUntilOpen, and 24 for Short.
        switch (CountMode) {
        case Count::Unknown:
            return -1;
        case Count::ZeroUntilOpen:
            return Opened ? Rows.size() : 0;
        case Count::Short:
            return Rows.size() - 1;
        case Count::Known:
            break;
        }
        return Rows.size();
    }
    int ColumnCount() const override
    {
        Record(QStringLiteral("ColumnCount"));
        return Columns.size();
    }
    QString GetSourceDescription() const override { return QStringLiteral("From Fake: rows"); }
    QString GetBadFileName() const override { return BadFileName; }
};

// Collects the written rows in memory and can refuse a start, a value, a row or the finish. The
// refusals for single rows need RowSource to know which row is being written.
class TFakeWriter : public TDataWriter
{
public:
    explicit TFakeWriter(QStringList fields, TCallLog *log = nullptr) : Fields(std::move(fields)), Log(log) {}

    QStringList Fields;
    TCallLog *Log;
    // The reader whose row number the failures refer to.
    const TDataReader *RowSource = nullptr;
    // Row is the number RowSource reports, from 1. With a view as RowSource this is the view's
    // row, not that of the wrapped reader.
    std::set<std::pair<int, int>> FailSetValue;  // (row, column)
    std::set<int> FailWrite;                     // rows
    bool FailWriteAlways = false;
    bool FailBeforeWork = false;
    bool FailAfterWork = false;
    int BeforeWorkCount = 0;
    int AfterWorkCount = 0;
    QStringList Current;
    QList<QStringList> Written;

    // Without a RowSource this is 0, so entries for rows from 1 up never match. FailWriteAlways
    // works without one.
    int Row() const { return RowSource ? RowSource->RowNo() : 0; }
    void Record(const QString &call)
    {
        if (Log)
            Log->append(call);
    }

    QStringList GetFieldNames() const override { return Fields; }
    void BeforeWork() override
    {
        Record(QStringLiteral("BeforeWork"));
        // Counted before the failure, so a start that raised is still seen. AfterWork does the
        // same.
        ++BeforeWorkCount;
        if (FailBeforeWork)
            throw Exception(QStringLiteral("cannot start"));
    }
    void AfterWork() override
    {
        Record(QStringLiteral("AfterWork"));
        ++AfterWorkCount;
        if (FailAfterWork)
            throw Exception(QStringLiteral("commit failed"));
    }
    void BeginRecord() override
    {
        Record(QStringLiteral("BeginRecord"));
        Current.clear();
    }
    void SetValue(int column, const QString &value) override
    {
        Record(QStringLiteral("SetValue(%1)").arg(column));
        if (FailSetValue.count({Row(), column}))
            throw Exception(QStringLiteral("value refused"));
        // Values are appended in call order and not placed by column. If column 1 of 3 is refused
        // and the caller goes on, the row holds two values.
        Current << value;
    }
    void Write() override
    {
        Record(QStringLiteral("Write"));
        // Raises before the row is stored, so Written holds accepted rows only.
        if (FailWriteAlways || FailWrite.count(Row()))
            throw Exception(QStringLiteral("row refused"));
        Written << Current;
    }
    QString GetTargetDescription() const override { return QStringLiteral("To Fake: table"); }
};

class TFakeBadFile : public TBadFileCreatorIntf
{
public:
    // Must be set before WriteRow, which uses it unchecked. TFakeItem sets it in
    // DoAfterDataReaderOpen.
    const TDataReader *Reader = nullptr;
    QList<QStringList> Rows;
    bool RowsThisRun = false;
    int FinishCount = 0;
    QString FileName = QStringLiteral("/tmp/fake_bad.csv");

    // Resets the flag but keeps Rows, which therefore gather over several runs, while HasRows
    // speaks of the latest run.
    void StartCreate() override { RowsThisRun = false; }
    void WriteRow() override
    {
        QStringList row;
        for (int i = 0; i < Reader->ColumnCount(); ++i)
            row << Reader->GetValue(i);
        // The row is made of stored values from GetValue. FailRead and FilteredMark act on
        // FilteredValue alone, so a row whose filtered read failed can still be saved here.
        Rows << row;
        RowsThisRun = true;
    }
    bool HasRows() const override { return RowsThisRun; }
    QString GetFileName() const override { return FileName; }
    void Finish() override { ++FinishCount; }
};

// The empty overrides make the class concrete. The using declaration makes SetDateFormatMatcher
// public for tests.
class TFakeDestOptions : public TDestOptions
{
public:
    void SaveToFile(const QString &, const QString &) const override {}
    void LoadFromFile(const QString &, const QString &) override {}
    void CreateWriters() override {}
    void SelectWriter() override {}
    QString GetDestText() const override { return QStringLiteral("fake"); }
    QString GetDestItemName() const override { return QStringLiteral("fake"); }
    void FillItems() override {}
    using TDestOptions::SetDateFormatMatcher;
};

// The copy step: hands out a reader and a writer and can fail where asked.
class TFakeItem : public TConvertItemIntf
{
public:
    // Reader and Writer are borrowed. The test sets them and keeps them alive while the item is in
    // use.
    TDataReader *Reader = nullptr;
    TDataWriter *Writer = nullptr;
    TFakeBadFile BadFile;
    TFakeDestOptions Dest;
    int ErrorsToAllow = 0;
    bool FailPrepare = false;
    bool FailAfterOpen = false;
    int PrepareCount = 0;
    // Runs at the start of Prepare (e.g. to free what the last item used).
    std::function<void()> OnPrepare;

    void Prepare() override
    {
        // The count and the callback come before the failure, so a failing Prepare is counted and
        // OnPrepare may still switch FailPrepare on.
        ++PrepareCount;
        if (OnPrepare)
            OnPrepare();
        if (FailPrepare)
            throw Exception(QStringLiteral("prepare failed"));
    }
    void DoAfterDataReaderOpen() override
    {
        // Set before the possible failure, so the bad file knows its reader in that case too.
        BadFile.Reader = Reader;
        if (FailAfterOpen)
            throw Exception(QStringLiteral("ReadColumnCount: 5 > WriteColumnCount: 4"));
    }
    TDataReader *GetDataReader() const override { return Reader; }
    TDataWriter *GetDataWriter() const override { return Writer; }
    // The interface asks for a changeable object from a const getter, hence the cast. BadFile is a
    // member and remains owned by the item.
    TBadFileCreatorIntf *GetBadFileCreator() const override { return const_cast<TFakeBadFile *>(&BadFile); }
    int GetErrorsToAllow() const override { return ErrorsToAllow; }
    TDestOptions *GetDestOptions() const override { return const_cast<TFakeDestOptions *>(&Dest); }
};

// Rows "r<row>c<column>" for a quick source.
inline QList<QStringList> MakeRows(int rows, int columns)
{
    QList<QStringList> result;
    // Rows count from 1 and columns from 0, as in the reader. MakeRows(2, 2) gives r1c0, r1c1 and
    // then r2c0, r2c1.
    for (int r = 1; r <= rows; ++r) {
        QStringList row;
        for (int c = 0; c < columns; ++c)
            row << QStringLiteral("r%1c%2").arg(r).arg(c);
        result << row;
    }
    return result;
}

inline QStringList MakeColumns(int columns)
{
    QStringList result;
    // The names are letters for up to 26 columns. Beyond that they run on into the characters
    // after Z.
    for (int c = 0; c < columns; ++c)
        result << QString(QChar(u'A' + c));
    return result;
}

// The Global logger's lines while the object lives.
class TLogCapture
{
public:
    // The logger is given the address of a member, which must stay put until the destructor takes
    // it out again. That is why copying is ruled out.
    TLogCapture() { TLog::Global()->AddAppender(&Appender); }
    ~TLogCapture() { TLog::Global()->RemoveAppender(&Appender); }
    TLogCapture(const TLogCapture &) = delete;
    TLogCapture &operator=(const TLogCapture &) = delete;

    // Kept lines with their prefix ("[debug]\t..."), without the time.
    QStringList Lines() const
    {
        QStringList result;
        for (const QString &line : Appender.GetLines())
            result << line.section(QLatin1Char('\t'), 1);
        return result;
    }
    // The prefix is compared after the time has been cut off, so it starts with the level, such as
    // "[error]".
    int Count(const QString &prefix, const QString &contains) const
    {
        int n = 0;
        for (const QString &line : Lines())
            if (line.startsWith(prefix) && line.contains(contains))
                ++n;
        return n;
    }

    TMemoryLogAppender Appender;
};

} // namespace fakes

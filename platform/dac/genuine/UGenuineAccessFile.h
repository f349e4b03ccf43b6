// A genuine Jet 3, Jet 4 or ACE file read through the MDB Tools library: its
// user tables with their columns in the engine's Access types, keys and
// indexes, and a streaming reader of each table's rows. Read-only: the file
// is opened for reading and nothing here can change it.
//
// MDB Tools trusts the file: on a cut or damaged one it reads zeros as rows,
// or follows pages round for ever. So this reader walks the pages itself
// (UGenuinePageFile.h) and hands MDB Tools only pages it has checked: the
// list of tables and each table's definition before they are read, each data
// page before its rows are taken apart, each long value by its own reader
// (UGenuineLongValue.h). A read therefore costs time and memory in
// proportion to the file, whatever its bytes say. What MDB Tools prints
// meanwhile is taken (UGenuineComplaints.h): about a row, it is that row's
// error; about a definition, a warning naming the table.
#pragma once

#include "platform/dac/AccessTypes.h"

#include <QMutex>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dac {

struct TGenuineColumn
{
    QString Name;
    TColumnType Type;
    int StoredType = 0;  // the file's own type code
    int Scale = 0;       // decimals of a decimal column
    bool Required = false;
    bool HasDefault = false;
    QString Default;      // as Access holds it ("0", "=Now()", "\"abc\"")
    int KeyPosition = 0;  // 1-based position in the primary key, 0 if none
};

struct TGenuineIndex
{
    QString Name;
    bool Unique = false;
    bool PrimaryKey = false;
    QStringList Columns;
    QStringList Orders;  // "A" or "D" per column
};

struct TGenuineTable
{
    QString Name;
    unsigned long DefinitionPage = 0;
    unsigned RowCount = 0;  // as the table definition counts them
    std::vector<TGenuineColumn> Columns;
    QString PrimaryKeyName;  // "" when the table has no key
    std::vector<TGenuineIndex> Indexes;
    // Why its rows cannot be read (a column of a type this reader does not
    // know); "" when they can. Reading them gives it as their one fault.
    QString Unreadable;
};

// One value of the current row. Texts are UTF-8; Data stays valid until the
// reader moves or reads another value.
struct TGenuineValue
{
    enum TKind { Null, Integer, Double, Text, Blob };
    TKind Kind = Null;
    qint64 IntValue = 0;
    double DoubleValue = 0;
    const char *Data = nullptr;
    size_t Size = 0;
};

class TGenuineAccessFile;
class TGenuinePageFile;

// What the readers of one file could not read, numbered from the file's
// opening: a row whose bytes cannot be taken apart, a table that holds fewer
// rows than its definition counts. Readers add to it; whoever reads rows
// through SQL asks what was added while its statement moved.
class TGenuineFaultLog
{
public:
    void Add(const QString &text);
    qint64 Count() const;
    // The texts from that number on (at most the last few thousand are kept).
    QStringList Since(qint64 count) const;

private:
    mutable QMutex m_mutex;
    qint64 m_count = 0;
    QStringList m_texts;  // the last ones, m_texts.last() is number m_count - 1
};

// One pass over the rows of one table, on a database handle of its own, so
// that several readers of one file (a join, two open queries) never disturb
// each other's page.
class TGenuineRowReader
{
public:
    ~TGenuineRowReader();
    TGenuineRowReader(const TGenuineRowReader &) = delete;
    TGenuineRowReader &operator=(const TGenuineRowReader &) = delete;

    // Back before the first row.
    void Rewind();
    // Moves to the next row; false at the end.
    bool Next();
    // Position of the current row in the file (page and row on the page).
    qint64 RowId() const { return m_rowId; }
    // The value of a column (index into TGenuineTable::Columns) of the
    // current row. A memo or OLE value of a column that was not said to be
    // used is read here, and raises when it cannot be.
    TGenuineValue Value(int column);
    // The columns the statement reads (bit i: column i, bit 63: every column
    // from 63 on); all unless said. Their memo and OLE values are read with
    // the row, so that one that cannot be read is the row's fault.
    void SetColumnsUsed(quint64 mask);
    // Reads the memo or OLE value of a column of the current row: "" or why
    // it cannot be read (the row's bytes, not the column, are named).
    QString ReadLongValue(int column);

    // A row that cannot be read is left out of the rows and told to the
    // file's fault log, and so is a data page that cannot be read, and, at
    // the end of a pass, a table whose rows number other than its
    // definition counts.

private:
    friend class TGenuineAccessFile;
    TGenuineRowReader() = default;
    bool NextRowOfPage();
    bool LoadNextPage();
    void RowFault(unsigned row, const QString &why);
    void PageFault(quint32 page, const QString &why);
    void TableFault(const QString &why);
    void CheckEnd();
    struct TState;
    std::unique_ptr<TState> m_state;
    qint64 m_rowId = 0;
};

class TGenuineAccessFile
{
public:
    // Opens the file and reads its catalog; raises with a message naming the
    // file when it cannot be read.
    static std::unique_ptr<TGenuineAccessFile> Open(const QString &fileName);
    ~TGenuineAccessFile();
    TGenuineAccessFile(const TGenuineAccessFile &) = delete;
    TGenuineAccessFile &operator=(const TGenuineAccessFile &) = delete;

    QString FileName() const { return m_fileName; }
    // The user tables, in the file's catalog order.
    const std::vector<TGenuineTable> &Tables() const { return m_tables; }
    // Index into Tables() of the named table (ignoring case), or -1.
    int FindTable(const QString &name) const;

    // A reader of the rows of Tables()[table]; raises when the table's
    // definition cannot be read. Rows that cannot be read are faults.
    std::unique_ptr<TGenuineRowReader> ReadRows(int table) const;

    // What its readers could not read (see TGenuineFaultLog).
    TGenuineFaultLog &Faults() const { return m_faults; }
    // The warnings about the file so far (what MDB Tools said while it read
    // the list of tables and their definitions, properties that cannot be
    // read), each naming the table and the file; each also went to the
    // warning sink.
    QStringList Warnings() const;

private:
    TGenuineAccessFile() = default;
    void readCatalog();
    void readTables();
    // `where` names the table and the file in messages.
    void describeTable(const void *entry, TGenuineTable &d, const QString &where);
    std::unique_ptr<TGenuineRowReader> makeReader(const TGenuineTable &d, const void *entry, TGenuineFaultLog &faults,
                                                  const QString &where) const;
    void warn(const QString &text);

    QString m_fileName;
    void *m_handle = nullptr;  // MdbHandle
    std::unique_ptr<TGenuinePageFile> m_pages;  // for the checks of definitions
    std::vector<TGenuineTable> m_tables;
    mutable TGenuineFaultLog m_faults;
    mutable QMutex m_warningsMutex;
    QStringList m_warnings;
    // Tables whose properties cannot be read, and why (by name, from the
    // reading of the list of tables).
    std::vector<std::pair<QString, QString>> m_unreadableProperties;
};

// Where the warnings about genuine files go (the log, set by the layer above
// at start-up); without one they are only kept by the file.
void SetGenuineWarningSink(std::function<void(const QString &warning)> sink);

// Whether this build reads genuine files (MDB Tools was found when it was
// built).
bool GenuineAccessReaderAvailable();

}  // namespace dac

// A genuine Jet 3, Jet 4 or ACE file read through the MDB Tools library: its
// user tables with their columns in the engine's Access types, keys and
// indexes, and a streaming reader of each table's rows. Read-only: the file
// is opened for reading and nothing here can change it.
#pragma once

#include "platform/dac/AccessTypes.h"

#include <QMutex>
#include <QString>
#include <QStringList>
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
    // current row.
    TGenuineValue Value(int column);

    // A row that cannot be read is left out of the rows and told to the
    // file's fault log, and so is, at the end of a pass, a table whose rows
    // number other than its definition counts.

private:
    friend class TGenuineAccessFile;
    TGenuineRowReader() = default;
    void RowFault(unsigned row);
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

    // A reader of the rows of Tables()[table]; raises when the table
    // cannot be read.
    std::unique_ptr<TGenuineRowReader> ReadRows(int table) const;

    // What its readers could not read (see TGenuineFaultLog).
    TGenuineFaultLog &Faults() const { return m_faults; }

private:
    TGenuineAccessFile() = default;
    void readTables();

    QString m_fileName;
    void *m_handle = nullptr;  // MdbHandle
    std::vector<TGenuineTable> m_tables;
    mutable TGenuineFaultLog m_faults;
};

// Whether this build reads genuine files (MDB Tools was found when it was
// built).
bool GenuineAccessReaderAvailable();

}  // namespace dac

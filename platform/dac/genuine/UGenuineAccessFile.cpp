#include "platform/dac/genuine/UGenuineAccessFile.h"

#include "platform/rtl/Exception.h"
#include "platform/dac/genuine/UGenuineComplaints.h"
#include "platform/dac/genuine/UGenuineLongValue.h"
#include "platform/dac/genuine/UGenuinePageFile.h"
#include "platform/dac/genuine/UGenuineValues.h"
#include "platform/dac/Utf8Text.h"

#include <QFile>
#include <QFileInfo>

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <mutex>

#ifdef TARNWICK_HAVE_MDBTOOLS
// glib first: mdbtools.h includes it inside extern "C", which breaks the
// C++ templates glib declares.
#include <glib.h>
#include <mdbtools.h>
#endif

namespace dac {

namespace {
// Fault texts kept for the readers that have not asked yet.
constexpr int kFaultTextsKept = 4096;
} // namespace

void TGenuineFaultLog::Add(const QString &text)
{
    QMutexLocker lock(&m_mutex);
    m_texts.append(text);
    if (m_texts.size() > kFaultTextsKept)
        m_texts.removeFirst();
    ++m_count;
}

qint64 TGenuineFaultLog::Count() const
{
    QMutexLocker lock(&m_mutex);
    return m_count;
}

QStringList TGenuineFaultLog::Since(qint64 count) const
{
    QMutexLocker lock(&m_mutex);
    const qint64 wanted = m_count - count;
    if (wanted <= 0)
        return {};
    const qint64 kept = std::min<qint64>(wanted, m_texts.size());
    QStringList texts = m_texts.mid(m_texts.size() - kept);
    // Texts no longer kept still count as faults: named by number only.
    for (qint64 i = kept; i < wanted; ++i)
        texts.prepend(QStringLiteral("A row of the genuine Access file cannot be read."));
    return texts;
}

namespace {
std::mutex g_sinkMutex;
std::function<void(const QString &)> g_warningSink;
// Warnings kept by a file for whoever asks (the sink had each one).
constexpr int kWarningsKept = 256;
}  // namespace

void SetGenuineWarningSink(std::function<void(const QString &warning)> sink)
{
    std::lock_guard<std::mutex> lock(g_sinkMutex);
    g_warningSink = std::move(sink);
}

QStringList TGenuineAccessFile::Warnings() const
{
    QMutexLocker lock(&m_warningsMutex);
    return m_warnings;
}

void TGenuineAccessFile::warn(const QString &text)
{
    {
        QMutexLocker lock(&m_warningsMutex);
        if (m_warnings.size() < kWarningsKept)
            m_warnings << text;
    }
    std::function<void(const QString &)> sink;
    {
        std::lock_guard<std::mutex> lock(g_sinkMutex);
        sink = g_warningSink;
    }
    if (sink)
        sink(text);
}

#ifdef TARNWICK_HAVE_MDBTOOLS

namespace {

// Codes that libmdb 1.0 does not name: ACE's "Large Number".
constexpr int kStoredBigInt = 0x13;
// The list of tables: the table defined on page 2 of every Jet file.
constexpr quint32 kCatalogDefinitionPage = 2;
constexpr short kCatalogTableType = 1;

MdbHandle *handleOf(void *h)
{
    return static_cast<MdbHandle *>(h);
}

bool isJet3(MdbHandle *mdb)
{
    return mdb->f->jet_version == MDB_VER_JET3;
}

TJetLayout layoutOf(MdbHandle *mdb)
{
    TJetLayout l;
    l.PageSize = int(mdb->fmt->pg_size);
    l.RowCountOffset = mdb->fmt->row_count_offset;
    l.UsageMapOffset = mdb->fmt->tab_usage_map_offset;
    return l;
}

// The type codes this reader knows how to read.
bool isKnownStoredType(int code)
{
    return (code >= MDB_BOOL && code <= MDB_MEMO) || code == MDB_REPID || code == MDB_NUMERIC || code == MDB_COMPLEX
           || code == kStoredBigInt;
}

// Bytes a value of a fixed-size type takes in its row; 0 for the others.
size_t storedSize(int code)
{
    switch (code) {
    case MDB_BYTE: return 1;
    case MDB_INT: return 2;
    case MDB_LONGINT: case MDB_COMPLEX: case MDB_FLOAT: return 4;
    case MDB_MONEY: case MDB_DOUBLE: case MDB_DATETIME: case kStoredBigInt: return 8;
    case MDB_REPID: return 16;
    case MDB_NUMERIC: return 17;
    default: return 0;
    }
}

bool isLongValueType(int code)
{
    return code == MDB_MEMO || code == MDB_OLE;
}

TColumnType columnTypeOf(const MdbColumn *col, bool jet3)
{
    TColumnType t;
    switch (col->col_type) {
    case MDB_BOOL: t.Type = TAccessType::Bit; break;
    case MDB_BYTE: t.Type = TAccessType::Byte; break;
    case MDB_INT: t.Type = TAccessType::SmallInt; break;
    case MDB_LONGINT: t.Type = col->is_long_auto ? TAccessType::Counter : TAccessType::Integer; break;
    case MDB_MONEY: t.Type = TAccessType::Currency; break;
    case MDB_FLOAT: t.Type = TAccessType::Real; break;
    case MDB_DOUBLE: t.Type = TAccessType::Double; break;
    case MDB_DATETIME: t.Type = TAccessType::DateTime; break;
    case MDB_BINARY:
        t.Type = TAccessType::Binary;
        t.Length = col->col_size > 0 ? col->col_size : 255;
        break;
    case MDB_TEXT:
        t.Type = TAccessType::VarChar;
        // Jet 4 and ACE keep the size in bytes of UTF-16.
        t.Length = jet3 ? col->col_size : col->col_size / 2;
        if (t.Length < 1 || t.Length > 255)
            t.Length = 255;
        break;
    case MDB_OLE: t.Type = TAccessType::LongBinary; break;
    case MDB_MEMO: t.Type = TAccessType::LongChar; break;
    case MDB_REPID: t.Type = TAccessType::Guid; break;
    case MDB_NUMERIC:
        t.Type = TAccessType::Numeric;
        t.Precision = col->col_prec > 0 ? col->col_prec : 18;
        t.Scale = col->col_scale;
        break;
    case MDB_COMPLEX:
        // Attachments and multi-valued fields: the file keeps a number that
        // refers to rows of a hidden table; that number is what is read.
        t.Type = TAccessType::Integer;
        break;
    case kStoredBigInt: t.Type = TAccessType::BigInt; break;
    default:
        // A type this reader does not know: described as bytes, but its
        // table cannot be read (TGenuineTable::Unreadable).
        t.Type = TAccessType::LongBinary;
        break;
    }
    return t;
}

bool propIsYes(const char *value)
{
    return value && (g_ascii_strcasecmp(value, "yes") == 0 || g_ascii_strcasecmp(value, "true") == 0);
}

QString tableAndFile(const QString &table, const QString &file)
{
    return QStringLiteral("the table [%1] of the genuine Access file '%2'").arg(table, file);
}

}  // namespace

struct TGenuineRowReader::TState
{
    MdbHandle *Mdb = nullptr;  // a clone: its own page buffers
    MdbTableDef *Table = nullptr;
    MdbCatalogEntry OwnEntry{};  // the entry of a table read before the list of tables
    const TGenuineTable *Desc = nullptr;
    TGenuineFaultLog *Faults = nullptr;
    QString FileName;
    std::unique_ptr<TGenuinePageFile> Pages;  // its own handle on the file
    std::unique_ptr<TGenuineLongValueReader> LongValues;
    TJetTablePages TablePages;
    bool CheckCount = true;  // a pass that reads rows other than its definition counts is a fault
    // Rows of this pass: read, or counted as faults.
    unsigned RowsSeen = 0;
    bool EndChecked = false;
    bool Jet3 = false;
    std::vector<MdbField> Fields;
    std::vector<int> FieldOfColumn;
    std::vector<bool> Used;            // the columns the statement reads
    std::vector<std::string> Long;     // memo and OLE values of the current row, by column
    std::vector<bool> LongRead;        // ... that were read
    size_t PageIndex = 0;              // into TablePages.Pages: the next page
    quint32 Page = 0;                  // the page whose rows are taken
    bool PageLoaded = false;
    int Rows = 0;
    unsigned Row = 0;
    TJetPageRow RowBounds;
    std::string Scratch;

    ~TState()
    {
        if (Table)
            mdb_free_tabledef(Table);
        if (Mdb)
            mdb_close(Mdb);
    }

    QString Where;  // "the table [T] of the genuine Access file 'F'", for messages
    // Why none of its rows can be read ("" when they can): the pass gives
    // this one fault and no row.
    QString Unreadable;

    // Why a row cannot be read when its memo or OLE value cannot be.
    QString LongValueFault(int column, const QString &why) const
    {
        if (why.isEmpty())
            return why;
        const TGenuineColumn &col = Desc->Columns[size_t(column)];
        return QStringLiteral("its %1 value of [%2] cannot be read: %3")
            .arg(col.StoredType == MDB_MEMO ? QStringLiteral("memo") : QStringLiteral("OLE"), col.Name, why);
    }

    // Text bytes as UTF-8 into Scratch.
    void Text(const unsigned char *p, size_t n)
    {
        Scratch.clear();
        if (!Jet3) {
            AppendJetUnicodeText(p, n, Scratch);
            return;
        }
        // Jet 3 keeps texts in the file's code page: libmdb's converter.
        Scratch.resize(n * 3 + 4);
        const int out = mdb_unicode2ascii(Mdb, reinterpret_cast<const char *>(p), n, Scratch.data(), Scratch.size());
        Scratch.resize(size_t(std::max(0, out)));
    }

    // Every value the row's bytes were taken apart into lies inside the row
    // and is as long as its type needs: "" or why not.
    QString CheckFields() const
    {
        for (unsigned i = 0; i < Table->num_cols; ++i) {
            const MdbField &f = Fields[i];
            const int c = f.colnum;
            if (c < 0 || c >= int(Desc->Columns.size()))
                return QStringLiteral("its bytes name a column %1 the table does not have").arg(c);
            const TGenuineColumn &col = Desc->Columns[size_t(c)];
            if (f.is_null || col.StoredType == MDB_BOOL)
                continue;
            if (f.siz < 0 || f.start < RowBounds.Start || f.start + f.siz > RowBounds.End)
                return QStringLiteral("its value of [%1] lies outside the row").arg(col.Name);
            const size_t need = storedSize(col.StoredType);
            if (need && size_t(f.siz) < need)
                return QStringLiteral("its value of [%1] holds %2 bytes where its type takes %3").arg(col.Name).arg(f.siz).arg(need);
        }
        return QString();
    }
};

TGenuineRowReader::~TGenuineRowReader() = default;

void TGenuineRowReader::Rewind()
{
    TState &s = *m_state;
    s.PageIndex = 0;
    s.PageLoaded = false;
    s.Row = 0;
    s.RowsSeen = 0;
    s.EndChecked = false;
    m_rowId = 0;
}

void TGenuineRowReader::SetColumnsUsed(quint64 mask)
{
    TState &s = *m_state;
    for (size_t c = 0; c < s.Used.size(); ++c)
        s.Used[c] = (mask >> std::min<size_t>(c, 63)) & 1;
}

void TGenuineRowReader::RowFault(unsigned row, const QString &why)
{
    TState &s = *m_state;
    ++s.RowsSeen;
    s.Faults->Add(QStringLiteral("Row %1 of data page %2 of %3 cannot be read: %4.")
                      .arg(row)
                      .arg(s.Page)
                      .arg(s.Where, why.isEmpty() ? QStringLiteral("the file is damaged") : why));
}

void TGenuineRowReader::PageFault(quint32 page, const QString &why)
{
    TState &s = *m_state;
    s.Faults->Add(QStringLiteral("Data page %1 of %2 cannot be read: %3.").arg(page).arg(s.Where, why));
}

void TGenuineRowReader::TableFault(const QString &why)
{
    TState &s = *m_state;
    s.Faults->Add(QStringLiteral("Rows of %1 cannot be read: %2.").arg(s.Where, why));
}

void TGenuineRowReader::CheckEnd()
{
    TState &s = *m_state;
    if (s.EndChecked)
        return;
    s.EndChecked = true;
    const TJetTablePages &p = s.TablePages;
    if (p.BeyondEnd == 1)
        TableFault(QStringLiteral("its data page %1 lies beyond the end of the file, which holds %2 whole pages: the "
                                  "file is cut short")
                       .arg(p.FirstBeyondEnd)
                       .arg(s.Pages->PageCount()));
    else if (p.BeyondEnd > 1)
        TableFault(QStringLiteral("%1 of its data pages, from page %2 on, lie beyond the end of the file, which holds "
                                  "%3 whole pages: the file is cut short")
                       .arg(p.BeyondEnd)
                       .arg(p.FirstBeyondEnd)
                       .arg(s.Pages->PageCount()));
    for (const QString &why : p.Faults)
        TableFault(why);
    if (!s.CheckCount || s.RowsSeen == s.Desc->RowCount)
        return;
    s.Faults->Add(QStringLiteral("The table [%1] of the genuine Access file '%2' holds %3 rows by its definition, "
                                 "but %4 could be read: the file is damaged or cut short.")
                      .arg(s.Desc->Name, s.FileName)
                      .arg(s.Desc->RowCount)
                      .arg(s.RowsSeen));
}

bool TGenuineRowReader::LoadNextPage()
{
    TState &s = *m_state;
    while (s.PageIndex < s.TablePages.Pages.size()) {
        const quint32 page = s.TablePages.Pages[s.PageIndex++];
        s.Page = page;
        // The page goes where MDB Tools takes rows apart, once it is known
        // to be a data page of this table with a row table that fits.
        unsigned char *buffer = s.Mdb->pg_buf;
        QString why = s.Pages->Read(page, buffer);
        if (why.isEmpty()) {
            const quint32 owner = quint32(ReadInt32(buffer + 4));
            if (buffer[0] != kJetDataPage || owner != s.Desc->DefinitionPage)
                why = QStringLiteral("it is no data page of the table (kind %1, of the table defined on page %2)")
                          .arg(buffer[0])
                          .arg(owner);
        }
        if (why.isEmpty())
            why = s.Pages->RowCount(buffer, s.Rows);
        if (!why.isEmpty()) {
            PageFault(page, why);
            continue;
        }
        s.Mdb->cur_pg = page;
        s.PageLoaded = true;
        s.Row = 0;
        return true;
    }
    return false;
}

// The next row of the loaded page that can be read; false when the page has
// no more. A row that cannot be read is a fault, and the next one is tried.
bool TGenuineRowReader::NextRowOfPage()
{
    TState &s = *m_state;
    while (s.Row < unsigned(s.Rows)) {
        const unsigned row = s.Row++;
        TJetPageRow &r = s.RowBounds;
        QString why = s.Pages->FindRow(s.Mdb->pg_buf, int(row), r);
        if (!why.isEmpty()) {
            RowFault(row, why);
            continue;
        }
        // As MDB Tools' own reader: a row that only points at its real place,
        // or is deleted, is passed over; so is an empty one.
        if ((r.Flags & kJetRowPassedOver) || r.End == r.Start)
            continue;
        int n = 0;
        {
            TGenuineComplaints complaints;
            n = mdb_crack_row(s.Table, r.Start, size_t(r.End - r.Start), s.Fields.data());
            why = complaints.Take();
        }
        if (!why.isEmpty())
            why = QStringLiteral("MDB Tools says \"%1\"").arg(why);
        else if (n < 0)
            why = QStringLiteral("its bytes cannot be taken apart into the table's columns");
        else
            why = s.CheckFields();
        if (!why.isEmpty()) {
            RowFault(row, why);
            continue;
        }
        std::fill(s.FieldOfColumn.begin(), s.FieldOfColumn.end(), -1);
        for (unsigned i = 0; i < s.Table->num_cols; ++i)
            s.FieldOfColumn[size_t(s.Fields[i].colnum)] = int(i);
        std::fill(s.LongRead.begin(), s.LongRead.end(), false);
        for (size_t c = 0; c < s.Used.size() && why.isEmpty(); ++c)
            if (s.Used[c] && isLongValueType(s.Desc->Columns[c].StoredType))
                why = s.LongValueFault(int(c), ReadLongValue(int(c)));
        if (!why.isEmpty()) {
            RowFault(row, why);
            continue;
        }
        ++s.RowsSeen;
        m_rowId = qint64(s.Page) << 8 | row;
        return true;
    }
    s.PageLoaded = false;
    return false;
}

bool TGenuineRowReader::Next()
{
    TState &s = *m_state;
    if (!s.Unreadable.isEmpty()) {
        if (!s.EndChecked)
            s.Faults->Add(s.Unreadable);
        s.EndChecked = true;
        return false;
    }
    if (s.Table->num_cols == 0)
        return false;
    for (;;) {
        if (!s.PageLoaded && !LoadNextPage()) {
            CheckEnd();
            return false;
        }
        if (NextRowOfPage())
            return true;
    }
}

QString TGenuineRowReader::ReadLongValue(int column)
{
    TState &s = *m_state;
    if (column < 0 || column >= int(s.Long.size()))
        return QString();
    std::string &out = s.Long[size_t(column)];
    out.clear();
    s.LongRead[size_t(column)] = true;
    const int field = s.FieldOfColumn[size_t(column)];
    if (field < 0 || s.Fields[size_t(field)].is_null)
        return QString();
    const MdbField &f = s.Fields[size_t(field)];
    return s.LongValues->Read(s.Mdb->pg_buf + f.start, size_t(f.siz), out);
}

TGenuineValue TGenuineRowReader::Value(int column)
{
    TState &s = *m_state;
    TGenuineValue v;
    if (column < 0 || column >= int(s.FieldOfColumn.size()) || s.FieldOfColumn[size_t(column)] < 0)
        return v;
    const MdbField &f = s.Fields[size_t(s.FieldOfColumn[size_t(column)])];
    const TGenuineColumn &col = s.Desc->Columns[size_t(column)];
    if (col.StoredType == MDB_BOOL) {
        // Yes/No lives in the null mask: a set bit is Yes. The engine keeps -1/0.
        v.Kind = TGenuineValue::Integer;
        v.IntValue = f.is_null ? 0 : -1;
        return v;
    }
    if (f.is_null)
        return v;
    // Next checked that the value lies in its row and is long enough.
    const unsigned char *p = s.Mdb->pg_buf + f.start;
    const size_t n = size_t(f.siz);
    auto integer = [&](qint64 i) {
        v.Kind = TGenuineValue::Integer;
        v.IntValue = i;
    };
    auto real = [&](double d) {
        v.Kind = TGenuineValue::Double;
        v.DoubleValue = d;
    };
    auto text = [&](const std::string &t) {
        s.Scratch = t;
        v.Kind = TGenuineValue::Text;
        v.Data = s.Scratch.data();
        v.Size = s.Scratch.size();
    };
    auto number = [&](const TGenuineNumber &num) {
        if (num.Kind == TGenuineNumber::Integer)
            integer(num.IntValue);
        else if (num.Kind == TGenuineNumber::Double)
            real(num.DoubleValue);
        else
            text(num.TextValue);
    };
    auto bytes = [&](const char *data, size_t size) {
        v.Kind = TGenuineValue::Blob;
        v.Data = data;
        v.Size = size;
    };
    auto longValue = [&]() -> const std::string & {
        if (!s.LongRead[size_t(column)]) {
            const QString why = s.LongValueFault(column, ReadLongValue(column));
            if (!why.isEmpty())
                throw Exception(QStringLiteral("Row %1 of data page %2 of %3 cannot be read: %4.")
                                    .arg(s.Row - 1)
                                    .arg(s.Page)
                                    .arg(s.Where, why));
        }
        return s.Long[size_t(column)];
    };
    switch (col.StoredType) {
    case MDB_BYTE: integer(p[0]); break;
    case MDB_INT: integer(ReadInt16(p)); break;
    case MDB_LONGINT:
    case MDB_COMPLEX: integer(ReadInt32(p)); break;
    case kStoredBigInt: integer(ReadInt64(p)); break;
    case MDB_MONEY: number(CurrencyValue(ReadInt64(p))); break;
    case MDB_FLOAT: real(double(ReadSingle(p))); break;
    case MDB_DOUBLE: real(ReadDouble(p)); break;
    case MDB_DATETIME: {
        const double d = ReadDouble(p);
        const std::string t = DateTimeText(d);
        if (t.empty())
            real(d);  // outside Access's range: the stored number as it is
        else
            text(t);
        break;
    }
    case MDB_NUMERIC: number(NumericValue(p, col.Scale)); break;
    case MDB_REPID: text(GuidText(p)); break;
    case MDB_TEXT:
        s.Text(p, n);
        v.Kind = TGenuineValue::Text;
        v.Data = s.Scratch.data();
        v.Size = s.Scratch.size();
        break;
    case MDB_MEMO: {
        const std::string &value = longValue();
        s.Text(reinterpret_cast<const unsigned char *>(value.data()), value.size());
        v.Kind = TGenuineValue::Text;
        v.Data = s.Scratch.data();
        v.Size = s.Scratch.size();
        break;
    }
    case MDB_OLE: {
        const std::string &value = longValue();
        bytes(value.data(), value.size());
        break;
    }
    default:
        // MDB_BINARY: the stored bytes.
        s.Scratch.assign(reinterpret_cast<const char *>(p), n);
        bytes(s.Scratch.data(), s.Scratch.size());
        break;
    }
    return v;
}

// ---------------------------------------------------------------------------

std::unique_ptr<TGenuineAccessFile> TGenuineAccessFile::Open(const QString &fileName)
{
    if (!QFileInfo(fileName).isFile())
        throw Exception(QStringLiteral("Could not find file '%1'.").arg(fileName));
    std::unique_ptr<TGenuineAccessFile> f(new TGenuineAccessFile);
    f->m_fileName = fileName;
    QString said;
    MdbHandle *mdb = nullptr;
    {
        TGenuineComplaints complaints;
        mdb = mdb_open(QFile::encodeName(fileName).constData(), MDB_NOFLAGS);
        said = complaints.Take();
    }
    if (!mdb)
        throw Exception(QStringLiteral("Cannot read the genuine Access file '%1': it is damaged or of a kind MDB Tools "
                                       "does not read.%2")
                            .arg(fileName, said.isEmpty() ? QString() : QStringLiteral(" MDB Tools says \"%1\".").arg(said)));
    f->m_handle = mdb;
    if (!said.isEmpty())
        f->warn(QStringLiteral("MDB Tools, opening the genuine Access file '%1', says \"%2\".").arg(fileName, said));
    if (mdb->fmt->pg_size <= 0 || mdb->fmt->pg_size > MDB_PGSIZE)
        throw Exception(QStringLiteral("Cannot read the genuine Access file '%1': its pages are of a size this reader "
                                       "does not know.")
                            .arg(fileName));
    f->m_pages = std::make_unique<TGenuinePageFile>(fileName, layoutOf(mdb));
    f->readCatalog();
    f->readTables();
    return f;
}

TGenuineAccessFile::~TGenuineAccessFile()
{
    if (m_handle)
        mdb_close(handleOf(m_handle));
}

// The list of tables is a table of the file too (MSysObjects, defined on
// page 2), read here through this reader's checks rather than by MDB Tools,
// which reads zeros as entries and takes every table's properties apart
// trusting their lengths (a cut or damaged one sends it round for ever). A
// damaged list is refused, so that no table goes missing unsaid; a table
// whose properties cannot be read is described without them, with a warning.
// The entries are MDB Tools' own, in its catalog, for its reading of each
// table's definition.
void TGenuineAccessFile::readCatalog()
{
    MdbHandle *mdb = handleOf(m_handle);
    const QString where = QStringLiteral("the list of tables of the genuine Access file '%1'").arg(m_fileName);
    auto refuse = [&](const QString &why) { throw Exception(QStringLiteral("Cannot read %1: %2").arg(where, why)); };
    MdbCatalogEntry own{};
    own.mdb = mdb;
    own.object_type = MDB_SYSTEM_TABLE;
    own.table_pg = kCatalogDefinitionPage;
    qstrncpy(own.object_name, "MSysObjects", sizeof own.object_name);
    TGenuineTable catalog;
    catalog.Name = QStringLiteral("MSysObjects");
    catalog.DefinitionPage = kCatalogDefinitionPage;
    TGenuineFaultLog faults;
    describeTable(&own, catalog, where);
    std::unique_ptr<TGenuineRowReader> reader = makeReader(catalog, &own, faults, where);
    // Its definition's count of rows is not checked: nothing copies them.
    reader->m_state->CheckCount = false;
    auto columnOf = [&](const char *n) {
        for (size_t c = 0; c < catalog.Columns.size() && c < 63; ++c)
            if (catalog.Columns[c].Name == QLatin1String(n))
                return int(c);
        return -1;
    };
    const int id = columnOf("Id"), name = columnOf("Name"), type = columnOf("Type"), flags = columnOf("Flags"),
              properties = columnOf("LvProp");
    if (id < 0 || name < 0 || type < 0 || flags < 0)
        refuse(QStringLiteral("it lacks a column [Id], [Name], [Type] or [Flags]."));
    reader->SetColumnsUsed(quint64(1) << id | quint64(1) << name | quint64(1) << type | quint64(1) << flags);
    if (!mdb->catalog)
        mdb->catalog = g_ptr_array_new();
    while (reader->Next()) {
        const TGenuineValue t = reader->Value(type);
        // The low bits of the type tell the kind of object; tables are 1.
        if (t.Kind != TGenuineValue::Integer || (t.IntValue & 0x7f) != MDB_TABLE)
            continue;
        auto *entry = static_cast<MdbCatalogEntry *>(g_malloc0(sizeof(MdbCatalogEntry)));
        entry->mdb = mdb;
        entry->object_type = MDB_TABLE;
        entry->table_pg = quint32(reader->Value(id).IntValue) & 0x00ffffffu;
        entry->flags = int(reader->Value(flags).IntValue);
        const TGenuineValue n = reader->Value(name);
        g_strlcpy(entry->object_name, n.Data ? n.Data : "", std::min(sizeof entry->object_name, n.Size + 1));
        g_ptr_array_add(mdb->catalog, entry);
        QString lost = properties < 0 ? QString() : reader->ReadLongValue(properties);
        const std::string &bytes = properties < 0 ? std::string() : reader->m_state->Long[size_t(properties)];
        if (lost.isEmpty() && !bytes.empty())
            lost = PropertyBlockFault(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
        if (!lost.isEmpty()) {
            if (!mdb_is_system_table(entry))
                m_unreadableProperties.emplace_back(EngineText(entry->object_name), lost);
            continue;
        }
        if (bytes.empty())
            continue;
        QString said;
        {
            TGenuineComplaints complaints;
            entry->props = mdb_kkd_to_props(mdb, const_cast<char *>(bytes.data()), bytes.size());
            said = complaints.Take();
        }
        if (!said.isEmpty() && !mdb_is_system_table(entry))
            warn(QStringLiteral("MDB Tools, reading the properties of %1, says \"%2\".")
                     .arg(tableAndFile(EngineText(entry->object_name), m_fileName), said));
    }
    mdb->num_catalog = mdb->catalog->len;
    // A fault names the list of tables, its page and the file.
    if (faults.Count() > 0)
        throw Exception(faults.Since(0).first());
}

// Columns, keys and indexes of the table the entry names, from its checked
// definition.
void TGenuineAccessFile::describeTable(const void *catalogEntry, TGenuineTable &d, const QString &where)
{
    auto *entry = static_cast<MdbCatalogEntry *>(const_cast<void *>(catalogEntry));
    MdbHandle *mdb = handleOf(m_handle);
    const bool jet3 = isJet3(mdb);
    // MDB Tools follows a definition from page to page without a bound:
    // the pages are checked first.
    std::vector<quint32> definition;
    const QString why = m_pages->DefinitionPages(quint32(entry->table_pg), definition);
    if (!why.isEmpty())
        throw Exception(QStringLiteral("Cannot read %1: %2.").arg(where, why));
    MdbTableDef *t = nullptr;
    QString said;
    {
        TGenuineComplaints complaints;
        t = mdb_read_table(entry);
        if (t) {
            mdb_read_columns(t);
            mdb_read_indices(t);
        }
        said = complaints.Take();
    }
    if (!t)
        throw Exception(QStringLiteral("Cannot read %1.%2")
                            .arg(where, said.isEmpty() ? QString() : QStringLiteral(" MDB Tools says \"%1\".").arg(said)));
    if (!said.isEmpty())
        warn(QStringLiteral("MDB Tools, reading the definition of %1, says \"%2\".").arg(where, said));
    QString lostProperties;
    for (const auto &[table, why] : m_unreadableProperties)
        if (table == d.Name)
            lostProperties = why;
    if (!lostProperties.isEmpty())
        warn(QStringLiteral("The properties of %1 cannot be read: %2. Its columns are described without their "
                            "defaults and required flags.")
                 .arg(where, lostProperties));
    d.RowCount = t->num_rows;
    for (unsigned c = 0; c < t->num_cols; ++c) {
        auto *col = static_cast<MdbColumn *>(g_ptr_array_index(t->columns, c));
        TGenuineColumn gc;
        gc.Name = EngineText(col->name);
        gc.StoredType = col->col_type;
        gc.Type = columnTypeOf(col, jet3);
        gc.Scale = col->col_scale;
        if (lostProperties.isEmpty()) {
            gc.Required = propIsYes(mdb_col_get_prop(col, "Required"));
            if (const char *def = mdb_col_get_prop(col, "DefaultValue")) {
                gc.HasDefault = true;
                gc.Default = EngineText(def);
            }
        }
        if (!isKnownStoredType(gc.StoredType) && d.Unreadable.isEmpty())
            d.Unreadable = QStringLiteral("The column [%1] of %2 is of a type this reader does not know (code %3): "
                                          "the table cannot be read.")
                               .arg(gc.Name, where)
                               .arg(gc.StoredType);
        d.Columns.push_back(gc);
    }
    for (unsigned k = 0; k < t->num_idxs; ++k) {
        auto *ix = static_cast<MdbIndex *>(g_ptr_array_index(t->indices, k));
        // Type 2: the hidden index of a relationship, not one of the table's.
        if (ix->index_type == 2 || ix->num_keys == 0)
            continue;
        TGenuineIndex gi;
        gi.Name = EngineText(ix->name);
        gi.PrimaryKey = ix->index_type == 1;
        gi.Unique = gi.PrimaryKey || (ix->flags & MDB_IDX_UNIQUE);
        for (unsigned j = 0; j < ix->num_keys && j < MDB_MAX_IDX_COLS; ++j) {
            const int c = ix->key_col_num[j] - 1;
            if (c < 0 || c >= int(d.Columns.size()))
                continue;
            gi.Columns << d.Columns[size_t(c)].Name;
            gi.Orders << (ix->key_col_order[j] == MDB_DESC ? QStringLiteral("D") : QStringLiteral("A"));
            if (gi.PrimaryKey)
                d.Columns[size_t(c)].KeyPosition = int(j) + 1;
        }
        if (gi.PrimaryKey)
            d.PrimaryKeyName = gi.Name;
        d.Indexes.push_back(gi);
    }
    // The key first, as Access lists it.
    std::stable_partition(d.Indexes.begin(), d.Indexes.end(), [](const TGenuineIndex &i) { return i.PrimaryKey; });
    mdb_free_tabledef(t);
}

void TGenuineAccessFile::readTables()
{
    MdbHandle *mdb = handleOf(m_handle);
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type != MDB_TABLE || mdb_is_system_table(entry))
            continue;
        TGenuineTable d;
        d.Name = EngineText(entry->object_name);
        d.DefinitionPage = entry->table_pg;
        describeTable(entry, d, tableAndFile(d.Name, m_fileName));
        m_tables.push_back(std::move(d));
    }
}

int TGenuineAccessFile::FindTable(const QString &name) const
{
    for (size_t i = 0; i < m_tables.size(); ++i)
        if (m_tables[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    const QString folded = name.toCaseFolded();
    for (size_t i = 0; i < m_tables.size(); ++i)
        if (m_tables[i].Name.toCaseFolded() == folded)
            return int(i);
    return -1;
}

std::unique_ptr<TGenuineRowReader> TGenuineAccessFile::makeReader(const TGenuineTable &d, const void *catalogEntry,
                                                                  TGenuineFaultLog &faults, const QString &where) const
{
    std::unique_ptr<TGenuineRowReader> r(new TGenuineRowReader);
    r->m_state = std::make_unique<TGenuineRowReader::TState>();
    TGenuineRowReader::TState &s = *r->m_state;
    s.Desc = &d;
    s.Faults = &faults;
    s.FileName = m_fileName;
    s.Where = where;
    s.Mdb = mdb_clone_handle(handleOf(m_handle));
    s.Jet3 = isJet3(s.Mdb);
    s.Pages = std::make_unique<TGenuinePageFile>(m_fileName, layoutOf(s.Mdb));
    s.LongValues = std::make_unique<TGenuineLongValueReader>(*s.Pages);
    const auto *given = static_cast<const MdbCatalogEntry *>(catalogEntry);
    MdbCatalogEntry *entry = nullptr;
    if (given) {
        // A table read before the list of tables: an entry of its own.
        s.OwnEntry = *given;
        s.OwnEntry.mdb = s.Mdb;
        entry = &s.OwnEntry;
    } else {
        for (unsigned i = 0; i < s.Mdb->num_catalog; ++i) {
            auto *e = static_cast<MdbCatalogEntry *>(g_ptr_array_index(s.Mdb->catalog, i));
            if (e->object_type == MDB_TABLE && e->table_pg == d.DefinitionPage) {
                entry = e;
                break;
            }
        }
    }
    {
        // What MDB Tools says about the definition was told when the file
        // was opened; the definition has not changed since.
        TGenuineComplaints complaints;
        if (entry)
            s.Table = mdb_read_table(entry);
        if (s.Table)
            mdb_read_columns(s.Table);
    }
    if (!s.Table)
        throw Exception(QStringLiteral("Cannot read %1.").arg(where));
    if (s.Table->num_cols != d.Columns.size())
        throw Exception(QStringLiteral("Cannot read %1: it changed while it was read.").arg(where));
    // A table whose rows cannot be read still opens: its reading gives the
    // reason as its one fault, so that the copy reports it as the table's.
    s.Unreadable = d.Unreadable;
    if (s.Unreadable.isEmpty()) {
        try {
            s.TablePages = s.Pages->TablePages(quint32(d.DefinitionPage));
        } catch (const Exception &e) {
            s.Unreadable = QStringLiteral("Cannot read %1: %2.").arg(where, e.Message);
        }
    }
    s.Fields.resize(s.Table->num_cols);
    s.FieldOfColumn.assign(s.Table->num_cols, -1);
    s.Used.assign(s.Table->num_cols, true);
    s.Long.resize(s.Table->num_cols);
    s.LongRead.assign(s.Table->num_cols, false);
    r->Rewind();
    return r;
}

std::unique_ptr<TGenuineRowReader> TGenuineAccessFile::ReadRows(int table) const
{
    if (table < 0 || table >= int(m_tables.size()))
        throw Exception(QStringLiteral("No table %1 in the genuine Access file '%2'.").arg(table).arg(m_fileName));
    const TGenuineTable &d = m_tables[size_t(table)];
    return makeReader(d, nullptr, m_faults, tableAndFile(d.Name, m_fileName));
}

bool GenuineAccessReaderAvailable()
{
    return true;
}

#else  // no MDB Tools in this build

struct TGenuineRowReader::TState
{
};

TGenuineRowReader::~TGenuineRowReader() = default;
void TGenuineRowReader::Rewind() {}
bool TGenuineRowReader::Next()
{
    return false;
}
TGenuineValue TGenuineRowReader::Value(int)
{
    return TGenuineValue();
}
void TGenuineRowReader::SetColumnsUsed(quint64) {}
QString TGenuineRowReader::ReadLongValue(int)
{
    return QString();
}

std::unique_ptr<TGenuineAccessFile> TGenuineAccessFile::Open(const QString &fileName)
{
    throw Exception(QStringLiteral("The file '%1' is a genuine Microsoft Access database; this build cannot read genuine "
                                   "Access files (it was built without MDB Tools).")
                        .arg(fileName));
}

TGenuineAccessFile::~TGenuineAccessFile() = default;
int TGenuineAccessFile::FindTable(const QString &) const
{
    return -1;
}
std::unique_ptr<TGenuineRowReader> TGenuineAccessFile::ReadRows(int) const
{
    throw Exception(QStringLiteral("This build cannot read genuine Access files."));
}

bool GenuineAccessReaderAvailable()
{
    return false;
}

#endif

}  // namespace dac

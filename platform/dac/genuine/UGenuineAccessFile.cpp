#include "platform/dac/genuine/UGenuineAccessFile.h"

#include "platform/rtl/Exception.h"
#include "platform/dac/genuine/UGenuineValues.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <QMutex>
#include <QMutexLocker>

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

#ifdef TARNWICK_HAVE_MDBTOOLS

namespace {

// Codes that libmdb 1.0 does not name: ACE's "Large Number".
constexpr int kStoredBigInt = 0x13;
// Row flags in a data page's row table.
constexpr int kRowOffsetMask = 0x1fff;
constexpr int kRowDeleted = 0x4000;

MdbHandle *handleOf(void *h)
{
    return static_cast<MdbHandle *>(h);
}

QString fromUtf8(const char *s)
{
    return s ? QString::fromUtf8(s) : QString();
}

bool isJet3(MdbHandle *mdb)
{
    return mdb->f->jet_version == MDB_VER_JET3;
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
        // A type this reader does not know: its stored bytes.
        t.Type = TAccessType::LongBinary;
        break;
    }
    return t;
}

bool propIsYes(const char *value)
{
    return value && (g_ascii_strcasecmp(value, "yes") == 0 || g_ascii_strcasecmp(value, "true") == 0);
}

}  // namespace

struct TGenuineRowReader::TState
{
    MdbHandle *Mdb = nullptr;  // a clone: its own page buffers
    MdbTableDef *Table = nullptr;
    const TGenuineTable *Desc = nullptr;
    TGenuineFaultLog *Faults = nullptr;
    QString FileName;
    // Rows of this pass: read, or counted as faults.
    unsigned RowsSeen = 0;
    bool EndChecked = false;
    bool Jet3 = false;
    std::vector<MdbField> Fields;
    std::vector<int> FieldOfColumn;
    bool PageLoaded = false;
    unsigned Row = 0;
    std::string Scratch;
    std::string LongValue;

    ~TState()
    {
        if (Table)
            mdb_free_tabledef(Table);
        if (Mdb)
            mdb_close(Mdb);
    }

    // The bytes of a memo or OLE field: kept in the row ("inline"), in one
    // row of a long-value page, or in a chain of such rows.
    bool ReadLongValue(const unsigned char *p, size_t n)
    {
        LongValue.clear();
        if (n < MDB_MEMO_OVERHEAD)
            return n == 0;
        const quint32 head = quint32(ReadInt32(p));
        const size_t length = head & 0x3fffffff;
        if (head & 0x80000000) {
            LongValue.assign(reinterpret_cast<const char *>(p + MDB_MEMO_OVERHEAD), n - MDB_MEMO_OVERHEAD);
            return true;
        }
        int pgRow = ReadInt32(p + 4);
        if (head & 0x40000000) {
            void *buf = nullptr;
            int start = 0;
            size_t len = 0;
            if (mdb_find_pg_row(Mdb, pgRow, &buf, &start, &len) != 0)
                return false;
            LongValue.assign(static_cast<const char *>(buf) + start, std::min(len, length));
            return true;
        }
        if ((head & 0xff000000) != 0)
            return false;
        // A chain: each row starts with the position of the next one. A
        // bound on the rows guards against a damaged chain that loops.
        for (size_t guard = 0; pgRow != 0 && LongValue.size() < length && guard < length / 4 + 16; ++guard) {
            void *buf = nullptr;
            int start = 0;
            size_t len = 0;
            if (mdb_find_pg_row(Mdb, pgRow, &buf, &start, &len) != 0 || len < 4)
                break;
            const unsigned char *row = static_cast<const unsigned char *>(buf) + start;
            const int next = ReadInt32(row);
            LongValue.append(reinterpret_cast<const char *>(row + 4), std::min(len - 4, length - LongValue.size()));
            pgRow = next;
        }
        return true;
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
};

TGenuineRowReader::~TGenuineRowReader() = default;

void TGenuineRowReader::Rewind()
{
    mdb_rewind_table(m_state->Table);
    m_state->PageLoaded = false;
    m_state->Row = 0;
    m_state->RowsSeen = 0;
    m_state->EndChecked = false;
    m_rowId = 0;
}

void TGenuineRowReader::RowFault(unsigned row)
{
    TState &s = *m_state;
    ++s.RowsSeen;
    s.Faults->Add(QStringLiteral("Row %1 of data page %2 of the table [%3] of the genuine Access file '%4' cannot be "
                                 "read: the file is damaged.")
                      .arg(row)
                      .arg(s.Table->cur_phys_pg)
                      .arg(s.Desc->Name, s.FileName));
}

void TGenuineRowReader::CheckEnd()
{
    TState &s = *m_state;
    if (s.EndChecked)
        return;
    s.EndChecked = true;
    if (s.RowsSeen == s.Desc->RowCount)
        return;
    s.Faults->Add(QStringLiteral("The table [%1] of the genuine Access file '%2' holds %3 rows by its definition, "
                                 "but %4 could be read: the file is damaged or cut short.")
                      .arg(s.Desc->Name, s.FileName)
                      .arg(s.Desc->RowCount)
                      .arg(s.RowsSeen));
}

bool TGenuineRowReader::Next()
{
    TState &s = *m_state;
    MdbHandle *mdb = s.Mdb;
    MdbTableDef *table = s.Table;
    if (table->num_cols == 0)
        return false;
    for (;;) {
        if (!s.PageLoaded) {
            if (!mdb_read_next_dpg(table)) {
                CheckEnd();
                return false;
            }
            s.PageLoaded = true;
            s.Row = 0;
        }
        const unsigned rows = unsigned(mdb_get_int16(mdb->pg_buf, mdb->fmt->row_count_offset));
        if (s.Row >= rows) {
            s.PageLoaded = false;
            continue;
        }
        const unsigned row = s.Row++;
        // As libmdb's own reader: rows marked deleted are skipped. Their
        // offsets may point past the page, so they are known before the
        // row is looked for.
        const int offsetAt = mdb->fmt->row_count_offset + 2 + int(row) * 2;
        if (mdb_get_int16(mdb->pg_buf, offsetAt) & kRowDeleted)
            continue;
        int start = 0;
        size_t length = 0;
        if (mdb_find_row(mdb, int(row), &start, &length) != 0) {
            RowFault(row);
            continue;
        }
        if (length == 0 || (start & kRowDeleted))
            continue;
        start &= kRowOffsetMask;
        const int n = mdb_crack_row(table, start, length, s.Fields.data());
        if (n < 0) {
            RowFault(row);
            continue;
        }
        ++s.RowsSeen;
        std::fill(s.FieldOfColumn.begin(), s.FieldOfColumn.end(), -1);
        for (unsigned i = 0; i < table->num_cols; ++i) {
            const int c = s.Fields[i].colnum;
            if (c >= 0 && c < int(s.FieldOfColumn.size()))
                s.FieldOfColumn[size_t(c)] = int(i);
        }
        m_rowId = qint64(table->cur_phys_pg) << 8 | row;
        return true;
    }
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
    const size_t pageSize = size_t(s.Mdb->fmt->pg_size);
    if (f.start < 0 || f.siz < 0 || size_t(f.start) + size_t(f.siz) > pageSize)
        return v;  // damaged row: no value rather than bytes of another row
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
    switch (col.StoredType) {
    case MDB_BYTE:
        if (n >= 1)
            integer(p[0]);
        break;
    case MDB_INT:
        if (n >= 2)
            integer(ReadInt16(p));
        break;
    case MDB_LONGINT:
    case MDB_COMPLEX:
        if (n >= 4)
            integer(ReadInt32(p));
        break;
    case kStoredBigInt:
        if (n >= 8)
            integer(ReadInt64(p));
        break;
    case MDB_MONEY:
        if (n >= 8)
            number(CurrencyValue(ReadInt64(p)));
        break;
    case MDB_FLOAT:
        if (n >= 4)
            real(double(ReadSingle(p)));
        break;
    case MDB_DOUBLE:
        if (n >= 8)
            real(ReadDouble(p));
        break;
    case MDB_DATETIME:
        if (n >= 8) {
            const double d = ReadDouble(p);
            const std::string t = DateTimeText(d);
            if (t.empty())
                real(d);  // outside Access's range: the stored number as it is
            else
                text(t);
        }
        break;
    case MDB_NUMERIC:
        if (n >= 17)
            number(NumericValue(p, col.Scale));
        break;
    case MDB_REPID:
        if (n >= 16)
            text(GuidText(p));
        break;
    case MDB_TEXT:
        s.Text(p, n);
        v.Kind = TGenuineValue::Text;
        v.Data = s.Scratch.data();
        v.Size = s.Scratch.size();
        break;
    case MDB_MEMO:
        if (s.ReadLongValue(p, n)) {
            s.Text(reinterpret_cast<const unsigned char *>(s.LongValue.data()), s.LongValue.size());
            v.Kind = TGenuineValue::Text;
            v.Data = s.Scratch.data();
            v.Size = s.Scratch.size();
        }
        break;
    case MDB_OLE:
        if (s.ReadLongValue(p, n))
            bytes(s.LongValue.data(), s.LongValue.size());
        break;
    default:
        // MDB_BINARY and types this reader does not know: the stored bytes.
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
    MdbHandle *mdb = mdb_open(QFile::encodeName(fileName).constData(), MDB_NOFLAGS);
    if (!mdb)
        throw Exception(QStringLiteral("Cannot read the genuine Access file '%1': it is damaged or of a kind MDB Tools "
                                       "does not read.")
                            .arg(fileName));
    f->m_handle = mdb;
    if (!mdb_read_catalog(mdb, MDB_TABLE))
        throw Exception(QStringLiteral("Cannot read the list of tables of the genuine Access file '%1': it is damaged "
                                       "or encrypted.")
                            .arg(fileName));
    f->readTables();
    return f;
}

TGenuineAccessFile::~TGenuineAccessFile()
{
    if (m_handle)
        mdb_close(handleOf(m_handle));
}

void TGenuineAccessFile::readTables()
{
    MdbHandle *mdb = handleOf(m_handle);
    const bool jet3 = isJet3(mdb);
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type != MDB_TABLE || mdb_is_system_table(entry))
            continue;
        MdbTableDef *t = mdb_read_table(entry);
        if (!t)
            throw Exception(QStringLiteral("Cannot read the table [%1] of the genuine Access file '%2'.")
                                .arg(fromUtf8(entry->object_name), m_fileName));
        mdb_read_columns(t);
        mdb_read_indices(t);
        TGenuineTable d;
        d.Name = fromUtf8(entry->object_name);
        d.DefinitionPage = entry->table_pg;
        d.RowCount = t->num_rows;
        for (unsigned c = 0; c < t->num_cols; ++c) {
            auto *col = static_cast<MdbColumn *>(g_ptr_array_index(t->columns, c));
            TGenuineColumn gc;
            gc.Name = fromUtf8(col->name);
            gc.StoredType = col->col_type;
            gc.Type = columnTypeOf(col, jet3);
            gc.Scale = col->col_scale;
            gc.Required = propIsYes(mdb_col_get_prop(col, "Required"));
            if (const char *def = mdb_col_get_prop(col, "DefaultValue")) {
                gc.HasDefault = true;
                gc.Default = fromUtf8(def);
            }
            d.Columns.push_back(gc);
        }
        for (unsigned k = 0; k < t->num_idxs; ++k) {
            auto *ix = static_cast<MdbIndex *>(g_ptr_array_index(t->indices, k));
            // Type 2: the hidden index of a relationship, not one of the table's.
            if (ix->index_type == 2 || ix->num_keys == 0)
                continue;
            TGenuineIndex gi;
            gi.Name = fromUtf8(ix->name);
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

std::unique_ptr<TGenuineRowReader> TGenuineAccessFile::ReadRows(int table) const
{
    if (table < 0 || table >= int(m_tables.size()))
        throw Exception(QStringLiteral("No table %1 in the genuine Access file '%2'.").arg(table).arg(m_fileName));
    const TGenuineTable &d = m_tables[size_t(table)];
    std::unique_ptr<TGenuineRowReader> r(new TGenuineRowReader);
    r->m_state = std::make_unique<TGenuineRowReader::TState>();
    TGenuineRowReader::TState &s = *r->m_state;
    s.Desc = &d;
    s.Faults = &m_faults;
    s.FileName = m_fileName;
    s.Mdb = mdb_clone_handle(handleOf(m_handle));
    s.Jet3 = isJet3(s.Mdb);
    MdbCatalogEntry *entry = nullptr;
    for (unsigned i = 0; i < s.Mdb->num_catalog; ++i) {
        auto *e = static_cast<MdbCatalogEntry *>(g_ptr_array_index(s.Mdb->catalog, i));
        if (e->object_type == MDB_TABLE && e->table_pg == d.DefinitionPage) {
            entry = e;
            break;
        }
    }
    if (entry)
        s.Table = mdb_read_table(entry);
    if (!s.Table)
        throw Exception(QStringLiteral("Cannot read the table [%1] of the genuine Access file '%2'.").arg(d.Name, m_fileName));
    mdb_read_columns(s.Table);
    if (s.Table->num_cols != d.Columns.size())
        throw Exception(QStringLiteral("The table [%1] of the genuine Access file '%2' changed while it was read.")
                            .arg(d.Name, m_fileName));
    s.Fields.resize(s.Table->num_cols);
    s.FieldOfColumn.assign(s.Table->num_cols, -1);
    r->Rewind();
    return r;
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
void TGenuineRowReader::RowFault(unsigned) {}
void TGenuineRowReader::CheckEnd() {}
bool TGenuineRowReader::Next()
{
    return false;
}
TGenuineValue TGenuineRowReader::Value(int)
{
    return TGenuineValue();
}

std::unique_ptr<TGenuineAccessFile> TGenuineAccessFile::Open(const QString &fileName)
{
    throw Exception(QStringLiteral("The file '%1' is a genuine Microsoft Access database; this build cannot read genuine "
                                   "Access files (it was built without MDB Tools).")
                        .arg(fileName));
}

TGenuineAccessFile::~TGenuineAccessFile() = default;
void TGenuineAccessFile::readTables() {}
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

#include "platform/dac/genuine/UGenuineAccess.h"

#include "platform/dac/AccessSql.h"
#include "platform/dac/AccessTypes.h"
#include "platform/dac/DacEngine.h"
#include "platform/rtl/Exception.h"
#include "platform/dac/genuine/UGenuineAccessFile.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <sqlite3.h>

namespace dac {

namespace {

// The genuine file behind each database that the opener filled; the module
// owns the file and forgets it when SQLite drops the module (the database
// closes).
QMutex g_filesMutex;
QHash<sqlite3 *, TGenuineAccessFile *> g_files;

void destroyFile(void *p)
{
    auto *file = static_cast<TGenuineAccessFile *>(p);
    {
        QMutexLocker lock(&g_filesMutex);
        for (auto it = g_files.begin(); it != g_files.end();) {
            if (it.value() == file)
                it = g_files.erase(it);
            else
                ++it;
        }
    }
    delete file;
}

struct TVTab : sqlite3_vtab
{
    TGenuineAccessFile *File = nullptr;
    int Table = -1;
};

struct TVCursor : sqlite3_vtab_cursor
{
    std::unique_ptr<TGenuineRowReader> Reader;
    bool Eof = true;
};

void setError(sqlite3_vtab *vtab, const QString &message)
{
    sqlite3_free(vtab->zErrMsg);
    vtab->zErrMsg = sqlite3_mprintf("%s", message.toUtf8().constData());
}

QString columnDeclaration(const TGenuineColumn &c)
{
    QString s = QuoteSqliteName(c.Name) + QLatin1Char(' ') + DeclaredType(c.Type);
    // Texts compare ignoring case, as the engine's own tables and Jet do.
    if (c.Type.IsText() || c.Type.Type == TAccessType::Guid)
        s += QStringLiteral(" COLLATE TWNOCASE");
    return s;
}

int xConnect(sqlite3 *db, void *aux, int argc, const char *const *argv, sqlite3_vtab **out, char **err)
{
    auto *file = static_cast<TGenuineAccessFile *>(aux);
    bool ok = false;
    const int table = argc > 3 ? QByteArray(argv[3]).trimmed().toInt(&ok) : -1;
    if (!ok || table < 0 || table >= int(file->Tables().size())) {
        *err = sqlite3_mprintf("no such table in the genuine Access file");
        return SQLITE_ERROR;
    }
    const TGenuineTable &d = file->Tables()[size_t(table)];
    QStringList columns;
    for (const TGenuineColumn &c : d.Columns)
        columns << columnDeclaration(c);
    const QByteArray sql = (QStringLiteral("CREATE TABLE x(") + columns.join(QStringLiteral(", ")) + QLatin1Char(')')).toUtf8();
    const int rc = sqlite3_declare_vtab(db, sql.constData());
    if (rc != SQLITE_OK) {
        *err = sqlite3_mprintf("%s", sqlite3_errmsg(db));
        return rc;
    }
    auto *vtab = new TVTab;
    vtab->zErrMsg = nullptr;
    vtab->File = file;
    vtab->Table = table;
    *out = vtab;
    return SQLITE_OK;
}

int xBestIndex(sqlite3_vtab *vtab, sqlite3_index_info *info)
{
    // Every plan is a scan of the file's pages: SQLite evaluates the
    // conditions itself.
    const auto *t = static_cast<TVTab *>(vtab);
    const double rows = double(std::max(1u, t->File->Tables()[size_t(t->Table)].RowCount));
    info->estimatedCost = rows * 10.0;
    info->estimatedRows = sqlite3_int64(rows);
    // The columns the statement reads go to the cursor: their memo and OLE
    // values are read with each row, so that one that cannot be read is the
    // row's fault, not a value missing from a row already given.
    info->idxStr = sqlite3_mprintf("%llx", static_cast<unsigned long long>(info->colUsed));
    info->needToFreeIdxStr = 1;
    return SQLITE_OK;
}

int xDisconnect(sqlite3_vtab *vtab)
{
    sqlite3_free(vtab->zErrMsg);
    delete static_cast<TVTab *>(vtab);
    return SQLITE_OK;
}

int xOpen(sqlite3_vtab *vtab, sqlite3_vtab_cursor **out)
{
    auto *t = static_cast<TVTab *>(vtab);
    try {
        auto cursor = std::make_unique<TVCursor>();
        cursor->Reader = t->File->ReadRows(t->Table);
        *out = cursor.release();
        return SQLITE_OK;
    } catch (const std::exception &e) {
        setError(vtab, QString::fromUtf8(e.what()));
    } catch (...) {
        setError(vtab, QStringLiteral("Cannot read the genuine Access file."));
    }
    return SQLITE_ERROR;
}

int xClose(sqlite3_vtab_cursor *cursor)
{
    delete static_cast<TVCursor *>(cursor);
    return SQLITE_OK;
}

int xFilter(sqlite3_vtab_cursor *cursor, int, const char *idxStr, int, sqlite3_value **)
{
    auto *c = static_cast<TVCursor *>(cursor);
    c->Reader->SetColumnsUsed(idxStr ? QByteArray(idxStr).toULongLong(nullptr, 16) : ~quint64(0));
    c->Reader->Rewind();
    c->Eof = !c->Reader->Next();
    return SQLITE_OK;
}

int xNext(sqlite3_vtab_cursor *cursor)
{
    auto *c = static_cast<TVCursor *>(cursor);
    c->Eof = !c->Reader->Next();
    return SQLITE_OK;
}

int xEof(sqlite3_vtab_cursor *cursor)
{
    return static_cast<TVCursor *>(cursor)->Eof ? 1 : 0;
}

int xColumn(sqlite3_vtab_cursor *cursor, sqlite3_context *ctx, int column)
{
    auto *c = static_cast<TVCursor *>(cursor);
    TGenuineValue v;
    try {
        v = c->Reader->Value(column);
    } catch (const std::exception &e) {
        // A value the row did not read ahead and that cannot be read ends
        // the statement with its reason.
        sqlite3_result_error(ctx, e.what(), -1);
        return SQLITE_ERROR;
    }
    switch (v.Kind) {
    case TGenuineValue::Null:
        sqlite3_result_null(ctx);
        break;
    case TGenuineValue::Integer:
        sqlite3_result_int64(ctx, v.IntValue);
        break;
    case TGenuineValue::Double:
        sqlite3_result_double(ctx, v.DoubleValue);
        break;
    case TGenuineValue::Text:
        sqlite3_result_text64(ctx, v.Size ? v.Data : "", v.Size, SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    case TGenuineValue::Blob:
        sqlite3_result_blob64(ctx, v.Size ? v.Data : "", v.Size, SQLITE_TRANSIENT);
        break;
    }
    return SQLITE_OK;
}

int xRowid(sqlite3_vtab_cursor *cursor, sqlite3_int64 *rowid)
{
    *rowid = static_cast<TVCursor *>(cursor)->Reader->RowId();
    return SQLITE_OK;
}

const sqlite3_module &genuineModule()
{
    // No xUpdate: SQLite itself refuses any statement that would change a
    // table of the file ("may not be modified"), at compile time.
    static const sqlite3_module m = [] {
        sqlite3_module mod{};
        mod.iVersion = 0;
        mod.xCreate = xConnect;
        mod.xConnect = xConnect;
        mod.xBestIndex = xBestIndex;
        mod.xDisconnect = xDisconnect;
        mod.xDestroy = xDisconnect;
        mod.xOpen = xOpen;
        mod.xClose = xClose;
        mod.xFilter = xFilter;
        mod.xNext = xNext;
        mod.xEof = xEof;
        mod.xColumn = xColumn;
        mod.xRowid = xRowid;
        return mod;
    }();
    return m;
}

// The table as the genuine file describes it. The engine read the columns
// back from the virtual table's declaration; the file adds what a
// declaration cannot hold.
void describeGenuineTable(sqlite3 *db, TTableDescription &d)
{
    QMutexLocker lock(&g_filesMutex);
    const TGenuineAccessFile *file = g_files.value(db);
    if (!file)
        return;
    const int index = file->FindTable(d.Name);
    if (index < 0)
        return;
    const TGenuineTable &t = file->Tables()[size_t(index)];
    d.Columns.clear();
    for (const TGenuineColumn &gc : t.Columns) {
        TTableColumn c;
        c.Name = gc.Name;
        c.Type = gc.Type;
        c.Declared = DeclaredType(gc.Type);
        c.NotNull = gc.Required;
        c.KeyPosition = gc.KeyPosition;
        c.HasDefault = gc.HasDefault;
        c.Default = gc.Default;
        d.Columns.push_back(c);
    }
    d.PrimaryKeyName = t.PrimaryKeyName;
    d.Indexes.clear();
    for (const TGenuineIndex &gi : t.Indexes) {
        TTableIndex ix;
        ix.Name = gi.Name;
        ix.Unique = gi.Unique;
        ix.PrimaryKey = gi.PrimaryKey;
        ix.Columns = gi.Columns;
        ix.Orders = gi.Orders;
        d.Indexes.push_back(ix);
    }
}

}  // namespace

void OpenGenuineAccessFile(sqlite3 *db, const QString &fileName, TDatabaseFileKind)
{
    std::unique_ptr<TGenuineAccessFile> owned = TGenuineAccessFile::Open(fileName);
    TGenuineAccessFile *file = owned.release();
    {
        QMutexLocker lock(&g_filesMutex);
        g_files.insert(db, file);
    }
    // From here SQLite owns the file (it calls destroyFile, also when this fails).
    int rc = sqlite3_create_module_v2(db, "tw_genuine", &genuineModule(), file, destroyFile);
    if (rc != SQLITE_OK)
        throw Exception(QStringLiteral("Cannot read the genuine Access file '%1': %2")
                            .arg(fileName, QString::fromUtf8(sqlite3_errmsg(db))));
    const auto &tables = file->Tables();
    for (size_t i = 0; i < tables.size(); ++i) {
        // SQLite reserves these names for itself; Access allows them.
        if (tables[i].Name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            continue;
        const QByteArray sql =
            QStringLiteral("CREATE VIRTUAL TABLE %1 USING tw_genuine(%2)").arg(QuoteSqliteName(tables[i].Name)).arg(i).toUtf8();
        char *err = nullptr;
        rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &err);
        if (rc != SQLITE_OK) {
            const QString why = QString::fromUtf8(err ? err : sqlite3_errmsg(db));
            sqlite3_free(err);
            throw Exception(QStringLiteral("Cannot read the table [%1] of the genuine Access file '%2': %3")
                                .arg(tables[i].Name, fileName, why));
        }
    }
}

qint64 GenuineReadFaultCount(sqlite3 *db)
{
    QMutexLocker lock(&g_filesMutex);
    const TGenuineAccessFile *file = g_files.value(db);
    return file ? file->Faults().Count() : -1;
}

QStringList GenuineReadFaultsSince(sqlite3 *db, qint64 count)
{
    QMutexLocker lock(&g_filesMutex);
    const TGenuineAccessFile *file = g_files.value(db);
    return file ? file->Faults().Since(count) : QStringList();
}

QString GenuineWriteRefusalText(const QString &fileName, TDatabaseFileKind kind)
{
    return QStringLiteral("The genuine Microsoft Access database '%1' (%2) is read-only here: it can be read but "
                          "cannot be written.")
        .arg(fileName, DatabaseFileKindName(kind));
}

void RegisterGenuineAccessReader()
{
    if (!GenuineAccessReaderAvailable())
        return;
    SetGenuineFileOpener(OpenGenuineAccessFile);
    SetGenuineTableDescriber(describeGenuineTable);
}

}  // namespace dac

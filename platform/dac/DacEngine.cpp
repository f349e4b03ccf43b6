#include "platform/dac/DacEngine.h"

#include "platform/dac/AccessEngine.h"
#include "platform/dac/DacRowIndex.h"
#include "platform/dac/EngineRow.h"
#include "platform/dac/EngineValue.h"
#include "platform/dac/StoredText.h"
#include "platform/dac/Utf8Text.h"
#include "platform/dac/genuine/UGenuineAccess.h"
#include "platform/rtl/ByteFlags.h"
#include "platform/rtl/Forms.h"
#include "platform/rtl/UserFailure.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <sqlite3.h>
#include <thread>

namespace dac {

namespace {

// Schema generations per database file, shared by every connection of the
// process: a table created through one connection is seen by the others'
// cached statements and descriptions.
QMutex g_generationMutex;
QHash<QString, int> g_generations;
// Any schema change of any file: a cheap test, per execution, of whether a
// statement compiled without the tables' checks must look at its table again.
std::atomic<quint64> g_schemaChanges{0};

int currentGeneration(const QString &key)
{
    QMutexLocker lock(&g_generationMutex);
    return g_generations.value(key, 0);
}

void bumpGeneration(const QString &key)
{
    QMutexLocker lock(&g_generationMutex);
    g_generations[key] = g_generations.value(key, 0) + 1;
    g_schemaChanges.fetch_add(1, std::memory_order_relaxed);
}

bool isHiddenTable(const QString &name)
{
    // SQLite's own tables and the engine's (whose "." no Access name holds).
    return name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) || name.contains(QLatin1Char('.'));
}

QString foldKey(const QString &name)
{
    return name.toCaseFolded();
}

constexpr int kCacheLimit = 256;

// UTF-16 to UTF-8 (the file's encoding) into `out`, which holds three
// bytes per UTF-16 unit. A lone surrogate becomes U+FFFD (SQLite's own
// translation of UTF-16 would swallow the next character with it).
char *encodeUtf8(const QString &text, char *out)
{
    const qsizetype n = text.size();
    const char16_t *in = reinterpret_cast<const char16_t *>(text.utf16());
    for (qsizetype i = 0; i < n; ++i) {
        const char32_t c = in[i];
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
            const char32_t u = 0x10000 + ((c - 0xD800) << 10) + (in[i + 1] - 0xDC00);
            ++i;
            *out++ = char(0xF0 | (u >> 18));
            *out++ = char(0x80 | ((u >> 12) & 0x3F));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        } else {
            const char32_t u = (c >= 0xD800 && c <= 0xDFFF) ? 0xFFFD : c;
            *out++ = char(0xE0 | (u >> 12));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        }
    }
    return out;
}

// A text bound from the parameter's own buffer, so that a row's texts cost
// no allocation; a long text (a memo) is handed to SQLite in a buffer of its
// own instead, so that no statement keeps the largest text it ever saw.
int bindText(sqlite3_stmt *stmt, int index, const QString &text, std::string &buffer)
{
    constexpr qsizetype kOwnBufferLimit = 4096;
    const size_t need = size_t(text.size()) * 3 + 1;
    if (text.size() > kOwnBufferLimit) {
        char *own = static_cast<char *>(sqlite3_malloc64(need));
        if (!own)
            return SQLITE_NOMEM;
        const char *end = encodeUtf8(text, own);
        return sqlite3_bind_text64(stmt, index, own, sqlite3_uint64(end - own), sqlite3_free, SQLITE_UTF8);
    }
    if (buffer.size() < need)
        buffer.resize(need);
    const char *end = encodeUtf8(text, buffer.data());
    return sqlite3_bind_text(stmt, index, buffer.data(), int(end - buffer.data()), SQLITE_STATIC);
}

TGenuineTableDescriber &genuineDescriber()
{
    static TGenuineTableDescriber describer;
    return describer;
}

}  // namespace

namespace {

// A name in double quotes (how the layer quotes every bracketed name) must be
// a name: with SQLite's fallback on, "[Nmae]" would read as the text 'Nmae'
// instead of failing as Access fails. Access's own double-quoted strings are
// turned into single-quoted ones before SQLite sees them.
void refuseDoubleQuotedStrings(sqlite3 *db)
{
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
}

// A user's script may do what SQLite allows, but nothing that leaves the
// file unopenable: defensive mode refuses "PRAGMA writable_schema" edits of
// the schema table, writes to its pages and the like.
void refuseSchemaDamage(sqlite3 *db)
{
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
}

} // namespace

void SetGenuineTableDescriber(TGenuineTableDescriber describer)
{
    genuineDescriber() = std::move(describer);
}

namespace {
QString mappedMessage(const TEngine &engine, const QString &message, const QString &table);
}

TCompiled::~TCompiled()
{
    if (Stmt)
        sqlite3_finalize(Stmt);
}

TCursor::~TCursor()
{
    if (C && C->Engine)
        C->Engine->Release(C);
}

QStringList ParamNamesOf(const QString &sql)
{
    QStringList names;
    QSet<QString> seen;
    ScanAccessSql(sql, [&](TTokenKind kind, int, int, const QString &value) {
        if (kind != TTokenKind::Param || seen.contains(value.toLower()))
            return;
        seen.insert(value.toLower());
        names << value;
    });
    return names;
}

const TTableColumn *TTableDescription::Column(const QString &name) const
{
    for (const auto &c : Columns)
        if (c.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    const QString folded = name.toCaseFolded();
    for (const auto &c : Columns)
        if (c.Name.toCaseFolded() == folded)
            return &c;
    return nullptr;
}

// ---------------------------------------------------------------------------

std::unique_ptr<TEngine> TEngine::Open(const QString &fileName, const QString &password)
{
    ConfigureEngineLibrary();
    const TDatabaseFileKind kind = DetectDatabaseFile(fileName);
    std::unique_ptr<TEngine> e(new TEngine);
    e->m_fileName = fileName;
    const QFileInfo info(fileName);
    e->m_generationKey = info.exists() ? info.canonicalFilePath() : fileName;
    switch (kind) {
    case TDatabaseFileKind::Missing:
        throw Exception(QStringLiteral("Could not find file '%1'.").arg(fileName));
    case TDatabaseFileKind::Empty:
    case TDatabaseFileKind::Unknown:
        throw Exception(QStringLiteral("Unrecognized database format '%1'.").arg(fileName));
    case TDatabaseFileKind::GenuineJet3:
    case TDatabaseFileKind::GenuineJet4:
    case TDatabaseFileKind::GenuineAce: {
        if (!HasGenuineFileOpener())
            throw Exception(QStringLiteral("The file '%1' is a genuine Microsoft Access database (%2); this program "
                                           "cannot read genuine Access files yet.")
                                .arg(fileName, DatabaseFileKindName(kind)));
        int rc = sqlite3_open_v2(":memory:", &e->m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK)
            throw Exception(QStringLiteral("Cannot open '%1': %2").arg(fileName, EngineText(sqlite3_errmsg(e->m_db))));
        sqlite3_extended_result_codes(e->m_db, 1);
        RegisterAccessFunctions(e->m_db);
        CallGenuineFileOpener(e->m_db, fileName, kind);
        refuseDoubleQuotedStrings(e->m_db);
        refuseSchemaDamage(e->m_db);
        e->m_readOnly = true;
        e->m_writeRefusal = GenuineWriteRefusalText(fileName, kind);
        e->m_generationKey = QStringLiteral("genuine:") + e->m_generationKey;
        return e;
    }
    case TDatabaseFileKind::SQLite:
        break;
    }
    // Never SQLITE_OPEN_CREATE: connecting opens an existing file only.
    int rc = sqlite3_open_v2(fileName.toUtf8().constData(), &e->m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK)
        throw Exception(QStringLiteral("Cannot open '%1': %2").arg(fileName, EngineText(sqlite3_errmsg(e->m_db))));
    sqlite3_extended_result_codes(e->m_db, 1);
    // Source and target may be one file in two connections: wait for the
    // other side's lock instead of failing at once.
    e->installHandlers();
    RegisterAccessFunctions(e->m_db);
    refuseDoubleQuotedStrings(e->m_db);
    refuseSchemaDamage(e->m_db);
    e->m_readOnly = sqlite3_db_readonly(e->m_db, "main") == 1;
    char *err = nullptr;
    rc = sqlite3_exec(e->m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString why = EngineText(err);
        sqlite3_free(err);
        if ((rc & 0xff) == SQLITE_NOTADB)
            throw Exception(QStringLiteral("Unrecognized database format '%1'.").arg(fileName));
        throw Exception(QStringLiteral("Cannot read '%1': %2").arg(fileName, why));
    }
    CheckDatabasePassword(e->m_db, fileName, password);
    if (!e->m_readOnly) {
        // A reader's open cursor must not block the writer's commit (and the
        // other way round) when both sides are one file.
        sqlite3_exec(e->m_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(e->m_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    }
    sqlite3_exec(e->m_db, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
    sqlite3_exec(e->m_db, "PRAGMA cache_size=-16384", nullptr, nullptr, nullptr);
    return e;
}

TEngine::~TEngine()
{
    for (auto &weak : m_live)
        if (auto c = weak.lock()) {
            c->Engine = nullptr;
            if (c->Stmt) {
                sqlite3_finalize(c->Stmt);
                c->Stmt = nullptr;
            }
            if (c->Count && c->Count->Stmt) {
                sqlite3_finalize(c->Count->Stmt);
                c->Count->Stmt = nullptr;
                c->Count->Engine = nullptr;
            }
        }
    m_cache.clear();
    if (m_db) {
        if (!m_readOnly && sqlite3_get_autocommit(m_db)) {
            // Tried once, without waiting: the connection it would wait for
            // is most often the other side of this very run on the same file
            // (source and target as one), which cannot let go while this one
            // waits; the last connection to close empties the log anyway.
            sqlite3_busy_handler(m_db, nullptr, nullptr);
            sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
            sqlite3_exec(m_db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        }
        sqlite3_close_v2(m_db);
    }
}

int TEngine::generation() const
{
    return currentGeneration(m_generationKey);
}

void TEngine::SchemaChanged()
{
    bumpGeneration(m_generationKey);
    m_cache.clear();
    m_cacheCount = 0;
    m_schemaGeneration = -1;
}

void TEngine::SetBusyTimeout(int milliseconds)
{
    m_busyTimeout = std::max(0, milliseconds);
}

void TEngine::SetBusyWaitObserver(const std::function<bool(int, int)> *const *observer)
{
    m_busyObserver = observer;
}

namespace {

// Virtual-machine steps between two calls of the progress handler: a few
// microseconds of work, against one clock read when no events are due.
constexpr int kProgressSteps = 1000;
// The longest sleep of a wait for a lock: the events are served at least
// this often (and ProcessMessages serves them every ProcessMessagesInterval).
constexpr int kWaitStepMs = 10;

// The runs that let the events through (see TLiveStatements); only the
// program's main thread makes them.
std::atomic<int> g_liveStatements{0};

// Increments a depth for the life of the object.
class TDepth
{
public:
    explicit TDepth(int &depth) : FDepth(depth) { ++FDepth; }
    ~TDepth() { --FDepth; }
    TDepth(const TDepth &) = delete;
    TDepth &operator=(const TDepth &) = delete;

private:
    int &FDepth;
};

}  // namespace

void TEngine::EnterLiveStatements()
{
    ++g_liveStatements;
}

void TEngine::LeaveLiveStatements()
{
    --g_liveStatements;
}

bool TEngine::LiveStatements()
{
    return g_liveStatements.load(std::memory_order_relaxed) > 0;
}

// SQLite's own busy timeout sleeps inside the statement, so the window froze
// for the whole wait and Stop could not be clicked. This wait sleeps in short
// steps, serves the program's events between them during a live run, and an
// observer may end it. (Genuine files are read from memory and never wait.)
void TEngine::installHandlers()
{
    sqlite3_busy_handler(m_db, &TEngine::busyHandler, this);
    // A long statement of a live run (an update that reads a whole table, a
    // count, an index build) serves the events too: the record loop's own
    // service comes only between rows.
    sqlite3_progress_handler(m_db, kProgressSteps, &TEngine::progressHandler, this);
}

int TEngine::busyHandler(void *engine, int count)
{
    auto *self = static_cast<TEngine *>(engine);
    using namespace std::chrono;
    const auto now = steady_clock::now();
    if (count == 0)
        self->m_waitStart = now;
    const int waited = int(duration_cast<milliseconds>(now - self->m_waitStart).count());
    if (waited >= self->m_busyTimeout)
        return 0;
    {
        const TDepth depth(self->m_callbackDepth);
        const std::function<bool(int, int)> *observer = self->m_busyObserver ? *self->m_busyObserver : nullptr;
        if (observer && *observer && !(*observer)(waited, self->m_busyTimeout))
            return 0;
        if (LiveStatements())
            ProcessMessages();
    }
    // The first steps are short: most locks are let go within milliseconds.
    const int step = std::min({count < 4 ? 1 << count : kWaitStepMs, kWaitStepMs, self->m_busyTimeout - waited});
    std::this_thread::sleep_for(milliseconds(std::max(1, step)));
    return 1;
}

int TEngine::progressHandler(void *engine)
{
    if (!LiveStatements())
        return 0;
    auto *self = static_cast<TEngine *>(engine);
    const TDepth depth(self->m_callbackDepth);
    ProcessMessages();
    return 0;
}

void TEngine::RefuseWhileBusy() const
{
    if (m_callbackDepth > 0)
        throw EUserFailure(QStringLiteral("The database \"%1\" is busy with a statement of this program that is still "
                                          "running or waiting for another program: try again when it has finished.")
                               .arg(m_fileName));
}

namespace {

// The columns whose values bindAhead can keep as they are; a single, a
// decimal, a binary or a GUID column's values always go their own way.
bool keepsValuesBoundAhead(const TColumnType &t)
{
    switch (t.Type) {
    case TAccessType::VarChar:
    case TAccessType::LongChar:
    case TAccessType::DateTime:
    case TAccessType::Byte:
    case TAccessType::SmallInt:
    case TAccessType::Integer:
    case TAccessType::Counter:
    case TAccessType::BigInt:
    case TAccessType::Bit:
    case TAccessType::Double:
    case TAccessType::Currency:
        return true;
    default:
        return false;
    }
}

}  // namespace

TCompiledPtr TEngine::compile(const QString &sql, TRowStart start)
{
    ++m_compilations;
    auto c = std::make_shared<TCompiled>();
    c->Engine = this;
    c->Sql = sql;
    c->Generation = generation();
    c->Start = start;
    c->Tr = TranslateAccessSql(sql, this);
    if (!m_writeRefusal.isEmpty() && c->Tr.Kind != TStatementKind::Select)
        RaiseText(m_writeRefusal);  // before anything is prepared, let alone written
    const int n = int(c->Tr.ParamNames.size());
    const QStringList order = ParamNamesOf(sql);
    c->ParamOrder.resize(size_t(n));
    c->ParamTypes.resize(size_t(n));
    c->ParamMapped.resize(size_t(n), false);
    c->BoundText.resize(size_t(n));
    c->BoundBytes.resize(size_t(n));
    c->BoundAhead.assign(size_t(n), 0);
    c->AheadSlot.assign(size_t(order.size()), -1);
    std::vector<int> uses(size_t(order.size()), 0);
    // Both lists hold each name once, told apart in lower case.
    QHash<QString, int> orderOf;
    for (int j = 0; j < order.size(); ++j)
        orderOf.insert(order[j].toLower(), j);
    for (int i = 0; i < n; ++i) {
        const int at = orderOf.value(c->Tr.ParamNames[i].toLower(), -1);
        c->ParamOrder[size_t(i)] = at;
        const QString &column = c->Tr.ParamColumns[i];
        if (!column.isEmpty())
            c->ParamMapped[size_t(i)] = FindColumn(c->Tr.TargetTable, column, c->ParamTypes[size_t(i)]);
        if (at >= 0) {
            ++uses[size_t(at)];
            c->AheadSlot[size_t(at)] = c->ParamMapped[size_t(i)] && keepsValuesBoundAhead(c->ParamTypes[size_t(i)]) ? i : -1;
        }
    }
    // A parameter the text names twice is bound its own way in each place.
    for (size_t j = 0; j < uses.size(); ++j)
        if (uses[j] != 1)
            c->AheadSlot[j] = -1;
    if (c->Tr.Kind != TStatementKind::Ddl && c->Tr.Statements.size() == 1) {
        const QByteArray text = c->Tr.Statements.front().toUtf8();
        const char *tail = nullptr;
        // A write whose every written value is a parameter or literal that
        // the engine converts and checks before binding (the writer's insert
        // and update) may run without the tables' checks, where those checks
        // are all the engine's own. A table's own rules (Access validation
        // rules, another tool's checks) are proved by nothing here, and a
        // trigger's own writes are nobody's parameters: such tables keep them.
        bool skippable = !m_readOnly && c->Tr.ValuesChecked && !c->Tr.TargetTable.isEmpty();
        for (size_t i = 0; skippable && i < c->ParamMapped.size(); ++i)
            if (!c->Tr.ParamColumns[int(i)].isEmpty() && !c->ParamMapped[i])
                skippable = false;
        if (skippable && keepsChecks(c->Tr.TargetTable))
            skippable = false;
        c->SchemaStamp = g_schemaChanges.load(std::memory_order_relaxed);
        // Prepared in the state it needs when that is known, so that it is
        // not compiled twice.
        if (skippable)
            useChecks(TChecks::Skip);
        const int rc = sqlite3_prepare_v3(m_db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT,
                                          &c->Stmt, &tail);
        if (rc != SQLITE_OK)
            RaiseRefused(rc, *c, 0);
        if (tail && QByteArray(tail).trimmed().size() > 0)
            throw Exception(QStringLiteral("Characters found after end of SQL statement."));
        c->ReturnsRows = c->Stmt && sqlite3_column_count(c->Stmt) > 0;
        c->ReadOnly = c->Stmt && sqlite3_stmt_readonly(c->Stmt);
        if (c->Stmt && !sqlite3_stmt_readonly(c->Stmt))
            c->Checks = skippable ? TChecks::Skip : TChecks::Run;
        else
            c->Checks = TChecks::Any;
        // A select not proved to read its table in rowid order starts at a
        // row by its OFFSET alone.
        if (start == TRowStart::FromRow || (start == TRowStart::FromRowId && !TRowIndex::StartAtRowId(*this, *c)))
            startFromRow(*c);
    }
    m_live.push_back(c);
    if (m_live.size() > 512)
        m_live.erase(std::remove_if(m_live.begin(), m_live.end(), [](const auto &w) { return w.expired(); }),
                     m_live.end());
    return c;
}

// The statement of the text as written, wrapped so that it starts at a bound
// row: "SELECT * FROM (...) LIMIT -1 OFFSET ?". Where SQLite can flatten the
// wrap into the statement (a plain select, also one with ORDER BY) it passes
// the rows before the offset without computing their columns; otherwise the
// statement's rows come from it in their order and only the wrap passes them
// by. The select's own ORDER BY and LIMIT keep their meaning either way.
// The result columns are the statement's own, read before it is wrapped (a
// wrapped column would be named by the subquery's rules). A statement that
// cannot be a subquery (a pragma, a write with RETURNING) stays as it is.
void TEngine::startFromRow(TCompiled &c)
{
    if (!c.Stmt || !c.ReturnsRows || !c.ReadOnly || c.Tr.Statements.size() != 1)
        return;
    ResultColumns(c);
    const int param = int(c.ParamOrder.size()) + 1;
    const QByteArray text = (QStringLiteral("SELECT * FROM (") + c.Tr.Statements.front() +
                             QStringLiteral("\n) LIMIT -1 OFFSET ?%1").arg(param))
                                .toUtf8();
    sqlite3_stmt *wrapped = nullptr;
    if (sqlite3_prepare_v3(m_db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &wrapped, nullptr) !=
            SQLITE_OK ||
        !wrapped || sqlite3_column_count(wrapped) != sqlite3_column_count(c.Stmt)) {
        sqlite3_finalize(wrapped);
        return;
    }
    sqlite3_finalize(c.Stmt);
    c.Stmt = wrapped;
    c.FromRowParam = param;
}

void TEngine::BindFromRow(TCompiled &c, qint64 row, qint64 fromRowId)
{
    if (c.FromRowIdParam > 0) {
        const int rc = sqlite3_bind_int64(c.Stmt, c.FromRowIdParam, fromRowId);
        if (rc != SQLITE_OK)
            Raise(rc);
    }
    if (c.FromRowParam <= 0)
        return;
    const int rc = sqlite3_bind_int64(c.Stmt, c.FromRowParam, std::max<qint64>(row, 0));
    if (rc != SQLITE_OK)
        Raise(rc);
}

TCompiledPtr TEngine::Acquire(const QString &sql, TRowStart start)
{
    RefuseWhileBusy();
    const int gen = generation();
    // A text compiled to start at a given row (or rowid) is another
    // statement: its entry carries a mark before the text.
    const QChar mark = start == TRowStart::FromRow     ? QLatin1Char('>')
                       : start == TRowStart::FromRowId ? QLatin1Char('}')
                                                       : QLatin1Char('=');
    const QString key = mark + sql;
    auto it = m_cache.find(key);
    if (it != m_cache.end()) {
        auto &list = it.value();
        for (auto &c : list) {
            if (!c->InUse && c->Generation == gen) {
                c->InUse = true;
                c->LastUse = ++m_useCounter;
                return c;
            }
        }
    }
    if (m_schemaGeneration != -1 && m_schemaGeneration != gen) {
        // Another connection changed the schema: every translation may differ.
        m_cache.clear();
        m_cacheCount = 0;
    }
    TCompiledPtr c = compile(sql, start);
    c->InUse = true;
    c->LastUse = ++m_useCounter;
    if (c->Stmt) {
        if (m_cacheCount >= kCacheLimit) {
            // Drop the least recently used quarter of the free statements.
            std::vector<std::pair<quint64, QString>> uses;
            for (auto i = m_cache.begin(); i != m_cache.end(); ++i)
                for (const auto &e : i.value())
                    if (!e->InUse)
                        uses.emplace_back(e->LastUse, i.key());
            std::sort(uses.begin(), uses.end());
            const size_t drop = std::max<size_t>(1, uses.size() / 4);
            for (size_t k = 0; k < drop && k < uses.size(); ++k) {
                auto &list = m_cache[uses[k].second];
                for (auto e = list.begin(); e != list.end(); ++e)
                    if (!(*e)->InUse && (*e)->LastUse == uses[k].first) {
                        list.erase(e);
                        --m_cacheCount;
                        break;
                    }
                if (list.empty())
                    m_cache.remove(uses[k].second);
            }
        }
        m_cache[key].push_back(c);
        ++m_cacheCount;
    }
    return c;
}

void TEngine::Release(const TCompiledPtr &c)
{
    if (!c)
        return;
    if (c->Stmt)
        sqlite3_reset(c->Stmt);
    // The next user of the statement binds its own values.
    ClearBoundAhead(*c);
    c->InUse = false;
}

namespace {

// The texts of a VARCHAR(n) take at most n UTF-16 units; a UTF-8 text has
// at least as many bytes as units, so only a longer one is counted.
bool fitsVarChar(const char *utf8, qsizetype size, int length)
{
    if (size <= length)
        return true;
    qsizetype units = 0;
    for (qsizetype k = 0; k < size; ++k) {
        const auto u = static_cast<unsigned char>(utf8[k]);
        units += (u & 0xC0) != 0x80 ? 1 : 0;
        units += u >= 0xF0 ? 1 : 0;
    }
    return units <= length;
}

// A text of UTF-16 units.
template <typename Ch>
bool fitsVarChar(const Ch *, qsizetype units, int length)
{
    return units <= length;
}

// The one rule of every quick bind road: a text is stored as it is, without
// the full coercion, when the column keeps it unchanged: any text in a memo,
// one within the length of a VARCHAR, a date-time text in the stored form in
// a date-time column. The form is read here for every text, whatever column
// it came from: no source's check vouches for what is in it (another tool
// may have written it with the checks off), and these values go in without
// the target's checks. Every other text, and every other column, takes the
// full coercion, so a refusal reads the same whichever road the value came by.
template <typename Ch>
Q_ALWAYS_INLINE bool storedAsItIs(const TColumnType &t, const Ch *text, qsizetype size)
{
    switch (t.Type) {
    case TAccessType::LongChar: return true;
    case TAccessType::VarChar: return fitsVarChar(text, size, t.Length);
    case TAccessType::DateTime: return IsStoredDateTimeChars(text, size);
    default: return false;
    }
}

bool fitsInteger(qint64 n, TAccessType type)
{
    switch (type) {
    case TAccessType::Byte: return n >= 0 && n <= 255;
    case TAccessType::SmallInt: return n >= -32768 && n <= 32767;
    case TAccessType::Integer:
    case TAccessType::Counter: return n >= INT32_MIN && n <= INT32_MAX;
    case TAccessType::BigInt: return true;
    default: return false;
    }
}

}  // namespace

// The common cases of a copy, bound straight from the parameter's value
// after the column's check: text into text, stored date-times, integers,
// doubles, amounts and Booleans. False leaves the value to CoerceForColumn.
bool TEngine::bindFast(TCompiled &c, int i, const QVariant &value)
{
    const TColumnType &t = c.ParamTypes[size_t(i)];
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString &s = *static_cast<const QString *>(value.constData());
        if (!storedAsItIs(t, s.utf16(), s.size()))
            return false;  // refused with its text by the full coercion, or converted
        const int rc = bindText(c.Stmt, i + 1, s, c.BoundText[size_t(i)]);
        if (rc != SQLITE_OK)
            Raise(rc, c.Tr.TargetTable);
        return true;
    }
    case QMetaType::LongLong: {
        const qint64 n = *static_cast<const qint64 *>(value.constData());
        if (!fitsInteger(n, t.Type))
            return false;
        sqlite3_bind_int64(c.Stmt, i + 1, n);
        return true;
    }
    case QMetaType::Double: {
        const double d = *static_cast<const double *>(value.constData());
        if (!std::isfinite(d))
            return false;
        if (t.Type == TAccessType::Currency)
            return bindCurrency(c, i, d);
        if (t.Type != TAccessType::Double)
            return false;
        sqlite3_bind_double(c.Stmt, i + 1, d);
        return true;
    }
    case QMetaType::Bool:
        if (t.Type != TAccessType::Bit)
            return false;
        sqlite3_bind_int64(c.Stmt, i + 1, *static_cast<const bool *>(value.constData()) ? -1 : 0);
        return true;
    default:
        if (value.typeId() == qMetaTypeId<TStoredText>())
            return bindStoredText(c, i, *static_cast<const TStoredText *>(value.constData()));
        return false;
    }
}

// An amount for a Currency column, stored as the full coercion stores it
// but without a variant on the way: every row of a money column passes here.
bool TEngine::bindCurrency(TCompiled &c, int i, double d)
{
    TStoredCurrency stored;
    if (!StoredCurrencyOfDouble(d, stored))
        return false;  // refused by the full coercion in Access's words
    const int rc = stored.Whole ? sqlite3_bind_int64(c.Stmt, i + 1, stored.Int)
                                : sqlite3_bind_double(c.Stmt, i + 1, stored.Float);
    if (rc != SQLITE_OK)
        Raise(rc, c.Tr.TargetTable);
    return true;
}

// A text read from a file of this kind goes in as the same bytes. Only the
// length of a VARCHAR and the form of a date-time are checked here; anything
// else is the full coercion's.
bool TEngine::bindStoredText(TCompiled &c, int i, const TStoredText &text)
{
    const TColumnType &t = c.ParamTypes[size_t(i)];
    const QByteArray &b = text.Utf8;
    if (!storedAsItIs(t, b.constData(), b.size()))
        return false;
    // Held here until bound again: the statement reads the bytes in place.
    c.BoundBytes[size_t(i)] = b;
    const int rc = sqlite3_bind_text(c.Stmt, i + 1, b.isNull() ? "" : b.constData(), int(b.size()), SQLITE_STATIC);
    if (rc != SQLITE_OK)
        Raise(rc, c.Tr.TargetTable);
    return true;
}

namespace {

// Returned by the bindKept* roads for a value the column does not keep
// unchanged.
constexpr int kNotKept = -1;

// A value of another statement's current row goes in as that very value
// where the column keeps it unchanged: a text within the column's length, a
// date-time text in the stored form, an integer within the column's range,
// a finite double into a double column. Each gives the bind's result, or
// kNotKept for any other value. Shared by the road of a value handed on in a
// parameter (bindAsItIs) and the road of a row bound ahead (bindRowValue).

// A text as plain UTF-8 bytes of the row's column. ownRow: the row is a
// statement of the connection that binds it.
Q_ALWAYS_INLINE int bindKeptText(bool ownRow, sqlite3_stmt *stmt, int i, const TColumnType &t, sqlite3_stmt *row,
                                 int column, const char *bytes, qsizetype size)
{
    if (!storedAsItIs(t, bytes, size))
        return kNotKept;
    // The row's own bytes, read in place by the step that follows: they
    // stay as they are until the reading statement moves on, which it
    // does only after this row is written, and every execution binds
    // all its parameters again. A row of this very connection is
    // copied instead, so that no write of it can touch what is bound.
    return ownRow ? sqlite3_bind_value(stmt, i + 1, sqlite3_column_value(row, column))
                  : sqlite3_bind_text(stmt, i + 1, size == 0 ? "" : bytes, int(size), SQLITE_STATIC);
}

// The number taken from the row: what binding the row's value would bind.
Q_ALWAYS_INLINE int bindKeptInteger(sqlite3_stmt *stmt, int i, const TColumnType &t, qint64 n)
{
    if (!fitsInteger(n, t.Type))
        return kNotKept;
    return sqlite3_bind_int64(stmt, i + 1, n);
}

Q_ALWAYS_INLINE int bindKeptFloat(sqlite3_stmt *stmt, int i, const TColumnType &t, double d)
{
    if (t.Type != TAccessType::Double || !std::isfinite(d))
        return kNotKept;
    return sqlite3_bind_double(stmt, i + 1, d);
}

Q_ALWAYS_INLINE int bindAsItIs(bool ownRow, sqlite3_stmt *stmt, int i, const TColumnType &t, const TEngineValue &v)
{
    switch (v.Kind) {
    case TEngineValueKind::Text:
        return bindKeptText(ownRow, stmt, i, t, static_cast<sqlite3_stmt *>(const_cast<void *>(v.Row)), v.Column,
                            v.Data, v.Size);
    case TEngineValueKind::Integer: return bindKeptInteger(stmt, i, t, EngineValueInteger(v));
    case TEngineValueKind::Float: return bindKeptFloat(stmt, i, t, EngineValueFloat(v));
    default: return kNotKept;
    }
}

}  // namespace

// False leaves the value to the road of the value the query's FieldValue
// gives, so a refusal reads as for that value.
bool TEngine::bindEngineValue(TCompiled &c, int i, const TEngineValue &v)
{
    const bool ownRow = v.Kind == TEngineValueKind::Text &&
                        sqlite3_db_handle(static_cast<sqlite3_stmt *>(const_cast<void *>(v.Row))) == m_db;
    const int rc = bindAsItIs(ownRow, c.Stmt, i, c.ParamTypes[size_t(i)], v);
    if (rc == kNotKept)
        return false;
    if (rc != SQLITE_OK)
        Raise(rc, c.Tr.TargetTable);
    return true;
}

// One value of another row bound ahead, read as the layer reads a row's
// value (readEngineValue) and bound without a variant: kept as its column's
// rule says (its kinds, KeepsTextByRule, a finite float) and bound as
// bindEngineValue, bindFast and the full coercion would store it. A text
// that is not plain UTF-8 and a blob are never kept: they go the road of the
// value the query gives.
Q_ALWAYS_INLINE bool TEngine::bindRowValue(TCompiled &c, int i, sqlite3_stmt *row, int column,
                                           const TEngineValueRule &rule, bool ownRow)
{
    TEngineValue v;
    detail::readEngineValue(row, column, v);
    if (!rule.Keeps(v.Kind))
        return false;
    const TColumnType &t = c.ParamTypes[size_t(i)];
    int rc = SQLITE_OK;
    switch (v.Kind) {
    case TEngineValueKind::Null:
        // Jet keeps no null in a Yes/No field: it is No (CoerceForColumn).
        rc = t.Type == TAccessType::Bit ? sqlite3_bind_int64(c.Stmt, i + 1, 0) : sqlite3_bind_null(c.Stmt, i + 1);
        break;
    case TEngineValueKind::Integer:
        rc = t.Type == TAccessType::Bit ? sqlite3_bind_int64(c.Stmt, i + 1, EngineValueInteger(v) != 0 ? -1 : 0)
                                        : bindKeptInteger(c.Stmt, i, t, EngineValueInteger(v));
        break;
    case TEngineValueKind::Float:
        if (!std::isfinite(EngineValueFloat(v)))
            return false;
        if (t.Type == TAccessType::Currency)
            return bindCurrency(c, i, EngineValueFloat(v));
        rc = bindKeptFloat(c.Stmt, i, t, EngineValueFloat(v));
        break;
    case TEngineValueKind::Text:
        if (!KeepsTextByRule(rule, EngineValueBytes(v)))
            return false;
        rc = bindKeptText(ownRow, c.Stmt, i, t, row, column, v.Data, v.Size);
        break;
    default: return false;
    }
    if (rc == kNotKept)
        return false;
    if (rc != SQLITE_OK)
        Raise(rc, c.Tr.TargetTable);
    return true;
}

void TEngine::ClearBoundAhead(TCompiled &c)
{
    std::fill(c.BoundAhead.begin(), c.BoundAhead.end(), 0);
}

void TEngine::ClearBoundAhead(TCompiled &c, int queryParam)
{
    if (queryParam >= 0 && size_t(queryParam) < c.AheadSlot.size() && c.AheadSlot[size_t(queryParam)] >= 0)
        c.BoundAhead[size_t(c.AheadSlot[size_t(queryParam)])] = 0;
}

void TEngine::BindRowAhead(TCompiled &c, sqlite3_stmt *row, int fields, const TAheadValue *values, size_t count,
                           char *bound)
{
    // Without a statement no parameter takes values bound ahead; without a
    // row none of them is bound ahead now.
    if (!c.Stmt || !row) {
        std::fill(bound, bound + count, 0);
        if (c.Stmt)
            for (size_t k = 0; k < count; ++k)
                ClearBoundAhead(c, values[k].Param);
        return;
    }
    // Whose statement the row is decides how its texts are bound: asked
    // once for the row.
    const bool ownRow = sqlite3_db_handle(row) == m_db;
    const size_t slotCount = c.AheadSlot.size();
    for (size_t k = 0; k < count; ++k) {
        const TAheadValue &a = values[k];
        // TakesBoundAhead, with the statement asked once above (a negative
        // index compares as a large one).
        const int slot = size_t(unsigned(a.Param)) < slotCount ? c.AheadSlot[size_t(a.Param)] : -1;
        if (slot < 0) {
            bound[k] = 0;
            continue;
        }
        // Cleared first: a bind that raises leaves the parameter to its
        // own road.
        char &ahead = c.BoundAhead[size_t(slot)];
        ahead = 0;
        const bool kept =
            unsigned(a.RowColumn) < unsigned(fields) && bindRowValue(c, slot, row, a.RowColumn, a.Rule, ownRow);
        ahead = char(kept);
        bound[k] = char(kept);
    }
}

Q_ALWAYS_INLINE bool TEngine::settleExecution(TCompiled &c)
{
    // Every execution passes here before its first step, which is where an
    // expired statement is compiled again under the current state.
    if (c.Checks == TChecks::Skip && c.SchemaStamp != g_schemaChanges.load(std::memory_order_relaxed)) {
        // SQLite compiles a statement again after a schema change: a trigger
        // or a check of its own added to its table since must not run
        // without the checks.
        c.SchemaStamp = g_schemaChanges.load(std::memory_order_relaxed);
        if (keepsChecks(c.Tr.TargetTable))
            c.Checks = TChecks::Run;
    }
    if (c.Checks != TChecks::Any && (c.Checks == TChecks::Skip) != m_checksSkipped)
        useChecks(c.Checks);
    // Most rows of a copy have every parameter bound ahead: nothing is left.
    const size_t n = c.ParamOrder.size();
    return c.BoundAhead.size() == n && HasNoZeroByte(c.BoundAhead.data(), n);
}

void TEngine::Bind(TCompiled &c, const TParams &params, int item)
{
    if (settleExecution(c))
        return;
    const int n = int(c.ParamOrder.size());
    for (int i = 0; i < n; ++i) {
        if (size_t(i) < c.BoundAhead.size() && c.BoundAhead[size_t(i)])
            continue;
        const int at = c.ParamOrder[size_t(i)];
        if (at < 0 || at >= params.Count()) {
            sqlite3_bind_null(c.Stmt, i + 1);
            continue;
        }
        const TParam &p = params.Items(at)->Items(item);
        const QVariant &value = p.ValueRef();
        const bool mapped = c.ParamMapped[size_t(i)];
        if (value.typeId() == qMetaTypeId<TEngineValue>()) {
            // Another row's value the quick road refuses goes on as the
            // value its query gives for it.
            const TEngineValue &ev = *static_cast<const TEngineValue *>(value.constData());
            if (mapped && bindEngineValue(c, i, ev))
                continue;
            const QVariant read = EngineValueVariant(ev);
            if (!(mapped && bindFast(c, i, read)))
                bindChecked(c, i, p, read);
            continue;
        }
        if (!(mapped && bindFast(c, i, value)))
            bindChecked(c, i, p, value);
    }
}

// A value the quick roads leave: coerced for its column as Access stores
// it (and refused in Access's words), or as it is for a parameter that
// writes into no column.
void TEngine::bindChecked(TCompiled &c, int i, const TParam &p, const QVariant &given)
{
    QVariant v;
    if (c.ParamMapped[size_t(i)]) {
        // A stored text the quick road refused is checked as its text.
        v = CoerceForColumn(given.typeId() == qMetaTypeId<TStoredText>() ? QVariant(given.toString()) : given,
                            c.ParamTypes[size_t(i)], c.Tr.TargetTable, c.Tr.ParamColumns[i]);
    } else {
        v = given;
        if (IsDateTimeFieldType(p.DataType()) && v.typeId() == QMetaType::Double)
            v = DateTimeToStorageText(v.toDouble());
    }
    int rc = SQLITE_OK;
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        rc = sqlite3_bind_null(c.Stmt, i + 1);
        break;
    case QMetaType::Bool:
        rc = sqlite3_bind_int64(c.Stmt, i + 1, v.toBool() ? -1 : 0);
        break;
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        rc = sqlite3_bind_int64(c.Stmt, i + 1, v.toLongLong());
        break;
    case QMetaType::Double:
        rc = sqlite3_bind_double(c.Stmt, i + 1, v.toDouble());
        break;
    case QMetaType::QByteArray: {
        QByteArray &b = c.BoundBytes[size_t(i)];
        b = v.toByteArray();
        rc = sqlite3_bind_blob(c.Stmt, i + 1, b.isNull() ? "" : b.constData(), int(b.size()), SQLITE_STATIC);
        break;
    }
    default: {
        if (v.isNull()) {
            rc = sqlite3_bind_null(c.Stmt, i + 1);
            break;
        }
        rc = bindText(c.Stmt, i + 1, v.toString(), c.BoundText[size_t(i)]);
        break;
    }
    }
    if (rc != SQLITE_OK)
        Raise(rc, c.Tr.TargetTable);
}

bool TEngine::Step(TCompiled &c)
{
    RefuseWhileBusy();
    const int rc = sqlite3_step(c.Stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    raiseStepFailure(c);
}

void TEngine::raiseStepFailure(TCompiled &c)
{
    // Take the message, then reset at once so the statement never holds a
    // lock past the failure.
    const QString message = EngineText(sqlite3_errmsg(m_db));
    const int code = sqlite3_extended_errcode(m_db);
    sqlite3_reset(c.Stmt);
    RaiseText(mappedMessage(*this, message, c.Tr.TargetTable), code);
}

// A copy's every row: its values bound ahead from the source's row, its
// write run here without the general road's loop over executions.
bool TEngine::RunBoundAhead(TCompiled &c, int &changes)
{
    if (!settleExecution(c))
        return false;
    RefuseWhileBusy();
    int rc = sqlite3_step(c.Stmt);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(c.Stmt);
    if (rc != SQLITE_DONE)
        raiseStepFailure(c);
    changes = sqlite3_changes(m_db);
    sqlite3_reset(c.Stmt);
    return true;
}

void TEngine::Reset(TCompiled &c)
{
    if (c.Stmt)
        sqlite3_reset(c.Stmt);
}

void TEngine::RunParts(TCompiled &c)
{
    RefuseWhileBusy();
    if (m_readOnly)
        RaiseText(QStringLiteral("Cannot update. Database or object is read-only."), SQLITE_READONLY);
    useChecks(TChecks::Run);
    const bool several = c.Tr.Statements.size() > 1;
    if (several)
        Exec(QStringLiteral("SAVEPOINT tw_ddl"));
    for (int index = 0; index < c.Tr.Statements.size(); ++index) {
        const QByteArray text = c.Tr.Statements[index].toUtf8();
        sqlite3_stmt *stmt = nullptr;
        int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr);
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            }
            if (rc == SQLITE_DONE)
                rc = SQLITE_OK;
        }
        if (rc != SQLITE_OK) {
            const int offset = sqlite3_error_offset(m_db);
            const QString message = SourceErrorMessage(c.Sql, c.Tr, index, EngineText(sqlite3_errmsg(m_db)), offset);
            sqlite3_finalize(stmt);
            if (several) {
                sqlite3_exec(m_db, "ROLLBACK TO tw_ddl", nullptr, nullptr, nullptr);
                sqlite3_exec(m_db, "RELEASE tw_ddl", nullptr, nullptr, nullptr);
            }
            SchemaChanged();
            RaiseText(message);
        }
        sqlite3_finalize(stmt);
    }
    if (several)
        Exec(QStringLiteral("RELEASE tw_ddl"));
    SchemaChanged();
}

int TEngine::Changes() const
{
    return sqlite3_changes(m_db);
}

const std::vector<TResultColumn> &TEngine::ResultColumns(TCompiled &c)
{
    if (c.ColumnsKnown)
        return c.Columns;
    c.Columns.clear();
    const int n = c.Stmt ? sqlite3_column_count(c.Stmt) : 0;
    for (int i = 0; i < n; ++i) {
        TResultColumn col;
        col.Name = EngineText(sqlite3_column_name(c.Stmt, i));
        const QString table = EngineText(sqlite3_column_table_name(c.Stmt, i));
        const QString origin = EngineText(sqlite3_column_origin_name(c.Stmt, i));
        bool found = false;
        if (!table.isEmpty() && !origin.isEmpty()) {
            if (const TTableDescription *d = Table(table))
                if (const TTableColumn *tc = d->Column(origin)) {
                    col.Type = tc->Type;
                    col.Required = tc->NotNull;
                    found = true;
                }
        }
        if (!found) {
            const char *decl = sqlite3_column_decltype(c.Stmt, i);
            if (decl)
                col.Type = ColumnTypeFromDeclared(EngineText(decl), false);
        }
        c.Columns.push_back(col);
    }
    c.ColumnsKnown = true;
    return c.Columns;
}

TCompiledPtr TEngine::CompileBeside(const TCompiled &c, const QByteArray &text, int *rc)
{
    auto beside = std::make_shared<TCompiled>();
    beside->Engine = this;
    beside->Tr = c.Tr;
    beside->Generation = c.Generation;
    beside->ParamOrder = c.ParamOrder;
    beside->ParamTypes = c.ParamTypes;
    beside->ParamMapped = c.ParamMapped;
    beside->BoundAhead.assign(c.BoundAhead.size(), 0);
    beside->BoundText.resize(c.BoundText.size());
    beside->BoundBytes.resize(c.BoundBytes.size());
    const int prepared = sqlite3_prepare_v3(m_db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT,
                                            &beside->Stmt, nullptr);
    if (rc)
        *rc = prepared;
    if (prepared != SQLITE_OK || !beside->Stmt)
        return nullptr;
    beside->ReturnsRows = sqlite3_column_count(beside->Stmt) > 0;
    beside->ReadOnly = sqlite3_stmt_readonly(beside->Stmt);
    m_live.push_back(beside);
    return beside;
}

int TEngine::CountRows(TCompiled &c, const TParams &params, std::shared_ptr<const TRowIndex> *positions)
{
    RefuseWhileBusy();
    if (!c.ReturnsRows)
        RaiseText(QStringLiteral("The statement returns no rows to count."));
    if (positions) {
        *positions = TRowIndex::Build(*this, c, params);
        if (*positions)
            return (*positions)->Count();
    }
    if (!c.Count || !c.Count->Stmt) {
        static const QString head = QStringLiteral("SELECT count(*) FROM (");
        int rc = SQLITE_OK;
        c.Count = CompileBeside(c, (head + c.Tr.Statements.front() + QStringLiteral("\n)")).toUtf8(), &rc);
        if (!c.Count)
            RaiseRefused(rc, c, 0, int(head.size()));
    }
    TCompiled &k = *c.Count;
    Bind(k, params, 0);
    int result = 0;
    if (Step(k))
        result = int(sqlite3_column_int64(k.Stmt, 0));
    sqlite3_reset(k.Stmt);
    return result;
}

// SQLite compiles CHECK constraints into a statement, or leaves them out,
// by the connection's ignore_check_constraints at compile time. Changing it
// expires every compiled statement, so each is compiled again at its next
// first step, under the state set here for it: a write that needs the checks
// can never run a program compiled without them.
void TEngine::useChecks(TChecks checks)
{
    if (checks == TChecks::Any || (checks == TChecks::Skip) == m_checksSkipped)
        return;
    const bool skip = checks == TChecks::Skip;
    const int rc = sqlite3_exec(m_db, skip ? "PRAGMA ignore_check_constraints=ON" : "PRAGMA ignore_check_constraints=OFF",
                                nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        Raise(rc);
    m_checksSkipped = skip;
}

// Whether a write into the table needs the tables' checks whatever its
// values: the table has CHECK rules that are not the engine's own, or it
// gets writes that no parameter passes through: triggers on it (a counter's
// numbering, a view's INSTEAD OF) and the actions of foreign keys that
// refer to it.
bool TEngine::keepsChecks(const QString &table) const
{
    const TTableDescription *d = Table(table);
    if (!d || !d->OwnChecksOnly)
        return true;  // unknown, or rules the engine does not prove
    sqlite3_stmt *s = nullptr;
    const char *sql =
        "SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ?1 COLLATE NOCASE "
        "UNION ALL SELECT 1 FROM sqlite_master m, pragma_foreign_key_list(m.name) f "
        "WHERE m.type = 'table' AND f.\"table\" = ?1 COLLATE NOCASE "
        "AND (f.on_update NOT IN ('NO ACTION', 'RESTRICT') OR f.on_delete NOT IN ('NO ACTION', 'RESTRICT')) LIMIT 1";
    if (sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr) != SQLITE_OK)
        return true;
    const QByteArray name = d->Name.toUtf8();
    sqlite3_bind_text(s, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(s) != SQLITE_DONE;
    sqlite3_finalize(s);
    return found;
}

void TEngine::Exec(const QString &sqliteSql)
{
    RefuseWhileBusy();
    const QByteArray text = sqliteSql.toUtf8();
    const int rc = sqlite3_exec(m_db, text.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        Raise(rc);
}

void TEngine::Begin()
{
    if (InTransaction())
        RaiseText(QStringLiteral("Transaction is already active."));
    // IMMEDIATE: the write lock is taken now, so a transaction that reads
    // and then writes never fails on a snapshot the other side has moved on.
    Exec(QStringLiteral("BEGIN IMMEDIATE"));
    m_inTransaction = true;
}

void TEngine::Commit()
{
    if (!InTransaction()) {
        m_inTransaction = false;
        return;
    }
    Exec(QStringLiteral("COMMIT"));
    m_inTransaction = false;
}

void TEngine::Rollback()
{
    if (InTransaction())
        Exec(QStringLiteral("ROLLBACK"));
    m_inTransaction = false;
}

bool TEngine::InTransaction() const
{
    return m_db && !sqlite3_get_autocommit(m_db);
}

// ---------------------------------------------------------------------------

void TEngine::loadSchema() const
{
    const int gen = generation();
    if (m_schemaGeneration == gen)
        return;
    RefuseWhileBusy();
    if (m_writeRefusal.isEmpty())
        m_schemaCookie = schemaCookie();
    m_tables.clear();
    m_tableOrder.clear();
    m_viewOrder.clear();
    // Each statement is owned by a compiled statement, whose destructor
    // finalises it: a failed prepare or a throwing genuine describer leaks none.
    TCompiled owners[4];
    int prepared = 0;
    auto prepare = [&](const char *sql) {
        TCompiled &owner = owners[prepared++];
        if (sqlite3_prepare_v2(m_db, sql, -1, &owner.Stmt, nullptr) != SQLITE_OK)
            const_cast<TEngine *>(this)->Raise(sqlite3_errcode(m_db));
        return owner.Stmt;
    };
    sqlite3_stmt *master = prepare("SELECT type, name, sql FROM sqlite_master WHERE type IN ('table','view')");
    sqlite3_stmt *info = prepare("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1)");
    sqlite3_stmt *indexes = prepare("SELECT name, \"unique\", origin FROM pragma_index_list(?1)");
    sqlite3_stmt *indexColumns = prepare("SELECT name, \"desc\" FROM pragma_index_xinfo(?1) WHERE key = 1 ORDER BY seqno");
    std::vector<std::pair<QString, QString>> found;  // name, sql
    std::vector<bool> isView;
    while (sqlite3_step(master) == SQLITE_ROW) {
        const QString name = EngineText(reinterpret_cast<const char *>(sqlite3_column_text(master, 1)));
        if (isHiddenTable(name))
            continue;
        found.emplace_back(name, EngineText(reinterpret_cast<const char *>(sqlite3_column_text(master, 2))));
        isView.push_back(qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(master, 0)), "view") == 0);
    }
    sqlite3_reset(master);
    for (size_t t = 0; t < found.size(); ++t) {
        auto d = std::make_shared<TTableDescription>();
        d->Name = found[t].first;
        d->View = isView[t];
        const QByteArray name = d->Name.toUtf8();
        sqlite3_bind_text(info, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        int keyColumns = 0;
        while (sqlite3_step(info) == SQLITE_ROW) {
            TTableColumn col;
            col.Name = EngineText(reinterpret_cast<const char *>(sqlite3_column_text(info, 0)));
            col.Declared = EngineText(reinterpret_cast<const char *>(sqlite3_column_text(info, 1)));
            col.NotNull = sqlite3_column_int(info, 2) != 0;
            col.HasDefault = sqlite3_column_type(info, 3) != SQLITE_NULL;
            col.Default = EngineText(reinterpret_cast<const char *>(sqlite3_column_text(info, 3)));
            col.KeyPosition = sqlite3_column_int(info, 4);
            if (col.KeyPosition > 0)
                ++keyColumns;
            int autoinc = 0;
            const QByteArray cn = col.Name.toUtf8();
            if (!d->View)
                sqlite3_table_column_metadata(m_db, "main", name.constData(), cn.constData(), nullptr, nullptr, nullptr,
                                              nullptr, &autoinc);
            col.Type = ColumnTypeFromDeclared(col.Declared, autoinc != 0);
            d->Columns.push_back(col);
        }
        sqlite3_reset(info);
        if (!d->View) {
            std::vector<std::pair<QString, TColumnType>> types;
            for (const TTableColumn &c : d->Columns)
                types.emplace_back(c.Name, c.Type);
            d->OwnChecksOnly = HasOnlyOwnChecks(found[t].second, types);
        }
        // The key's name as the table was created with it.
        if (keyColumns > 0) {
            d->PrimaryKeyName = QStringLiteral("PrimaryKey");
            const QList<TToken> tokens = LexAccessSql(found[t].second);
            QList<TToken> sig;
            for (const TToken &tok : tokens)
                if (tok.Kind != TTokenKind::Space && tok.Kind != TTokenKind::Comment)
                    sig << tok;
            for (int i = 0; i + 2 < sig.size(); ++i) {
                if (sig[i].Kind == TTokenKind::Word && sig[i].Text.compare(QLatin1String("CONSTRAINT"), Qt::CaseInsensitive) == 0 &&
                    sig[i + 2].Kind == TTokenKind::Word && sig[i + 2].Text.compare(QLatin1String("PRIMARY"), Qt::CaseInsensitive) == 0) {
                    const TToken &n = sig[i + 1];
                    d->PrimaryKeyName = n.Kind == TTokenKind::Word ? n.Text : n.Value;
                    break;
                }
            }
        }
        if (!d->View) {
            sqlite3_bind_text(indexes, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            bool keyIndexSeen = false;
            while (sqlite3_step(indexes) == SQLITE_ROW) {
                TTableIndex ix;
                const QString stored = EngineText(reinterpret_cast<const char *>(sqlite3_column_text(indexes, 0)));
                ix.Unique = sqlite3_column_int(indexes, 1) != 0;
                const QString origin = EngineText(reinterpret_cast<const char *>(sqlite3_column_text(indexes, 2)));
                if (origin == QLatin1String("pk")) {
                    ix.Name = d->PrimaryKeyName;
                    ix.PrimaryKey = true;
                    keyIndexSeen = true;
                } else if (origin == QLatin1String("c")) {
                    ix.Name = IndexAccessName(d->Name, stored);
                    if (ix.Name.isEmpty())
                        continue;  // the engine's own (counter) index
                } else {
                    ix.Name = stored;
                }
                const QByteArray sn = stored.toUtf8();
                sqlite3_bind_text(indexColumns, 1, sn.constData(), int(sn.size()), SQLITE_TRANSIENT);
                while (sqlite3_step(indexColumns) == SQLITE_ROW) {
                    ix.Columns << EngineText(reinterpret_cast<const char *>(sqlite3_column_text(indexColumns, 0)));
                    ix.Orders << (sqlite3_column_int(indexColumns, 1) ? QStringLiteral("D") : QStringLiteral("A"));
                }
                sqlite3_reset(indexColumns);
                d->Indexes.push_back(ix);
            }
            sqlite3_reset(indexes);
            if (keyColumns > 0 && !keyIndexSeen) {
                // A row-id key has no index of its own in SQLite.
                TTableIndex ix;
                ix.Name = d->PrimaryKeyName;
                ix.Unique = true;
                ix.PrimaryKey = true;
                for (const auto &c : d->Columns)
                    if (c.KeyPosition > 0) {
                        ix.Columns << c.Name;
                        ix.Orders << QStringLiteral("A");
                    }
                d->Indexes.insert(d->Indexes.begin(), ix);
            } else {
                // The key first, as Access lists it.
                std::stable_partition(d->Indexes.begin(), d->Indexes.end(), [](const TTableIndex &i) { return i.PrimaryKey; });
            }
        }
        if (!m_writeRefusal.isEmpty() && genuineDescriber())
            genuineDescriber()(m_db, *d);
        (d->View ? m_viewOrder : m_tableOrder) << d->Name;
        m_tables.insert(foldKey(d->Name), d);
    }
    auto byName = [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    };
    std::sort(m_tableOrder.begin(), m_tableOrder.end(), byName);
    std::sort(m_viewOrder.begin(), m_viewOrder.end(), byName);
    m_schemaGeneration = gen;
}

int TEngine::schemaCookie() const
{
    sqlite3_stmt *stmt = nullptr;
    int cookie = -1;
    if (sqlite3_prepare_v2(m_db, "PRAGMA schema_version", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        cookie = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return cookie;
}

QStringList TEngine::TableNames(bool views) const
{
    // The list is asked for whenever a window shows the tables: another
    // program may have created or dropped one since they were read, which
    // only the file's schema counter tells (this process's own changes
    // say so themselves).
    // (Not while a statement of this connection waits or serves the events:
    // SQLite forbids another statement then, and the list read is kept.)
    if (m_callbackDepth == 0 && m_writeRefusal.isEmpty() && m_schemaGeneration != -1 &&
        schemaCookie() != m_schemaCookie)
        const_cast<TEngine *>(this)->SchemaChanged();
    loadSchema();
    return views ? m_viewOrder : m_tableOrder;
}

const TTableDescription *TEngine::Table(const QString &name) const
{
    loadSchema();
    auto it = m_tables.constFind(foldKey(name));
    return it == m_tables.constEnd() ? nullptr : it.value().get();
}

bool TEngine::FindColumn(const QString &table, const QString &column, TColumnType &type) const
{
    const TTableDescription *d = Table(table);
    if (!d)
        return false;
    const TTableColumn *c = d->Column(column);
    if (!c)
        return false;
    type = c->Type;
    return true;
}

QStringList TEngine::TableColumns(const QString &table) const
{
    QStringList names;
    if (const TTableDescription *d = Table(table))
        for (const auto &c : d->Columns)
            names << c.Name;
    return names;
}

QString TEngine::PrimaryKeyName(const QString &table) const
{
    const TTableDescription *d = Table(table);
    return d ? d->PrimaryKeyName : QString();
}

// ---------------------------------------------------------------------------

namespace {

QString mappedMessage(const TEngine &engine, const QString &message, const QString &table)
{
    static const QString checkPrefix = QStringLiteral("CHECK constraint failed: ");
    if (!message.startsWith(checkPrefix))
        return message;
    const QString rule = message.mid(checkPrefix.size());
    const qsizetype colon = rule.indexOf(QLatin1Char(':'));
    if (!rule.startsWith(QLatin1String("tw_")) || colon < 0) {
        // A rule of the table's own (an Access validation rule): in Access's
        // words, naming the rule (its name, or its condition when it has
        // none) and the table.
        if (table.isEmpty())
            return message;
        return QStringLiteral("One or more values are prohibited by the validation rule '%1' set for '%2'. Enter a "
                              "value that the expression for this field can accept.")
            .arg(rule, table);
    }
    const QString kind = rule.mid(3, colon - 3);
    const QString column = rule.mid(colon + 1);
    const QString where = QStringLiteral("[%1].[%2]").arg(table, column);
    if (kind == QLatin1String("len"))
        return FieldTooSmallText(table, column);
    if (kind == QLatin1String("range"))
        return QStringLiteral("Numeric field overflow in the field %1.").arg(where);
    TColumnType type;
    QString word;
    if (engine.FindColumn(table, column, type))
        word = QStringLiteral(" (%1)").arg(AccessTypeWord(type.Type));
    return QStringLiteral("Data type mismatch in the field %1%2.").arg(where, word);
}

}  // namespace

// The extended code of the error rc when the handle still holds it.
int TEngine::errorCode(int rc) const
{
    const int code = m_db ? sqlite3_extended_errcode(m_db) : rc;
    return (code & 0xff) == (rc & 0xff) ? code : rc;
}

void TEngine::Raise(int rc, const QString &table) const
{
    RaiseText(mappedMessage(*this, EngineText(sqlite3_errmsg(m_db)), table), errorCode(rc));
}

void TEngine::RaiseRefused(int rc, const TCompiled &c, int index, int prefixBytes) const
{
    const int code = errorCode(rc);
    const int offset = sqlite3_error_offset(m_db);
    const QString said = EngineText(sqlite3_errmsg(m_db));
    // Where SQLite stops reading a text, found without running it.
    auto check = [this](const QString &text, QString &message, int &byteOffset) {
        const QByteArray bytes = text.toUtf8();
        sqlite3_stmt *s = nullptr;
        const bool read = sqlite3_prepare_v2(m_db, bytes.constData(), int(bytes.size()), &s, nullptr) == SQLITE_OK;
        if (!read) {
            message = EngineText(sqlite3_errmsg(m_db));
            byteOffset = sqlite3_error_offset(m_db);
        }
        sqlite3_finalize(s);
        return read;
    };
    const QString message =
        SourceErrorMessage(c.Sql, c.Tr, index, said, offset >= prefixBytes ? offset - prefixBytes : -1, check);
    RaiseText(mappedMessage(*this, message, c.Tr.TargetTable), code);
}

void TEngine::RaiseText(const QString &message, int rc) const
{
    QString text = message;
    auto *self = const_cast<TEngine *>(this);
    // Disk full, I/O errors, out of memory and some busy errors end the open
    // transaction inside SQLite: say so, so that rows counted as written are
    // never lost in silence.
    bool ended = false;
    if (self->m_inTransaction && m_db && sqlite3_get_autocommit(m_db)) {
        self->m_inTransaction = false;
        ended = true;
        text += QStringLiteral(" The transaction was rolled back: the changes made since it began are lost.");
    }
    throw EDatabaseError(text, rc, ended);
}

}  // namespace dac

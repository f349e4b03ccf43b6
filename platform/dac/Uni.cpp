/*
 * Runs SQL against a SQLite file through a connection that owns the engine and queries that hold a
 * compiled statement in a cursor. Executing or opening a query leads to openCursor, which acquires
 * the statement, binds the parameters and then either runs it to its end or steps to the first row
 * and builds the fields. Next steps further. A unidirectional query reads its values straight from
 * the statement's current row, while any other copies each row into m_buffer and can move back.
 * Close resets a prepared statement for its next use and drops an unprepared one. The connection
 * must be open before a query prepares or runs.
 */
#include "platform/dac/Uni.h"

#include "platform/dac/DacEngine.h"
#include "platform/dac/DacRowIndex.h"
#include "platform/dac/EngineRow.h"
#include "platform/dac/EngineValue.h"
#include "platform/dac/StoredText.h"
#include "platform/dac/UniProvider.h"
#include "platform/dac/Utf8Text.h"

#include <QRegularExpression>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <cstdint>

// ---------------------------------------------------------------------------
// TLiveStatements

TLiveStatements::TLiveStatements()
{
    // Entered here and left in the destructor, so the state ends with the object's scope, also
    // when an exception leaves it.
    dac::TEngine::EnterLiveStatements();
}

TLiveStatements::~TLiveStatements()
{
    dac::TEngine::LeaveLiveStatements();
}

bool TLiveStatements::Active()
{
    return dac::TEngine::LiveStatements();
}

// ---------------------------------------------------------------------------
// TUniTransaction

bool TUniTransaction::Active() const
{
    return m_connection->InTransaction();
}

void TUniTransaction::StartTransaction()
{
    m_connection->StartTransaction();
}

void TUniTransaction::Commit()
{
    m_connection->Commit();
}

void TUniTransaction::Rollback()
{
    m_connection->Rollback();
}

// ---------------------------------------------------------------------------
// TUniConnection

TUniConnection::TUniConnection() = default;

TUniConnection::~TUniConnection()
{
    // Released in the body, while the other members still exist: Connect gave the engine the
    // address of m_busyCurrent.
    m_engine.reset();
}

void TUniConnection::SetProviderName(const QString &name)
{
    if (name == m_providerName)
        return;
    // Comes before the assignment, so that the old name stays in place if disconnecting throws.
    Disconnect();
    m_providerName = name;
}

void TUniConnection::SetDatabase(const QString &value)
{
    if (value == m_database)
        return;
    Disconnect();
    m_database = value;
}

// Does nothing on an open connection. The settings are checked before the engine is opened, so a
// failed check leaves the connection closed.
void TUniConnection::Connect()
{
    if (m_engine)
        return;
    if (m_providerName.isEmpty())
        throw Exception(QStringLiteral("Provider is not defined"));
    if (!dac::IsProviderAvailable(m_providerName))
        throw Exception(QStringLiteral("Provider \"%1\" is not available").arg(m_providerName));
    if (m_database.isEmpty())
        throw Exception(QStringLiteral("Could not find file ''."));
    m_engine = dac::TEngine::Open(m_database, m_password);
    bool ok = false;
    // A BusyTimeout option that reads as a number from 0 up replaces the timeout set before. An
    // empty, negative or unreadable one leaves it as it was.
    const int timeout = m_specificOptions.Values(QStringLiteral("BusyTimeout")).trimmed().toInt(&ok);
    if (ok && timeout >= 0)
        m_busyTimeout = timeout;
    m_engine->SetBusyTimeout(m_busyTimeout);
    m_engine->SetBusyWaitObserver(&m_busyCurrent);
}

// A negative time counts as 0. On a closed connection the value is only kept, and Connect hands it
// to the engine unless the BusyTimeout option overrides it.
void TUniConnection::SetBusyTimeout(int milliseconds)
{
    m_busyTimeout = milliseconds < 0 ? 0 : milliseconds;
    if (m_engine)
        m_engine->SetBusyTimeout(m_busyTimeout);
}

void TUniConnection::SetBusyWaitObserver(TBusyWaitObserver observer)
{
    // The engine asks this very member (unless another is put in place for
    // a while).
    m_busyObserver = std::move(observer);
}

bool TUniConnection::Busy() const
{
    return m_engine && m_engine->Busy();
}

void TUniConnection::Disconnect()
{
    // The statement that lets the events through is still inside the engine.
    if (m_engine)
        m_engine->RefuseWhileBusy();
    // Queries can still hold their cursors after this, which is why they test C->Engine before
    // they step or read a row.
    m_engine.reset();
}

bool TUniConnection::Connected() const
{
    return m_engine != nullptr;
}

// Turns a closed connection into an exception for its callers. The reference is good only until
// Disconnect.
dac::TEngine &TUniConnection::CheckedEngine() const
{
    if (!m_engine)
        throw Exception(QStringLiteral("Connection is not opened"));
    return *m_engine;
}

void TUniConnection::StartTransaction()
{
    CheckedEngine().Begin();
}

void TUniConnection::Commit()
{
    CheckedEngine().Commit();
}

// Unlike StartTransaction and Commit, this does nothing on a closed connection instead of
// throwing.
void TUniConnection::Rollback()
{
    if (m_engine)
        m_engine->Rollback();
}

bool TUniConnection::InTransaction() const
{
    return m_engine && m_engine->InTransaction();
}

// There is one transaction per connection, so 0 is the only valid index.
TUniTransaction *TUniConnection::Transactions(int index)
{
    if (index != 0)
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
    return &m_defaultTransaction;
}

QString TUniConnection::ServerVersion() const
{
    return QStringLiteral("SQLite ") + QString::fromLatin1(sqlite3_libversion());
}

bool TUniConnection::ReadOnly() const
{
    return m_engine && m_engine->ReadOnly();
}

// A statement that returns rows gives 0: it is opened at its first row, counts no changes, and is
// closed again.
int TUniConnection::ExecSQL(const QString &sql)
{
    TUniQuery q(this);
    q.SetSQL(sql);
    q.Execute();
    const int n = q.RowsAffected();
    q.Close();
    return n;
}

bool TUniConnection::UseUnicode() const
{
    return StrToBoolDef(Trim(m_specificOptions.Values(QStringLiteral("UseUnicode"))), false);
}

// ---------------------------------------------------------------------------
// TUniQuery

namespace {

// Goes by the storage class of this very value, not by the column's declared type, since SQLite
// lets the two differ. NULL becomes an invalid QVariant.
QVariant columnValue(sqlite3_stmt *stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT: {
        // The text is asked for before its length, because fetching it may convert the value and
        // so change the byte count.
        const char *t = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
        return QVariant(dac::DecodeUtf8(t, sqlite3_column_bytes(stmt, i)));
    }
    case SQLITE_BLOB: {
        const char *b = static_cast<const char *>(sqlite3_column_blob(stmt, i));
        const int n = sqlite3_column_bytes(stmt, i);
        // An empty blob becomes an empty but non-null array, so it stays distinct from NULL.
        return QVariant(n ? QByteArray(b, n) : QByteArray(""));
    }
    default:
        return QVariant();
    }
}

// Every reader of a parameter's value as text (messages, bad-row files, the
// layer's own coercion) sees the decoded text of a stored text.
const bool g_storedTextReadsAsString = QMetaType::registerConverter<TStoredText, QString>(
    [](const TStoredText &t) { return dac::DecodeUtf8(t.Utf8); });

// The constant exists so that the registration runs when the program's statics are initialised.
const bool g_engineValueReadsAsString = QMetaType::registerConverter<TEngineValue, QString>(
    [](const TEngineValue &v) { return dac::EngineValueVariant(v).toString(); });

sqlite3_stmt *rowOf(const TEngineValue &v)
{
    return static_cast<sqlite3_stmt *>(const_cast<void *>(v.Row));
}

}  // namespace

bool dac::IsWellFormedUtf8(QByteArrayView bytes)
{
    return dac::detail::isWellFormedUtf8(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
}

// Reads through the statement pointer inside the value, so it must be called while the statement
// still stands on the row the value was taken from.
QVariant dac::EngineValueVariant(const TEngineValue &value)
{
    return columnValue(rowOf(value), value.Column);
}

TUniQuery::TUniQuery() = default;

TUniQuery::TUniQuery(TUniConnection *connection) : m_connection(connection) {}

TUniQuery::~TUniQuery()
{
    m_cursor.reset();
}

void TUniQuery::SetConnection(TUniConnection *connection)
{
    if (connection == m_connection)
        return;
    // The cursor was compiled by the old connection's engine, so it must go before the new
    // connection is set.
    UnPrepare();
    m_connection = connection;
}

// Setting the same text again changes nothing and keeps the prepared statement. New text discards
// it and rebuilds the parameter list from the names found in that text.
void TUniQuery::SetSQL(const QString &sql)
{
    if (sql == m_sql)
        return;
    Close();
    UnPrepare();
    m_sql = sql;
    m_params.Rebuild(dac::ParamNamesOf(sql));
    m_rowsAffected = 0;
}

// Each added line passes through SetSQL, so the parameters are rebuilt and any prepared statement
// is dropped every time.
void TUniQuery::AddSQL(const QString &line)
{
    SetSQL(m_sql.isEmpty() ? line : m_sql + QStringLiteral("\r\n") + line);
}

QString TUniQuery::SQLText() const
{
    if (m_sql.isEmpty())
        return QString();
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = m_sql.split(breaks);
    // A final line break makes split return an empty last entry. Without this, "a\n" would get two
    // line breaks at its end where "a" gets one.
    if (m_sql.endsWith(QLatin1Char('\n')) || m_sql.endsWith(QLatin1Char('\r')))
        lines.removeLast();
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void TUniQuery::checkConnection() const
{
    if (!m_connection)
        throw Exception(QStringLiteral("Connection is not defined"));
    m_connection->CheckedEngine();
}

void TUniQuery::Prepare()
{
    checkConnection();
    // The engine is compared because a reconnect creates a new one; a statement compiled by the
    // former engine has to be acquired again.
    if (m_cursor && m_cursor->C && m_cursor->C->Engine == m_connection->Engine()) {
        m_prepared = true;
        return;
    }
    m_cursor = std::make_unique<dac::TCursor>();
    m_cursor->C = m_connection->Engine()->Acquire(m_sql);
    m_prepared = true;
}

// True only for a prepared statement that returns no rows and whose parameter the engine accepts
// ahead of the run.
bool TUniQuery::TakesBoundAhead(int index) const
{
    const dac::TCompiled *c = m_prepared && m_cursor ? m_cursor->C.get() : nullptr;
    return c && c->Engine && !c->ReturnsRows && dac::TEngine::TakesBoundAhead(*c, index);
}

void TUniQuery::ClearBoundAhead(int index)
{
    if (m_cursor && m_cursor->C)
        dac::TEngine::ClearBoundAhead(*m_cursor->C, index);
}

void TUniQuery::ClearBoundAhead()
{
    if (m_cursor && m_cursor->C)
        dac::TEngine::ClearBoundAhead(*m_cursor->C);
}

// Finds the parameter by its address, not its name; -1 when it does not belong to this query.
int TUniQuery::ParamIndex(const TParam *param) const
{
    for (int i = 0; i < m_params.Count(); ++i)
        if (m_params.Items(i) == param)
            return i;
    return -1;
}

void TUniQuery::UnPrepare()
{
    // Close comes first, as it resets the statement through the cursor that is dropped next.
    Close();
    m_cursor.reset();
    m_prepared = false;
}

// Known only once the statement is compiled: false before Prepare or a first run, and false again
// when an unprepared cursor has been released.
bool TUniQuery::IsQuery() const
{
    return m_cursor && m_cursor->C && m_cursor->C->ReturnsRows;
}

bool TUniQuery::IsReadOnly() const
{
    return m_cursor && m_cursor->C && m_cursor->C->ReadOnly;
}

// A prepared query keeps its compiled statement and only resets it. Otherwise, or when the engine
// is gone, the whole cursor is dropped and the next run acquires a new one.
void TUniQuery::releaseCursor()
{
    if (!m_cursor)
        return;
    if (m_prepared && m_cursor->C && m_cursor->C->Engine) {
        m_cursor->C->Engine->Reset(*m_cursor->C);
        m_cursor->HasRow = false;
    } else {
        m_cursor.reset();
    }
}

// The common path of Execute, Open and OpenAt. `iters` and `offset` choose the sets of parameter
// values for a write; a select is bound once, with the set at `offset`. `fromRow` is the number of
// rows to pass over before the first one delivered.
void TUniQuery::openCursor(int iters, int offset, bool, int fromRow, const dac::TRowIndex *positions)
{
    Close();
    checkConnection();
    dac::TEngine &engine = *m_connection->Engine();
    // An index made for another engine, text or set of parameter values would point at the wrong
    // rows, so it is ignored.
    if (positions && !positions->Fits(&engine, m_sql, m_params))
        positions = nullptr;
    const dac::TRowStart start = fromRow <= 0 ? dac::TRowStart::First
                                 : positions  ? dac::TRowStart::FromRowId
                                              : dac::TRowStart::FromRow;
    // The start is part of how a statement is compiled, so a cursor prepared for the first row
    // cannot serve a start further down.
    if (!m_cursor || !m_cursor->C || m_cursor->C->Engine != &engine || m_cursor->C->Start != start) {
        m_cursor = std::make_unique<dac::TCursor>();
        m_cursor->C = engine.Acquire(m_sql, start);
    }
    dac::TCompiled &c = *m_cursor->C;
    m_rowsAffected = 0;
    try {
        // A text without a statement runs nothing and leaves the query closed.
        if (c.Tr.Statements.isEmpty()) {
            releaseCursor();
            return;
        }
        if (!c.Stmt) {
            engine.RunParts(c);
            releaseCursor();
            return;
        }
        if (c.ReturnsRows) {
            engine.Bind(c, m_params, offset);
            // A statement without a parameter for the starting row begins at its first row, so
            // nothing counts as skipped. OpenAt then steps over the rows itself.
            const int skipped = c.FromRowParam > 0 ? fromRow : 0;
            // From the index's checkpoint at or before the row, where it
            // has one for this statement; from the first row otherwise.
            qint64 fromRowId = std::numeric_limits<qint64>::min();
            qint64 pass = skipped;
            if (positions)
                positions->Seek(c, skipped, fromRowId, pass);
            engine.BindFromRow(c, pass, fromRowId);
            // Step at once: the read snapshot starts at the first row, before
            // anything the other side of a copy does next.
            m_cursor->HasRow = engine.Step(c);
            buildFields();
            m_buffer.clear();
            m_allFetched = !m_cursor->HasRow;
            m_recordCount = -1;
            // Record numbers start at 1 and include the skipped rows: after 100 skipped rows the
            // first one delivered is number 101. With no row left the number stays at 100.
            m_recNo = m_cursor->HasRow ? skipped + 1 : skipped;
            m_eof = !m_cursor->HasRow;
            // The first row has to be buffered here, as Next only adds the rows it steps to
            // itself. The row numbered r thus sits at m_buffer[r - 1].
            if (!m_uniDirectional && m_cursor->HasRow)
                fetchToBuffer(1);
            // Set last, so that a failure while binding, stepping or building the fields leaves
            // the query inactive.
            SetActiveFlag(true);
            return;
        }
        runWrites(engine, c, iters, offset);
    } catch (...) {
        // The reset makes a prepared statement usable again after the error; an unprepared one is
        // dropped with its cursor.
        if (m_cursor && m_cursor->C && m_cursor->C->Engine)
            m_cursor->C->Engine->Reset(*m_cursor->C);
        if (!m_prepared)
            m_cursor.reset();
        throw;
    }
}

namespace {

bool isDml(const dac::TCompiled &c)
{
    return c.Tr.Kind == dac::TStatementKind::Insert || c.Tr.Kind == dac::TStatementKind::Update
           || c.Tr.Kind == dac::TStatementKind::Delete;
}

// A DML statement that changes no schema: after its run nothing is left but
// the count of the rows it changed.
bool isPlainDml(const dac::TCompiled &c)
{
    return isDml(c) && !c.Tr.SchemaChange;
}

}  // namespace

// Runs the statement once per set of parameter values: offset 10 with iters 3 uses sets 10, 11 and
// 12. If one of the runs throws, m_rowsAffected keeps the 0 its callers set before.
void TUniQuery::runWrites(dac::TEngine &engine, dac::TCompiled &c, int iters, int offset)
{
    const bool dml = isDml(c);
    int total = 0;
    for (int k = 0; k < iters; ++k) {
        // The last execution is reset as the cursor is let go below.
        if (k > 0)
            engine.Reset(c);
        engine.Bind(c, m_params, offset + k);
        // Steps to the end, as a statement has taken full effect only when it is finished. Rows it
        // might deliver are passed over.
        while (engine.Step(c)) {
        }
        // SQLite's change count stays that of the last insert, update or delete, so other
        // statements would add a stale number.
        if (dml)
            total += engine.Changes();
    }
    m_rowsAffected = total;
    if (c.Tr.SchemaChange) {
        // Reset first, so that this statement is no longer running when the engine deals with the
        // changed schema.
        engine.Reset(c);
        engine.SchemaChanged();
    }
    releaseCursor();
}

void TUniQuery::Execute()
{
    openCursor(1, 0, false);
}

// A shorter way for a write repeated many times: it skips the closing, checking and acquiring in
// openCursor. Whenever one of its conditions fails it falls back to Execute with the same result.
void TUniQuery::ExecuteWrite()
{
    // What openCursor would find for such a write: nothing open to close,
    // the connection's engine the one the statement was compiled by, a
    // single statement that starts at its first row.
    dac::TCompiled *c = m_prepared && m_cursor && !Active() && !m_rowIndex ? m_cursor->C.get() : nullptr;
    dac::TEngine *engine = m_connection ? m_connection->Engine() : nullptr;
    if (!c || !engine || c->Engine != engine || c->Start != dac::TRowStart::First || !c->Stmt || c->ReturnsRows) {
        Execute();
        return;
    }
    m_rowsAffected = 0;
    try {
        // A row of a copy has every value bound ahead: one run to the end,
        // its changes counted as runWrites counts those of a DML statement.
        int changes = 0;
        if (isPlainDml(*c) && engine->RunBoundAhead(*c, changes)) {
            m_rowsAffected = changes;
            // releaseCursor is not called on this path, so the flag is cleared here.
            m_cursor->HasRow = false;
            return;
        }
        runWrites(*engine, *c, 1, 0);
    } catch (...) {
        // Only a prepared query gets this far, so the cursor is kept, unlike in openCursor, where
        // an unprepared one is dropped.
        engine->Reset(*c);
        throw;
    }
}

void TUniQuery::Execute(int iters, int offset)
{
    if (iters <= 0)
        return;
    // The range must lie wholly within the bound values: with 100 of them, offset 90 and 20 rows
    // is refused before anything runs.
    if (offset < 0 || offset + iters > m_params.ValueCount())
        throw Exception(QStringLiteral("Array execution of %1 rows from %2 exceeds the %3 parameter values")
                            .arg(iters)
                            .arg(offset)
                            .arg(m_params.ValueCount()));
    openCursor(iters, offset, false);
}

void TUniQuery::Open()
{
    openCursor(1, 0, true);
}

// `row` counts the rows to pass over: OpenAt(5) leaves the query on row 6, or at its end when
// there are fewer. A negative number means 0.
void TUniQuery::OpenAt(int row, const dac::TRowIndex *positions)
{
    if (!m_uniDirectional)
        throw Exception(QStringLiteral("Only a unidirectional dataset opens at a row of its own."));
    // The query's own index stays through the reopen: the same select.
    const std::shared_ptr<const dac::TRowIndex> own = m_rowIndex;
    openCursor(1, 0, true, std::max(row, 0), positions ? positions : own.get());
    // Close, called within openCursor, has dropped the index. It is put back only if it still
    // matches the engine, the text and the parameters.
    if (own && own->Fits(m_connection->Engine(), m_sql, m_params))
        m_rowIndex = own;
    // Covers a statement that could not start at the row. There m_recNo begins at 1 and is stepped
    // up to row + 1; after a direct start it is already there and the loop does not run.
    while (Active() && !m_eof && m_recNo <= row)
        Next();
}

// The row index goes even when the query is not active, since after a change of text or connection
// it would no longer match.
void TUniQuery::Close()
{
    m_rowIndex.reset();
    if (Active()) {
        SetActiveFlag(false);
        ClearFields();
        m_buffer.clear();
        m_recNo = 0;
        m_eof = true;
        m_recordCount = -1;
        releaseCursor();
    }
}

// Needs the first step to be done already, because a column without a declared type takes its type
// from the value in that row.
void TUniQuery::buildFields()
{
    ClearFields();
    dac::TCompiled &c = *m_cursor->C;
    const auto &columns = c.Engine->ResultColumns(c);
    const bool unicode = m_connection->UseUnicode();
    QStringList used;
    for (int i = 0; i < int(columns.size()); ++i) {
        const dac::TResultColumn &col = columns[size_t(i)];
        TFieldType type;
        int size = 0;
        if (col.Type.Type == dac::TAccessType::Unknown) {
            // An expression: typed by its first value.
            switch (m_cursor->HasRow ? sqlite3_column_type(c.Stmt, i) : SQLITE_NULL) {
            case SQLITE_INTEGER: {
                const qint64 v = sqlite3_column_int64(c.Stmt, i);
                // 5 gives ftInteger and 3000000000 gives ftLargeint. Only the first row decides,
                // so a later value may be larger than the type chosen here.
                type = (v >= INT32_MIN && v <= INT32_MAX) ? ftInteger : ftLargeint;
                break;
            }
            case SQLITE_FLOAT:
                type = ftFloat;
                break;
            case SQLITE_BLOB:
                type = ftBlob;
                break;
            default:
                type = unicode ? ftWideString : ftString;
                size = 255;
                break;
            }
        } else {
            type = dac::FieldTypeOf(col.Type, unicode);
            if (col.Type.Type == dac::TAccessType::VarChar || col.Type.Type == dac::TAccessType::Binary)
                size = col.Type.Length;
            else if (col.Type.Type == dac::TAccessType::Guid)
                size = 38;
        }
        // A second column of one name (a join's "ID" twice) gets "_1".
        QString name = col.Name;
        // The test covers every name given so far and ignores case: "ID", "id", "ID" become "ID",
        // "id_1", "ID_2".
        for (int k = 1; used.contains(name, Qt::CaseInsensitive); ++k)
            name = col.Name + QStringLiteral("_%1").arg(k);
        used << name;
        // One field per column, in the same order, because the reading methods use a field's index
        // directly as the statement's column number.
        TField *f = AddField(name, type, size);
        f->SetRequired(col.Required);
        if (col.Type.Type == dac::TAccessType::Numeric)
            f->SetPrecision(col.Type.Precision, col.Type.Scale);
    }
}

// Must be called once right after each step that gave a row, as it appends at the end and the
// row's place gives its number. The values are copied because the next step overwrites them in the
// statement.
void TUniQuery::fetchToBuffer(int) const
{
    sqlite3_stmt *stmt = m_cursor->C->Stmt;
    const int n = FieldCount();
    std::vector<QVariant> row;
    row.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        row.push_back(columnValue(stmt, i));
    m_buffer.push_back(std::move(row));
}

void TUniQuery::Next()
{
    if (!Active() || m_eof)
        return;
    // After a move back the next row is already buffered, and only the position changes.
    if (!m_uniDirectional && m_recNo < int(m_buffer.size())) {
        ++m_recNo;
        return;
    }
    if (m_allFetched || !m_cursor || !m_cursor->C || !m_cursor->C->Engine) {
        m_eof = true;
        return;
    }
    dac::TCompiled &c = *m_cursor->C;
    m_cursor->HasRow = c.Engine->Step(c);
    if (m_cursor->HasRow) {
        ++m_recNo;
        if (!m_uniDirectional)
            fetchToBuffer(m_recNo);
    } else {
        // m_recNo stays on the last row, and Prior relies on that to return to it.
        m_allFetched = true;
        m_eof = true;
        c.Engine->Reset(c);
    }
}

bool TUniQuery::Eof() const
{
    return !Active() || m_eof;
}

bool TUniQuery::Bof() const
{
    return !Active() || m_recNo <= 1;
}

void TUniQuery::First()
{
    if (!Active())
        return;
    // Passed rows are not kept, so a unidirectional query accepts this only while it is still on
    // its first row or empty.
    if (m_uniDirectional) {
        if (m_recNo <= 1)
            return;
        throw Exception(QStringLiteral("Operation not allowed on a unidirectional dataset"));
    }
    m_recNo = m_buffer.empty() ? 0 : 1;
    m_eof = m_buffer.empty();
}

void TUniQuery::Prior()
{
    if (!Active())
        return;
    if (m_uniDirectional)
        throw Exception(QStringLiteral("Operation not allowed on a unidirectional dataset"));
    // The end lies behind the last row, so the first step back only clears the flag: m_recNo
    // already names that row.
    if (m_eof && !m_buffer.empty()) {
        m_eof = false;
        return;
    }
    if (m_recNo > 1)
        --m_recNo;
}

// Has to read all remaining rows. A buffered query then stands on its last row with Eof false,
// whereas a unidirectional one stays at its end.
void TUniQuery::Last()
{
    if (!Active())
        return;
    while (!m_allFetched && !m_eof)
        Next();
    if (!m_uniDirectional && !m_buffer.empty()) {
        m_recNo = int(m_buffer.size());
        m_eof = false;
    }
}

void TUniQuery::MoveBy(int distance)
{
    TDataSet::MoveBy(distance);
}

int TUniQuery::RecNo() const
{
    return Active() ? m_recNo : 0;
}

void TUniQuery::SetRecNo(int recNo)
{
    if (!Active() || recNo < 1)
        return;
    // Moves forward only: a smaller number than the present one changes nothing, and one beyond
    // the last row stops at the end.
    if (m_uniDirectional) {
        while (!m_eof && m_recNo < recNo)
            const_cast<TUniQuery *>(this)->Next();
        return;
    }
    // Next also walks through rows already buffered. From row 2 with 3 rows buffered, a request
    // for row 10 first moves to row 3 and only then fetches seven more.
    while (!m_allFetched && int(m_buffer.size()) < recNo)
        const_cast<TUniQuery *>(this)->Next();
    if (recNo <= int(m_buffer.size())) {
        m_recNo = recNo;
        m_eof = false;
    }
}

// Hands over m_rowIndex when the PositionIndex option is set, so a count can leave behind the
// index that a later OpenAt starts from.
int TUniQuery::countRows() const
{
    return m_cursor->C->Engine->CountRows(*m_cursor->C, m_params,
                                          m_options.PositionIndex ? &m_rowIndex : nullptr);
}

// Without QueryRecCount this is only the number of rows reached so far: 3 after three rows of a
// hundred. With it the engine counts them all, once per opening, as -1 marks a count not yet made.
int TUniQuery::RecordCount() const
{
    if (!Active())
        return 0;
    if (m_options.QueryRecCount) {
        if (m_recordCount < 0) {
            if (!m_cursor || !m_cursor->C || !m_cursor->C->Engine)
                throw Exception(QStringLiteral("Connection is not opened"));
            m_recordCount = countRows();
        }
        return m_recordCount;
    }
    return m_uniDirectional ? m_recNo : int(m_buffer.size());
}

QVariant TUniQuery::FieldValue(int index) const
{
    if (!Active() || index < 0 || index >= FieldCount())
        return QVariant();
    if (!m_uniDirectional) {
        // An empty result has m_recNo 0 and fails this test, so its fields read as invalid values.
        if (m_recNo >= 1 && m_recNo <= int(m_buffer.size()))
            return m_buffer[size_t(m_recNo - 1)][size_t(index)];
        return QVariant();
    }
    if (!m_cursor || !m_cursor->HasRow || !m_cursor->C || !m_cursor->C->Engine)
        return QVariant();
    // Read from the statement itself: after the next step the same call gives the next row's
    // value.
    return columnValue(m_cursor->C->Stmt, index);
}

QString TUniQuery::FieldText(int index, TFieldType type) const
{
    // Straight from the statement's row for the reader's uni-directional
    // queries: no QVariant per value.
    if (!m_uniDirectional || !Active() || index < 0 || index >= FieldCount() || !m_cursor || !m_cursor->HasRow ||
        !m_cursor->C || !m_cursor->C->Engine)
        return TDataSet::FieldText(index, type);
    sqlite3_stmt *stmt = m_cursor->C->Stmt;
    // The value's storage class chooses the conversion and the field type only refines it.
    // Whatever is not settled here, such as a blob or a text in a Boolean field, goes to the base
    // class below.
    switch (sqlite3_column_type(stmt, index)) {
    case SQLITE_NULL:
        // NULL gives a null QString, while an empty text goes through the text case.
        return QString();
    case SQLITE_TEXT:
        if (type == ftBoolean)
            break;
        return dac::DecodeUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, index)),
                               sqlite3_column_bytes(stmt, index));
    case SQLITE_INTEGER:
        if (type == ftBoolean)
            return sqlite3_column_int64(stmt, index) != 0 ? QStringLiteral("True") : QStringLiteral("False");
        return QString::number(sqlite3_column_int64(stmt, index));
    case SQLITE_FLOAT:
        if (type == ftBoolean)
            break;
        if (type == ftCurrency)
            return dac::CurrencyText(sqlite3_column_double(stmt, index));
        return dac::FloatText(sqlite3_column_double(stmt, index));
    default:
        break;
    }
    return TDataSet::FieldText(index, type);
}

// Returns false and leaves `text` unchanged when there is no current row, the value is not text,
// or its bytes fail isPlainUtf8. The caller must then read the field another way.
bool TUniQuery::FieldStoredText(int index, TStoredText &text) const
{
    if (!m_uniDirectional || !Active() || index < 0 || index >= FieldCount() || !m_cursor || !m_cursor->HasRow ||
        !m_cursor->C || !m_cursor->C->Engine)
        return false;
    sqlite3_stmt *stmt = m_cursor->C->Stmt;
    if (sqlite3_column_type(stmt, index) != SQLITE_TEXT)
        return false;
    const auto *s = sqlite3_column_text(stmt, index);
    const int n = sqlite3_column_bytes(stmt, index);
    if (!dac::detail::isPlainUtf8(s, n))
        return false;
    // The bytes are copied, so the text outlives the next step.
    text.Utf8 = n ? QByteArray(reinterpret_cast<const char *>(s), n) : QByteArray("");
    return true;
}


// The statement of the row now current, or null when there is none. It remains the query's own and
// moves on with Next, so it must not be kept across that call or Close.
sqlite3_stmt *TUniQuery::engineRow() const
{
    if (!m_uniDirectional || !Active() || !m_cursor || !m_cursor->HasRow || !m_cursor->C || !m_cursor->C->Engine)
        return nullptr;
    return m_cursor->C->Stmt;
}

bool TUniQuery::FieldEngineValue(int index, TEngineValue &value) const
{
    sqlite3_stmt *stmt = engineRow();
    // Column numbers end at INT16_MAX, the same limit that BindAheadFromRow sets.
    if (!stmt || index < 0 || index >= FieldCount() || index > INT16_MAX)
        return false;
    dac::detail::readEngineValue(stmt, index, value);
    return true;
}

// Called on the writing query, with `rows` as the one being read. `bound` must have room for one
// flag per entry in `values`.
void TUniQuery::BindAheadFromRow(const TUniQuery &rows, const dac::TAheadValue *values, size_t count, char *bound)
{
    dac::TCompiled *c = m_cursor ? m_cursor->C.get() : nullptr;
    if (!c || !c->Engine) {
        // Without a compiled statement nothing can be bound, and the zeros say so for every value.
        std::fill(bound, bound + count, 0);
        return;
    }
    sqlite3_stmt *row = rows.engineRow();
    // With no current row the count is 0, so no field of it can be used. Otherwise it stops at
    // 32768 fields, whose last index is INT16_MAX.
    const int fields = row ? std::min(rows.FieldCount(), int(INT16_MAX) + 1) : 0;
    c->Engine->BindRowAhead(*c, row, fields, values, count, bound);
}

// Asks SQLite for the storage class alone, so a large text or blob is not copied just to learn
// whether it is there. A buffered query leaves the answer to the base class.
bool TUniQuery::FieldIsNull(int index) const
{
    if (!m_uniDirectional || !Active() || index < 0 || index >= FieldCount() || !m_cursor || !m_cursor->HasRow ||
        !m_cursor->C || !m_cursor->C->Engine)
        return TDataSet::FieldIsNull(index);
    return sqlite3_column_type(m_cursor->C->Stmt, index) == SQLITE_NULL;
}

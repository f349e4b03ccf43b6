// The connection, query and metadata components of the data-access layer.
// A connection of the provider "Access" opens an Access database of this
// program: an SQLite file at the user's path, spoken to in Access SQL (the
// layer translates it once per distinct statement text and keeps the compiled
// statement for the next execution of the same text).
#pragma once

#include "platform/rtl/Classes.h"
#include "platform/dac/DB.h"
#include "platform/dac/EngineValue.h"

#include <QString>
#include <functional>
#include <memory>

struct TStoredText;
struct sqlite3_stmt;

namespace dac {

class TEngine;
class TCursor;
struct TCompiled;
class TRowIndex;
}  // namespace dac

class TUniConnection;

// The connection's default transaction (the only one a connection has).
class TUniTransaction : public TObject
{
public:
    explicit TUniTransaction(TUniConnection *connection) : m_connection(connection) {}
    bool Active() const;
    void StartTransaction();
    void Commit();
    void Rollback();

private:
    TUniConnection *m_connection;
};

// While one lives, a statement of any connection that waits for another
// connection's lock or runs long lets the program's pending events be
// processed as it goes, so that the windows stay live (see
// TUniConnection::SetBusyWaitObserver). Made on the main thread around the
// runs whose windows are ready for events meanwhile: the Convert page's run,
// an SQL window's statements, the opening of a data view. Elsewhere (a grid
// reading its next page, say) a statement keeps the events until it
// returns, so that nothing they do meets a half-read state.
class TLiveStatements
{
public:
    TLiveStatements();
    ~TLiveStatements();
    TLiveStatements(const TLiveStatements &) = delete;
    TLiveStatements &operator=(const TLiveStatements &) = delete;
    static bool Active();
};

class TUniConnection : public TObject
{
public:
    TUniConnection();
    ~TUniConnection() override;
    TUniConnection(const TUniConnection &) = delete;
    TUniConnection &operator=(const TUniConnection &) = delete;

    // Logon values. ProviderName is the kind's display name ("Access"); the
    // provider must have been made available (TAccessUniProvider).
    QString ProviderName() const { return m_providerName; }
    void SetProviderName(const QString &name);
    QString Username() const { return m_username; }
    void SetUsername(const QString &value) { m_username = value; }
    QString Password() const { return m_password; }
    void SetPassword(const QString &value) { m_password = value; }
    QString Server() const { return m_server; }
    void SetServer(const QString &value) { m_server = value; }
    int Port() const { return m_port; }
    void SetPort(int value) { m_port = value; }
    // The database file.
    QString Database() const { return m_database; }
    void SetDatabase(const QString &value);
    bool LoginPrompt() const { return m_loginPrompt; }
    void SetLoginPrompt(bool value) { m_loginPrompt = value; }
    // Provider options as name=value: "UseUnicode" ("True"/"False"; fields of
    // text columns are ftWideString/ftWideMemo when true), "DriverVersion"
    // (accepted, no effect on a file of this program), "BusyTimeout" (ms to
    // wait for the other connection's lock; 5000 by default).
    TStringList &SpecificOptions() { return m_specificOptions; }
    const TStringList &SpecificOptions() const { return m_specificOptions; }
    // How long one statement waits for a database another connection holds,
    // in milliseconds: 5000 unless "BusyTimeout" or SetBusyTimeout says
    // otherwise. Setting it applies at once to an open connection.
    int BusyTimeout() const { return m_busyTimeout; }
    void SetBusyTimeout(int milliseconds);
    // Such a wait sleeps in steps of a few milliseconds; during a live run
    // (TLiveStatements) it lets the program's pending events be processed
    // between them, and a statement that runs long serves them too.
    // The observer, when set, is asked at every step with the time waited
    // and the limit, and ends the wait at once by returning false (the
    // statement then fails as busy). Kept across connects.
    using TBusyWaitObserver = std::function<bool(int waitedMs, int timeoutMs)>;
    void SetBusyWaitObserver(TBusyWaitObserver observer);
    // Puts the observer (borrowed, kept by the caller) in place of the one
    // asked now and gives that one back, for the caller to put back when it
    // is done; nullptr puts the connection's own observer back. Inline: a
    // copy puts its lock wait in place and takes it out for every row.
    const TBusyWaitObserver *PutBusyWaitObserver(const TBusyWaitObserver *observer)
    {
        const TBusyWaitObserver *replaced = m_busyCurrent;
        m_busyCurrent = observer ? observer : &m_busyObserver;
        return replaced;
    }
    const TBusyWaitObserver &BusyWaitObserver() const { return *m_busyCurrent; }
    // A statement of this connection waits or runs and lets the events
    // through just now: until it returns, the connection raises for any
    // other statement, and refuses to disconnect.
    bool Busy() const;

    // Opens the existing file (never creates one). Raises with the engine's
    // text naming the file when it is missing, not a database, a genuine
    // Jet/ACE file that no reader is installed for, or the password is wrong.
    void Connect();
    void Disconnect();
    void Open() { Connect(); }
    void Close() { Disconnect(); }
    bool Connected() const;

    // Transactions begin immediately (a write lock is taken at the start, so
    // a transaction that reads and then writes never meets a stale snapshot).
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;
    int TransactionCount() const { return 1; }
    TUniTransaction *Transactions(int index);
    TUniTransaction *DefaultTransaction() { return &m_defaultTransaction; }

    // "SQLite 3.40.1" for a file of this program.
    QString ServerVersion() const;
    QString ServerVersionFull() const { return ServerVersion(); }
    QString ClientVersion() const { return ServerVersion(); }
    // Whether the open database accepts writes.
    bool ReadOnly() const;

    // Runs one statement without a result (DDL, DML) and returns the rows it
    // changed. Parameters are not available here; use TUniQuery for them.
    int ExecSQL(const QString &sql);

    // True when SpecificOptions "UseUnicode" reads as true.
    bool UseUnicode() const;

    // The engine of the open database; for the layer's own components.
    dac::TEngine *Engine() const { return m_engine.get(); }
    dac::TEngine &CheckedEngine() const;

private:
    QString m_providerName;
    QString m_username;
    QString m_password;
    QString m_server;
    int m_port = 0;
    QString m_database;
    bool m_loginPrompt = true;
    TStringList m_specificOptions;
    TUniTransaction m_defaultTransaction{this};
    std::unique_ptr<dac::TEngine> m_engine;
    int m_busyTimeout = 5000;
    TBusyWaitObserver m_busyObserver;
    // The observer the engine asks: the connection's own, or one put in
    // place for a while (PutBusyWaitObserver).
    const TBusyWaitObserver *m_busyCurrent = &m_busyObserver;
};

// The query options the program sets.
struct TUniQueryOptions
{
    bool TrimFixedChar = true;   // kept for the interface: values are never trimmed
    bool QueryRecCount = false;  // RecordCount counts all rows of the statement
    // That count of a select in its table's order also keeps where its rows
    // lie (RowIndex, DacRowIndex.h), for a grid's far jumps; it costs the
    // count a walk of the table where count(*) may read a smaller index.
    bool PositionIndex = false;
    bool AutoPrepare = false;
    bool StrictUpdate = true;
};

// One SQL statement with parameters (":name", found ignoring case). Open and
// Execute of a row-returning statement position on its first row at once (the
// read snapshot starts there). A text holding a second statement after ";"
// is refused; TUniScript runs several.
class TUniQuery : public TDataSet
{
public:
    TUniQuery();
    explicit TUniQuery(TUniConnection *connection);
    ~TUniQuery() override;

    TUniConnection *Connection() const { return m_connection; }
    void SetConnection(TUniConnection *connection);

    // The statement text as set.
    QString SQL() const { return m_sql; }
    // Setting a different text closes the query, unprepares it and rebuilds
    // the parameter list (values of parameters whose names remain are kept).
    void SetSQL(const QString &sql);
    void AddSQL(const QString &line);
    void ClearSQL() { SetSQL(QString()); }
    // The text as the string list gives it (TStringList::Text): every line
    // followed by CR LF.
    QString SQLText() const;

    TParams &Params() { return m_params; }
    const TParams &Params() const { return m_params; }
    int ParamCount() const { return m_params.Count(); }
    TParam *ParamByName(const QString &name) const { return m_params.ParamByName(name); }
    TParam *FindParam(const QString &name) const { return m_params.FindParam(name); }

    // Runs the statement; a row-returning one is opened.
    void Execute();
    // Array execution: the statement runs once for each of `iters` value rows
    // of the parameters, starting at `offset`.
    void Execute(int iters, int offset = 0);
    // Execute of a write prepared before, run once with the values its
    // parameters hold: the same work without opening a cursor, as a copy
    // runs it for every row. Any other statement is run by Execute.
    void ExecuteWrite();
    void ExecSQL() { Execute(); }
    // Rows changed by the last Execute of a DML statement; 0 after a select
    // or DDL.
    int RowsAffected() const { return m_rowsAffected; }

    void Prepare();
    void UnPrepare();
    bool Prepared() const { return m_prepared; }

    // The thin road of a copy, on a prepared write: its parameters take the
    // values of another query's current row as the engine holds them
    // (FieldEngineValue), without a variant, in one pass (the thin road
    // reads, checks and binds every row so). Each value is read from the
    // current row of `rows` (a uni-directional query), kept or not by its
    // rule, and bound ahead where its column keeps the value as it is
    // (TEngine::BindRowAhead; bound[k] := 1); the executions that follow
    // leave the parameter as bound, until the next call for it or
    // ClearBoundAhead. Any other of these parameters goes its own road again
    // (bound[k] := 0), every one of them when `rows` has no current row: the
    // caller sets the parameter instead.
    void BindAheadFromRow(const TUniQuery &rows, const dac::TAheadValue *values, size_t count, char *bound);
    // Whether the parameter at that index can be bound ahead at all: it
    // writes into one column of the statement's table.
    bool TakesBoundAhead(int index) const;
    // The parameter at that index (every parameter) goes its own road again.
    void ClearBoundAhead(int index);
    void ClearBoundAhead();
    // The index of the parameter in Params(), -1 when there is none.
    int ParamIndex(const TParam *param) const;

    // Opens a row-returning statement of a uni-directional query on row
    // `row` of its result (0-based; past the last row the query is at its
    // end). The engine passes the rows before without reading them, so a
    // far page of a grid costs what SQLite's own OFFSET costs; RecNo counts
    // from that row. A statement that cannot start elsewhere (a pragma) is
    // stepped to the row. With a position index of the same select and
    // parameter values (`positions`, another query's RowIndex, or else this
    // query's own), a select that reads one table in rowid order starts at
    // the index's checkpoint at or before the row and passes fewer than
    // TRowIndex::Spacing rows, wherever the row is.
    void OpenAt(int row, const dac::TRowIndex *positions = nullptr);
    // The position index the last count (with Options().PositionIndex) of a
    // select that reads one table in rowid order kept (null for any other
    // statement, and once the query closes or its text changes).
    const dac::TRowIndex *RowIndex() const { return m_rowIndex.get(); }

    // TDataSet
    void Open() override;
    void Close() override;
    void Next() override;
    bool Eof() const override;
    bool Bof() const override;
    void First() override;
    void Prior() override;
    void Last() override;
    void MoveBy(int distance) override;
    int RecNo() const override;
    void SetRecNo(int recNo) override;
    // With Options().QueryRecCount, the statement's total row count (counted
    // by the engine once per open); otherwise the rows fetched so far.
    int RecordCount() const override;
    QVariant FieldValue(int index) const override;
    QString FieldText(int index, TFieldType type) const override;
    bool FieldIsNull(int index) const override;
    // A uni-directional query's text value as the file keeps it, when it is
    // valid UTF-8 (what decoding would change is left to the decoding road).
    bool FieldStoredText(int index, TStoredText &text) const;
    // A uni-directional query's value as the engine holds it (EngineValue.h),
    // valid until the query moves on; false when there is no current row.
    bool FieldEngineValue(int index, TEngineValue &value) const;

    // A uni-directional query keeps only the current row; otherwise fetched
    // rows are kept so the cursor can move back.
    bool UniDirectional() const { return m_uniDirectional; }
    void SetUniDirectional(bool value) { m_uniDirectional = value; }
    int FetchRows() const { return m_fetchRows; }
    void SetFetchRows(int value) { m_fetchRows = value > 0 ? value : 1; }
    TUniQueryOptions &Options() { return m_options; }
    const TUniQueryOptions &Options() const { return m_options; }
    // "FetchAll" (accepted; rows are always fetched as the cursor moves).
    TStringList &SpecificOptions() { return m_specificOptions; }

    // Whether the statement returns rows (known after Prepare or Execute).
    bool IsQuery() const;
    // Whether the statement changes nothing in the database (known after
    // Prepare): a statement that returns rows may still write (RETURNING).
    bool IsReadOnly() const;

private:
    void checkConnection() const;
    void openCursor(int iters, int offset, bool requireRows, int fromRow = 0,
                    const dac::TRowIndex *positions = nullptr);
    void releaseCursor();
    // The executions of a write (openCursor for a statement that returns no
    // rows): its rows changed, the schema's change told, the cursor let go.
    void runWrites(dac::TEngine &engine, dac::TCompiled &c, int iters, int offset);
    void buildFields();
    void fetchToBuffer(int recNo) const;
    int countRows() const;
    // The statement on the current row of a uni-directional query, whose
    // values the engine hands on as it holds them; null when there is none.
    sqlite3_stmt *engineRow() const;

    TUniConnection *m_connection = nullptr;
    QString m_sql;
    TParams m_params;
    TUniQueryOptions m_options;
    TStringList m_specificOptions;
    bool m_uniDirectional = false;
    int m_fetchRows = 25;
    bool m_prepared = false;
    int m_rowsAffected = 0;

    std::unique_ptr<dac::TCursor> m_cursor;  // holds the compiled statement
    // Position: 1-based row number of the current row (0 before the first,
    // fetched+1 at the end).
    mutable int m_recNo = 0;
    mutable bool m_eof = true;
    mutable std::vector<std::vector<QVariant>> m_buffer;  // bidirectional rows
    mutable bool m_allFetched = false;
    mutable int m_recordCount = -1;
    mutable std::shared_ptr<const dac::TRowIndex> m_rowIndex;  // taken by the count
};

// The layer's metadata in the column names the dictionary reads.
//   "Tables": TABLE_CATALOG TABLE_SCHEMA TABLE_NAME TABLE_TYPE
//   "Columns": TABLE_CATALOG TABLE_SCHEMA TABLE_NAME COLUMN_NAME COLUMN_POSITION
//              DATA_TYPE DATA_LENGTH DATA_PRECISION DATA_SCALE NULLABLE DEFAULT_VALUE
//   "Indexes": TABLE_CATALOG TABLE_SCHEMA TABLE_NAME INDEX_CATALOG INDEX_SCHEMA
//              INDEX_NAME UNIQUE
//   "IndexColumns": TABLE_CATALOG TABLE_SCHEMA TABLE_NAME INDEX_CATALOG INDEX_SCHEMA
//              INDEX_NAME COLUMN_NAME COLUMN_POSITION SORT_ORDER
//   "SpecialColumns": TABLE_CATALOG TABLE_SCHEMA TABLE_NAME COLUMN_NAME COLUMN_POSITION
// Restrictions (name=value): TABLE_CATALOG (the database file or empty),
// TABLE_SCHEMA (empty: every table), TABLE_NAME (ignoring case), TABLE_TYPE
// ("TABLE", "VIEW"), INDEX_NAME. DATA_TYPE is the Access type word
// (VARCHAR, LONGCHAR, COUNTER, INTEGER, SMALLINT, BYTE, REAL, DOUBLE, CURRENCY,
// NUMERIC, DATETIME, BIT, LONGBINARY, BINARY, GUID); NULLABLE and UNIQUE are
// 1 or 0.
class TUniMetaData : public TDataSet
{
public:
    TUniMetaData();
    explicit TUniMetaData(TUniConnection *connection);
    ~TUniMetaData() override;

    TUniConnection *Connection() const { return m_connection; }
    void SetConnection(TUniConnection *connection) { m_connection = connection; }
    QString MetaDataKind() const { return m_kind; }
    void SetMetaDataKind(const QString &kind);
    TStringList &Restrictions() { return m_restrictions; }
    const TStringList &Restrictions() const { return m_restrictions; }

    // Raises "Unknown metadata kind: x" for a kind the layer does not know.
    void Open() override;
    void Close() override;
    void Next() override;
    bool Eof() const override;
    void First() override;
    int RecNo() const override;
    void SetRecNo(int recNo) override;
    int RecordCount() const override;
    QVariant FieldValue(int index) const override;

private:
    TUniConnection *m_connection = nullptr;
    QString m_kind;
    TStringList m_restrictions;
    std::vector<std::vector<QVariant>> m_rows;
    int m_row = 0;
};

// The engine behind an Access connection: one SQLite database handle with the
// program's collation and Access functions, the cache of compiled statements
// (keyed by the Access statement text, so a text run again reuses its
// translation and its prepared statement), the table descriptions used for
// field types, literal checks and metadata, and the transaction state.
#pragma once

#include "platform/dac/AccessEngine.h"
#include "platform/dac/AccessSql.h"
#include "platform/dac/DB.h"
#include "platform/dac/NoCaseCollation.h"

#include <QHash>
#include <QString>
#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct TStoredText;
struct TEngineValue;
struct sqlite3_stmt;

namespace dac {

class TEngine;
class TRowIndex;
struct TRowWalk;
struct TAheadValue;
struct TEngineValueRule;

// The description of one result column.
struct TResultColumn
{
    QString Name;
    TColumnType Type;  // Unknown for an expression: typed by its first value
    bool Required = false;
};

// Whether a statement needs the tables' CHECK constraints compiled into it.
// Read-only statements do not care; a write whose every value the engine
// converts and checks before binding runs without them (they would only
// repeat the engine's checks for every row); any other write needs them.
enum class TChecks { Any, Run, Skip };

// Where a row-returning statement's execution starts: at its first row, or
// at a row given when it is opened (TEngine::BindFromRow), the rows before
// it passed inside SQLite (its OFFSET) without their columns being computed;
// or, for a select that reads one table in rowid order, at a row given by a
// rowid at or before it and the rows after that one (DacRowIndex.h).
enum class TRowStart { First, FromRow, FromRowId };

// One statement text compiled for one engine.
struct TCompiled
{
    ~TCompiled();

    TEngine *Engine = nullptr;  // null once the engine closed
    QString Sql;                // the Access text
    TTranslation Tr;
    sqlite3_stmt *Stmt = nullptr;  // the statement (null for multi-part DDL)
    bool ReturnsRows = false;
    // The statement writes nothing (SQLite's own verdict on the compiled
    // statement, also on a read-only connection where no write can be tried).
    bool ReadOnly = false;
    TChecks Checks = TChecks::Any;
    quint64 SchemaStamp = 0;  // schema changes seen when Checks was decided
    // Per parameter: the column it is written into (checked and converted at
    // bind time) or none.
    std::vector<TColumnType> ParamTypes;
    std::vector<bool> ParamMapped;
    // The bound texts (as UTF-8, the file's encoding) and bytes live here
    // until the parameter is bound again; each buffer only grows.
    std::vector<std::string> BoundText;
    std::vector<QByteArray> BoundBytes;
    // Parameter i of the translation is parameter ParamOrder[i] of the
    // query (whose list follows the text's order of first appearance).
    std::vector<int> ParamOrder;
    // Per parameter of the query: the one parameter of the translation it
    // is, when that writes into a column of the table (-1 otherwise); only
    // such a parameter can be bound ahead (TEngine::BindAhead).
    std::vector<int> AheadSlot;
    // Per parameter of the translation: bound ahead for the executions
    // that follow, which leave it as it is bound.
    std::vector<char> BoundAhead;
    bool InUse = false;
    quint64 LastUse = 0;
    int Generation = 0;
    bool ColumnsKnown = false;
    std::vector<TResultColumn> Columns;
    std::shared_ptr<TCompiled> Count;  // "select count(*)" over this statement
    // Compiled to start at a given row: the number of the statement's
    // parameter that holds it. 0 when the statement starts at its first row
    // (also when it was asked to start elsewhere but cannot be wrapped, as a
    // pragma or a write cannot: the caller then steps to the row).
    int FromRowParam = 0;
    // Compiled to start at a rowid (TRowIndex::StartAtRowId): the number of
    // the parameter that holds it; 0 otherwise.
    int FromRowIdParam = 0;
    TRowStart Start = TRowStart::First;  // as asked for at Acquire
    // The select's walk in rowid order for its count's position index
    // (DacRowIndex.h), proved at the first count.
    std::shared_ptr<TRowWalk> Walk;
};
using TCompiledPtr = std::shared_ptr<TCompiled>;

// An open execution of a compiled statement by one query.
struct TCursor
{
    ~TCursor();
    TCompiledPtr C;
    bool HasRow = false;
};

// The parameter names of a statement text in order of first appearance
// (one per name, ignoring case), as the query lists them.
QStringList ParamNamesOf(const QString &sql);

struct TTableColumn
{
    QString Name;
    TColumnType Type;
    QString Declared;
    bool NotNull = false;
    int KeyPosition = 0;  // 1-based position in the primary key, 0 if none
    QString Default;
    bool HasDefault = false;
};

struct TTableIndex
{
    QString Name;  // the Access name
    bool Unique = false;
    bool PrimaryKey = false;
    QStringList Columns;
    QStringList Orders;  // "A" or "D" per column
};

struct TTableDescription
{
    QString Name;  // as stored
    bool View = false;
    std::vector<TTableColumn> Columns;
    QString PrimaryKeyName;  // "" when the table has no key
    // Every CHECK of the table is one the engine puts on its columns (see
    // HasOnlyOwnChecks): only then may a write leave the checks out.
    bool OwnChecksOnly = false;
    std::vector<TTableIndex> Indexes;
    const TTableColumn *Column(const QString &name) const;
};

class TEngine : public TSchemaLookup
{
public:
    // Opens the file for a connection; raises with a message naming the file.
    static std::unique_ptr<TEngine> Open(const QString &fileName, const QString &password);
    ~TEngine() override;
    TEngine(const TEngine &) = delete;
    TEngine &operator=(const TEngine &) = delete;

    sqlite3 *Db() const { return m_db; }
    // Statements compiled so far (a text run again from the cache adds none).
    int Compilations() const { return m_compilations; }
    // How long a statement waits for a lock another connection holds.
    void SetBusyTimeout(int milliseconds);
    // Asked at each step of such a wait (see TUniConnection::
    // SetBusyWaitObserver); false ends the wait. Borrowed: the connection
    // that owns the engine owns the pointer to the observer asked now and
    // changes it in place.
    void SetBusyWaitObserver(const std::function<bool(int waitedMs, int timeoutMs)> *const *observer);
    // A statement of this engine is inside SQLite and lets the program's
    // events through just now (a wait for a lock, a long statement): SQLite's
    // handlers are not re-entrant, so the engine takes no other statement
    // until it returns.
    bool Busy() const { return m_callbackDepth > 0; }
    // Raises (naming the file) when the engine is Busy: an event handler
    // asked for a statement or the connection's end meanwhile.
    void RefuseWhileBusy() const;
    // Runs in which the statements of every engine serve the program's
    // events while they wait or run long (TLiveStatements counts them).
    static void EnterLiveStatements();
    static void LeaveLiveStatements();
    static bool LiveStatements();
    QString FileName() const { return m_fileName; }
    bool ReadOnly() const { return m_readOnly; }

    // The compiled statement for an Access text, from the cache when one is
    // free; marked in use until Release.
    TCompiledPtr Acquire(const QString &sql, TRowStart start = TRowStart::First);
    void Release(const TCompiledPtr &compiled);

    // Binds the parameters' values (item `item` of each) to the statement;
    // a parameter bound ahead keeps that value.
    void Bind(TCompiled &compiled, const TParams &params, int item);
    // The thin road of a copy: binds the values of another statement's
    // current row (EngineValue.h), column values[k].RowColumn (of the row's
    // `fields`) to parameter values[k].Param of the query, where the
    // parameter's rule keeps the value and the column stores it as the
    // quick bind roads and the full coercion would store it: a null (No in
    // a Yes/No column), a text the column keeps as it is, an integer within
    // the column's range (Yes or No in a Yes/No column), a finite double
    // into a double or currency column. It stays bound for the executions
    // until the next call for that parameter or ClearBoundAhead (bound[k] :=
    // 1). Any other value, and every value when there is no row (null), is
    // not bound ahead (bound[k] := 0): the parameter's own value is bound
    // again as usual.
    void BindRowAhead(TCompiled &compiled, sqlite3_stmt *row, int fields, const TAheadValue *values, size_t count,
                      char *bound);
    static bool TakesBoundAhead(const TCompiled &compiled, int queryParam)
    {
        return compiled.Stmt && queryParam >= 0 && size_t(queryParam) < compiled.AheadSlot.size() &&
               compiled.AheadSlot[size_t(queryParam)] >= 0;
    }
    static void ClearBoundAhead(TCompiled &compiled);
    static void ClearBoundAhead(TCompiled &compiled, int queryParam);
    // The row (0-based) at which a statement compiled to start at a given
    // row starts; bind after Bind, before the first step. A statement
    // compiled to start at a rowid starts at the rows from that rowid on
    // (from its first row without one) and passes `row` of them.
    void BindFromRow(TCompiled &compiled, qint64 row, qint64 fromRowId = std::numeric_limits<qint64>::min());
    // Steps the statement; true for a row. Raises the engine's error.
    bool Step(TCompiled &compiled);
    // One execution of a statement whose every parameter was bound ahead,
    // run to its end and reset: what Bind and stepping to the end would do,
    // with the rows it changed in `changes`. False, with nothing run, when a
    // parameter was not bound ahead (Bind binds it). Raises as Step raises.
    bool RunBoundAhead(TCompiled &compiled, int &changes);
    void Reset(TCompiled &compiled);
    // Runs a multi-part DDL statement, all parts or none.
    void RunParts(TCompiled &compiled);
    // Rows changed by the last DML statement.
    int Changes() const;
    // The result columns (names and types) of a row-returning statement.
    const std::vector<TResultColumn> &ResultColumns(TCompiled &compiled);
    // Total rows of a row-returning statement with the same parameters.
    // Given `positions`, a select that reads one table in rowid order is
    // counted by the walk that keeps its position index (TRowIndex), set
    // there; it is left null for any other statement.
    int CountRows(TCompiled &compiled, const TParams &params,
                  std::shared_ptr<const TRowIndex> *positions = nullptr);
    // A statement of the layer's own over c's translation (its count, its
    // walk in rowid order), to which c's parameters bind as to c; null when
    // SQLite refuses the text (its code in *rc).
    TCompiledPtr CompileBeside(const TCompiled &c, const QByteArray &sqliteText, int *rc = nullptr);
    // Runs one statement of the layer's own (no parameters, no rows).
    void Exec(const QString &sqliteSql);
    // Whether statements are compiled without the tables' checks just now
    // (the state the last write statement needed).
    bool ChecksSkipped() const { return m_checksSkipped; }

    // Transactions.
    void Begin();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    // The tables and views (hidden ones left out), ordered ignoring case.
    QStringList TableNames(bool views) const;
    // nullptr when there is no such table or view (names ignore case).
    const TTableDescription *Table(const QString &name) const;
    void SchemaChanged();

    // TSchemaLookup
    bool FindColumn(const QString &table, const QString &column, TColumnType &type) const override;
    QStringList TableColumns(const QString &table) const override;
    QString PrimaryKeyName(const QString &table) const override;

    // The engine's error as an Exception, naming the table a statement writes.
    [[noreturn]] void Raise(int rc, const QString &table = QString()) const;
    // SQLite refused statement `index` of c's translation (whose text began
    // `prefixBytes` after the text SQLite was given): its message in the
    // words of the statement as typed.
    [[noreturn]] void RaiseRefused(int rc, const TCompiled &c, int index, int prefixBytes = 0) const;
    [[noreturn]] void RaiseText(const QString &message, int rc = 0) const;

private:
    TEngine() = default;
    // SQLite's busy and progress handlers (see Open).
    static int busyHandler(void *engine, int count);
    static int progressHandler(void *engine);
    void installHandlers();
    TCompiledPtr compile(const QString &sql, TRowStart start);
    void startFromRow(TCompiled &compiled);
    int errorCode(int rc) const;
    bool bindFast(TCompiled &compiled, int index, const QVariant &value);
    bool bindStoredText(TCompiled &compiled, int index, const TStoredText &text);
    bool bindCurrency(TCompiled &compiled, int index, double amount);
    bool bindEngineValue(TCompiled &compiled, int index, const TEngineValue &value);
    bool bindRowValue(TCompiled &compiled, int index, sqlite3_stmt *row, int column, const TEngineValueRule &rule,
                      bool ownRow);
    void bindChecked(TCompiled &compiled, int index, const TParam &param, const QVariant &value);
    void useChecks(TChecks checks);
    // What every execution settles before its first step: the checks the
    // statement runs with. True when every parameter was bound ahead.
    bool settleExecution(TCompiled &compiled);
    // The failed step's error, raised after the statement is reset.
    [[noreturn]] void raiseStepFailure(TCompiled &compiled);
    bool keepsChecks(const QString &table) const;
    void loadSchema() const;
    int generation() const;
    // SQLite's schema counter of the file, which every connection's change
    // of a table or view moves on.
    int schemaCookie() const;

    sqlite3 *m_db = nullptr;
    QString m_fileName;
    QString m_generationKey;
    bool m_readOnly = false;
    // A genuine Jet/ACE file: every statement but a query is refused with this.
    QString m_writeRefusal;
    bool m_inTransaction = false;
    // SQLite's ignore_check_constraints, which decides at compile time.
    bool m_checksSkipped = false;
    quint64 m_useCounter = 0;
    int m_compilations = 0;
    int m_busyTimeout = 5000;
    const std::function<bool(int, int)> *const *m_busyObserver = nullptr;
    std::chrono::steady_clock::time_point m_waitStart;
    int m_callbackDepth = 0;
    QHash<QString, std::vector<TCompiledPtr>> m_cache;
    int m_cacheCount = 0;

    std::vector<std::weak_ptr<TCompiled>> m_live;
    mutable int m_schemaGeneration = -1;
    // The file's schema counter when the descriptions were read.
    mutable int m_schemaCookie = -1;
    mutable QHash<QString, std::shared_ptr<TTableDescription>> m_tables;  // case-folded name
    mutable QStringList m_tableOrder;
    mutable QStringList m_viewOrder;
};

// Raises "Not a valid password ..." when the file has a password and the
// given one is not it.
void CheckDatabasePassword(sqlite3 *db, const QString &fileName, const QString &password);

// Runs the installed reader of genuine files (see SetGenuineFileOpener).
void CallGenuineFileOpener(sqlite3 *db, const QString &fileName, TDatabaseFileKind kind);
// The reader of genuine files describes their tables itself (keys, indexes,
// defaults and required columns, which SQLite's virtual tables cannot carry).
using TGenuineTableDescriber = std::function<void(sqlite3 *db, TTableDescription &table)>;
void SetGenuineTableDescriber(TGenuineTableDescriber describer);

// Registers the collations (NoCaseCollation.h) and the Access functions on a
// database.
void RegisterAccessFunctions(sqlite3 *db);
void RegisterNoCaseCollations(sqlite3 *db);

}  // namespace dac

#include "platform/dac/DacRowIndex.h"

#include "platform/dac/AccessSql.h"
#include "platform/dac/DacEngine.h"
#include "platform/dac/Utf8Text.h"

#include <limits>
#include <optional>
#include <sqlite3.h>

namespace dac {

// In a namespace of its own: the unity build puts other units' helpers
// beside these.
namespace {
namespace rowwalk {

constexpr qint64 NoRowIdBefore = std::numeric_limits<qint64>::min();

// A select of one table cut into the pieces the translation wrote.
struct TRowShape
{
    QString List;  // the select list
    QString From;  // "FROM <table> [[AS] <alias>]"
    QString Where;  // the condition; empty when there is none
    QString RowId;  // the table's rowid, qualified by its name or alias
    QString PlanName;  // the name SQLite's plan gives the table
    int Params = 0;  // the select's own parameters: ?1 ... ?Params
};

bool isWord(const TToken &t, const char *word)
{
    return t.Kind == TTokenKind::Word && t.Text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isAnyWord(const TToken &t, std::initializer_list<const char *> words)
{
    for (const char *word : words)
        if (isWord(t, word))
            return true;
    return false;
}

// A name as a table or an alias: a word or a quoted name.
bool isName(const TToken &t)
{
    return t.Kind == TTokenKind::Word || t.Kind == TTokenKind::Name || t.Kind == TTokenKind::DqString;
}

QString nameOf(const TToken &t)
{
    return t.Kind == TTokenKind::Word ? t.Text : t.Value;
}

// The words after a table's name that begin anything but an alias or WHERE.
bool beginsOtherClause(const TToken &t)
{
    return isAnyWord(t, {"where", "as",      "join",   "inner", "left",      "right",  "full",   "outer",
                         "cross", "natural", "on",     "using", "indexed",   "not",    "group",  "having",
                         "order", "limit",   "offset", "union", "intersect", "except", "window", "values"});
}

// The statement's tokens at paren depth 0 (spaces and comments left out);
// false when the parens do not pair or the text does not lex.
bool topTokens(const QString &text, std::vector<TToken> &top)
{
    QList<TToken> tokens;
    try {
        tokens = LexAccessSql(text);
    } catch (const std::exception &) {
        return false;
    }
    int depth = 0;
    for (const TToken &t : tokens) {
        if (t.Kind == TTokenKind::Space || t.Kind == TTokenKind::Comment)
            continue;
        if (t.Kind == TTokenKind::RParen && --depth < 0)
            return false;
        if (depth == 0)
            top.push_back(t);
        if (t.Kind == TTokenKind::LParen)
            ++depth;
    }
    return depth == 0;
}

// SELECT <list> FROM <table> [[AS] <alias>] [WHERE <condition>] and nothing
// else at paren depth 0: no DISTINCT, grouping, order, limit, compound,
// join, second table or window. The table's name is given back as written.
bool splitSelect(const QString &text, TRowShape &shape, QString &table)
{
    std::vector<TToken> top;
    if (!topTokens(text, top) || top.size() < 4 || !isWord(top[0], "select") || isAnyWord(top[1], {"distinct", "all"}))
        return false;
    size_t from = 1;
    while (from < top.size() && !isWord(top[from], "from")) {
        if (top[from].Kind == TTokenKind::Semicolon || isWord(top[from], "into"))
            return false;
        ++from;
    }
    if (from + 1 >= top.size() || from == 1)
        return false;
    const TToken &name = top[from + 1];
    if (!isName(name) || (name.Kind == TTokenKind::Word && beginsOtherClause(name)))
        return false;
    size_t next = from + 2;
    const TToken *alias = nullptr;
    if (next < top.size() && isWord(top[next], "as")) {
        if (next + 1 >= top.size() || !isName(top[next + 1]))
            return false;
        alias = &top[next + 1];
        next += 2;
    } else if (next < top.size() && isName(top[next]) && !beginsOtherClause(top[next])) {
        alias = &top[next];
        ++next;
    }
    const TToken &last = alias ? *alias : name;
    const int fromEnd = last.Pos + int(last.Text.size());
    int whereStart = int(text.size());
    if (next < top.size()) {
        if (!isWord(top[next], "where") || next + 1 >= top.size())
            return false;
        whereStart = top[next].Pos + int(top[next].Text.size());
        for (size_t k = next + 1; k < top.size(); ++k)
            if (top[k].Kind == TTokenKind::Semicolon
                || isAnyWord(top[k],
                             {"group", "having", "order", "limit", "offset", "union", "intersect", "except", "window"}))
                return false;
        shape.Where = text.mid(whereStart);
    }
    const int listStart = top[0].Pos + int(top[0].Text.size());
    shape.List = text.mid(listStart, top[from].Pos - listStart);
    shape.From = text.mid(top[from].Pos, fromEnd - top[from].Pos);
    shape.PlanName = nameOf(alias ? *alias : name);
    table = nameOf(name);
    shape.RowId = (alias ? alias->Text : name.Text) + QLatin1Char('.');
    return true;
}

// A statement of the layer's own, each row's texts in a list.
class TOwnStatement
{
public:
    TOwnStatement(sqlite3 *db, const QString &text)
    {
        const QByteArray utf8Text = text.toUtf8();
        if (sqlite3_prepare_v2(db, utf8Text.constData(), int(utf8Text.size()), &FStmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(FStmt);
            FStmt = nullptr;
        }
    }
    ~TOwnStatement() { sqlite3_finalize(FStmt); }
    TOwnStatement(const TOwnStatement &) = delete;
    TOwnStatement &operator=(const TOwnStatement &) = delete;

    bool Prepared() const { return FStmt != nullptr; }
    void BindText(int index, const QString &value)
    {
        sqlite3_bind_text(FStmt, index, value.toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }
    // Every row, each column's text; nullopt when a step fails.
    std::optional<QList<QStringList>> Rows()
    {
        QList<QStringList> rows;
        int rc = SQLITE_ROW;
        while (FStmt && (rc = sqlite3_step(FStmt)) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < sqlite3_column_count(FStmt); ++i)
                row << EngineText(reinterpret_cast<const char *>(sqlite3_column_text(FStmt, i)));
            rows << row;
        }
        if (!FStmt || rc != SQLITE_DONE)
            return std::nullopt;
        return rows;
    }

private:
    sqlite3_stmt *FStmt = nullptr;
};

// The table the name finds (temp before main, as SQLite looks), when it is a
// table with rowids: its schema; "" for a view, a virtual table, a table
// WITHOUT ROWID or one of an attached file.
QString rowIdTableSchema(sqlite3 *db, const QString &table)
{
    TOwnStatement list(db, QStringLiteral("SELECT schema, type, wr FROM pragma_table_list(?1)"));
    if (!list.Prepared())
        return QString();
    list.BindText(1, table);
    const auto rows = list.Rows();
    if (!rows)
        return QString();
    for (const char *schema : {"temp", "main"})
        for (const QStringList &row : *rows)
            if (row.size() == 3 && row[0] == QLatin1String(schema))
                return row[1] == QLatin1String("table") && row[2] == QLatin1String("0") ? row[0] : QString();
    return QString();
}

// The name of the rowid that no column of the table hides: rowid, _rowid_
// or oid; "" when its columns take all three.
QString rowIdName(sqlite3 *db, const QString &schema, const QString &table)
{
    TOwnStatement columns(db, QStringLiteral("SELECT name FROM pragma_table_xinfo(?1, ?2)"));
    if (!columns.Prepared())
        return QString();
    columns.BindText(1, table);
    columns.BindText(2, schema);
    const auto rows = columns.Rows();
    if (!rows)
        return QString();
    for (const char *candidate : {"rowid", "_rowid_", "oid"}) {
        bool hidden = false;
        for (const QStringList &row : *rows)
            hidden = hidden || row.value(0).compare(QLatin1String(candidate), Qt::CaseInsensitive) == 0;
        if (!hidden)
            return QLatin1String(candidate);
    }
    return QString();
}

bool reverseUnorderedSelects(sqlite3 *db)
{
    TOwnStatement pragma(db, QStringLiteral("PRAGMA reverse_unordered_selects"));
    const auto rows = pragma.Prepared() ? pragma.Rows() : std::nullopt;
    return !rows || rows->size() != 1 || rows->front().value(0) != QLatin1String("0");
}

// Whether SQLite reads the statement by walking the table alone, ascending
// in rowid order: its plan is one line, a scan of the table or a search of a
// range of its rowids (no index, no temp b-tree, no subquery or co-routine).
bool walksTableInRowIdOrder(sqlite3 *db, const QString &text, const QString &planName)
{
    TOwnStatement plan(db, QStringLiteral("EXPLAIN QUERY PLAN ") + text);
    const auto rows = plan.Prepared() ? plan.Rows() : std::nullopt;
    if (!rows || rows->size() != 1 || rows->front().size() < 4)
        return false;
    const QString detail = rows->front().at(3);
    if (detail.compare(QStringLiteral("SCAN ") + planName, Qt::CaseInsensitive) == 0)
        return true;
    const QString search = QStringLiteral("SEARCH ") + planName + QStringLiteral(" USING INTEGER PRIMARY KEY (");
    return detail.startsWith(search, Qt::CaseInsensitive) && !detail.contains(QLatin1String("rowid="))
           && !detail.contains(QLatin1String("TEMP B-TREE"));
}

// Whether the statement's program gives one row per row it reads: no
// aggregate (whose plan is a plain scan too) and no count of the table.
bool givesRowPerRow(sqlite3 *db, const QString &text)
{
    TOwnStatement program(db, QStringLiteral("EXPLAIN ") + text);
    const auto rows = program.Prepared() ? program.Rows() : std::nullopt;
    if (!rows)
        return false;
    for (const QStringList &row : *rows) {
        const QString opcode = row.value(1);
        if (opcode.startsWith(QLatin1String("Agg")) || opcode == QLatin1String("Count"))
            return false;
    }
    return true;
}

// The shape of the compiled select, proved: nullopt when it is not a select
// that reads one table with rowids in their order, one row per row.
std::optional<TRowShape> provedShape(TEngine &engine, const TCompiled &select)
{
    if (!select.Stmt || !select.ReturnsRows || !select.ReadOnly || select.Tr.Kind != TStatementKind::Select
        || select.Tr.Statements.size() != 1)
        return std::nullopt;
    const QString &text = select.Tr.Statements.front();
    TRowShape shape;
    QString table;
    if (!splitSelect(text, shape, table))
        return std::nullopt;
    sqlite3 *db = engine.Db();
    const QString schema = rowIdTableSchema(db, table);
    const QString rowId = schema.isEmpty() ? QString() : rowIdName(db, schema, table);
    if (rowId.isEmpty() || reverseUnorderedSelects(db) || !walksTableInRowIdOrder(db, text, shape.PlanName)
        || !givesRowPerRow(db, text))
        return std::nullopt;
    shape.RowId += rowId;
    shape.Params = int(select.ParamOrder.size());
    return shape;
}

// "<from> WHERE <rowid> >= ?<from> AND (<condition>) ORDER BY <rowid>": the
// select's rows from a rowid on, in rowid order. The bound comes first: of
// two lower bounds on the rowid (the condition's own, on a counter key)
// SQLite seeks by the first and checks the other row by row.
QString fromRowId(const TRowShape &shape, int fromParam)
{
    QString text = shape.From + QStringLiteral("\nWHERE ") + shape.RowId + QStringLiteral(" >= ?%1").arg(fromParam);
    if (!shape.Where.isEmpty())
        text += QStringLiteral(" AND (") + shape.Where + QStringLiteral("\n)");
    return text + QStringLiteral("\nORDER BY ") + shape.RowId;
}

std::shared_ptr<TRowWalk> proveWalk(TEngine &engine, const TCompiled &select)
{
    auto walk = std::make_shared<TRowWalk>();
    const std::optional<TRowShape> shape = provedShape(engine, select);
    if (!shape)
        return walk;
    const int from = shape->Params + 1;
    const int skip = shape->Params + 2;
    const QString text = QStringLiteral("SELECT ") + shape->RowId + QLatin1Char(' ') + fromRowId(*shape, from)
                         + QStringLiteral("\nLIMIT -1 OFFSET ?%1").arg(skip);
    if (!walksTableInRowIdOrder(engine.Db(), text, shape->PlanName))
        return walk;
    walk->Stmt = engine.CompileBeside(select, text.toUtf8());
    walk->FromParam = from;
    walk->SkipParam = skip;
    return walk;
}

void bindInt64(TEngine &engine, TCompiled &c, int index, qint64 value)
{
    const int rc = sqlite3_bind_int64(c.Stmt, index, value);
    if (rc != SQLITE_OK)
        engine.Raise(rc);
}

std::vector<std::pair<int, QVariant>> paramValues(const TParams &params)
{
    std::vector<std::pair<int, QVariant>> values;
    values.reserve(size_t(params.Count()));
    for (int i = 0; i < params.Count(); ++i)
        values.emplace_back(int(params.Items(i)->DataType()), params.Items(i)->Value());
    return values;
}

bool sameValue(const std::pair<int, QVariant> &a, const std::pair<int, QVariant> &b)
{
    return a.first == b.first && a.second.isNull() == b.second.isNull() && a.second.typeId() == b.second.typeId()
           && a.second == b.second;
}

}  // namespace rowwalk
}  // namespace

std::shared_ptr<const TRowIndex> TRowIndex::Build(TEngine &engine, TCompiled &select, const TParams &params)
{
    if (!select.Walk)
        select.Walk = rowwalk::proveWalk(engine, select);
    // The pragma is the connection's: it may have been set since the proof.
    if (!select.Walk->Stmt || !select.Walk->Stmt->Stmt || rowwalk::reverseUnorderedSelects(engine.Db()))
        return nullptr;
    const TRowWalk &walk = *select.Walk;
    TCompiled &w = *walk.Stmt;
    std::shared_ptr<TRowIndex> index(new TRowIndex);
    index->FWalk = walk.Stmt;
    index->FSql = select.Sql;
    index->FGeneration = select.Generation;
    index->FParams = rowwalk::paramValues(params);
    struct TResetAtEnd
    {
        TEngine &Engine;
        TCompiled &C;
        ~TResetAtEnd() { Engine.Reset(C); }
    } resetAtEnd{engine, w};
    engine.Bind(w, params, 0);
    // Each step passes Spacing rows inside SQLite and gives the rowid of the
    // next checkpoint; the walk's own rowids must rise, or it proves nothing.
    qint64 from = rowwalk::NoRowIdBefore;
    qint64 skip = 0;
    for (;;) {
        rowwalk::bindInt64(engine, w, walk.FromParam, from);
        rowwalk::bindInt64(engine, w, walk.SkipParam, skip);
        const bool found = engine.Step(w);
        const qint64 rowId = found ? sqlite3_column_int64(w.Stmt, 0) : 0;
        engine.Reset(w);
        if (!found)
            break;
        if (!index->FCheckpoints.empty() && rowId <= index->FCheckpoints.back())
            return nullptr;
        index->FCheckpoints.push_back(rowId);
        from = rowId;
        skip = Spacing;
    }
    if (index->FCheckpoints.empty())
        return index;  // no rows
    // The rows from the last checkpoint on (fewer than Spacing + 1 unless
    // another connection added some meanwhile).
    rowwalk::bindInt64(engine, w, walk.FromParam, index->FCheckpoints.back());
    rowwalk::bindInt64(engine, w, walk.SkipParam, 0);
    qint64 count = qint64(index->FCheckpoints.size() - 1) * Spacing;
    while (engine.Step(w))
        ++count;
    if (count > std::numeric_limits<int>::max())
        return nullptr;
    index->FCount = int(count);
    return index;
}

bool TRowIndex::StartAtRowId(TEngine &engine, TCompiled &c)
{
    const std::optional<rowwalk::TRowShape> shape = rowwalk::provedShape(engine, c);
    if (!shape)
        return false;
    engine.ResultColumns(c);
    const int from = shape->Params + 1;
    const int skip = shape->Params + 2;
    const QString text = QStringLiteral("SELECT * FROM (SELECT ") + shape->List + QLatin1Char(' ')
                         + rowwalk::fromRowId(*shape, from) + QStringLiteral("\n) LIMIT -1 OFFSET ?%1").arg(skip);
    if (!rowwalk::walksTableInRowIdOrder(engine.Db(), text, shape->PlanName))
        return false;
    const QByteArray utf8Text = text.toUtf8();
    sqlite3_stmt *seek = nullptr;
    if (sqlite3_prepare_v3(engine.Db(), utf8Text.constData(), int(utf8Text.size()), SQLITE_PREPARE_PERSISTENT, &seek,
                           nullptr)
            != SQLITE_OK
        || !seek || sqlite3_column_count(seek) != sqlite3_column_count(c.Stmt)) {
        sqlite3_finalize(seek);
        return false;
    }
    sqlite3_finalize(c.Stmt);
    c.Stmt = seek;
    c.FromRowIdParam = from;
    c.FromRowParam = skip;
    return true;
}

bool TRowIndex::Fits(const TEngine *engine, const QString &sql, const TParams &params) const
{
    const std::shared_ptr<const TCompiled> walk = FWalk.lock();
    if (!walk || !engine || walk->Engine != engine || sql != FSql || size_t(params.Count()) != FParams.size())
        return false;
    const auto values = rowwalk::paramValues(params);
    for (size_t i = 0; i < values.size(); ++i)
        if (!rowwalk::sameValue(values[i], FParams[i]))
            return false;
    return true;
}

bool TRowIndex::Seek(const TCompiled &c, qint64 row, qint64 &rowId, qint64 &skip) const
{
    if (c.FromRowIdParam <= 0 || c.Generation != FGeneration || FCheckpoints.empty() || row < 0)
        return false;
    const size_t at = std::min(size_t(row / Spacing), FCheckpoints.size() - 1);
    rowId = FCheckpoints[at];
    skip = row - qint64(at) * Spacing;
    return true;
}

}  // namespace dac

// Where the rows of a select lie, for the grids' far jumps. A select that
// reads one table in that table's rowid order (SELECT <list> FROM <table>
// [WHERE <condition>], every row of the table that meets the condition once,
// in rowid order: proved against SQLite's own plan, never guessed from the
// text) is counted by walking its rowids, and the walk keeps the rowid of
// every Spacing-th row. A jump to row p then starts at the checkpoint at or
// before p (a seek on the rowid) and passes at most Spacing - 1 rows inside
// SQLite, instead of every row before p. Any other select keeps the engine's
// plain road: count(*) over it, and OFFSET from its first row.
//
// The index belongs to the query that counted: it names the statement text,
// the parameter values and the schema it was taken under, and a jump uses it
// only while all three are the jumping query's own. Rows written since the
// count move nothing that breaks it: a checkpoint's rowid is a place in the
// table's order, whether or not its row is still there.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

class TParams;

namespace dac {

class TEngine;
struct TCompiled;

// A select's walk over its table in rowid order (the count's pass), proved
// once per compiled select: SELECT <rowid> FROM <table> WHERE <rowid> >=
// ?from AND (<condition>) ORDER BY <rowid> LIMIT -1 OFFSET ?skip, beside the
// select (its parameters bind to it as to the select); a walk without a
// statement says the select has none.
struct TRowWalk
{
    std::shared_ptr<TCompiled> Stmt;
    int FromParam = 0;
    int SkipParam = 0;
};

class TRowIndex
{
public:
    // Rows between two checkpoints: 2,000,000 rows keep about 2,000 rowids.
    static constexpr int Spacing = 1024;

    // Counts the compiled select's rows with the parameters' values, keeping
    // the checkpoints; null when the select is not one that can be walked in
    // its table's rowid order (the caller counts it its own way).
    static std::shared_ptr<const TRowIndex> Build(TEngine &engine, TCompiled &select, const TParams &params);

    // Compiles the select (its own statement prepared, its result columns
    // read) to start at a checkpoint: a seek on the rowid and an OFFSET for
    // the rows after it (TCompiled::FromRowIdParam and FromRowParam). False,
    // and the statement as it was, when its shape is not proved.
    static bool StartAtRowId(TEngine &engine, TCompiled &compiled);

    // The rows the walk counted.
    int Count() const { return FCount; }
    // Whether a query of this text with these parameter values, on this
    // engine, may use the index.
    bool Fits(const TEngine *engine, const QString &sql, const TParams &params) const;
    // Where a statement compiled by StartAtRowId starts for row `row`
    // (0-based): the rowid of the checkpoint at or before it and the rows
    // to pass after that one. False when the statement was compiled under
    // another schema than the index, or there is no checkpoint.
    bool Seek(const TCompiled &compiled, qint64 row, qint64 &rowId, qint64 &skip) const;

    // The checkpoints' rowids in order, for the tests.
    const std::vector<qint64> &Checkpoints() const { return FCheckpoints; }

private:
    TRowIndex() = default;

    // The walk that took it: its engine is the index's (null once that
    // engine closed, so an engine made later at the same place is another).
    std::weak_ptr<const TCompiled> FWalk;
    QString FSql;
    int FGeneration = 0;
    // Per parameter: its data type and value when the rows were counted.
    std::vector<std::pair<int, QVariant>> FParams;
    std::vector<qint64> FCheckpoints;
    int FCount = 0;
};

}  // namespace dac

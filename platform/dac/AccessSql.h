// Access SQL to SQLite SQL. The translation is a pure function of the text
// (and of the column types of the tables a statement names: literal values
// written into a column are converted to its type, currency columns compare,
// sort and sum through the engine's exact functions); the engine runs it
// once per distinct statement text and keeps the result with the compiled
// statement.
//
// Outside strings, brackets and comments: [name] and `name` quote names;
// "text" is a string; #date# is a date; :name is a parameter (one per name,
// found ignoring case); True/False are -1/0; & concatenates (Null as "");
// + - * / \ Mod ^ follow Access (texts concatenate with +, / divides as
// floating point, division by zero is an error); SELECT [DISTINCT] TOP n
// becomes a limit of that select at any nesting level; Access type words in
// CREATE TABLE / ALTER TABLE; index names are per table; "truncate table" and
// a second statement after ";" are refused with Access's texts.
#pragma once

#include "platform/dac/AccessTypes.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <utility>
#include <vector>

namespace dac {

enum class TTokenKind {
    Space,
    Comment,
    Word,
    Name,      // [name] or `name`; Value is the name
    String,    // 'text'; Value is the text
    DqString,  // "text"; Value is the text
    Number,
    Date,      // #...#; Value is the stored date-time text
    Param,     // :name; Value is the name
    QMark,
    Op,
    LParen,
    RParen,
    Comma,
    Semicolon,
    Other
};

struct TToken
{
    TTokenKind Kind = TTokenKind::Other;
    QString Text;   // as written
    QString Value;  // see the kinds
    int Pos = 0;
};

}  // namespace dac

// Moved in memory as a whole when a token list grows, as its strings allow.
Q_DECLARE_TYPEINFO(dac::TToken, Q_RELOCATABLE_TYPE);

namespace dac {

QList<TToken> LexAccessSql(const QString &sql);
// The tokens of the text in order without making them: kind, the characters
// [from, to) of the text, and the value as TToken has it. For the readers
// that want a few kinds of token of a long text.
using TTokenSink = std::function<void(TTokenKind kind, int from, int to, const QString &value)>;
void ScanAccessSql(const QString &sql, const TTokenSink &sink);

// The column types of the database, for the translation of literal values
// written into a table and of DDL that needs to know the table.
class TSchemaLookup
{
public:
    virtual ~TSchemaLookup() = default;
    virtual bool FindColumn(const QString &table, const QString &column, TColumnType &type) const = 0;
    virtual QStringList TableColumns(const QString &table) const = 0;
    // The name of the table's primary-key index ("" when it has none).
    virtual QString PrimaryKeyName(const QString &table) const = 0;
};

enum class TStatementKind { Select, Insert, Update, Delete, Ddl, Other };

// Where a piece of a translated statement comes from: its characters
// [OutStart, OutEnd) write the token that starts at SourcePos of the
// statement as typed. Text between the spans is the translation's own.
struct TSourceSpan
{
    int OutStart = 0;
    int OutEnd = 0;
    int SourcePos = 0;
};

struct TTranslation
{
    // The SQLite statements, run in order (DDL may need several).
    QStringList Statements;
    // Parameter names in order of first appearance; parameter i is ?(i+1).
    QStringList ParamNames;
    // For each parameter the column of TargetTable it is written into, or "".
    QStringList ParamColumns;
    TStatementKind Kind = TStatementKind::Other;
    QString TargetTable;
    bool SchemaChange = false;
    // Every value the statement writes is a parameter or a literal placed
    // in a known column (INSERT ... VALUES, UPDATE ... SET): the engine
    // checks them itself, so the table's own checks need not run again.
    bool ValuesChecked = false;
    // For each statement, the spans of the tokens it writes, in order, so
    // that what SQLite says about it can name the user's own text.
    QList<QVector<TSourceSpan>> Spans;
};

// Raises Exception with Access's or the translation's message for a
// statement that cannot be run.
TTranslation TranslateAccessSql(const QString &sql, const TSchemaLookup *schema);

// SQLite's message about statement `index` of `tr`, the translation of
// `sql`, told in the words of the statement as typed. `byteOffset` is where
// SQLite found the fault in the statement's UTF-8 text (its
// sqlite3_error_offset; -1 when it names no place). A syntax error then
// quotes the token the user typed there (with its line and column when the
// statement has several lines), a fault past the user's last token is
// "incomplete input", and no function name of the translation is left.
//
// `check` prepares a text with SQLite without running it, giving false with
// SQLite's message and error offset when SQLite cannot read it. With it, a
// syntax error is looked for again in the statement with Access's spellings
// alone put into SQLite's: read token for token as typed, it shows the
// user's own fault where the translation's rewrites made SQLite stop early.
using TStatementCheck = std::function<bool(const QString &text, QString &message, int &byteOffset)>;
QString SourceErrorMessage(const QString &sql, const TTranslation &tr, int index, const QString &message,
                           int byteOffset, const TStatementCheck &check = TStatementCheck());

// "name" with " doubled.
QString QuoteSqliteName(const QString &name);

// The SQLite name of an index: per-table names are kept apart by the table's
// name and a "." (which Access names cannot hold).
QString IndexStorageName(const QString &table, const QString &index);
// The Access name of a stored index of the table; "" for the engine's own
// indexes and for indexes of other tables.
QString IndexAccessName(const QString &table, const QString &storageName);

// Names of the CHECK constraints the engine puts on columns ("tw_len:Name").
QString CheckName(const QString &kind, const QString &column);

// Whether every CHECK constraint of a table's stored CREATE TABLE text is one
// the engine itself puts on those columns (name and condition as it writes
// them; older files' date check too). A table with any other check (an
// Access validation rule, another tool's rule, one merely named like the
// engine's) keeps its checks on every write.
bool HasOnlyOwnChecks(const QString &createSql, const std::vector<std::pair<QString, TColumnType>> &columns);

}  // namespace dac

/*
 * Turns a script text into single statements and runs them in order on one connection. SetSQL
 * collects the macro names, the caller fills in values, and Execute substitutes them in the whole
 * text before splitting it, so a macro value may itself contain semicolons and add statements.
 * Each statement is prepared first to learn whether it returns rows, which decides between the
 * attached data set and the internal query. Errors pass through OnError, whose action decides
 * whether the loop goes on.
 */
#include "platform/dac/UniScript.h"

#include "platform/dac/AccessSql.h"

#include <QHash>
#include <QSet>
#include <QtGlobal>

namespace {

TApplicationExceptionHandler &appHandler()
{
    static TApplicationExceptionHandler handler;
    return handler;
}

// The macros of a text: "&name" outside quotes, brackets and comments, the
// "&" right before the name ("a & b" concatenates, "&&name" is no macro).
QStringList macroNames(const QString &sql)
{
    QStringList names;
    QSet<QString> seen;  // case-folded: a name is one macro whatever its case
    struct TSeen
    {
        dac::TTokenKind Kind = dac::TTokenKind::Space;
        int From = -1;
        int To = -1;
    };
    TSeen before, last;  // the two tokens before the one read
    auto ampersand = [&](const TSeen &t) {
        return t.Kind == dac::TTokenKind::Op && t.To == t.From + 1 && sql.at(t.From) == QLatin1Char('&');
    };
    dac::ScanAccessSql(sql, [&](dac::TTokenKind kind, int from, int to, const QString &) {
        // The positions must touch: last.To == from rules out a space between "&" and the name,
        // and the test on before rules out a second "&" directly in front. So "a &b" yields b,
        // while "a & b" and "&&b" yield nothing.
        if (kind == dac::TTokenKind::Word && ampersand(last) && last.To == from &&
            !(ampersand(before) && before.To == last.From)) {
            const QString name = sql.mid(from, to - from);
            if (!seen.contains(name.toCaseFolded())) {
                seen.insert(name.toCaseFolded());
                names << name;
            }
        }
        before = last;
        last = {kind, from, to};
    });
    return names;
}

QString substituteMacros(const QString &sql, const std::vector<TScriptMacro> &macros)
{
    if (macros.empty())
        return sql;
    QHash<QString, QString> values;  // case-folded name -> value; the first of a name counts
    for (const TScriptMacro &m : macros)
        if (!values.contains(m.Name.toCaseFolded()))
            values.insert(m.Name.toCaseFolded(), m.Value);
    const QList<dac::TToken> tokens = dac::LexAccessSql(sql);
    QString out;
    for (int i = 0; i < tokens.size(); ++i) {
        const dac::TToken &t = tokens[i];
        // Pos + 1 requires the word to follow the "&" at once, as in macroNames.
        if (t.Kind == dac::TTokenKind::Op && t.Text == QLatin1String("&") && i + 1 < tokens.size() &&
            tokens[i + 1].Kind == dac::TTokenKind::Word && tokens[i + 1].Pos == t.Pos + 1) {
            const auto m = values.constFind(tokens[i + 1].Text.toCaseFolded());
            // A macro nobody gave a value stays as written: "[a]&b" is
            // Access's concatenation with the column b, not [a] alone.
            if (m != values.constEnd() && !m.value().isEmpty()) {
                out += m.value();
                // Skips the name as well, since the value stands for both tokens.
                ++i;
                continue;
            }
        }
        out += t.Text;
    }
    return out;
}

}  // namespace

void SetApplicationExceptionHandler(TApplicationExceptionHandler handler)
{
    appHandler() = std::move(handler);
}

void HandleApplicationException(const std::exception &error)
{
    if (appHandler())
        appHandler()(error);
    else
        qWarning("%s", error.what());
}

QStringList SplitSqlStatements(const QString &sql)
{
    QStringList statements;
    int start = 0;  // where the statement being read begins
    // Set once the piece holds a token other than space or comment. "select 1; ; -- end" therefore
    // gives one statement, while a comment in front of real SQL stays part of that statement's
    // text.
    bool significant = false;
    auto flush = [&](int end) {
        if (significant)
            statements << sql.mid(start, end - start).trimmed();
        significant = false;
    };
    dac::ScanAccessSql(sql, [&](dac::TTokenKind kind, int from, int to, const QString &) {
        if (kind == dac::TTokenKind::Semicolon) {
            flush(from);
            start = to;
        } else if (kind != dac::TTokenKind::Space && kind != dac::TTokenKind::Comment) {
            significant = true;
        }
    });
    // The last statement needs no closing semicolon.
    flush(int(sql.size()));
    return statements;
}

TUniScript::TUniScript() = default;

TUniScript::TUniScript(TUniConnection *connection) : m_connection(connection) {}

TUniScript::~TUniScript() = default;

void TUniScript::SetSQL(const QString &sql)
{
    m_sql = sql;
    // A macro the text names again keeps its value.
    QHash<QString, QString> kept;
    for (const TScriptMacro &m : m_macros)
        if (!kept.contains(m.Name.toCaseFolded()))
            kept.insert(m.Name.toCaseFolded(), m.Value);
    std::vector<TScriptMacro> macros;
    for (const QString &name : macroNames(sql))
        macros.push_back({name, kept.value(name.toCaseFolded())});
    // Replaces the whole list, so pointers and references obtained earlier from FindMacro,
    // MacroByName or Macros must not be used after SetSQL.
    m_macros = std::move(macros);
}

TScriptMacro *TUniScript::FindMacro(const QString &name)
{
    for (auto &m : m_macros)
        if (m.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

TScriptMacro &TUniScript::MacroByName(const QString &name)
{
    if (TScriptMacro *m = FindMacro(name))
        return *m;
    throw Exception(QStringLiteral("Macro '%1' not found").arg(name));
}

QStringList TUniScript::Statements() const
{
    return SplitSqlStatements(ExpandedSQL());
}

QString TUniScript::ExpandedSQL() const
{
    return substituteMacros(m_sql, m_macros);
}

void TUniScript::Execute()
{
    if (!m_connection)
        throw Exception(QStringLiteral("Connection is not defined"));
    // Called outside the try, so an exception raised here ends Execute at once instead of going to
    // OnError for each statement.
    m_connection->CheckedEngine();
    TUniQuery runner(m_connection);
    runner.SetUniDirectional(true);
    // The list is built once before the first statement runs; SQL or macros changed by a handler
    // take effect at the next Execute.
    for (const QString &statement : Statements()) {
        m_current = statement;
        try {
            runner.SetSQL(statement);
            runner.Prepare();
            const bool rows = runner.IsQuery();
            int affected = 0;
            if (rows && m_dataSet) {
                // The data set runs the statement itself and keeps its rows
                // open (a statement is never run twice).
                runner.UnPrepare();
                m_dataSet->Close();
                // A data set that already has a connection keeps it, even if it differs from the
                // script's.
                if (!m_dataSet->Connection())
                    m_dataSet->SetConnection(m_connection);
                m_dataSet->SetSQL(statement);
                m_dataSet->Open();
            } else {
                runner.Execute();
                affected = runner.RowsAffected();
                runner.UnPrepare();
            }
            // Still inside the try: an exception from this handler is treated like a failure of
            // the statement and reaches OnError. When the data set took the rows, affected is 0.
            if (AfterStatement)
                AfterStatement(*this, statement, affected, rows);
        } catch (const std::exception &e) {
            runner.UnPrepare();
            const Exception error(ExceptionMessage(e));
            // The default holds when no handler is set or the handler leaves the action alone.
            TErrorAction action = eaException;
            if (OnError)
                OnError(*this, error, statement, action);  // a handler that raises ends Execute here
            switch (action) {
            case eaAbort:
                return;
            case eaFail:
                throw error;
            case eaException:
                // If the application's handler itself throws, the exception leaves Execute and the
                // remaining statements do not run.
                HandleApplicationException(error);
                break;
            case eaContinue:
                break;
            }
        }
    }
}

// Runs a text of several SQL statements in order. Statements are split at ";"
// outside quotes, brackets and comments. A failing statement goes to OnError:
// left at the default action the error is handed to the application-wide
// exception handler and the script goes on; a handler that raises ends
// Execute with its error (statements already run stay done).
#pragma once

#include "platform/dac/Uni.h"

#include <functional>

enum TErrorAction { eaAbort, eaFail, eaException, eaContinue };

class TUniScript;

// OnError(script, error, statement text, action): the handler may change the
// action: eaAbort stops without an error, eaFail raises the error,
// eaException (the default) hands it to the application-wide handler and goes
// on, eaContinue goes on silently.
using TScriptErrorEvent =
    std::function<void(TUniScript &script, const Exception &error, const QString &sql, TErrorAction &action)>;
// After every statement that ran without error.
using TScriptAfterStatementEvent =
    std::function<void(TUniScript &script, const QString &sql, int rowsAffected, bool returnedRows)>;

// A named macro of the script text: "&name" outside quotes and brackets,
// replaced by its value before the statements run (one left without a value
// stays as written, so "[a]&b" still concatenates).
struct TScriptMacro
{
    QString Name;
    QString Value;
};

class TUniScript : public TObject
{
public:
    TUniScript();
    explicit TUniScript(TUniConnection *connection);
    ~TUniScript() override;

    TUniConnection *Connection() const { return m_connection; }
    void SetConnection(TUniConnection *connection) { m_connection = connection; }
    // The query that receives the rows of the last row-returning statement
    // (not owned). Without one those statements run and their rows are dropped.
    TUniQuery *DataSet() const { return m_dataSet; }
    void SetDataSet(TUniQuery *query) { m_dataSet = query; }

    QString SQL() const { return m_sql; }
    void SetSQL(const QString &sql);

    TScriptErrorEvent OnError;
    TScriptAfterStatementEvent AfterStatement;

    // The macros of the SQL text, in order of first appearance.
    std::vector<TScriptMacro> &Macros() { return m_macros; }
    TScriptMacro *FindMacro(const QString &name);
    // Raises "Macro 'x' not found".
    TScriptMacro &MacroByName(const QString &name);

    void Execute();
    // The statements of the text (after macro substitution), in order.
    QStringList Statements() const;
    // The whole text with the macros that have a value substituted.
    QString ExpandedSQL() const;
    // The statement running or last run.
    QString CurrentStatement() const { return m_current; }

private:
    TUniConnection *m_connection = nullptr;
    TUniQuery *m_dataSet = nullptr;
    QString m_sql;
    QString m_current;
    std::vector<TScriptMacro> m_macros;
};

// The application-wide exception handler the default script error action
// calls. The application installs its own at start-up; without one the
// message goes to the Qt warning log.
using TApplicationExceptionHandler = std::function<void(const std::exception &error)>;
void SetApplicationExceptionHandler(TApplicationExceptionHandler handler);
void HandleApplicationException(const std::exception &error);

// Splits SQL text into statements at ";" outside quotes ('...', "..."),
// brackets ([...], `...`) and comments (-- ..., /* ... */). Blank statements
// are dropped; each statement is trimmed of surrounding blank lines.
QStringList SplitSqlStatements(const QString &sql);

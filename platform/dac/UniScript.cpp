#include "platform/dac/UniScript.h"

#include "platform/dac/AccessSql.h"

#include <QtGlobal>

namespace {

TApplicationExceptionHandler &appHandler()
{
    static TApplicationExceptionHandler handler;
    return handler;
}

// The macros of a text: "&name" outside quotes, brackets and comments, the
// "&" right before the name ("a & b" concatenates).
QStringList macroNames(const QString &sql)
{
    QStringList names;
    const QList<dac::TToken> tokens = dac::LexAccessSql(sql);
    for (int i = 0; i + 1 < tokens.size(); ++i) {
        const dac::TToken &t = tokens[i];
        if (t.Kind != dac::TTokenKind::Op || t.Text != QLatin1String("&"))
            continue;
        const dac::TToken &n = tokens[i + 1];
        if (n.Kind != dac::TTokenKind::Word || n.Pos != t.Pos + 1)
            continue;
        if (i > 0 && tokens[i - 1].Kind == dac::TTokenKind::Op && tokens[i - 1].Text == QLatin1String("&") &&
            tokens[i - 1].Pos + 1 == t.Pos)
            continue;
        if (!names.contains(n.Text, Qt::CaseInsensitive))
            names << n.Text;
    }
    return names;
}

QString substituteMacros(const QString &sql, const std::vector<TScriptMacro> &macros)
{
    if (macros.empty())
        return sql;
    const QList<dac::TToken> tokens = dac::LexAccessSql(sql);
    QString out;
    for (int i = 0; i < tokens.size(); ++i) {
        const dac::TToken &t = tokens[i];
        if (t.Kind == dac::TTokenKind::Op && t.Text == QLatin1String("&") && i + 1 < tokens.size() &&
            tokens[i + 1].Kind == dac::TTokenKind::Word && tokens[i + 1].Pos == t.Pos + 1) {
            const QString &name = tokens[i + 1].Text;
            auto m = std::find_if(macros.begin(), macros.end(),
                                  [&](const TScriptMacro &x) { return x.Name.compare(name, Qt::CaseInsensitive) == 0; });
            // A macro nobody gave a value stays as written: "[a]&b" is
            // Access's concatenation with the column b, not [a] alone.
            if (m != macros.end() && !m->Value.isEmpty()) {
                out += m->Value;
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
    QString current;
    bool significant = false;
    auto flush = [&]() {
        if (significant)
            statements << current.trimmed();
        current.clear();
        significant = false;
    };
    for (const dac::TToken &t : dac::LexAccessSql(sql)) {
        if (t.Kind == dac::TTokenKind::Semicolon) {
            flush();
            continue;
        }
        if (t.Kind != dac::TTokenKind::Space && t.Kind != dac::TTokenKind::Comment)
            significant = true;
        current += t.Text;
    }
    flush();
    return statements;
}

TUniScript::TUniScript() = default;

TUniScript::TUniScript(TUniConnection *connection) : m_connection(connection) {}

TUniScript::~TUniScript() = default;

void TUniScript::SetSQL(const QString &sql)
{
    m_sql = sql;
    std::vector<TScriptMacro> macros;
    for (const QString &name : macroNames(sql)) {
        TScriptMacro m{name, QString()};
        if (const TScriptMacro *old = FindMacro(name))
            m.Value = old->Value;
        macros.push_back(m);
    }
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
    m_connection->CheckedEngine();
    TUniQuery runner(m_connection);
    runner.SetUniDirectional(true);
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
                if (!m_dataSet->Connection())
                    m_dataSet->SetConnection(m_connection);
                m_dataSet->SetSQL(statement);
                m_dataSet->Open();
            } else {
                runner.Execute();
                affected = runner.RowsAffected();
                runner.UnPrepare();
            }
            if (AfterStatement)
                AfterStatement(*this, statement, affected, rows);
        } catch (const std::exception &e) {
            runner.UnPrepare();
            const Exception error(ExceptionMessage(e));
            TErrorAction action = eaException;
            if (OnError)
                OnError(*this, error, statement, action);  // a handler that raises ends Execute here
            switch (action) {
            case eaAbort:
                return;
            case eaFail:
                throw error;
            case eaException:
                HandleApplicationException(error);
                break;
            case eaContinue:
                break;
            }
        }
    }
}

#include "database/UUniSqlExecutor.h"

#include "platform/rtl/Exception.h"
#include "database/UDBUtil.h"
#include "foundation/ULog.h"
#include "platform/dac/UniScript.h"

TUniSqlExecutor::TUniSqlExecutor() : TUniSqlExecutor(nullptr) {}

TUniSqlExecutor::TUniSqlExecutor(TUniConnection *connection)
    : Script(std::make_unique<TUniScript>()), Connection(connection)
{
    // The script's default would hand the error to the application-wide
    // handler and go on with the next statement; here the first failure ends
    // the text, and the caller hears of it, told which statement it was.
    Script->AfterStatement = [this](TUniScript &, const QString &, int, bool) { ++Done; };
    Script->OnError = [this](TUniScript &, const Exception &error, const QString &statement, TErrorAction &action) {
        action = eaAbort;
        Succeeded = false;
        throw Exception(StatementPlace(Done + 1, statement) + error.Message);
    };
}

QString TUniSqlExecutor::StatementPlace(int number, const QString &statement)
{
    // Its first line is enough to find it; a long line is cut.
    QString line = statement.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
    if (line.size() > 200)
        line = line.left(200) + QStringLiteral("...");
    return QStringLiteral("Statement ") + QString::number(number) + QStringLiteral(" (") + line
           + QStringLiteral(") failed: ");
}

TUniSqlExecutor::~TUniSqlExecutor() = default;

bool TUniSqlExecutor::ExecSql(const QString &sql)
{
    TLog::Global()->Debug(sql);
    Succeeded = true;
    Done = 0;
    Script->SetConnection(Connection);
    Script->SetSQL(sql);
    Script->Execute();
    const bool result = Succeeded;
    if (Connection)
        ReopenDBFConnection(*Connection);
    return result;
}

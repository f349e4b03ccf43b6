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
    // the text, and the caller hears of it.
    Script->OnError = [this](TUniScript &, const Exception &error, const QString &, TErrorAction &action) {
        action = eaAbort;
        Succeeded = false;
        throw Exception(error.Message);
    };
}

TUniSqlExecutor::~TUniSqlExecutor() = default;

bool TUniSqlExecutor::ExecSql(const QString &sql)
{
    TLog::Global()->Debug(sql);
    Succeeded = true;
    Script->SetConnection(Connection);
    Script->SetSQL(sql);
    Script->Execute();
    const bool result = Succeeded;
    if (Connection)
        ReopenDBFConnection(*Connection);
    return result;
}

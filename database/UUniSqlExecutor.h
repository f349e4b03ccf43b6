// Runs SQL text as a script of statements on one connection. The first
// failing statement ends the run with the database's message: the statements
// before it stay done, those after it are not run.
#pragma once

#include "database/USqlExecutor.h"

#include <memory>

class TUniConnection;
class TUniScript;

class TUniSqlExecutor : public TSqlExecutor
{
public:
    TUniSqlExecutor();
    explicit TUniSqlExecutor(TUniConnection *connection);
    ~TUniSqlExecutor() override;

    void SetConnection(TUniConnection *connection) { Connection = connection; }
    TUniConnection *GetConnection() const { return Connection; }

    // Logs the text at debug level, runs its statements in order and returns
    // true; a failing statement raises its message.
    bool ExecSql(const QString &sql) override;

private:
    // "Statement <n> (<its first line>) failed: ", put before the database's
    // message.
    static QString StatementPlace(int number, const QString &statement);

    std::unique_ptr<TUniScript> Script;
    TUniConnection *Connection = nullptr;
    bool Succeeded = false;
    int Done = 0;  // statements of the text run so far
};

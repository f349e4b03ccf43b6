// The program's own SQL executor (the first failing statement raises), also
// keeping every text it was given, for tests that check what was run.
#pragma once

#include "database/UUniSqlExecutor.h"

#include <QStringList>

namespace testsupport {

class RecordingSqlExecutor : public TUniSqlExecutor
{
public:
    explicit RecordingSqlExecutor(TUniConnection *connection) : TUniSqlExecutor(connection) {}

    bool ExecSql(const QString &sql) override
    {
        Statements << sql;
        return TUniSqlExecutor::ExecSql(sql);
    }

    QStringList Statements;
};

} // namespace testsupport

// Real Access database files for the structure tests: a fresh file in the
// test's own folder, a connection to it, and an SQL executor that runs text
// as a script and raises the database's message on the first failure.
#pragma once

#include "platform/dac/AccessEngine.h"
#include "tests/support/AccessFixtures.h"
#include "platform/dac/AccessUniProvider.h"
#include "platform/rtl/Exception.h"
#include "database/UTableInfo.h"
#include "tests/support/RecordingSqlExecutor.h"
#include "tests/support/TestSupport.h"
#include "database/USqlExecutor.h"
#include "platform/dac/Uni.h"
#include "platform/dac/UniScript.h"

#include <gtest/gtest.h>
#include <memory>

namespace structuretest {

using ScriptExecutor = testsupport::RecordingSqlExecutor;

// A new empty Access database file, connected.
class DatabaseFile
{
public:
    explicit DatabaseFile(const QString &name = QStringLiteral("db.mdb"))
    {
        fileName = testsupport::NewAccessFile(QStringLiteral("structure"), name);
        connection = testsupport::ConnectAccess(fileName);
        executor = std::make_unique<ScriptExecutor>(connection.get());
    }

    void Exec(const QString &sql) { executor->ExecSql(sql); }

    QString fileName;
    std::unique_ptr<TUniConnection> connection;
    std::unique_ptr<ScriptExecutor> executor;
};

// A column of a table description: its type when one is given, its NOT NULL
// and primary-key marks.
inline void AddColumn(TTableInfo &info, const QString &name, const QString &type, bool notNull = false,
                      bool key = false)
{
    info.Columns.Add(name);
    if (!type.isEmpty())
        info.Types.Add(name + QLatin1Char('=') + type);
    if (notNull)
        info.NotNull.Add(name + QStringLiteral("=-1"));
    if (key)
        info.PrimaryKey.Add(name + QStringLiteral("=-1"));
}

// An index of a table description over its columns ("a,b").
inline void AddIndex(TTableInfo &info, const QString &name, const QString &columns, bool unique)
{
    info.IndexColumns.Add(name + QLatin1Char('=') + columns);
    info.IndexKinds.Add(name + (unique ? QStringLiteral("=UNIQUE") : QStringLiteral("=NON_UNIQUE")));
}

} // namespace structuretest

// Real Access database files for the structure tests: a fresh file in the
// test's own folder, a connection to it, and an SQL executor that runs text
// as a script and raises the database's message on the first failure.
#pragma once

#include "AccessEngine.h"
#include "AccessUniProvider.h"
#include "Exception.h"
#include "RecordingSqlExecutor.h"
#include "TestSupport.h"
#include "USqlExecutor.h"
#include "Uni.h"
#include "UniScript.h"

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
        static TAccessUniProvider provider;  // makes the provider "Access" available
        fileName = testsupport::freshDir(QStringLiteral("structure")) + QLatin1Char('/') + name;
        dac::CreateAccessDatabase(fileName, QString());
        connection = std::make_unique<TUniConnection>();
        connection->SetProviderName(QStringLiteral("Access"));
        connection->SetLoginPrompt(false);
        connection->SetDatabase(fileName);
        connection->Connect();
        executor = std::make_unique<ScriptExecutor>(connection.get());
    }

    void Exec(const QString &sql) { executor->ExecSql(sql); }

    QString fileName;
    std::unique_ptr<TUniConnection> connection;
    std::unique_ptr<ScriptExecutor> executor;
};

} // namespace structuretest

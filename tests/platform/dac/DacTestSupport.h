// Real Access database files of the layer in a fresh temporary folder, and
// small helpers to run statements and read rows back through the layer.
#pragma once

#include "AccessEngine.h"
#include "AccessUniProvider.h"
#include "DacRows.h"
#include "TestSupport.h"
#include "Uni.h"

#include <QFile>
#include <memory>

namespace dactest {

inline void ensureProvider()
{
    static TAccessUniProvider provider;  // makes "Access" available once
}

inline QString newDatabaseFile(const QString &name = QStringLiteral("db.mdb"), const QString &password = QString())
{
    const QString file = testsupport::freshDir(QStringLiteral("dac")) + QStringLiteral("/") + name;
    dac::CreateAccessDatabase(file, password);
    return file;
}

inline std::unique_ptr<TUniConnection> connect(const QString &file, const QString &password = QString())
{
    ensureProvider();
    auto c = std::make_unique<TUniConnection>();
    c->SetProviderName(QStringLiteral("Access"));
    c->SetDatabase(file);
    c->SetPassword(password);
    c->SetLoginPrompt(false);
    c->Connect();
    return c;
}

// A connection to a new empty database.
inline std::unique_ptr<TUniConnection> newDatabase(QString *fileOut = nullptr)
{
    const QString file = newDatabaseFile();
    if (fileOut)
        *fileOut = file;
    return connect(file);
}

inline int exec(TUniConnection &c, const QString &sql)
{
    TUniQuery q(&c);
    q.SetSQL(sql);
    q.Execute();
    return q.RowsAffected();
}

// The rows of a query as texts joined by "|" per row.
inline QStringList rows(TUniConnection &c, const QString &sql)
{
    return testsupport::RowsOf(c, sql);
}

inline QString scalar(TUniConnection &c, const QString &sql)
{
    const QStringList r = rows(c, sql);
    return r.isEmpty() ? QStringLiteral("<no row>") : r.front();
}

// The message of the exception the statement raises ("" when none).
inline QString errorOf(TUniConnection &c, const QString &sql)
{
    try {
        TUniQuery q(&c);
        q.SetSQL(sql);
        q.Execute();
    } catch (const std::exception &e) {
        return ExceptionMessage(e);
    }
    return QString();
}

}  // namespace dactest

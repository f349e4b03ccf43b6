// Real Access database files of the layer in a fresh temporary folder, and
// small helpers to run statements and read rows back through the layer.
#pragma once

#include "platform/dac/AccessEngine.h"
#include "tests/support/AccessFixtures.h"
#include "platform/dac/AccessUniProvider.h"
#include "tests/support/DacRows.h"
#include "tests/support/ExceptionText.h"
#include "tests/support/TestSupport.h"
#include "platform/dac/Uni.h"

#include <QFile>
#include <initializer_list>
#include <memory>
#include <ostream>

namespace dactest {

inline void ensureProvider()
{
    testsupport::EnsureAccessProvider();
}

inline QString newDatabaseFile(const QString &name = QStringLiteral("db.mdb"), const QString &password = QString())
{
    return testsupport::NewAccessFile(QStringLiteral("dac"), name, password);
}

inline std::unique_ptr<TUniConnection> connect(const QString &file, const QString &password = QString())
{
    return testsupport::ConnectAccess(file, password);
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

// The rows from the query's current one to its end, each row's field texts
// joined by "|".
inline QStringList rest(TUniQuery &q)
{
    QStringList rows;
    for (; !q.Eof(); q.Next()) {
        QStringList cells;
        for (int i = 0; i < q.FieldCount(); ++i)
            cells << q.Fields(i)->AsString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The message of the exception the statement raises ("" when none).
inline QString errorOf(TUniConnection &c, const QString &sql)
{
    const QString message = testsupport::MessageOf([&] {
        TUniQuery q(&c);
        q.SetSQL(sql);
        q.Execute();
    });
    return message == testsupport::kNoException ? QString() : message;
}

// A new database holding table [T] ([id] Long, [column] type) with one row
// a value, the ids counting from 1 (a value is an SQL literal: "Null" too).
inline std::unique_ptr<TUniConnection> oneColumnTable(const char *column, const char *type,
                                                      std::initializer_list<const char *> values)
{
    auto c = newDatabase();
    exec(*c, QStringLiteral("create table [T] ([id] Long, [%1] %2)").arg(QLatin1String(column), QLatin1String(type)));
    int id = 0;
    for (const char *value : values)
        exec(*c, QStringLiteral("insert into [T] values (%1, %2)").arg(++id).arg(QLatin1String(value)));
    return c;
}

// A statement and the rows it must return, for tables of query cases.
struct TQueryCase
{
    const char *Name;
    const char *Sql;
    QStringList Rows;
};

inline void PrintTo(const TQueryCase &c, std::ostream *os)
{
    *os << c.Sql;
}

// The texts of a case's rows, written as literals.
inline QStringList Texts(std::initializer_list<const char *> items)
{
    QStringList l;
    for (const char *s : items)
        l << QString::fromUtf8(s);
    return l;
}

}  // namespace dactest

// Long statements through the data-access layer: for each shape (a UNION ALL
// chain, an IN list, a CASE chain, an AND chain, a long select list,
// parentheses, operators in a row, a script of many statements) and each
// size, the processor time the layer takes to prepare the statement
// (translation and SQLite's own compiling) and, for comparison, the time
// SQLite alone takes to prepare the same shape written in its own dialect. Statements beyond SQLite's limits are refused: the time is
// then the time to the refusal. The ratio column compares a size's time with
// the size before it: a translation linear in the statement's length keeps it
// near the ratio of the sizes (2 here); a quadratic one doubles it.
//
//   bench_sqltranslate [largest size [shape]]    (100,000, every shape)
#include "platform/dac/AccessEngine.h"
#include "platform/dac/AccessUniProvider.h"
#include "platform/dac/Uni.h"
#include "platform/dac/UniScript.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <functional>
#include <sqlite3.h>

namespace {

// Processor time of the process: on a busy machine a steadier measure of
// the work than the wall clock.
double cpuNow()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

struct TShape
{
    const char *Name;
    // The statement of n terms in Access SQL and in SQLite's own dialect.
    std::function<QString(int n)> Access;
    std::function<QString(int n)> Sqlite;
    bool Script = false;  // run as a script of statements, not prepared alone
};

QString repeatJoined(const QString &term, int n, const QString &separator)
{
    QStringList terms;
    terms.reserve(n);
    const bool numbered = term.contains(QLatin1String("%1"));
    for (int i = 0; i < n; ++i)
        terms << (numbered ? term.arg(i) : term);
    return terms.join(separator);
}

const TShape kShapes[] = {
    {"union all", [](int n) { return repeatJoined(QStringLiteral("select [ID] from [T] where [ID] = %1"), n, QStringLiteral(" union all ")); },
     [](int n) { return repeatJoined(QStringLiteral("select \"ID\" from \"T\" where \"ID\" = %1"), n, QStringLiteral(" union all ")); }},
    {"in list", [](int n) { return QStringLiteral("select [ID] from [T] where [ID] in (") + repeatJoined(QStringLiteral("%1"), n, QStringLiteral(", ")) + QLatin1Char(')'); },
     [](int n) { return QStringLiteral("select \"ID\" from \"T\" where \"ID\" in (") + repeatJoined(QStringLiteral("%1"), n, QStringLiteral(", ")) + QLatin1Char(')'); }},
    {"case chain", [](int n) { return QStringLiteral("select case ") + repeatJoined(QStringLiteral("when [ID] = %1 then [ID] * 2"), n, QStringLiteral(" ")) + QStringLiteral(" end from [T]"); },
     [](int n) { return QStringLiteral("select case ") + repeatJoined(QStringLiteral("when \"ID\" = %1 then \"ID\" * 2"), n, QStringLiteral(" ")) + QStringLiteral(" end from \"T\""); }},
    {"and chain", [](int n) { return QStringLiteral("select [ID] from [T] where ") + repeatJoined(QStringLiteral("[ID] + 1 <> %1"), n, QStringLiteral(" and ")); },
     [](int n) { return QStringLiteral("select \"ID\" from \"T\" where ") + repeatJoined(QStringLiteral("\"ID\" + 1 <> %1"), n, QStringLiteral(" and ")); }},
    {"select list", [](int n) { return QStringLiteral("select ") + repeatJoined(QStringLiteral("[ID] * %1 > 5"), n, QStringLiteral(", ")) + QStringLiteral(" from [T]"); },
     [](int n) { return QStringLiteral("select ") + repeatJoined(QStringLiteral("-(\"ID\" * %1 > 5)"), n, QStringLiteral(", ")) + QStringLiteral(" from \"T\""); }},
    {"parentheses", [](int n) { return QStringLiteral("select ") + QString(n, QLatin1Char('(')) + QStringLiteral("1") + QString(n, QLatin1Char(')')); },
     [](int n) { return QStringLiteral("select ") + QString(n, QLatin1Char('(')) + QStringLiteral("1") + QString(n, QLatin1Char(')')); }},
    {"operators", [](int n) { return QStringLiteral("select ") + repeatJoined(QStringLiteral("[ID]"), n, QStringLiteral(" + ")) + QStringLiteral(" from [T]"); },
     [](int n) { return QStringLiteral("select ") + repeatJoined(QStringLiteral("\"ID\""), n, QStringLiteral(" + ")) + QStringLiteral(" from \"T\""); }},
    {"script", [](int n) { return repeatJoined(QStringLiteral("select [ID] from [T] where [ID] = %1"), n, QStringLiteral(";\n")); },
     [](int n) { return repeatJoined(QStringLiteral("select \"ID\" from \"T\" where \"ID\" = %1"), n, QStringLiteral(";\n")); }, true},
};

double layerSeconds(TUniConnection &c, const TShape &shape, int n, QString &outcome)
{
    const QString sql = shape.Access(n);
    const double start = cpuNow();
    try {
        if (shape.Script) {
            // Each statement is split off, translated and prepared in turn.
            int statements = 0;
            for (const QString &statement : SplitSqlStatements(sql)) {
                TUniQuery q(&c);
                q.SetSQL(statement);
                q.Prepare();
                ++statements;
            }
            outcome = QStringLiteral("%1 statements").arg(statements);
        } else {
            TUniQuery q(&c);
            q.SetSQL(sql);
            q.Prepare();
            outcome = QStringLiteral("prepared");
        }
    } catch (const std::exception &e) {
        outcome = QString::fromUtf8(e.what()).section(QLatin1Char('\n'), 0, 0).left(60);
    }
    return cpuNow() - start;
}

double sqliteSeconds(sqlite3 *db, const TShape &shape, int n)
{
    const QByteArray sql = shape.Sqlite(n).toUtf8();
    const double start = cpuNow();
    const char *at = sql.constData();
    const char *end = at + sql.size();
    while (at < end) {
        sqlite3_stmt *s = nullptr;
        const char *tail = nullptr;
        if (sqlite3_prepare_v2(db, at, int(end - at), &s, &tail) != SQLITE_OK || !tail) {
            sqlite3_finalize(s);
            break;
        }
        sqlite3_finalize(s);
        if (tail == at)
            break;
        at = tail;
    }
    return cpuNow() - start;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int largest = argc > 1 ? atoi(argv[1]) : 100000;
    TAccessUniProvider provider;  // makes "Access" available
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.mdb"));
    dac::CreateAccessDatabase(file, QString());
    TUniConnection c;
    c.SetProviderName(QStringLiteral("Access"));
    c.SetLoginPrompt(false);
    c.SetDatabase(file);
    c.Connect();
    c.ExecSQL(QStringLiteral("create table [T] ([ID] LONG PRIMARY KEY, [Name] TEXT(50), [Amount] CURRENCY)"));
    c.Disconnect();
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    c.Connect();

    std::printf("%-12s %9s %10s %7s %10s  %s\n", "shape", "terms", "layer s", "ratio", "sqlite s", "outcome");
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    for (const TShape &shape : kShapes) {
        if (!only.isEmpty() && only != QLatin1String(shape.Name))
            continue;
        double previous = 0;
        for (int n = 1000; n <= largest; n *= 2) {
            QString outcome;
            const double layer = layerSeconds(c, shape, n, outcome);
            const double alone = sqliteSeconds(raw, shape, n);
            std::printf("%-12s %9d %10.4f %7.2f %10.4f  %s\n", shape.Name, n, layer, previous > 0 ? layer / previous : 0.0,
                        alone, outcome.toUtf8().constData());
            std::fflush(stdout);
            previous = layer;
        }
    }
    sqlite3_close_v2(raw);
    return 0;
}

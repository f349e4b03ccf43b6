// The SQL window's grid on a select of many rows: the time from Run to the
// first screen of rows (which must not wait for all rows), then the time and
// the memory after scrolling the grid to the very end.
//
//   bench_sqlwindow [rows]    (1,000,000 rows)
#include "platform/dac/AccessEngine.h"
#include "platform/dac/AccessUniProvider.h"
#include "database/UDBObjectFactory.h"
#include "shell/sql/UPanDBGrid.h"
#include "shell/sql/USqlForm.h"
#include "shell/sql/USqlQueryModel.h"
#include "shell/UTarnwick.h"
#include "platform/dac/Uni.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdio>

namespace {

// Resident memory of the process in MB (Linux).
double residentMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

void fill(const QString &file, int rows)
{
    TUniConnection c;
    c.SetProviderName(QStringLiteral("Access"));
    c.SetLoginPrompt(false);
    c.SetDatabase(file);
    c.Connect();
    c.ExecSQL(QStringLiteral("create table [Big] ([ID] LONG PRIMARY KEY, [Name] TEXT(50), [Amount] DOUBLE, "
                             "[Placed] DATETIME)"));
    TUniQuery insert(&c);
    insert.SetSQL(QStringLiteral("insert into [Big] values (:id, :name, :amount, :placed)"));
    c.StartTransaction();
    for (int i = 1; i <= rows; ++i) {
        insert.ParamByName(QStringLiteral("id"))->SetAsInteger(i);
        insert.ParamByName(QStringLiteral("name"))->SetAsString(QStringLiteral("Customer %1").arg(i % 1000));
        insert.ParamByName(QStringLiteral("amount"))->SetAsFloat(i * 0.25);
        insert.ParamByName(QStringLiteral("placed"))->SetAsString(QStringLiteral("2024-01-02 03:04:05"));
        insert.Execute();
        if (i % 10000 == 0) {
            c.Commit();
            c.StartTransaction();
        }
    }
    c.Commit();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 1000000;
    InitializeUnits();
    static TAccessUniProvider provider;
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/big.mdb");
    dac::CreateAccessDatabase(file, QString());
    QElapsedTimer clock;
    clock.start();
    fill(file, rows);
    std::printf("rows: %d (filled in %.1f s)\n", rows, clock.nsecsElapsed() / 1e9);

    TDBObjectFactory side(QStringLiteral("Access"));
    side.GetConnection()->SetDatabase(file);
    side.GetConnection()->Connect();
    {
        // The parts of the first screen's time: opening the select, and the
        // record count the status line asks for.
        TUniQuery q(side.GetConnection());
        q.SetSQL(QStringLiteral("select * from [Big]"));
        clock.restart();
        q.Open();
        const double open = clock.nsecsElapsed() / 1e6;
        q.Options().QueryRecCount = true;
        clock.restart();
        const int count = q.RecordCount();
        std::printf("layer: open %.1f ms, record count %d in %.1f ms\n", open, count, clock.nsecsElapsed() / 1e6);
        q.Close();
    }
    const double before = residentMb();
    {
        std::unique_ptr<TSqlForm> form = TSqlForm::Create(&side);
        form->resize(1000, 700);
        form->show();
        QCoreApplication::processEvents();
        form->SetSqlText(QStringLiteral("select * from [Big]"));
        clock.restart();
        form->RunSql();
        QCoreApplication::processEvents();  // the first screen is painted
        const double firstRows = clock.nsecsElapsed() / 1e6;
        auto *grid = form->findChild<TPanDBGrid *>(QStringLiteral("SqlGrid"));
        std::printf("time to first rows: %.1f ms (%d rows fetched of %d; status \"%s\")\n", firstRows,
                    grid->model()->rowCount(), rows, qPrintable(form->StatusText()));
        const double atFirst = residentMb();

        clock.restart();
        // Scrolling to the end as the user drags the bar down: each step
        // fetches the next block.
        int steps = 0;
        while (grid->QueryModel()->canFetchMore(QModelIndex())) {
            grid->scrollToBottom();
            QCoreApplication::processEvents();
            ++steps;
        }
        grid->scrollToBottom();
        QCoreApplication::processEvents();
        const double toEnd = clock.nsecsElapsed() / 1e9;
        std::printf("scrolled to the end: %.2f s in %d steps, %d rows in the grid\n", toEnd, steps,
                    grid->model()->rowCount());
        std::printf("resident memory: %.0f MB before the run, %.0f MB at the first rows, %.0f MB at the end\n",
                    before, atFirst, residentMb());

        // The navigator's Last button fetches the rest in one go.
        form->RunSql();
        QCoreApplication::processEvents();
        clock.restart();
        form->findChild<QToolButton *>(QStringLiteral("nbLast"))->click();
        QCoreApplication::processEvents();
        std::printf("Last button after a new run: %.2f s to the last of %d rows\n", clock.nsecsElapsed() / 1e9,
                    grid->model()->rowCount());
    }
    std::printf("resident memory after the window closed: %.0f MB\n", residentMb());
    FinalizeUnits();
    return 0;
}

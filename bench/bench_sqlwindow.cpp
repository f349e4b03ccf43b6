// The SQL window's grid on a select of many rows, for each row count given:
// the time from Run to the first screen of rows (which must not wait for all
// rows), the time and the resident memory after scrolling the grid to the
// very end and about in it, and the memory after the window closed. Two
// selects: one from a table with a key (its pages are read again by key, and
// its rows can be edited) and one without a key (its pages are read again by
// running the select again); both read the table in its own order, so the
// window's count keeps where their rows lie and a far page starts at the
// nearest of those places (the layer line gives that count's cost beside
// count(*)). Each jump is shown beside the time the sqlite3
// shell takes, as a whole process (start, open, the page's LIMIT ... OFFSET,
// exit), for the same page of the same select, and their ratio; every line
// carries the machine's load.
//
//   bench_sqlwindow [rows ...]    (1,000,000 and 2,000,000 rows)
//   SQLITE3=/path/to/sqlite3 names the shell (default: sqlite3 on PATH)
#include "platform/dac/AccessEngine.h"
#include "platform/dac/AccessUniProvider.h"
#include "database/UDBObjectFactory.h"
#include "shell/sql/UPanDBGrid.h"
#include "shell/sql/USqlForm.h"
#include "shell/sql/USqlQueryModel.h"
#include "shell/UTarnwickWindows.h"
#include "platform/dac/Uni.h"

#include "BenchProcess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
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

// The machine's load over the last minute, as /proc/loadavg gives it.
QString load()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll().split(' ').value(0));
}

// The sqlite3 shell as a whole process reading one page of the select (the
// SQLite text of it) from the file; the median of three runs, -1 without a
// shell.
double shellPageMs(const QString &shell, const QString &file, const QString &sqliteSelect, int first, int rows)
{
    if (shell.isEmpty())
        return -1;
    const QString page = sqliteSelect + QStringLiteral(" LIMIT %1 OFFSET %2;").arg(rows).arg(first);
    std::vector<double> times;
    for (int k = 0; k < 3; ++k) {
        const bench::TChildRun run =
            bench::RunProgram(shell, {QStringLiteral("-cmd"), QStringLiteral(".output /dev/null"), file, page});
        if (run.ExitCode != 0) {
            std::fprintf(stderr, "the sqlite3 shell failed on %s\n", qPrintable(page));
            return -1;
        }
        times.push_back(run.Ms);
    }
    std::sort(times.begin(), times.end());
    return times[1];
}

// A select as the window runs it, and the same select in SQLite's words for
// the shell.
struct TBenchSelect
{
    const char *Title;
    QString Sql;
    QString SqliteSql;
};

double msSince(const QElapsedTimer &clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// The time of the first paint of the grid's rows after the clock started:
// when the user sees them, whatever the window does after that.
class TFirstPaint : public QObject
{
public:
    TFirstPaint(QWidget *viewport, const QElapsedTimer &clock) : FClock(clock) { viewport->installEventFilter(this); }
    double Ms() const { return FMs; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && FMs < 0 && static_cast<QWidget *>(watched)->isVisible())
            FMs = msSince(FClock);
        return false;
    }

private:
    const QElapsedTimer &FClock;
    double FMs = -1;
};

// Shows the row at the top of the grid as a drag of the scroll bar does.
void scrollTo(TPanDBGrid *grid, int row)
{
    grid->verticalScrollBar()->setValue(row);
    QCoreApplication::processEvents();
}

void runSelect(TDBObjectFactory &side, const TBenchSelect &select, int rows, double emptyWindow,
               const QString &shell)
{
    const QString &sql = select.Sql;
    std::printf("\n%s: %s (load %s)\n", select.Title, qPrintable(sql), qPrintable(load()));
    const double before = residentMb();
    double peak = before;
    auto note = [&peak] { peak = std::max(peak, residentMb()); };
    {
        std::unique_ptr<TSqlForm> form = TSqlForm::Create(&side);
        form->resize(1000, 700);
        form->show();
        QCoreApplication::processEvents();
        form->SetSqlText(sql);
        auto *grid = form->findChild<TPanDBGrid *>(QStringLiteral("SqlGrid"));
        TSqlQueryModel *model = grid->QueryModel();
        QElapsedTimer clock;
        clock.start();
        TFirstPaint firstPaint(grid->viewport(), clock);
        form->RunSql();
        const double runReturned = msSince(clock);
        QCoreApplication::processEvents();  // the first screen is painted, then the count arrives
        const double settled = msSince(clock);
        std::printf("  first rows painted: %.1f ms (Run returned at %.1f ms, the window settled at %.1f ms; "
                    "%d rows in the grid, %d read; status \"%s\")\n",
                    firstPaint.Ms(), runReturned, settled, model->rowCount(), model->Pages().RowsPassed(),
                    qPrintable(form->StatusText()));
        note();

        clock.restart();
        grid->scrollToBottom();
        QCoreApplication::processEvents();
        std::printf("  to the end: %.0f ms; resident %.0f MB (window before the run %.0f MB)\n", msSince(clock),
                    residentMb(), before);
        note();

        // Back up a screen at a time from the end, then about the select.
        clock.restart();
        const int screen = grid->verticalScrollBar()->pageStep();
        for (int k = 1; k <= 40; ++k)
            scrollTo(grid, std::max(0, rows - k * screen));
        std::printf("  40 screens up from the end: %.1f ms a screen\n", msSince(clock) / 40);
        note();
        // A jump of the grid to a row beside the shell's time for the same page.
        double slowest = 0;
        auto jump = [&](const QString &how, double at) {
            const int row = int(at * rows);
            clock.restart();
            scrollTo(grid, row);
            const double ms = msSince(clock);
            slowest = std::max(slowest, ms);
            note();
            const double peer = shellPageMs(shell, side.GetConnection()->Database(), select.SqliteSql, row, screen);
            std::printf("  %sjump to %5.1f %%: %6.1f ms; the sqlite3 shell for the same page %6.1f ms: %.2fx "
                        "(resident %.0f MB; load %s)\n",
                        qPrintable(how), at * 100, ms, peer, peer > 0 ? ms / peer : 0.0, residentMb(),
                        qPrintable(load()));
        };
        for (const double at : {0.5, 0.25, 0.75, 0.1, 0.9, 0.0, 0.999})
            jump(QString(), at);
        // The figures of record, each from a new run: forward from the top,
        // and back from the end.
        for (const double at : {0.0, 0.5, 0.999}) {
            for (const bool fromEnd : {false, true}) {
                if (!fromEnd && at == 0.0)
                    continue;  // the top is where a run starts
                form->RunSql();
                QCoreApplication::processEvents();
                if (fromEnd) {
                    grid->scrollToBottom();
                    QCoreApplication::processEvents();
                }
                jump(fromEnd ? QStringLiteral("new run, back from the end: ")
                             : QStringLiteral("new run, forward from the top: "),
                     at);
            }
        }
        std::printf("  slowest jump %.1f ms; pages held %d (%d read), keys %d (%.1f MB); resident %.0f MB, "
                    "peak %.0f MB: %.0f MB more than the empty window (load %s)\n",
                    slowest, model->Pages().CachedPages(), model->Pages().PageReads(), model->Pages().KeysHeld(),
                    double(model->Pages().KeyBytes()) / 1048576.0, residentMb(), peak, peak - emptyWindow,
                    qPrintable(load()));

        // The navigator's Last button after a new run.
        form->RunSql();
        QCoreApplication::processEvents();
        clock.restart();
        form->findChild<QToolButton *>(QStringLiteral("nbLast"))->click();
        QCoreApplication::processEvents();
        std::printf("  Last button after a new run: %.0f ms to the last of %d rows\n", msSince(clock),
                    model->rowCount());
        note();
        form->close();
    }
    QCoreApplication::processEvents();
    std::printf("  after the window closed: resident %.0f MB (the empty window %.0f MB)\n", residentMb(), emptyWindow);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QList<int> counts;
    for (int i = 1; i < argc; ++i)
        counts << QString::fromLatin1(argv[i]).toInt();
    if (counts.isEmpty())
        counts = {1000000, 2000000};
    const QByteArray shellFromEnv = qgetenv("SQLITE3");
    const QString shell = shellFromEnv.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("sqlite3"))
                                                 : QString::fromLocal8Bit(shellFromEnv);
    if (shell.isEmpty())
        std::fprintf(stderr, "no sqlite3 shell on PATH: the jumps are shown without the shell's times\n");
    InitializeUnits();
    static TAccessUniProvider provider;
    for (const int rows : counts) {
        QTemporaryDir dir;
        const QString file = dir.path() + QStringLiteral("/big.mdb");
        dac::CreateAccessDatabase(file, QString());
        QElapsedTimer clock;
        clock.start();
        fill(file, rows);
        std::printf("\n=== %d rows (filled in %.1f s) ===\n", rows, clock.nsecsElapsed() / 1e9);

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
            const double open = msSince(clock);
            q.Options().QueryRecCount = true;
            clock.restart();
            const int count = q.RecordCount();
            const double plainCount = msSince(clock);
            // The count the SQL window takes: it keeps where the rows lie.
            q.Open();
            q.Options().PositionIndex = true;
            clock.restart();
            const int indexed = q.RecordCount();
            std::printf("layer: open %.1f ms, record count %d in %.1f ms (count(*)), %d in %.1f ms keeping the "
                        "position index (%s)\n",
                        open, count, plainCount, indexed, msSince(clock),
                        q.RowIndex() ? "kept" : "the select does not take one");
            q.Close();
        }
        double emptyWindow = 0;
        {
            std::unique_ptr<TSqlForm> form = TSqlForm::Create(&side);
            form->resize(1000, 700);
            form->show();
            QCoreApplication::processEvents();
            emptyWindow = residentMb();
        }
        std::printf("resident memory with the empty window: %.0f MB\n", emptyWindow);
        const TBenchSelect selects[] = {
            {"with a key", QStringLiteral("select * from [Big]"), QStringLiteral("SELECT * FROM Big")},
            {"without a key", QStringLiteral("select [Name], [Amount], [Placed], [ID] + 0 from [Big]"),
             QStringLiteral("SELECT Name, Amount, Placed, ID + 0 FROM Big")}};
        for (const TBenchSelect &select : selects)
            runSelect(side, select, rows, emptyWindow, shell);
    }
    FinalizeUnits();
    return 0;
}

// The data-access layer against the raw SQLite API, in one run: insert rows
// of 8 mixed columns through TUniQuery parameters in transactions of 1,000,
// read them back through a query, then the same work written directly
// against SQLite. Prints both times and their ratio.
//
//   bench_dac [rows [layer|raw|both [rounds]]]    (1,000,000 rows, both, 2 rounds)
#include "platform/dac/AccessEngine.h"
#include "platform/dac/AccessUniProvider.h"
#include "platform/dac/Uni.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <sqlite3.h>
#include <vector>

namespace {

// Both runs use this step, so each side pays for the same number of commits.
constexpr int kCommitEvery = 1000;
// Row r takes its texts from slot r % kPool, so row 1,234 reuses slot 234 and no string is built
// inside the timed insert loops.
constexpr int kPool = 1000;

// Values shared by both runs, made before the clock starts, so that the
// runs differ only in the way they reach the database.
struct TValues
{
    std::vector<QString> Names, Dates, Notes;
};

TValues makeValues()
{
    TValues v;
    for (int i = 0; i < kPool; ++i) {
        v.Names.push_back(QStringLiteral("Customer %1").arg(i));
        // The day stops at 28, which makes the date valid in every month. For i = 13 this gives
        // 2020-02-14 10:13:31, the seconds being 91 % 60.
        v.Dates.push_back(QStringLiteral("2020-%1-%2 10:%3:%4")
                              .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                              .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                              .arg(i % 60, 2, 10, QLatin1Char('0'))
                              .arg((i * 7) % 60, 2, 10, QLatin1Char('0')));
        v.Notes.push_back(QStringLiteral("A note of some length for row kind %1, with a few words in it.").arg(i));
    }
    return v;
}

// Wall-clock and processor time of a step: on a busy machine the processor
// time is the steadier measure of the work itself.
class TClock
{
public:
    TClock() { restart(); }
    void restart()
    {
        m_wall.start();
        m_cpu = cpuNow();
    }
    double wall() const { return m_wall.nsecsElapsed() / 1e9; }
    double cpu() const { return cpuNow() - m_cpu; }

private:
    // The clock counts the processor time of all threads of the process, so it can exceed the wall
    // time when work runs in parallel.
    static double cpuNow()
    {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return ts.tv_sec + ts.tv_nsec / 1e9;
    }
    QElapsedTimer m_wall;
    double m_cpu = 0;
};

struct TTimes
{
    // Zero in a time field means not measured yet; main relies on this when it keeps the best
    // times.
    double Insert = 0;
    double Read = 0;
    double InsertCpu = 0;
    double ReadCpu = 0;
    qint64 Check = 0;  // a sum over what was read, so nothing is optimised away
};

// Creating the file, connecting and making the table stay outside the clock. The insert time runs
// from Prepare to UnPrepare, the last commit included, and runRaw draws the same borders so that
// the two can be compared.
TTimes runLayer(const QString &file, int rows, const TValues &v)
{
    TTimes t;
    dac::CreateAccessDatabase(file, QString());
    TUniConnection c;
    c.SetProviderName(QStringLiteral("Access"));
    c.SetDatabase(file);
    c.SpecificOptions().SetValues(QStringLiteral("UseUnicode"), QStringLiteral("True"));
    c.Connect();
    c.ExecSQL(QStringLiteral("create table [Orders] ([ID] Long, [Name] Text(50), [Amount] Double, [Qty] Short, "
                             "[When] DateTime, [Paid] YesNo, [Notes] Memo, [Price] Currency)"));
    TClock clock;
    TUniQuery q(&c);
    q.SetSQL(QStringLiteral("insert into [Orders] ([ID], [Name], [Amount], [Qty], [When], [Paid], [Notes], [Price]) "
                            "values (:p_ID_0, :p_Name_0, :p_Amount_0, :p_Qty_0, :p_When_0, :p_Paid_0, :p_Notes_0, :p_Price_0)"));
    q.Prepare();
    // The parameters are looked up once, by position. The indices below must therefore follow the
    // order of the values list, and the SQL must not change while the pointers are in use.
    TParam *p[8];
    for (int i = 0; i < 8; ++i)
        p[i] = q.Params().Items(i);
    c.StartTransaction();
    for (int r = 0; r < rows; ++r) {
        const int k = r % kPool;
        p[0]->SetAsInteger(r);
        p[1]->SetAsWideString(v.Names[size_t(k)]);
        p[2]->SetAsFloat(r * 0.25);
        p[3]->SetAsInteger(r % 1000);
        p[4]->SetAsString(v.Dates[size_t(k)]);
        p[5]->SetAsBoolean(r % 2 == 0);
        p[6]->SetAsWideString(v.Notes[size_t(k)]);
        p[7]->SetAsFloat(k + 0.5);
        q.Execute();
        // With 2,500 rows this commits after r = 999 and r = 1999, and the Commit after the loop
        // takes the last 500. With an exact multiple of 1,000 that last Commit closes an empty
        // transaction.
        if ((r + 1) % kCommitEvery == 0) {
            c.Commit();
            c.StartTransaction();
        }
    }
    c.Commit();
    q.UnPrepare();
    t.Insert = clock.wall();
    t.InsertCpu = clock.cpu();

    clock.restart();
    TUniQuery read(&c);
    read.SetUniDirectional(true);
    read.SetSQL(QStringLiteral("select * from [Orders]"));
    read.Open();
    const int n = read.FieldCount();
    // The field objects are fetched once and read again for each row, as they give the value of
    // the row the query stands on.
    std::vector<TField *> fields;
    for (int i = 0; i < n; ++i)
        fields.push_back(read.Fields(i));
    for (; !read.Eof(); read.Next())
        for (TField *f : fields)
            t.Check += f->AsString().size();  // the reader takes every value as text
    read.Close();
    t.Read = clock.wall();
    t.ReadCpu = clock.cpu();
    return t;
}

// The three accepted codes are the success results of the calls made here: DONE and ROW come from
// sqlite3_step, OK from the others. Anything else ends the process at once instead of throwing, so
// an SQLite error of the raw run does not reach the catch in main.
void check(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

// The length is in bytes, two for each UTF-16 unit: "Customer 7" has 10 units and passes 20.
// SQLITE_STATIC makes SQLite keep the pointer without copying, so the text must stay alive and
// unchanged while it is bound; the pool in main outlives the statement.
void bindText(sqlite3_stmt *s, int i, const QString &text)
{
    sqlite3_bind_text16(s, i, text.utf16(), int(text.size() * 2), SQLITE_STATIC);
}

TTimes runRaw(const QString &file, int rows, const TValues &v)
{
    TTimes t;
    sqlite3 *db = nullptr;
    check(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                          nullptr),
          db);
    // In WAL mode with synchronous=NORMAL a commit does not wait for the disk each time. A
    // negative cache size counts KiB, so this is 16 MiB. The peer script in bench_roads.cpp sets
    // the same cache and synchronous values.
    check(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA cache_size=-16384;", nullptr,
                       nullptr, nullptr),
          db);
    // ID is a plain column without a key, as in the layer's table, so neither statement asks for
    // an index. When is an SQL keyword and needs the quotes.
    check(sqlite3_exec(db,
                       "CREATE TABLE Orders (ID INTEGER, Name TEXT, Amount REAL, Qty INTEGER, \"When\" TEXT, Paid INTEGER, "
                       "Notes TEXT, Price REAL)",
                       nullptr, nullptr, nullptr),
          db);
    TClock clock;
    sqlite3_stmt *ins = nullptr;
    check(sqlite3_prepare_v2(db, "INSERT INTO Orders VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)", -1, &ins, nullptr), db);
    // IMMEDIATE takes the write lock here rather than at the first insert.
    check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
    for (int r = 0; r < rows; ++r) {
        const int k = r % kPool;
        sqlite3_bind_int64(ins, 1, r);
        bindText(ins, 2, v.Names[size_t(k)]);
        sqlite3_bind_double(ins, 3, r * 0.25);
        sqlite3_bind_int64(ins, 4, r % 1000);
        bindText(ins, 5, v.Dates[size_t(k)]);
        // Access stores Yes as -1 and No as 0.
        sqlite3_bind_int64(ins, 6, r % 2 == 0 ? -1 : 0);
        bindText(ins, 7, v.Notes[size_t(k)]);
        sqlite3_bind_double(ins, 8, k + 0.5);
        check(sqlite3_step(ins), db);
        // Without the reset, the next binds would be refused with SQLITE_MISUSE, and their results
        // are not looked at. The old bindings survive it, but the next row overwrites all eight.
        sqlite3_reset(ins);
        if ((r + 1) % kCommitEvery == 0) {
            check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
            check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
        }
    }
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_finalize(ins);
    t.Insert = clock.wall();
    t.InsertCpu = clock.cpu();

    clock.restart();
    sqlite3_stmt *sel = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT * FROM Orders", -1, &sel, nullptr), db);
    const int n = sqlite3_column_count(sel);
    int rc;
    // The code that ends the loop is kept, so that the check below can tell the end of the rows
    // from an error.
    while ((rc = sqlite3_step(sel)) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            // The text is asked for first, as this turns numbers into UTF-8 and the byte count
            // then belongs to that form. The pointer holds only until the next step. Making a
            // QString matches the text the layer hands out.
            const char *text = reinterpret_cast<const char *>(sqlite3_column_text(sel, i));
            t.Check += QString::fromUtf8(text, sqlite3_column_bytes(sel, i)).size();
        }
    }
    check(rc, db);
    sqlite3_finalize(sel);
    t.Read = clock.wall();
    t.ReadCpu = clock.cpu();
    // Closing the last connection checkpoints the WAL into the file. That falls after both times
    // are taken, just as the layer's connection outlives its own measurement.
    sqlite3_close(db);
    return t;
}

// A ratio above 1 means the layer is slower: 3.0 s against 2.0 s prints 1.50. When the raw side
// did not run, its zero time gives 0.00 instead of a division by zero.
void line(const char *what, double layer, double raw, double layerCpu, double rawCpu)
{
    std::printf("%-7s layer %8.3f s   raw SQLite %8.3f s   ratio %.2f   (processor time %.3f s / %.3f s, ratio %.2f)\n",
                what, layer, raw, raw > 0 ? layer / raw : 0.0, layerCpu, rawCpu, rawCpu > 0 ? layerCpu / rawCpu : 0.0);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    // The provider has to exist before runLayer asks for "Access" by name, and stays alive through
    // all the rounds.
    TAccessUniProvider provider;
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const TValues values = makeValues();
    // Two rounds in opposite order, keeping each side's best times: on a
    // shared machine the second of two runs often differs from the first.
    const QByteArray only = argc > 2 ? QByteArray(argv[2]) : QByteArray();  // "layer" or "raw": one side alone
    // At least one round is run, even for 0 or for text that is not a number.
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 2;
    std::printf("%d rows of 8 columns, a commit every %d rows, read back as texts; best of %d rounds\n", rows,
                kCommitEvery, rounds);
    // Each time is minimised on its own, so the results may come from different rounds. Inserts of
    // 2.1 and 1.9 s with reads of 0.8 and 0.9 s leave 1.9 and 0.8.
    auto best = [](TTimes &b, const TTimes &t) {
        if (b.Insert == 0 || t.Insert < b.Insert)
            b.Insert = t.Insert;
        if (b.Read == 0 || t.Read < b.Read)
            b.Read = t.Read;
        if (b.InsertCpu == 0 || t.InsertCpu < b.InsertCpu)
            b.InsertCpu = t.InsertCpu;
        if (b.ReadCpu == 0 || t.ReadCpu < b.ReadCpu)
            b.ReadCpu = t.ReadCpu;
        b.Check += t.Check;
    };
    try {
        TTimes raw, layer;
        for (int round = 0; round < rounds; ++round) {
            const QString tag = QString::number(round);
            const bool rawFirst = round % 2 == 0;
            for (int side = 0; side < 2; ++side) {
                // Round 0 runs raw and then the layer; in round 1 rawFirst is false, so side 0 is
                // the layer and side 1 raw.
                const bool doRaw = (side == 0) == rawFirst;
                // Any word other than "layer" or "raw" runs both sides. A side left out keeps its
                // zero times.
                if (doRaw && only != "layer")
                    best(raw, runRaw(dir.filePath(QStringLiteral("raw") + tag + QStringLiteral(".db")), rows, values));
                if (!doRaw && only != "raw")
                    best(layer, runLayer(dir.filePath(QStringLiteral("layer") + tag + QStringLiteral(".mdb")), rows, values));
            }
            // The files go after each round to limit the disk space used. For a side that did not
            // run, remove just returns false.
            QFile::remove(dir.filePath(QStringLiteral("raw") + tag + QStringLiteral(".db")));
            QFile::remove(dir.filePath(QStringLiteral("layer") + tag + QStringLiteral(".mdb")));
        }
        line("insert", layer.Insert, raw.Insert, layer.InsertCpu, raw.InsertCpu);
        line("read", layer.Read, raw.Read, layer.ReadCpu, raw.ReadCpu);
        // The total adds the best insert to the best read, so it need not equal the time of any
        // single run.
        line("total", layer.Insert + layer.Read, raw.Insert + raw.Read, layer.InsertCpu + layer.ReadCpu,
             raw.InsertCpu + raw.ReadCpu);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

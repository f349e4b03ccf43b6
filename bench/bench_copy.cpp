// Copy speed of the data path: rows of 8 mixed columns (integer key, text,
// memo, double, currency, date-time, yes/no, long) go from one Access file to
// another through the database reader, the record loop, the Access writer and
// its one-by-one executor; beside it, SQLite's own INSERT INTO ... SELECT
// between the two files attached, on the same kind of empty target, in the
// same run with the same pragmas and table checks.
//
// Each size runs in a child process of its own, so that its peak memory
// (getrusage ru_maxrss) is that copy's alone: equal peaks at 100,000 and
// 1,000,000 rows mean memory does not grow with the row count.
//
//   bench_copy                 100,000 and 1,000,000 rows
//   bench_copy --rows N        one size
//   bench_copy --keep DIR      leave the files in DIR
//   bench_copy --profile       only our copy, waiting for a key press before it
//                              (to attach a profiler to the child)
//   bench_copy --replace       load type Replace into a target that already
//                              holds as many rows (SQLite's own copy still
//                              goes into an empty target)
#include "platform/dac/AccessEngine.h"
#include "platform/dac/AccessUniProvider.h"
#include "BenchCopySupport.h"
#include "platform/dac/DacEngine.h"
#include "database/access/UAccessConvertClassInit.h"
#include "database/UAccessDBClassInit.h"
#include "convert/UConvertItemIntf.h"
#include "database/UDBConvertObjectFactory.h"
#include "database/UDBReader.h"
#include "database/UDBWriter.h"
#include "convert/UGridDataConverter.h"
#include "convert/UTableStruct.h"
#include "platform/dac/Uni.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <memory>

using namespace bench;

namespace {

const char *kColumns = "[id],[txt],[memo],[dbl],[cur],[dt],[ok],[lng]";

long PeakKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The copy step the record loop runs: our reader and writer, no bad-row file.
class BenchItem : public TConvertItemIntf
{
public:
    BenchItem(TDataReader *reader, TDataWriter *writer) : m_reader(reader), m_writer(writer) {}
    void Prepare() override {}
    void DoAfterDataReaderOpen() override {}
    TDataReader *GetDataReader() const override { return m_reader; }
    TDataWriter *GetDataWriter() const override { return m_writer; }
    TBadFileCreatorIntf *GetBadFileCreator() const override { return nullptr; }
    int GetErrorsToAllow() const override { return 0; }
    TDestOptions *GetDestOptions() const override { return nullptr; }

private:
    TDataReader *m_reader;
    TDataWriter *m_writer;
};

bool gReplace = false;

std::unique_ptr<TTableStruct> TargetStruct(TUniConnection &c)
{
    auto s = std::make_unique<TTableStruct>();
    s->SetDBType(QStringLiteral("Access"));
    TUniQuery q(&c);
    q.SetSQL(QStringLiteral("select * from [t] where 1=0"));
    q.Open();
    s->SetFieldNames(q.FieldNames());
    for (int i = 0; i < q.FieldCount(); ++i)
        s->SetFieldType(q.Fields(i)->FieldName(), q.Fields(i)->DataType());
    s->TableName = QStringLiteral("t");
    s->LoadType = gReplace ? QStringLiteral("Replace") : QStringLiteral("Append");
    return s;
}

int RunOne(int rows, const QString &keepDir, bool profile)
{
    int argc = 1;
    char name[] = "bench_copy";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    static TAccessUniProvider provider;
    AccessDBClassInit();
    AccessConvertClassInit();

    QTemporaryDir tmp;
    const QString dir = keepDir.isEmpty() ? tmp.path() : keepDir;
    QDir().mkpath(dir);
    const QString source = dir + QStringLiteral("/source.mdb");
    const QString ours = dir + QStringLiteral("/target_ours.mdb");
    const QString theirs = dir + QStringLiteral("/target_sqlite.mdb");
    for (const QString &f : {source, ours, theirs})
        RemoveDatabase(f);
    CreateFile(source, QStringLiteral("s"));
    FillSource(source, rows);
    const long peakBefore = PeakKb();
    if (profile) {
        std::fprintf(stderr, "pid %d: press Enter to copy\n", int(getpid()));
        std::getchar();
    }

    // The machine may be busy with other work: each copy runs three times,
    // alternating with the other, on a fresh empty target, and the fastest
    // run of each counts.
    const int runs = profile ? 1 : 3;
    double oursMs = 1e300, theirsMs = 1e300, openMs = 1e300;
    long peakOurs = 0;
    for (int run = 0; run < runs; ++run) {
        if (gReplace)
            SqliteCopyMs(source, ours);  // the old rows that the Replace removes
        else {
            RemoveDatabase(ours);
            CreateFile(ours, QStringLiteral("t"));
        }
        {
            auto sourceConnection = ConnectLayer(source);
            auto targetConnection = ConnectLayer(ours);
            TDBConvertObjectFactory sourceFactory;
            sourceFactory.SetConnection(sourceConnection.get());
            TDBConvertObjectFactory targetFactory;
            targetFactory.SetConnection(targetConnection.get());
            const QString select =
                QStringLiteral("select ") + QString::fromLatin1(kColumns) + QStringLiteral(" from [s]");
            {
                // Opening and counting alone, as the loop's start pays them.
                std::unique_ptr<TDBReader> probe = sourceFactory.CreateReader();
                probe->SourceType = QStringLiteral("Table");
                probe->TableName = QStringLiteral("s");
                probe->Sql = select;
                QElapsedTimer t;
                t.start();
                probe->Open();
                if (probe->RowCount() != rows)
                    std::fprintf(stderr, "count %d, expected %d\n", probe->RowCount(), rows);
                openMs = std::min(openMs, t.nsecsElapsed() / 1e6);
                probe->Close();
            }
            std::unique_ptr<TDBReader> reader = sourceFactory.CreateReader();
            reader->SourceType = QStringLiteral("Table");
            reader->TableName = QStringLiteral("s");
            reader->Sql = select;
            auto target = TargetStruct(*targetConnection);
            std::unique_ptr<TDBWriter> writer = targetFactory.CreateWriter();
            writer->SetTableStruct(target.get());
            BenchItem item(reader.get(), writer.get());
            TGridDataConverter converter;
            converter.SetConvertItem(&item);
            QElapsedTimer t;
            t.start();
            converter.Execute();
            oursMs = std::min(oursMs, t.nsecsElapsed() / 1e6);
            if (converter.Status()->FailedCount != 0)
                std::fprintf(stderr, "failed rows: %d (%s)\n", converter.Status()->FailedCount,
                             converter.Status()->LastError.toUtf8().constData());
        }
        peakOurs = PeakKb();
        if (profile)
            return 0;

        // SQLite's own copy between the attached files.
        theirsMs = std::min(theirsMs, SqliteCopyMs(source, theirs));
    }

    const long long diffOurs = Differences(source, ours);
    const long long diffTheirs = Differences(source, theirs);
    std::printf("rows %d%s (best of %d runs each)\n", rows, gReplace ? ", Replace over as many old rows" : "", runs);
    std::printf("  ours: reader + record loop + Access writer (one-by-one): %9.1f ms  %9.0f rows/s"
                "  (open + count alone %.1f ms)\n",
                oursMs, rows / (oursMs / 1000.0), openMs);
    std::printf("  SQLite: INSERT INTO t (8 named columns) SELECT ... FROM the attached source: %9.1f ms  %9.0f rows/s\n",
                theirsMs, rows / (theirsMs / 1000.0));
    std::printf("  ratio ours / SQLite: %.2f\n", oursMs / theirsMs);
    std::printf("  peak memory (ru_maxrss): %ld kB when the source was filled, %ld kB after our copies\n",
                peakBefore, peakOurs);
    std::printf("  rows differing from the source: ours %lld, SQLite %lld\n", diffOurs, diffTheirs);
    std::fflush(stdout);
    return diffOurs == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QList<int> sizes;
    QString keep;
    bool profile = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--rows") && i + 1 < argc)
            sizes << std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--keep") && i + 1 < argc)
            keep = QString::fromLocal8Bit(argv[++i]);
        else if (!std::strcmp(argv[i], "--profile"))
            profile = true;
        else if (!std::strcmp(argv[i], "--replace"))
            gReplace = true;
    }
    if (sizes.isEmpty())
        sizes = {100000, 1000000};
    int status = 0;
    for (const int rows : sizes) {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0)
            _exit(RunOne(rows, keep, profile));
        int st = 0;
        waitpid(child, &st, 0);
        if (!WIFEXITED(st) || WEXITSTATUS(st) != 0)
            status = 1;
    }
    return status;
}

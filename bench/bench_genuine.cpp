// Reading a table of a genuine Access file through the data-access layer
// (connect, "select * from [Fruit]", every value taken as its text, as a
// copy does) against MDB Tools' own mdb-export of the same table, in one run.
//
// The genuine fixtures are small (the largest table has 37 rows), so the
// benchmark first makes a large genuine file from fruit.mdb: the data pages
// of [Fruit], as Access wrote them, are appended many times and the table's
// usage map is rewritten to list them (a map of map pages, the form Access
// itself uses for large tables). Both readers then read the same file.
//
//   bench_genuine [fixtures-folder] [copies-of-the-data-pages]
#include "platform/dac/AccessUniProvider.h"
#include "platform/dac/genuine/UGenuineAccess.h"
#include "platform/dac/genuine/UGenuineAccessFile.h"
#include "platform/dac/Uni.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#if __has_include(<mdbtools.h>)
#include <glib.h>
#include <mdbtools.h>
#define BENCH_HAVE_MDBTOOLS 1
#endif

namespace {

constexpr int kPage = 4096;

#ifdef BENCH_HAVE_MDBTOOLS

quint32 get32(const QByteArray &b, qsizetype at)
{
    const auto *p = reinterpret_cast<const unsigned char *>(b.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

void put32(QByteArray &b, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xff);
}

// The table's definition page and where its usage map row lies, read with libmdb.
bool tableLayout(const QString &file, const char *table, quint32 &tdef, int &usageOffset)
{
    MdbHandle *mdb = mdb_open(QFile::encodeName(file).constData(), MDB_NOFLAGS);
    if (!mdb)
        return false;
    bool found = false;
    if (mdb_read_catalog(mdb, MDB_TABLE)) {
        for (unsigned i = 0; i < mdb->num_catalog; ++i) {
            auto *e = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
            if (e->object_type == MDB_TABLE && qstrcmp(e->object_name, table) == 0) {
                tdef = quint32(e->table_pg);
                found = true;
            }
        }
    }
    usageOffset = mdb->fmt->tab_usage_map_offset;
    mdb_close(mdb);
    return found;
}

// Appends `copies` copies of every data page of the table and points the
// table's usage map at map pages that list all of them. Returns the number
// of data pages the table then has, or 0.
int enlarge(const QString &file, const char *table, int copies)
{
    quint32 tdef = 0;
    int usageOffset = 0;
    if (!tableLayout(file, table, tdef, usageOffset))
        return 0;
    QFile f(file);
    if (!f.open(QIODevice::ReadWrite))
        return 0;
    QByteArray db = f.readAll();
    const int pages = int(db.size() / kPage);
    std::vector<int> dataPages;
    for (int p = 1; p < pages; ++p)
        if (db.at(qsizetype(p) * kPage) == 0x01 && get32(db, qsizetype(p) * kPage + 4) == tdef)
            dataPages.push_back(p);
    if (dataPages.empty())
        return 0;
    // The usage map row: row number in the low byte, page above it.
    const quint32 mapPointer = get32(db, qsizetype(tdef) * kPage + usageOffset);
    const int mapPage = int(mapPointer >> 8), mapRow = int(mapPointer & 0xff);
    const qsizetype pageAt = qsizetype(mapPage) * kPage;
    // Jet 4 data page: row count at 12, then the row offsets.
    const int rowStart = (quint16(uchar(db.at(pageAt + 14 + mapRow * 2))) | quint16(uchar(db.at(pageAt + 15 + mapRow * 2))) << 8) & 0x1fff;
    const int rowEnd = mapRow == 0 ? kPage
                                    : (quint16(uchar(db.at(pageAt + 12 + mapRow * 2))) |
                                       quint16(uchar(db.at(pageAt + 13 + mapRow * 2))) << 8) & 0x1fff;
    const int mapSize = rowEnd - rowStart;
    std::vector<int> all = dataPages;
    int next = pages;
    for (int k = 0; k < copies; ++k)
        for (int p : dataPages) {
            db.append(db.mid(qsizetype(p) * kPage, kPage));
            all.push_back(next++);
        }
    // Map pages: each covers (4096 - 4) * 8 pages from a multiple of that.
    const int perMap = (kPage - 4) * 8;
    const int mapPages = next / perMap + 1;
    if (1 + 4 * mapPages > mapSize)
        return 0;
    QByteArray row(mapSize, '\0');
    row[0] = 1;
    for (int m = 0; m < mapPages; ++m) {
        QByteArray page(kPage, '\0');
        page[0] = 0x05;
        page[1] = 0x01;
        for (int p : all)
            if (p / perMap == m)
                page[4 + (p % perMap) / 8] = char(uchar(page.at(4 + (p % perMap) / 8)) | (1 << (p % 8)));
        put32(row, 1 + 4 * m, quint32(next));
        db.append(page);
        ++next;
    }
    db.replace(pageAt + rowStart, mapSize, row);
    f.seek(0);
    f.write(db);
    f.resize(db.size());
    return int(all.size());
}

#endif

struct TRun
{
    double Ms = 0;
    qint64 Rows = 0;
    qint64 Bytes = 0;
};

TRun mdbExport(const QString &file, const QString &table)
{
    TRun r;
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("mdb-export"), {QStringLiteral("-H"), file, table});
    p.waitForFinished(-1);
    r.Ms = double(t.nsecsElapsed()) / 1e6;
    return r;
}

qint64 mdbExportLines(const QString &file, const QString &table)
{
    QProcess p;
    p.start(QStringLiteral("mdb-export"), {QStringLiteral("-H"), file, table});
    p.waitForFinished(-1);
    return p.readAllStandardOutput().count('\n');
}

TRun layer(const QString &file, const QString &table, bool asText)
{
    TRun r;
    QElapsedTimer t;
    t.start();
    TUniConnection c;
    c.SetProviderName(QStringLiteral("Access"));
    c.SetDatabase(file);
    c.SetLoginPrompt(false);
    c.Connect();
    TUniQuery q(&c);
    q.SetUniDirectional(true);
    q.SetSQL(QStringLiteral("select * from [%1]").arg(table));
    q.Open();
    const int n = q.FieldCount();
    for (; !q.Eof(); q.Next()) {
        for (int i = 0; i < n; ++i) {
            if (asText)
                r.Bytes += q.Fields(i)->AsString().size();
            else
                r.Bytes += q.Fields(i)->Value().isNull() ? 0 : 1;
        }
        ++r.Rows;
    }
    q.Close();
    c.Disconnect();
    r.Ms = double(t.nsecsElapsed()) / 1e6;
    return r;
}

template <typename F>
TRun best(int times, F f)
{
    TRun b;
    for (int i = 0; i < times; ++i) {
        const TRun r = f();
        if (i == 0 || r.Ms < b.Ms)
            b = r;
    }
    return b;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString fixtures = argc > 1 ? QString::fromLocal8Bit(argv[1]) : qEnvironmentVariable("TARNWICK_GENUINE_FIXTURES");
    if (fixtures.isEmpty())
        fixtures = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../shared/fixtures/genuine");
    const int copies = argc > 2 ? QByteArray(argv[2]).toInt() : 13500;
    if (!dac::GenuineAccessReaderAvailable()) {
        std::printf("built without MDB Tools: nothing to measure\n");
        return 0;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("mdb-export")).isEmpty()) {
        std::printf("mdb-export not installed: nothing to compare with\n");
        return 0;
    }
    TAccessUniProvider provider;
    dac::RegisterGenuineAccessReader();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("fruit-large.mdb"));
    if (!QFile::copy(fixtures + QStringLiteral("/fruit.mdb"), file)) {
        std::printf("fixture fruit.mdb not found in %s\n", qPrintable(fixtures));
        return 1;
    }
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString table = QStringLiteral("Fruit");
#ifdef BENCH_HAVE_MDBTOOLS
    const int dataPages = enlarge(file, "Fruit", copies);
    if (dataPages == 0) {
        std::printf("could not enlarge the fixture\n");
        return 1;
    }
#else
    const int dataPages = 1;
#endif
    const qint64 exportRows = mdbExportLines(file, table);
    std::printf("genuine Jet 4 file: %.1f MB, table [Fruit]: %d data pages, %lld rows (mdb-export), 11 columns\n",
                double(QFileInfo(file).size()) / 1e6, dataPages, (long long)exportRows);

    const int times = 3;
    const TRun e = best(times, [&] { return mdbExport(file, table); });
    const TRun t = best(times, [&] { return layer(file, table, true); });
    const TRun v = best(times, [&] { return layer(file, table, false); });
    std::printf("mdb-export to /dev/null:              %8.1f ms  (%.0f ns per row)\n", e.Ms, e.Ms * 1e6 / double(exportRows));
    std::printf("layer, every value as text:           %8.1f ms  (%.0f ns per row), %lld rows\n", t.Ms,
                t.Ms * 1e6 / double(t.Rows), (long long)t.Rows);
    std::printf("layer, every value as a value:        %8.1f ms  (%.0f ns per row)\n", v.Ms, v.Ms * 1e6 / double(v.Rows));
    std::printf("layer / mdb-export: %.2f (text), %.2f (values); best of %d runs each\n", t.Ms / e.Ms, v.Ms / e.Ms, times);
    if (t.Rows != exportRows)
        std::printf("ROW COUNTS DIFFER: layer %lld, mdb-export %lld\n", (long long)t.Rows, (long long)exportRows);
    return t.Rows == exportRows ? 0 : 1;
}

// The reader's own walk over a genuine file's pages, through the file object
// of the layer on real copies of the fixtures: the undamaged fixtures read
// without a fault or a warning (so no check refuses what Access wrote); a
// table listed by a map of map pages, as Access lists a large table's pages,
// reads whole, and a map page that is gone or is no map page loses only the
// pages it lists, said as the table's fault. And what MDB Tools prints while
// one of its calls runs is taken, never written to the process's streams.
#include "GenuineTestSupport.h"

#include "platform/dac/genuine/UGenuineComplaints.h"

#include <cstdio>

using namespace genuinetest;

namespace {

constexpr qsizetype kPage = 4096;

quint32 get32(const QByteArray &b, qsizetype at)
{
    const auto *p = reinterpret_cast<const uchar *>(b.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

void put32(QByteArray &b, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xff);
}

// Every row of every table; the texts of the faults the reading met.
QStringList readEveryTable(const dac::TGenuineAccessFile &file, int &rows)
{
    rows = 0;
    const qint64 mark = file.Faults().Count();
    for (int t = 0; t < int(file.Tables().size()); ++t) {
        auto reader = file.ReadRows(t);
        while (reader->Next()) {
            for (int c = 0; c < int(file.Tables()[size_t(t)].Columns.size()); ++c)
                reader->Value(c);
            ++rows;
        }
    }
    return file.Faults().Since(mark);
}

QString writeCopy(const QByteArray &bytes, const QString &name)
{
    const QString path = testsupport::freshDir(QStringLiteral("pages")) + QLatin1Char('/') + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

class GenuineFixturePages : public ::testing::TestWithParam<const char *>
{
};

}  // namespace

TEST_P(GenuineFixturePages, ReadWithoutAFaultOrAWarning)
{
    GENUINE_REQUIRE_READER();
    const auto file = dac::TGenuineAccessFile::Open(copyFixture(QString::fromUtf8(GetParam())));
    int rows = 0;
    EXPECT_EQ(readEveryTable(*file, rows), QStringList());
    EXPECT_GT(rows, 0);
    EXPECT_EQ(file->Warnings(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GenuineFixturePages, ::testing::Values("fruit.mdb", "DateTestDatabase.mdb"),
                         [](const auto &info) {
                             QString n = QString::fromUtf8(info.param);
                             n.remove(QStringLiteral(".mdb"));
                             return n.toStdString();
                         });

namespace {

// fruit.mdb: the table [Fruit] is defined on page 24, its 37 rows are on
// data page 27, and its usage map is a row that lists page 27 by a bit.
constexpr qsizetype kFruitDefinition = 24;
constexpr quint32 kFruitDataPage = 27;
constexpr int kFruitRows = 37;
constexpr int kUsageMapPointer = 55;  // in a Jet 4 table definition

enum class TMapDamage { None, SecondMapPageBeyondTheEnd, SecondMapPageNoMapPage };

struct TMapCase
{
    const char *Name;
    TMapDamage Damage;
    const char *Fault;  // "" for none
};

// The usage map of [Fruit] rewritten as a map of map pages: its first entry
// names a map page appended to the file that marks page 27; a second entry
// names another map page (for the pages from 32,736 on), damaged as asked.
QByteArray fruitWithMapOfMaps(TMapDamage damage)
{
    QByteArray db = fileBytes(fixturePath(QStringLiteral("fruit.mdb")));
    const quint32 pointer = get32(db, kFruitDefinition * kPage + kUsageMapPointer);
    const qsizetype mapPageAt = qsizetype(pointer >> 8) * kPage;
    const int mapRow = int(pointer & 0xff);
    const auto word = [&](qsizetype at) { return int(uchar(db.at(at)) | uchar(db.at(at + 1)) << 8); };
    const int start = word(mapPageAt + 14 + 2 * mapRow) & 0x1fff;
    const int end = mapRow == 0 ? int(kPage) : word(mapPageAt + 12 + 2 * mapRow) & 0x1fff;
    const quint32 first = quint32(db.size() / kPage);
    QByteArray mapPage(kPage, '\0');
    mapPage[0] = 0x05;
    mapPage[1] = 0x01;
    mapPage[4 + kFruitDataPage / 8] = char(1 << (kFruitDataPage % 8));
    db.append(mapPage);
    QByteArray row(end - start, '\0');
    row[0] = 1;
    put32(row, 1, first);
    if (damage == TMapDamage::SecondMapPageBeyondTheEnd) {
        put32(row, 5, first + 100);
    } else if (damage == TMapDamage::SecondMapPageNoMapPage) {
        put32(row, 5, first + 1);
        db.append(QByteArray(kPage, '\0'));
    }
    db.replace(mapPageAt + start, row.size(), row);
    return db;
}

class GenuineMapOfMaps : public ::testing::TestWithParam<TMapCase>
{
};

}  // namespace

TEST_P(GenuineMapOfMaps, ListsThePagesOfEachMapPageAndLosesOnlyWhatAMapPageThatIsGoneLists)
{
    GENUINE_REQUIRE_READER();
    const TMapCase &c = GetParam();
    const QString path = writeCopy(fruitWithMapOfMaps(c.Damage), QStringLiteral("fruit-maps.mdb"));
    ASSERT_FALSE(path.isEmpty());
    const auto file = dac::TGenuineAccessFile::Open(path);
    const int fruit = file->FindTable(QStringLiteral("Fruit"));
    ASSERT_GE(fruit, 0);
    auto reader = file->ReadRows(fruit);
    int rows = 0;
    while (reader->Next())
        ++rows;
    EXPECT_EQ(rows, kFruitRows);
    const QStringList faults = file->Faults().Since(0);
    if (*c.Fault == '\0') {
        EXPECT_EQ(faults, QStringList());
        return;
    }
    ASSERT_EQ(faults.size(), 1) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(faults.first().contains(QStringLiteral("of the table [Fruit] of the genuine Access file '%1'").arg(path)))
        << faults.first().toStdString();
    EXPECT_TRUE(faults.first().contains(QString::fromUtf8(c.Fault))) << faults.first().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Maps, GenuineMapOfMaps,
    ::testing::Values(TMapCase{"Whole", TMapDamage::None, ""},
                      TMapCase{"MapPageBeyondTheEnd", TMapDamage::SecondMapPageBeyondTheEnd,
                               "the data pages from page 32736 on that its map page 248 lists are lost: page 248 lies "
                               "beyond the end of the file"},
                      TMapCase{"NoMapPage", TMapDamage::SecondMapPageNoMapPage,
                               "its map page 149 is no usage map page (kind 0)"}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(GenuineComplaints, WhatIsPrintedDuringTheCallIsTakenNotWritten)
{
    FILE *out = stdout;
    FILE *err = stderr;
    QString said;
    {
        dac::TGenuineComplaints complaints;
        EXPECT_NE(stdout, out);
        std::printf("error: reading page 99 failed.\n");
        std::fprintf(stderr, "Unrecognized format.\n");
        std::puts("   ");
        said = complaints.Take();
        EXPECT_EQ(complaints.Take(), QString()) << "taken once";
        {
            dac::TGenuineComplaints inner;
            std::fputs("inner\n", stderr);
            EXPECT_EQ(inner.Take(), QStringLiteral("inner"));
        }
        EXPECT_NE(stderr, err) << "the outer scope still takes";
    }
    EXPECT_EQ(stdout, out);
    EXPECT_EQ(stderr, err);
    EXPECT_EQ(said, QStringLiteral("error: reading page 99 failed.; Unrecognized format."));
}

TEST(GenuineComplaints, APageDumpIsCutToItsFirstLines)
{
    QString said;
    {
        dac::TGenuineComplaints complaints;
        std::printf("Unrecognized format.\n");
        for (int i = 0; i < 300; ++i)
            std::printf("%04dx  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00   ................\n", i * 16);
        said = complaints.Take();
    }
    EXPECT_TRUE(said.startsWith(QStringLiteral("Unrecognized format.; 0000x"))) << said.toStdString();
    EXPECT_LE(said.size(), 700);
}

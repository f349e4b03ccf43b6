// Damaged genuine Access files through the built program. Every page of each
// fixture is cut off, cut in half or zeroed in turn (whole-page damage, which
// Jet pages, having no checksum, cannot hide), and damage is aimed at what a
// read follows: a data page cut in half, a row table that counts more rows
// than a page holds, a long value whose chain of pages leads astray, a
// column of a type no reader knows, a table's properties beyond the file's
// end. Each run is bounded in time and address space. A run that ends 0 has
// copied every table exactly as from the undamaged file; any other names
// what it could not read, the table and the file. MDB Tools' own words never
// reach the terminal: standard error holds the program's lines only.
#include "UnattendedFixture.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace unattended;

namespace {

constexpr qsizetype kJetPage = 4096;  // the fixtures are Jet 4 files
constexpr int kRunTimeoutMs = 30000;
constexpr qint64 kRunMemory = qint64(1) << 30;

// A genuine file's bytes, edited page by page.
class TJetFile
{
public:
    explicit TJetFile(QByteArray bytes) : Bytes(std::move(bytes)) {}

    int Pages() const { return int(Bytes.size() / kJetPage); }
    void Zero(int page) { std::fill_n(Bytes.data() + page * kJetPage, kJetPage, '\0'); }
    void Cut(qsizetype size) { Bytes.truncate(size); }
    quint32 Get32(qsizetype at) const
    {
        const auto *p = reinterpret_cast<const uchar *>(Bytes.constData() + at);
        return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
    }
    void Put32(qsizetype at, quint32 v)
    {
        for (int i = 0; i < 4; ++i)
            Bytes[at + i] = char((v >> (8 * i)) & 0xff);
    }
    void Put16(qsizetype at, quint16 v)
    {
        Bytes[at] = char(v & 0xff);
        Bytes[at + 1] = char(v >> 8);
    }
    // Appends a long-value page holding one row (the position of the chain's
    // next row, then the part of the value) and returns its number.
    int AppendLongValuePage(quint32 next, const QByteArray &part)
    {
        const int page = Pages();
        QByteArray p(kJetPage, '\0');
        p[0] = 0x01;
        p[1] = 0x01;
        p.replace(4, 4, "LVAL");
        const int rowLength = int(4 + part.size());
        const int start = int(kJetPage) - rowLength;
        p[12] = 1;  // one row, lying from `start` to the page's end
        p[14] = char(start & 0xff);
        p[15] = char(start >> 8);
        Bytes.append(p);
        Put32(qsizetype(page) * kJetPage + start, next);
        Bytes.replace(qsizetype(page) * kJetPage + start + 4, part.size(), part);
        return page;
    }

    QByteArray Bytes;
};

QByteArray fixtureBytes(const QString &name)
{
    QFile f(testsupport::genuineFixture(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList tablesOf(const QString &fixture)
{
    if (fixture == QLatin1String("fruit.mdb"))
        return {QStringLiteral("Fruit"), QStringLiteral("Fruit Salad"), QStringLiteral("Veggie Salad"),
                QStringLiteral("Muffin/Bread"), QStringLiteral("Dried")};
    return {QStringLiteral("DateTest")};
}

struct TCopy
{
    TRun Run;
    QString Source;
    std::map<QString, QStringList> Rows;  // of each table, when the run ended 0
};

// Every table of the genuine file copied into new tables of a new database,
// in a folder of its own that is removed afterwards.
TCopy copyEveryTable(const THome &home, const QByteArray &bytes, const QStringList &tables, const QString &tag)
{
    TCopy copy;
    const QString dir = home.Path(tag);
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    copy.Source = dir + QStringLiteral("/source.mdb");
    QFile f(copy.Source);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        ADD_FAILURE() << "cannot write " << copy.Source.toStdString();
        return copy;
    }
    f.close();
    const QString target = home.CreateDatabase(dir + QStringLiteral("/target.mdb"));
    QStringList selected, maps;
    for (const QString &t : tables) {
        selected << QLatin1Char('"') + t + QLatin1Char('"');
        maps << QStringLiteral("-1;%1;To Be Created").arg(t);
    }
    const QString session =
        home.WriteFile(dir + QStringLiteral("/copy.ula"),
                       QStringLiteral("[Load]\r\nConvertType=TableSetToTableSet\r\nSourceType=TableSet\r\nDestType=TableSet\r\n"
                                      "SelectedItems=%1\r\nLoadType=Replace\r\nTableMaps=%2\r\nErrorsToAllow=0\r\n"
                                      "[SourceDB]\r\nDatabase=%3\r\n[TargetDB]\r\nDatabase=%4\r\n")
                           .arg(selected.join(QLatin1Char(',')), maps.join(QLatin1Char('|')), copy.Source, target));
    copy.Run = home.RunLogged({QStringLiteral("session=") + session}, kRunTimeoutMs);
    if (copy.Run.ExitCode == 0)
        for (const QString &t : tables)
            copy.Rows[t] = home.Rows(target, QStringLiteral("select * from [%1]").arg(t));
    QDir(dir).removeRecursively();
    return copy;
}

// Standard error holds the program's own lines, each one it also logged,
// never what MDB Tools prints; standard output holds nothing.
void ExpectOnlyTheProgramsWords(const TRun &run)
{
    static const QRegularExpression stamp(QStringLiteral("^\\[\\d{4}-\\d\\d-\\d\\d [0-9:]+\\] "));
    QSet<QString> logged;
    for (QString line : run.Log.split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\r'));
        logged.insert(line.remove(stamp));
    }
    for (QString line : run.StdErr.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        line.remove(QLatin1Char('\r'));
        EXPECT_TRUE(line.isEmpty() || logged.contains(line)) << "not the program's: " << line.toStdString();
    }
    EXPECT_TRUE(run.StdOut.isEmpty()) << run.StdOut.toStdString();
}

enum class TPageDamage { CutBefore, CutInside, Zeroed };

struct TSweepCase
{
    std::string Name;
    const char *Fixture;
    TPageDamage Damage;
    // The pages damaged in turn, [First, End); End 0: to the file's end.
    int First = 0;
    int End = 0;
};

// Each page damaged costs a run of the program, about two seconds on a busy
// machine, so a fixture's pages come in runs of this many, each a test of its
// own: a test stays far inside its time limit however loaded the machine, and
// the runs spread over the parallel test slots.
constexpr int kPagesPerSweep = 16;

// The sweeps of every fixture and kind of damage. The pages are counted from
// the fixture's size; without the fixture there is one sweep of each kind,
// which then says that the fixture is missing.
std::vector<TSweepCase> SweepCases()
{
    struct TKind
    {
        const char *Name;
        TPageDamage Damage;
    };
    const TKind kinds[] = {{"CutBefore", TPageDamage::CutBefore},
                           {"CutInside", TPageDamage::CutInside},
                           {"Zeroed", TPageDamage::Zeroed}};
    const std::pair<const char *, const char *> fixtures[] = {{"Dates", "DateTestDatabase.mdb"}, {"Fruit", "fruit.mdb"}};
    std::vector<TSweepCase> cases;
    for (const auto &[label, fixture] : fixtures) {
        const int pages = int(QFileInfo(testsupport::genuineFixture(QString::fromLatin1(fixture))).size() / kJetPage);
        for (const TKind &kind : kinds) {
            if (pages == 0) {
                cases.push_back({std::string(label) + kind.Name, fixture, kind.Damage});
                continue;
            }
            for (int first = 0; first < pages; first += kPagesPerSweep) {
                const int end = std::min(first + kPagesPerSweep, pages);
                cases.push_back({std::string(label) + kind.Name + "Pages" + std::to_string(first) + "To" +
                                     std::to_string(end - 1),
                                 fixture, kind.Damage, first, end});
            }
        }
    }
    return cases;
}

class GenuineDamageSweep : public ::testing::TestWithParam<TSweepCase>
{
};

}  // namespace

TEST_P(GenuineDamageSweep, EveryPageEndsInTimeWithTheUndamagedRowsOrSaysWhatItCouldNotRead)
{
    const TSweepCase &c = GetParam();
    UNATTENDED_REQUIRE_GENUINE("fruit.mdb");
    const QByteArray intact = fixtureBytes(QString::fromLatin1(c.Fixture));
    ASSERT_FALSE(intact.isEmpty()) << c.Fixture;
    THome home;
    home.LimitMemory(kRunMemory);
    const QStringList tables = tablesOf(QString::fromLatin1(c.Fixture));
    const TCopy undamaged = copyEveryTable(home, intact, tables, QStringLiteral("undamaged"));
    ASSERT_EQ(undamaged.Run.ExitCode, 0) << undamaged.Run.Log.toStdString();
    const int end = c.End > 0 ? c.End : TJetFile(intact).Pages();
    for (int page = c.First; page < end; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        TJetFile damaged(intact);
        if (c.Damage == TPageDamage::CutBefore)
            damaged.Cut(page * kJetPage);
        else if (c.Damage == TPageDamage::CutInside)
            damaged.Cut(page * kJetPage + kJetPage / 2);
        else
            damaged.Zero(page);
        const TCopy copy = copyEveryTable(home, damaged.Bytes, tables, QStringLiteral("damaged"));
        ExpectOnlyTheProgramsWords(copy.Run);
        if (copy.Run.ExitCode == 0) {
            EXPECT_EQ(copy.Rows, undamaged.Rows);
            continue;
        }
        EXPECT_EQ(copy.Run.ExitCode, 2) << copy.Run.StdErr.toStdString();
        // What could not be read is said, naming the file.
        EXPECT_TRUE(copy.Run.Log.contains(copy.Source)) << copy.Run.Log.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Unattended, GenuineDamageSweep, ::testing::ValuesIn(SweepCases()),
                         [](const auto &info) { return info.param.Name; });

namespace {

// DateTestDatabase.mdb: the table [DateTest] has its rows on data page 20;
// its definition is on page 18, the properties of its columns on page 36.
constexpr int kDatesDataPage = 20;
constexpr int kDatesPropertiesPage = 36;
// The definition's column entries: [ShortTextCol]'s type code.
constexpr qsizetype kShortTextType = 18 * kJetPage + 188;
// Row 0 (IDCol 1): the head of its [LongTextCol] memo, "Hello" kept in the row.
constexpr qsizetype kMemoHead = kDatesDataPage * kJetPage + 4031 + 30;

// The memo of row 0 moved onto two long-value pages appended to the file:
// 6,000 characters (Access's compressed form: FF FE and one byte each) in a
// chain of two rows, the head stating `stated` bytes with the given flags.
struct TChain
{
    int First = 0;
    int Second = 0;
};

constexpr int kChainText = 6000;
constexpr quint32 kChainBytes = 2 + kChainText;
constexpr int kFirstPart = 4000;

QByteArray chainText()
{
    QByteArray text;
    for (int i = 0; text.size() < kChainText; ++i)
        text += QByteArray::number(i).rightJustified(6, '0') + ' ';
    text.truncate(kChainText);
    return QByteArray("\xff\xfe", 2) + text;
}

TChain moveMemoToChain(TJetFile &f, quint32 stated = kChainBytes)
{
    TChain c;
    const QByteArray value = chainText();
    c.Second = f.Pages() + 1;
    c.First = f.AppendLongValuePage(quint32(c.Second) << 8, value.left(kFirstPart));
    f.AppendLongValuePage(0, value.mid(kFirstPart));
    f.Put32(kMemoHead, stated);  // no flag: a chain of long-value rows
    f.Put32(kMemoHead + 4, quint32(c.First) << 8);
    return c;
}

struct TAimedCase
{
    const char *Name;
    // Damages the file; returns the text the log must hold ("{A}" and "{B}"
    // stand for the pages of a memo's chain).
    QString (*Damage)(TJetFile &f, TChain &chain);
    int ExitCode;
    int RowsArriving;
};

class GenuineAimedDamage : public ::testing::TestWithParam<TAimedCase>
{
};

const QString kRowZeroMemo =
    QStringLiteral("Row 0 of data page 20 of the table [DateTest] of the genuine Access file '{F}' cannot be read: its "
                   "memo value of [LongTextCol] cannot be read: ");

}  // namespace

TEST_P(GenuineAimedDamage, WhatCannotBeReadIsTheRowsErrorNamingTableAndFile)
{
    const TAimedCase &c = GetParam();
    UNATTENDED_REQUIRE_GENUINE("DateTestDatabase.mdb");
    const QByteArray intact = fixtureBytes(QStringLiteral("DateTestDatabase.mdb"));
    TJetFile file(intact);
    // The bytes the damage is aimed at are what this test takes them for.
    ASSERT_EQ(file.Get32(kMemoHead), 0x80000007u) << "row 0's memo, 7 bytes kept in the row";
    ASSERT_EQ(intact.mid(kMemoHead + 12, 7), QByteArray("\xff\xfeHello"));
    ASSERT_EQ(intact.at(kShortTextType), char(0x0a)) << "a text column";
    TChain chain;
    QString logged = c.Damage(file, chain);

    THome home;
    home.LimitMemory(kRunMemory);
    const QString source = home.Path(QStringLiteral("dates.mdb"));
    QFile copy(source);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    ASSERT_EQ(copy.write(file.Bytes), file.Bytes.size());
    copy.close();
    logged.replace(QStringLiteral("{A}"), QString::number(chain.First))
        .replace(QStringLiteral("{B}"), QString::number(chain.Second))
        .replace(QStringLiteral("{F}"), source);
    home.WriteFile(QStringLiteral("dates.uld"), DateTestCopySession(home, source));
    const QString target = home.Path(QStringLiteral("target.mdb"));
    const TRun run = home.RunLogged({QStringLiteral("session=dates.uld")}, kRunTimeoutMs);
    EXPECT_EQ(run.ExitCode, c.ExitCode) << run.StdErr.toStdString() << run.Log.toStdString();
    ExpectOnlyTheProgramsWords(run);
    EXPECT_TRUE(run.Log.contains(logged)) << "wanted: " << logged.toStdString() << "\nlog: " << run.Log.toStdString();
    EXPECT_EQ(home.Count(target, QStringLiteral("DateTest")), c.RowsArriving) << run.Log.toStdString();
    // Never a row of NULLs in place of one that could not be read.
    EXPECT_EQ(home.Rows(target, QStringLiteral("select count(*) from [DateTest] where [IDCol] is null")),
              QStringList({QStringLiteral("0")}));
    if (QString::fromUtf8(c.Name) == QLatin1String("MemoOnTwoLongValuePages"))
        EXPECT_EQ(home.Rows(target, QStringLiteral("select [LongTextCol] from [DateTest] where [IDCol] = 1")),
                  QStringList({QString::fromLatin1(chainText().mid(2))}));
}

INSTANTIATE_TEST_SUITE_P(
    Unattended, GenuineAimedDamage,
    ::testing::Values(
        // A data page cut in half: its row table is there, its rows are not.
        TAimedCase{"DataPageCutInHalf",
                   [](TJetFile &f, TChain &) {
                       f.Cut(kDatesDataPage * kJetPage + kJetPage / 2);
                       return QStringLiteral("its data page 20 lies beyond the end of the file, which holds 20 whole "
                                             "pages: the file is cut short");
                   },
                   2, 0},
        TAimedCase{"DataPageZeroed",
                   [](TJetFile &f, TChain &) {
                       f.Zero(kDatesDataPage);
                       return QStringLiteral("Data page 20 of the table [DateTest] of the genuine Access file '{F}' "
                                             "cannot be read: it is no data page of the table");
                   },
                   2, 0},
        TAimedCase{"MoreRowsThanThePageHolds",
                   [](TJetFile &f, TChain &) {
                       f.Put16(kDatesDataPage * kJetPage + 12, 0xffff);
                       return QStringLiteral("Data page 20 of the table [DateTest] of the genuine Access file '{F}' "
                                             "cannot be read: it counts 65535 rows, more than a page can hold");
                   },
                   2, 0},
        TAimedCase{"ColumnOfAnUnknownType",
                   [](TJetFile &f, TChain &) {
                       f.Bytes[kShortTextType] = 0x0d;
                       return QStringLiteral("The column [ShortTextCol] of the table [DateTest] of the genuine Access "
                                             "file '{F}' is of a type this reader does not know (code 13)");
                   },
                   2, 0},
        // The properties of the table's columns lie beyond the end: the rows
        // are read, the table is described without them, and that is said.
        TAimedCase{"PropertiesBeyondTheEnd",
                   [](TJetFile &f, TChain &) {
                       f.Cut(21 * kJetPage);
                       return QStringLiteral("[warn]\tThe properties of the table [DateTest] of the genuine Access "
                                             "file '{F}' cannot be read: its long-value page 36 lies beyond the end "
                                             "of the file");
                   },
                   0, 6},
        TAimedCase{"PropertiesPageCutInHalf",
                   [](TJetFile &f, TChain &) {
                       f.Cut(kDatesPropertiesPage * kJetPage + kJetPage / 2);
                       return QStringLiteral("[warn]\tThe properties of the table [DateTest] of the genuine Access "
                                             "file '{F}' cannot be read: its long-value page 36 lies beyond the end "
                                             "of the file");
                   },
                   0, 6},
        TAimedCase{"MemoOnTwoLongValuePages",
                   [](TJetFile &f, TChain &c) {
                       c = moveMemoToChain(f);
                       return QStringLiteral("Total Convert Records: 6");
                   },
                   0, 6},
        TAimedCase{"MemoPageZeroed",
                   [](TJetFile &f, TChain &c) {
                       c = moveMemoToChain(f);
                       f.Zero(c.Second);
                       return kRowZeroMemo + QStringLiteral("page {B} that it leads to is no long-value page (kind 0)");
                   },
                   2, 5},
        TAimedCase{"MemoPageBeyondTheEnd",
                   [](TJetFile &f, TChain &c) {
                       c = moveMemoToChain(f);
                       f.Cut(c.Second * kJetPage);
                       return kRowZeroMemo + QStringLiteral("its long-value page {B} lies beyond the end of the file");
                   },
                   2, 5},
        TAimedCase{"MemoChainComesBack",
                   [](TJetFile &f, TChain &c) {
                       c = moveMemoToChain(f);
                       f.Put32(qsizetype(c.First) * kJetPage + kJetPage - 4 - kFirstPart, quint32(c.First) << 8);
                       return kRowZeroMemo + QStringLiteral("its chain of long-value rows comes back to row 0 of page {A}");
                   },
                   2, 5},
        TAimedCase{"MemoLongerThanItsRowStates",
                   [](TJetFile &f, TChain &c) {
                       c = moveMemoToChain(f, kChainBytes - 100);
                       return kRowZeroMemo + QStringLiteral("it comes out longer than the 5902 bytes its row states");
                   },
                   2, 5},
        TAimedCase{"MemoShorterThanItsRowStates",
                   [](TJetFile &f, TChain &c) {
                       c = moveMemoToChain(f, kChainBytes + 100);
                       return kRowZeroMemo + QStringLiteral("it comes out 6002 bytes long where its row states 6102");
                   },
                   2, 5},
        TAimedCase{"MemoInOneRowOfAnotherLength",
                   [](TJetFile &f, TChain &c) {
                       c = moveMemoToChain(f);
                       f.Put32(kMemoHead, 0x40000000u | 100);  // one long-value row, said to hold 100 bytes
                       return kRowZeroMemo + QStringLiteral("it comes out 4004 bytes long where its row states 100");
                   },
                   2, 5}),
    [](const auto &info) { return std::string(info.param.Name); });

// The convert item between a session and the record loop: the row range, the
// column counts and the writer of a many-to-one run.
#include "SessionModels.h"
#include "tests/support/QuietOutputer.h"
#include "tests/support/TestSupport.h"
#include "convert/UConvertItem.h"
#include "convert/UConvertMiscOptions.h"
#include "convert/UConvertOutputer.h"
#include "convert/UConvertRowsSelectOptions.h"
#include "convert/UConvertSession.h"
#include "convert/UConvertSessionExecutor.h"
#include "convert/UConvertStatus.h"
#include "convert/UConvertTypeOptions.h"
#include "convert/UGridDataConverter.h"

#include <gtest/gtest.h>

using namespace sessiontest;
using testsupport::QuietOutputer;

namespace {

// Each cell reads "row.column", with rows counted from 1 and columns from 0: Numbered(2) gives
// {"1.0", "1.1"} and {"2.0", "2.1"}. A written cell thus tells which source row it came from.
QList<QStringList> Numbered(int n, int columns = 2)
{
    QList<QStringList> rows;
    for (int i = 1; i <= n; ++i) {
        QStringList row;
        for (int c = 0; c < columns; ++c)
            row << QStringLiteral("%1.%2").arg(i).arg(c);
        rows << row;
    }
    return rows;
}

class ConvertItemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fake world is one shared object, so tables, written rows and counters of an earlier
        // test would otherwise leak into this one.
        FakeWorld::Get().Reset();
        RegisterFakeParts();
        Factory.Init();
    }

    std::unique_ptr<TConvertSession> Session(const QString &convertType, const QStringList &tables)
    {
        // The casts below hold only because SetUp registered the fake parts first; the session
        // then builds its source and destination from them.
        auto session = Factory.NewSession(TConvertTypeOptions::CreateFromConvertType(convertType));
        auto *source = static_cast<FakeSourceSet *>(session->SourceSetOptions());
        source->Tables = tables;
        source->ItemSourceOptions()->SetItemName(tables.value(0));
        // A run into one table writes here, so the tests look up their rows under "Out".
        static_cast<FakeDestOptions *>(session->DestSetOptions()->ItemDestOptions())->Target = QStringLiteral("Out");
        return session;
    }

    QStringList Run(TConvertSession &session)
    {
        // Each call makes a new executor but keeps the fixture's outputer, so after a second run
        // in one test the returned lines also hold those of the first.
        TConvertSessionExecutor executor;
        executor.SetSession(&session);
        executor.SetOutputer(&Outputer);
        executor.Execute();
        return Outputer.Lines;
    }

    TestFactory Factory;
    QuietOutputer Outputer;
};

// One row range with the rows it should deliver. An empty error means that the messages are not
// checked, not that there must be none.
struct RangeCase
{
    const char *name;
    QString loadRowsType;
    int skip;
    int load;
    int rows;
    QStringList written;  // first column of each written row
    QString error;
};

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class RowRangeTest : public ConvertItemTest, public ::testing::WithParamInterface<RangeCase>
{
};

TEST_P(RowRangeTest, CopiesTheSelectedRows)
{
    const RangeCase &c = GetParam();
    FakeWorld::Get().Tables.insert(QStringLiteral("T"), FakeTable{{QStringLiteral("A"), QStringLiteral("B")},
                                                                  Numbered(c.rows)});
    auto session = Session(QStringLiteral("TableToTable"), {QStringLiteral("T")});
    // The range belongs to the session's options and has to be set before Run.
    session->RowsSelectOptions()->LoadRowsType = c.loadRowsType;
    session->RowsSelectOptions()->SkipRows = c.skip;
    session->RowsSelectOptions()->LoadRows = c.load;
    const QStringList lines = Run(*session);
    QStringList written;
    // A target that was never written gives an empty list here, the same as one written with no
    // rows.
    for (const QStringList &row : FakeWorld::Get().Written.value(QStringLiteral("Out")))
        written << row.value(0);
    EXPECT_EQ(written, c.written);
    if (!c.error.isEmpty())
        EXPECT_TRUE(lines.contains(c.error)) << lines.join(QLatin1Char('|')).toStdString();
}

// Both ends are included: Firsts(11, 20) gives ten entries, "11.0" to "20.0".
QStringList Firsts(int from, int to)
{
    QStringList list;
    for (int i = from; i <= to; ++i)
        list << QStringLiteral("%1.0").arg(i);
    return list;
}

// Skipping comes before the limit: skip 10, load 10 of 25 rows gives rows 11 to 20, and a limit of
// 100 ends at row 25. The type is compared without regard to case, and with "all" both numbers are
// ignored. Loading 0 rows means none, not unlimited, and skipping all 10 of 10 rows is reported as
// an error.
INSTANTIATE_TEST_SUITE_P(
    Ranges, RowRangeTest,
    ::testing::Values(
        RangeCase{"FirstHundredOfAThousand", QStringLiteral("part"), 0, 100, 1000, Firsts(1, 100), QString()},
        RangeCase{"PartInCapitals", QStringLiteral("PART"), 10, 10, 25, Firsts(11, 20), QString()},
        RangeCase{"LimitBeyondTheEnd", QStringLiteral("Part"), 10, 100, 25, Firsts(11, 25), QString()},
        RangeCase{"OtherTextReadsAll", QStringLiteral("all"), 10, 2, 5, Firsts(1, 5), QString()},
        RangeCase{"SkippingEveryRow", QStringLiteral("part"), 10, 100, 10, QStringList(),
                  QStringLiteral("Error: Skip rows (10) >= Total rows (10)")},
        RangeCase{"NothingToLoad", QStringLiteral("part"), 5, 0, 10, QStringList(), QString()}),
    [](const ::testing::TestParamInfo<RangeCase> &info) { return std::string(info.param.name); });

TEST_F(ConvertItemTest, AWriterWithFewerColumnsThanTheReaderFailsTheItem)
{
    FakeWorld::Get().Tables.insert(QStringLiteral("Wide"),
                                   FakeTable{{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                              QStringLiteral("d"), QStringLiteral("e")},
                                             Numbered(2, 5)});
    // One less than the five columns read, the smallest difference that must be refused.
    FakeWorld::Get().WriterFieldCount = 4;
    auto session = Session(QStringLiteral("TableToTable"), {QStringLiteral("Wide")});
    const QStringList lines = Run(*session);
    // The outputer's list is searched for a whole line, so the message has to match to the last
    // blank.
    EXPECT_TRUE(lines.contains(QStringLiteral("ReadColumnCount: 5 > WriteColumnCount: 4, "
                                              "SourceOptions.SelectedColumnCount: 5, "
                                              "SourceOptions.OriginColumnCount: 5. ")))
        << lines.join(QLatin1Char('|')).toStdString();
    // The counts are compared before the first row is copied, so nothing half written is left in
    // the target.
    EXPECT_TRUE(FakeWorld::Get().Written.value(QStringLiteral("Out")).isEmpty());
}

TEST_F(ConvertItemTest, AWriterWithMoreColumnsIsAccepted)
{
    FakeWorld::Get().Tables.insert(QStringLiteral("Narrow"), FakeTable{{QStringLiteral("a")}, Numbered(2, 1)});
    // The opposite case: one column read and six to write. Extra columns on the writer's side are
    // no error, and both rows arrive.
    FakeWorld::Get().WriterFieldCount = 6;
    auto session = Session(QStringLiteral("TableToTable"), {QStringLiteral("Narrow")});
    Run(*session);
    EXPECT_EQ(FakeWorld::Get().Written.value(QStringLiteral("Out")).size(), 2);
}

TEST_F(ConvertItemTest, AManyToOneRunPreparesTheDestinationForTheFirstItemOnly)
{
    for (const char *name : {"A", "B", "C"})
        FakeWorld::Get().Tables.insert(QString::fromLatin1(name), FakeTable{{QStringLiteral("x")}, Numbered(2, 1)});
    auto session = Session(QStringLiteral("TableSetToTable"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    Run(*session);
    // Three items share one writer, which is selected once; the rows of all three, 3 x 2 = 6, end
    // up in the same target.
    EXPECT_EQ(FakeWorld::Get().WritersSelected, 1);
    EXPECT_EQ(FakeWorld::Get().Written.value(QStringLiteral("Out")).size(), 6);
    // A second run of the same session takes the writer anew.
    Run(*session);
    EXPECT_EQ(FakeWorld::Get().WritersSelected, 2);
}

TEST_F(ConvertItemTest, AManyToOneRunWhoseFirstItemFailsPreparesTheWriterForTheNext)
{
    // The third value makes this table fail, so the item that would normally prepare the writer
    // never gets that far.
    FakeWorld::Get().Tables.insert(QStringLiteral("Broken"), FakeTable{{QStringLiteral("x")}, Numbered(1, 1), true});
    FakeWorld::Get().Tables.insert(QStringLiteral("Good"), FakeTable{{QStringLiteral("x")}, Numbered(3, 1)});
    auto session = Session(QStringLiteral("TableSetToTable"), {QStringLiteral("Broken"), QStringLiteral("Good")});
    Run(*session);
    EXPECT_EQ(FakeWorld::Get().Written.value(QStringLiteral("Out")).size(), 3);
    // The one BeforeWork belongs to Good. If the preparation were tied to index 0 alone, the
    // writer would be used without it; if it were repeated, a second BeforeWork would stand here.
    EXPECT_EQ(FakeWorld::Get().WriterCalls, (QStringList{QStringLiteral("BeforeWork Out"), QStringLiteral("AfterWork Out")}));
}

TEST_F(ConvertItemTest, PreparingWithoutASelectedItemIsRefused)
{
    TConvertItem item;
    // With no item selected there is nothing to prepare from, and the caller gets an exception.
    EXPECT_THROW(item.Prepare(), Exception);
}

} // namespace

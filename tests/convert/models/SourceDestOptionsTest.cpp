// Source options (column selection, samples, the reader they hand out),
// destination options (items and formats) and the set options' makers.
#include "ModelTestSupport.h"
#include "formats/UDateFormatMatcher.h"
#include "convert/UDestOptions.h"
#include "convert/UDestSetOptions.h"
#include "convert/UItemMapOptions.h"
#include "convert/UItemOptionsFactory.h"
#include "convert/UPartColumnDataReader.h"
#include "convert/USourceSetOptions.h"
#include "convert/UTableStruct.h"

#include <gtest/gtest.h>

using namespace models;
using fakes::Count;
using fakes::MakeRows;

namespace {

// ---------------------------------------------------------------------------
// Column keys

TEST(SourceOptionsColumns, SavedOneBasedAndLoadedZeroBased)
{
    const QString file = NewFile(QStringLiteral("s.uld"));
    auto options = NewFakeSource();
    options->AddSelectedColumn(0, QStringLiteral("A"));
    options->AddSelectedColumn(2, QStringLiteral("C"));
    options->MapColumns = true;
    options->SaveToFile(file, QStringLiteral("Load"));
    // Each index is written plus one, so 0 and 2 become "1|3", while the names are stored as they
    // are and the flag as 1 or 0. Loading subtracts the one again.
    EXPECT_EQ(ReadFile(file), QByteArray("[Load]\r\nColumns=1|3\r\nSelectedColumnNames=A|C\r\nMapColumns=1\r\n"));

    auto loaded = NewFakeSource();
    loaded->LoadFromFile(file, QStringLiteral("Load"));
    EXPECT_EQ(loaded->SelectedColumnIndexes, (QList<int>{0, 2}));
    EXPECT_EQ(loaded->SelectedColumnNames, (QStringList{"A", "C"}));
    EXPECT_TRUE(loaded->MapColumns);
    EXPECT_TRUE(loaded->IsEqual(options.get()));
}

// An empty value in the file does not mean "clear the selection": a load leaves lists that were
// filled before as they are. Code that reuses a source object must clear it first if it wants the
// saved empty selection.
TEST(SourceOptionsColumns, EmptySelectionWritesEmptyValuesAndLoadingItKeepsTheLists)
{
    const QString file = NewFile(QStringLiteral("s.uld"));
    auto options = NewFakeSource();
    options->SaveToFile(file, QStringLiteral("Load"));
    EXPECT_EQ(ReadFile(file), QByteArray("[Load]\r\nColumns=\r\nSelectedColumnNames=\r\nMapColumns=0\r\n"));

    auto loaded = NewFakeSource();
    // A selection that differs from the saved one, so that clearing or replacing it would show.
    loaded->AddSelectedColumn(1, QStringLiteral("B"));
    loaded->LoadFromFile(file, QStringLiteral("Load"));
    EXPECT_EQ(loaded->SelectedColumnIndexes, QList<int>{1});
    EXPECT_EQ(loaded->SelectedColumnNames, QStringList{"B"});
}

// "1||3" splits into "1", "" and "3", and the empty middle part is no number. The whole value is
// refused; the good parts 1 and 3 are not taken over.
TEST(SourceOptionsColumns, EntryThatIsNoIntegerRaisesAndLeavesTheSelection)
{
    const QString file = WriteFile(QStringLiteral("s.uld"), "[Load]\r\nColumns=1||3\r\n");
    auto options = NewFakeSource();
    options->AddSelectedColumn(1, QStringLiteral("B"));
    try {
        options->LoadFromFile(file, QStringLiteral("Load"));
        // ADD_FAILURE does not return, so the selection is still checked below even if no error
        // came.
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message.endsWith(QStringLiteral("holds \"1||3\" in [Load] Columns, which is not a list of column "
                                                      "numbers joined by \"|\" (\"\" is no number).")))
            << e.Message.toStdString();
    }
    EXPECT_EQ(options->SelectedColumnIndexes, QList<int>{1});
}

TEST(SourceOptionsColumns, ComparisonCoversBothListsAndTheFlag)
{
    auto a = NewFakeSource();
    auto b = NewFakeSource();
    a->AddSelectedColumn(0, QStringLiteral("A"));
    b->AddSelectedColumn(0, QStringLiteral("A"));
    EXPECT_TRUE(a->IsEqual(b.get()));
    b->MapColumns = true;
    EXPECT_FALSE(a->IsEqual(b.get()));
    // Set back first, so that the changed name is the only difference left for the last check.
    b->MapColumns = false;
    // Names are compared with their letter case here, although PrepareConvert finds columns
    // ignoring it.
    b->SelectedColumnNames[0] = QStringLiteral("a");
    EXPECT_FALSE(a->IsEqual(b.get()));
}

// ---------------------------------------------------------------------------
// Samples

struct SampleCase
{
    const char *name;
    int rows;
    Count count;
    int stale;  // rows the count claims beyond the real ones
    // The samples expected: the number of rows but at most 10 when the reader knows its count, and
    // 0 when it does not.
    int samples;
};

class SourceSamples : public ::testing::TestWithParam<SampleCase>
{
};

// AfterLoad fills both OriginColumns and SampleRows from the reader. Cell texts count rows from
// one and columns from zero, so "r1c0" is the first cell of the first row.
TEST_P(SourceSamples, ReadAtMostTenRowsAndTheColumnNames)
{
    const SampleCase &c = GetParam();
    auto options = NewFakeSource();
    options->Rows = MakeRows(c.rows, 3);
    options->CountMode = c.count;
    options->AfterLoad();
    EXPECT_EQ(options->OriginColumns, (QStringList{"A", "B", "C"}));
    EXPECT_EQ(options->SampleRows.size(), c.samples);
    // first() and last() need a list that is not empty, so the cases without samples skip these
    // checks.
    if (c.samples > 0) {
        EXPECT_EQ(options->SampleRows.first(), (QStringList{"r1c0", "r1c1", "r1c2"}));
        // The last sample carries its own row number: with 50 rows and 10 samples it must start
        // with "r10c0", which shows that the first ten rows were taken.
        EXPECT_EQ(options->SampleRows.last().first(), QStringLiteral("r%1c0").arg(c.samples));
    }
    // Reading the samples must leave the reader closed again for whoever opens it next.
    EXPECT_FALSE(options->FakeReader()->Opened);
}

// The last case has five rows but an unknown count, and gives no samples at all: sampling relies
// on the count and does not try to read without one.
INSTANTIATE_TEST_SUITE_P(Table, SourceSamples,
                         ::testing::Values(SampleCase{"ThreeRows", 3, Count::Known, 0, 3},
                                           SampleCase{"FiftyRows", 50, Count::Known, 0, 10},
                                           SampleCase{"NoRows", 0, Count::Known, 0, 0},
                                           SampleCase{"UnknownCountGivesNoSamples", 5, Count::Unknown, 0, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

// A count that says more rows than the reader has must not read past the end.
class TStaleCountReader : public fakes::TFakeReader
{
public:
    using TFakeReader::TFakeReader;
    // Claims ten rows whatever Rows holds.
    int RowCount() const override { return 10; }
};

// Only the making of the reader changes. The inherited ConfigDataReader still fills it, and its
// cast stays valid because TStaleCountReader derives from TFakeReader.
class TStaleSource : public TFakeSourceOptions
{
public:
    std::unique_ptr<TDataReader> CreateDataReader() override
    {
        return std::make_unique<TStaleCountReader>(QStringList(), QList<QStringList>());
    }
};

// The count claims 10 and there are 3 rows, so a loop bounded by min(10, count) alone would run
// seven steps too far. Sampling must also stop when the reader has no more rows.
TEST(SourceSamples, StaleCountStopsAtTheLastRow)
{
    TStaleSource options;
    options.Init();
    options.Rows = MakeRows(3, 3);
    options.AfterLoad();
    EXPECT_EQ(options.SampleRows.size(), 3);
}

// ---------------------------------------------------------------------------
// The reader for converting

TEST(SourceOptionsReader, AllColumnsInOrderGiveTheReaderItself)
{
    auto options = NewFakeSource();
    options->Rows = MakeRows(2, 3);
    // Nothing was selected, so PrepareConvert selects every column in the source's order. Such a
    // selection needs no mapping, and DataReader hands out the source's own reader instead of a
    // view.
    options->PrepareConvert();
    EXPECT_EQ(options->SelectedColumnIndexes, (QList<int>{0, 1, 2}));
    EXPECT_EQ(options->DataReader(), options->Reader());
    EXPECT_EQ(options->GetFieldNames(), (QStringList{"A", "B", "C"}));
}

// The indexes passed here are wrong on purpose: "c" comes with 0 but is column 2, and "A" comes
// with 1 but is column 0. PrepareConvert looks the names up and corrects the indexes to {2, 0}, so
// a source whose columns moved still gives the chosen ones.
TEST(SourceOptionsReader, SomeColumnsGiveAColumnViewInSelectedOrder)
{
    auto options = NewFakeSource();
    options->Rows = MakeRows(2, 3);
    options->AddSelectedColumn(0, QStringLiteral("c"));  // names win, ignoring case
    options->AddSelectedColumn(1, QStringLiteral("A"));
    options->PrepareConvert();
    TDataReader *reader = options->DataReader();
    // Asserted, as the cast and the map check below make sense only for a separate reader.
    ASSERT_NE(reader, options->Reader());
    auto *view = dynamic_cast<TPartColumnDataReader *>(reader);
    ASSERT_TRUE(view);
    // Position in the view leads to the source's column index, held as text: view column 0 reads
    // source column 2.
    EXPECT_EQ(view->ColumnMap(), (QStringList{"2", "0"}));
    EXPECT_EQ(options->SelectedColumnIndexes, (QList<int>{2, 0}));
    // The name comes from the source, "C", and not from the selection, which says "c".
    EXPECT_EQ(view->GetColumnName(0), QStringLiteral("C"));
}

// With no names to look up, the index is used as it stands. One column out of three is not the
// full selection, so a view is still needed.
TEST(SourceOptionsReader, IndexesAloneStillGiveAView)
{
    auto options = NewFakeSource();
    options->Rows = MakeRows(2, 3);
    options->SelectedColumnIndexes = {1};
    options->PrepareConvert();
    auto *view = dynamic_cast<TPartColumnDataReader *>(options->DataReader());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->ColumnMap(), QStringList{"1"});
}

// The three columns have the indexes 0 to 2, so 3 is out of range. One such index drops the whole
// selection, the valid "A" included, and all columns are selected instead; no error is raised.
TEST(SourceOptionsReader, IndexBeyondTheColumnsClearsTheSelection)
{
    auto options = NewFakeSource();
    options->Rows = MakeRows(2, 3);
    options->AddSelectedColumn(0, QStringLiteral("A"));
    options->AddSelectedColumn(3, QStringLiteral("D"));
    options->PrepareConvert();
    EXPECT_EQ(options->SelectedColumnIndexes, (QList<int>{0, 1, 2}));
    EXPECT_EQ(options->SelectedColumnNames, (QStringList{"A", "B", "C"}));
    EXPECT_EQ(options->DataReader(), options->Reader());
}

// Loading subtracts one without a range check, so "0|2" becomes {-1, 1}. The -1 is caught only in
// PrepareConvert, which then falls back to all columns as it does for an index that is too high.
TEST(SourceOptionsReader, ColumnsZeroInAFileCountsAsOutOfRange)
{
    const QString file = WriteFile(QStringLiteral("s.uld"), "[Load]\r\nColumns=0|2\r\n");
    auto options = NewFakeSource();
    options->Rows = MakeRows(1, 3);
    options->LoadFromFile(file, QStringLiteral("Load"));
    ASSERT_EQ(options->SelectedColumnIndexes, (QList<int>{-1, 1}));
    options->PrepareConvert();
    EXPECT_EQ(options->SelectedColumnIndexes, (QList<int>{0, 1, 2}));
}

// Here the index 1 is in range and only the name is unknown, so the selection is not reset to all
// columns. PrepareConvert passes, and the error comes from DataReader, which is why only that call
// stands in the try block. The end of the message is the text from GetSourceText.
TEST(SourceOptionsReader, SelectedColumnTheSourceLostFailsWithItsName)
{
    auto options = NewFakeSource();
    options->Rows = MakeRows(1, 3);
    options->AddSelectedColumn(0, QStringLiteral("A"));
    options->AddSelectedColumn(1, QStringLiteral("Gone"));
    options->PrepareConvert();
    try {
        options->DataReader();
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message,
                  QStringLiteral("The selected column \"Gone\" is not among the columns of the source Table: fruit"));
    }
}

TEST(SourceOptions, DescriptionAddsTheSourceText)
{
    auto options = NewFakeSource();
    // The class named is the derived one, not TSourceOptions, so the description depends on the
    // object's real type.
    EXPECT_EQ(options->GetDescription(), QStringLiteral("DataConvertModel class TFakeSourceOptions\r\nSource:Table: fruit"));
}

// The same call is made twice with only the flag changed: a mapped selection survives, an unmapped
// one loses its indexes and its names together. The two lists run in parallel, so they must be
// emptied as a pair.
TEST(SourceOptions, ClearColumnsOnlyWhenNotMapped)
{
    auto options = NewFakeSource();
    options->AddSelectedColumn(0, QStringLiteral("A"));
    options->MapColumns = true;
    options->ClearColumnsIfNotMapped();
    EXPECT_EQ(options->SelectedColumnCount(), 1);
    options->MapColumns = false;
    options->ClearColumnsIfNotMapped();
    EXPECT_EQ(options->SelectedColumnCount(), 0);
    EXPECT_TRUE(options->SelectedColumnNames.isEmpty());
}

// ---------------------------------------------------------------------------
// Destination items

class TDateFieldMatcher : public TDateFormatMatcher
{
public:
    bool CanMatch() const override { return true; }
    // Only names that start with a small "d" count as date fields, so of the items in the test
    // below "dBorn" matches while "Name" and "Code" do not.
    bool IsDateField(const QString &fieldName) override { return fieldName.startsWith(QLatin1Char('d')); }
};

// The two ways to add an item differ. AddItem asks the matcher and drops the format of a field
// that is no date; AddStoredItem keeps the format without regard to the field. "Name" and "Code"
// are both no date fields, so the different results come from the method used.
TEST(DestOptionsItems, PagesKeepFormatsOnlyForDateFieldsFilesKeepThemAll)
{
    fakes::TFakeDestOptions options;
    TDateFieldMatcher matcher;
    options.SetDateFormatMatcher(&matcher);
    options.AddItem({QStringLiteral("dBorn"), QStringLiteral("yyyy-mm-dd"), QString(), false});
    options.AddItem({QStringLiteral("Name"), QStringLiteral("yyyy-mm-dd"), QStringLiteral("N/A"), true});
    options.AddStoredItem({QStringLiteral("Code"), QStringLiteral("dd.mm.yyyy"), QString(), false});

    ASSERT_EQ(options.GetItemCount(), 3);
    EXPECT_EQ(options.GetItemFormat(0), QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(options.GetItemFormat(1), QString());
    // Only the format was dropped: the option text and the flag of the same item stay.
    EXPECT_EQ(options.GetItemOption(1), QStringLiteral("N/A"));
    EXPECT_TRUE(options.IsItemFlagged(1));
    EXPECT_FALSE(options.IsItemFlagged(0));
    EXPECT_EQ(options.GetItemFormat(2), QStringLiteral("dd.mm.yyyy"));
    EXPECT_EQ(options.GetItemName(2), QStringLiteral("Code"));
}

// Two items that differ only in the last member, the flag, compare as equal, so a change of flags
// alone does not make the options count as changed. A different format does.
TEST(DestOptionsItems, ComparisonIgnoresTheFlags)
{
    fakes::TFakeDestOptions a, b;
    a.AddStoredItem({QStringLiteral("x"), QStringLiteral("f"), QStringLiteral("o"), true});
    b.AddStoredItem({QStringLiteral("x"), QStringLiteral("f"), QStringLiteral("o"), false});
    EXPECT_TRUE(a.IsEqual(&b));
    // Without clearing, b would hold two items and the count alone would make the pair unequal.
    b.ClearItems();
    b.AddStoredItem({QStringLiteral("x"), QStringLiteral("g"), QStringLiteral("o"), false});
    EXPECT_FALSE(a.IsEqual(&b));
}

// Formats are found by field name, ignoring case, and not by position. The second item's "f2"
// therefore replaces "f1" for the first item as well.
TEST(DestOptionsItems, NamesDifferingByCaseShareAFormat)
{
    fakes::TFakeDestOptions options;
    options.AddStoredItem({QStringLiteral("When"), QStringLiteral("f1"), QString(), false});
    options.AddStoredItem({QStringLiteral("when"), QStringLiteral("f2"), QString(), false});
    EXPECT_EQ(options.GetItemFormat(0), QStringLiteral("f2"));
}

// ---------------------------------------------------------------------------
// Set options and their makers

class TFakeSourceSet : public TSourceSetOptions
{
public:
    using TSourceSetOptions::TSourceSetOptions;
    void SaveToFile(const QString &, const QString &) const override {}
    void LoadFromFile(const QString &, const QString &) override {}
    bool IsEqual(const TDataConvertModel *) const override { return true; }
    void SelectItem(int) override {}
    // A fixed count that no other fake returns, so the item map test can tell that its 4 came from
    // here.
    int GetItemCount() const override { return 4; }
    QString GetSourceText() const override { return QStringLiteral("set"); }
};

class TFakeDestSet : public TDestSetOptions
{
public:
    using TDestSetOptions::TDestSetOptions;
    void SaveToFile(const QString &, const QString &) const override {}
    void LoadFromFile(const QString &, const QString &) override {}
    bool IsEqual(const TDataConvertModel *) const override { return true; }
    void SelectItem(const TReferableItems &) override {}
    QString GetDestText() const override { return QStringLiteral("set"); }
};

// Leaves GetItemCount to the base class, since that is the method under test.
class TFakeItemMap : public TItemMapOptions
{
public:
    void SaveToFile(const QString &, const QString &) const override {}
    void LoadFromFile(const QString &, const QString &) override {}
    bool IsEqual(const TDataConvertModel *) const override { return true; }
    void SelectItem(int) override {}
};

// Writes down each request in Asked, in order and with a prefix for its kind, and hands out
// working fakes so that Init can finish.
class TRecordingFactory : public TItemOptionsFactory
{
public:
    QStringList Asked;
    std::unique_ptr<TSourceOptions> NewSourceOptions(const QString &type) override
    {
        Asked << QStringLiteral("source:") + type;
        return NewFakeSource();
    }
    std::unique_ptr<TDestOptions> NewDestOptions(const QString &type) override
    {
        Asked << QStringLiteral("dest:") + type;
        return std::make_unique<fakes::TFakeDestOptions>();
    }
};

// The sets do not create their item options themselves: Init asks the process-wide factory,
// passing on the type given to the constructor. The factory must therefore be registered before
// Init runs.
TEST(SetOptions, ItemOptionsComeFromTheProcessWideFactory)
{
    TRecordingFactory factory;
    SetItemOptionsFactory(&factory);
    TFakeSourceSet sources(QStringLiteral("Table"));
    sources.Init();
    TFakeDestSet dests(QStringLiteral("Table"));
    dests.Init();
    // Unregistered as soon as both sets are made, so it does not leak into other tests. The item
    // options already made stay with their sets, as the checks below show.
    SetItemOptionsFactory(nullptr);

    EXPECT_EQ(factory.Asked, (QStringList{"source:Table", "dest:Table"}));
    EXPECT_TRUE(sources.ItemSourceOptions());
    EXPECT_TRUE(dests.ItemDestOptions());

    TFakeItemMap map;
    // Without a source set the map counts 0 items; once it has one, it takes the count from there.
    EXPECT_EQ(map.GetItemCount(), 0);
    map.SetSourceSetOptions(&sources);
    map.SetDestSetOptions(&dests);
    EXPECT_EQ(map.GetItemCount(), 4);
}

TEST(SetOptions, WithoutAFactoryTheMakerSaysSo)
{
    // Makes sure that no factory is left from another test, as the registration is shared by the
    // whole process.
    SetItemOptionsFactory(nullptr);
    TFakeSourceSet sources(QStringLiteral("Table"));
    EXPECT_THROW(sources.Init(), Exception);
}

// The factory is never unregistered by hand. Leaving the inner block destroys it, and its
// destruction must clear the process-wide pointer, or the next Init would call a dead object.
TEST(SetOptions, AFactoryThatGoesAwayIsNoLongerReached)
{
    {
        TRecordingFactory factory;
        SetItemOptionsFactory(&factory);
        EXPECT_EQ(ItemOptionsFactory(), &factory);
    }
    EXPECT_EQ(ItemOptionsFactory(), nullptr);
}

} // namespace

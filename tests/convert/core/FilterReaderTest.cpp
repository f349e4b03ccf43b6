// The column view, the row-range view and the reader and writer contracts'
// defaults.
#include "ConvertFakes.h"
#include "convert/UFilterDataReader.h"
#include "convert/UGridDataConverter.h"
#include "convert/UPartColumnDataReader.h"
#include "convert/UPartRowDataReader.h"

#include <gtest/gtest.h>

using namespace fakes;

namespace {

// ---------------------------------------------------------------------------
// Row range through the record loop

struct RowRangeCase
{
    const char *name;
    int rows;
    Count count;
    qint64 skip;
    qint64 limit;
    // Set to -1 where the source cannot tell its count, and not checked for the cases that expect
    // an error.
    int reportedCount;      // the view's count after opening
    int firstDelivered;     // first wrapped row delivered (0: none)
    int delivered;          // rows delivered
    const char *error;      // the item's failure, or ""
};

class RowRange : public ::testing::TestWithParam<RowRangeCase>
{
};

// Sends the view through the real record loop, so opening, skipping, counting and closing are
// checked together and not just the arithmetic of the view.
TEST_P(RowRange, DeliversExactlyTheRequestedRows)
{
    const RowRangeCase &c = GetParam();
    TFakeReader source(MakeColumns(1), MakeRows(c.rows, 1));
    source.CountMode = c.count;
    // The view takes its first row counted from 1, while the table gives the rows to skip.
    // Skipping 10 means starting at row 11.
    TPartRowDataReader view(&source, c.skip + 1, c.limit);
    TFakeWriter writer(MakeColumns(1));
    writer.RowSource = &view;
    TFakeItem item;
    item.Reader = &view;
    item.Writer = &writer;
    TGridDataConverter converter;
    converter.SetConvertItem(&item);
    // Starts at -2 because -1 already means an unknown count. A start event that never came is
    // thus told apart.
    int countAtStart = -2;
    converter.Status()->OnStart = [&](TConvertStatus *s) { countAtStart = s->TotalRows; };

    // A non-empty error text marks a case in which Execute must raise.
    if (*c.error) {
        try {
            converter.Execute();
            FAIL() << "no exception";
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message, QString::fromUtf8(c.error));
        }
        EXPECT_TRUE(writer.Written.isEmpty());
        // The source must be closed exactly once even though the run failed.
        EXPECT_EQ(source.CloseCount, 1);
        return;
    }
    converter.Execute();
    EXPECT_EQ(countAtStart, c.reportedCount);
    QList<QStringList> expected;
    // Builds the cells MakeRows gave the source. With a first row of 21 and 5 rows delivered these
    // are r21c0 to r25c0.
    for (int r = 0; r < c.delivered; ++r)
        expected << QStringList{QStringLiteral("r%1c0").arg(c.firstDelivered + r)};
    EXPECT_EQ(writer.Written, expected);
    EXPECT_EQ(converter.Status()->ConvertedCount, c.delivered);
}

// The known count is the smaller of the limit and the rows left: 25 rows less 10 leave 15, so a
// limit of 100 reports 15. Skipping the whole of a non-empty source is an error if its count is
// known, at the latest after opening. An unknown count or an empty source ends quietly with no
// rows. The huge skip plus 1 does not fit into 32 bits, which is why the skip is a qint64.
INSTANTIATE_TEST_SUITE_P(
    Table, RowRange,
    ::testing::Values(
        RowRangeCase{"SkipTenTakeTenOf25", 25, Count::Known, 10, 10, 10, 11, 10, ""},
        RowRangeCase{"SkipTenTake100Of25", 25, Count::Known, 10, 100, 15, 11, 15, ""},
        RowRangeCase{"NoSkipLimitAboveCount", 25, Count::Known, 0, 100, 25, 1, 25, ""},
        RowRangeCase{"NoSkipFirst100Of1000", 1000, Count::Known, 0, 100, 100, 1, 100, ""},
        RowRangeCase{"SkipAllButOne", 11, Count::Known, 10, 5, 1, 11, 1, ""},
        RowRangeCase{"SkipMoreThanTheRows", 5, Count::Known, 10, 5, 0, 0, 0, "Error: Skip rows (10) >= Total rows (5)"},
        RowRangeCase{"SkipAsManyAsTheRows", 10, Count::Known, 10, 100, 0, 0, 0, "Error: Skip rows (10) >= Total rows (10)"},
        RowRangeCase{"CountOnlyAfterOpenStillChecked", 10, Count::ZeroUntilOpen, 10, 100, 0, 0, 0,
                     "Error: Skip rows (10) >= Total rows (10)"},
        RowRangeCase{"CountOnlyAfterOpenSkipsAndLimits", 25, Count::ZeroUntilOpen, 10, 10, 10, 11, 10, ""},
        RowRangeCase{"UnknownCountSkipsAndLimits", 25, Count::Unknown, 10, 5, -1, 11, 5, ""},
        RowRangeCase{"UnknownCountLimitBeyondTheEnd", 25, Count::Unknown, 20, 100, -1, 21, 5, ""},
        RowRangeCase{"UnknownCountSkipBeyondTheEnd", 25, Count::Unknown, 30, 5, -1, 0, 0, ""},
        RowRangeCase{"LimitZeroDeliversNothing", 25, Count::Known, 5, 0, 0, 0, 0, ""},
        RowRangeCase{"LimitZeroUnknownCountDeliversNothing", 25, Count::Unknown, 5, 0, -1, 0, 0, ""},
        RowRangeCase{"EmptySourceNoError", 0, Count::Known, 10, 5, 0, 0, 0, ""},
        RowRangeCase{"HugeSkipDoesNotOverflow", 5, Count::Known, qint64(2147483647), 5, 0, 0, 0,
                     "Error: Skip rows (2147483647) >= Total rows (5)"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PartRowDataReader, CountFollowsTheFormulaBeforeOpening)
{
    TFakeReader source(MakeColumns(1), MakeRows(25, 1));
    // Of 25 rows, 10 are skipped and 15 remain, which the limit cuts to 10.
    EXPECT_EQ(TPartRowDataReader(&source, 11, 10).RowCount(), 10);
    EXPECT_EQ(TPartRowDataReader(&source, 11, 100).RowCount(), 15);
    EXPECT_EQ(TPartRowDataReader(&source, 1, 100).RowCount(), 25);
    TFakeReader small(MakeColumns(1), MakeRows(5, 1));
    // Skipping 10 of 5 rows gives 0, not -5. A negative result could be taken for the -1 of an
    // unknown count.
    EXPECT_EQ(TPartRowDataReader(&small, 11, 10).RowCount(), 0);
    EXPECT_FALSE(TPartRowDataReader(&small, 11, 10).IsRowCountUnknown());
}

TEST(PartRowDataReader, GotoIndexMovesTheWrappedReaderByTheSkip)
{
    TCallLog log;
    TFakeReader source(MakeColumns(1), MakeRows(25, 1), &log);
    TPartRowDataReader view(&source, 11, 10);
    // The source is opened directly and not through the view, so the move to row 11 comes from
    // GotoIndex alone.
    source.Open();
    view.GotoIndex(1);
    EXPECT_TRUE(log.contains(QStringLiteral("GotoIndex(11)")));
    EXPECT_EQ(source.RowNo(), 11);
    // The view numbers its rows from 1 again, but the position text names the row of the source,
    // which is the one a user can look up.
    EXPECT_EQ(view.RowNo(), 1);
    EXPECT_EQ(view.GetPositionText(), QStringLiteral(" Row 11"));
}

TEST(PartRowDataReader, RefusesNegativeRanges)
{
    TFakeReader source(MakeColumns(1), MakeRows(5, 1));
    try {
        // A first row of 0 means skipping -1 rows, and the message gives that skip and not the
        // argument.
        TPartRowDataReader view(&source, 0, 5);
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Error: Skip rows (-1) can not be negative"));
    }
    try {
        TPartRowDataReader view(&source, 1, -3);
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Error: Load rows (-3) can not be negative"));
    }
}

// The view puts its own line first and adds the wrapped reader's text after a line break and one
// space.
TEST(PartRowDataReader, DescribesItselfBeforeTheWrappedReader)
{
    TFakeReader source(MakeColumns(1), MakeRows(1, 1));
    TPartRowDataReader view(&source, 1, 1);
    EXPECT_EQ(view.GetClassDescription(),
              QStringLiteral("FilterDataReader class TPartRowDataReader\r\n DataReader class TFakeReader\r\n"
                             " Desc: From Fake: rows"));
}

// ---------------------------------------------------------------------------
// Column view

TEST(PartColumnDataReader, ShowsTheMappedColumnsInMapOrder)
{
    TFakeReader source({"A", "B", "C"}, {{"a1", "b1", "c1"}});
    // The mark is added by the source's FilteredValue alone, so it shows which of the two methods
    // the view has called.
    source.FilteredMark = QStringLiteral("f:");
    source.Open();
    // The entries are source column numbers written as text, and their place is the view's column.
    // Column 0 shows source column 2 and column 1 shows source column 0.
    TPartColumnDataReader view(&source, {"2", "0"});
    EXPECT_EQ(view.ColumnCount(), 2);
    EXPECT_EQ(view.GetColumnName(0), QStringLiteral("C"));
    EXPECT_EQ(view.GetColumnName(1), QStringLiteral("A"));
    EXPECT_EQ(view.GetValue(0), QStringLiteral("c1"));
    // The wrapped reader's own filtered value, not the stored one.
    EXPECT_EQ(view.FilteredValue(1), QStringLiteral("f:a1"));
}

TEST(PartColumnDataReader, MissingColumnShowsEmptyNameAndValues)
{
    TFakeReader source({"A", "B"}, {{"a1", "b1"}});
    source.FilteredMark = QStringLiteral("f:");
    source.Open();
    // An entry of -1 stands for a column with no source.
    TPartColumnDataReader view(&source, {"1", "-1", "0"});
    EXPECT_EQ(view.ColumnCount(), 3);
    EXPECT_EQ(view.GetColumnName(1), QString());
    EXPECT_EQ(view.GetValue(1), QString());
    // Empty even without the mark, so the view answers by itself. The fake would raise for column
    // -1.
    EXPECT_EQ(view.FilteredValue(1), QString());
    EXPECT_EQ(view.FilteredValue(2), QStringLiteral("f:a1"));
}

TEST(PartColumnDataReader, EntryThatIsNoIntegerRaisesTheConversionError)
{
    TFakeReader source({"A"}, {{"a1"}});
    source.Open();
    // The view is made outside the check, so a bad entry is accepted here and raises when the
    // value is read.
    TPartColumnDataReader view(&source, {"x"});
    EXPECT_THROW(view.GetValue(0), EConvertError);
}

TEST(PartColumnDataReader, ColumnBeyondTheSourceRaisesInsteadOfReadingPastIt)
{
    TFakeReader source({"A"}, {{"a1"}});
    source.Open();
    // Unlike -1, a number past the last source column is an error and not an empty column.
    TPartColumnDataReader view(&source, {"3"});
    EXPECT_THROW(view.GetValue(0), Exception);
}

TEST(PartColumnDataReader, MapIsCopiedSoTheCallerMayChangeIt)
{
    TFakeReader source({"A", "B"}, {{"a1", "b1"}});
    source.Open();
    QStringList map{"1"};
    TPartColumnDataReader view(&source, map);
    // Had the view kept a reference to the caller's list, this change would make it read a1.
    map[0] = QStringLiteral("0");
    EXPECT_EQ(view.GetValue(0), QStringLiteral("b1"));
}

TEST(PartColumnDataReader, ForwardsRowsCountsAndNames)
{
    TFakeReader source({"A", "B"}, MakeRows(3, 2));
    source.CountMode = Count::Unknown;
    TPartColumnDataReader view(&source, {"1"});
    // Opening, stepping and closing go through the view alone, so the source's row number and
    // close count show that the calls were passed on.
    view.Open();
    EXPECT_EQ(view.RowNo(), 1);
    view.Next();
    EXPECT_EQ(view.RowNo(), 2);
    EXPECT_EQ(view.RowCount(), -1);
    EXPECT_TRUE(view.IsRowCountUnknown());
    EXPECT_EQ(view.GetBadFileName(), source.GetBadFileName());
    EXPECT_EQ(view.GetClassDescription(),
              QStringLiteral("FilterDataReader class TPartColumnDataReader\r\n DataReader class TFakeReader\r\n"
                             " Desc: From Fake: rows"));
    view.Close();
    EXPECT_EQ(source.CloseCount, 1);
}

TEST(PartColumnDataReaderAdapter, FreesThePreviousViewWhenMakingANewOne)
{
    TFakeReader source({"A", "B"}, {{"a1", "b1"}});
    TPartColumnDataReaderAdapter adapter;
    // Compared before the second Make and not used afterwards, because that call frees the view it
    // points to.
    TPartColumnDataReader *first = adapter.Make(&source, {"0"});
    EXPECT_EQ(adapter.Reader(), first);
    TPartColumnDataReader *second = adapter.Make(&source, {"1"});
    EXPECT_EQ(adapter.Reader(), second);
    EXPECT_EQ(second->ColumnMap(), QStringList{"1"});
}

// ---------------------------------------------------------------------------
// Contract defaults

class TPlainWriter : public TDataWriter
{
public:
    // The sole override, so the test below meets the base class in the other calls. Two names give
    // the write column count of 2.
    QStringList GetFieldNames() const override { return {"x", "y"}; }
};

TEST(DataContracts, DefaultWriterTakesRowsAndDescribesItselfWithAnEmptyTarget)
{
    TPlainWriter writer;
    writer.BeforeWork();
    writer.BeginRecord();
    writer.SetValue(0, QStringLiteral("v"));
    writer.Write();
    writer.AfterWork();
    EXPECT_TRUE(writer.NeedInitBySourceTableStruct());
    EXPECT_FALSE(writer.NeedReadSourceSample());
    EXPECT_EQ(writer.GetWriteColumnCount(), 2);
    EXPECT_EQ(writer.GetClassDescription(), QStringLiteral("DataWriter class TPlainWriter\r\n Desc: "));
}

TEST(DataContracts, ReaderPositionTextAndUnknownCount)
{
    TFakeReader reader({"A"}, MakeRows(8, 1));
    // Needed before GotoIndex, since the fake moves only while HasNext is true, and that requires
    // an open reader.
    reader.Open();
    reader.GotoIndex(7);
    EXPECT_EQ(reader.GetPositionText(), QStringLiteral(" Row 7"));
    EXPECT_FALSE(reader.IsRowCountUnknown());
    reader.CountMode = Count::Unknown;
    // The answer follows the present RowCount, so changing the mode on an open reader takes effect
    // at once.
    EXPECT_TRUE(reader.IsRowCountUnknown());
    EXPECT_EQ(reader.GetClassDescription(), QStringLiteral("DataReader class TFakeReader\r\n Desc: From Fake: rows"));
}

} // namespace

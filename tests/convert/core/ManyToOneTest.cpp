// Many similar tables into one: one writer takes every item, so it must be
// started exactly once and finished exactly once per run, whichever items
// fail, and also when the run is stopped.
#include "ConvertFakes.h"
#include "convert/UGridDataConverter.h"

#include <gtest/gtest.h>

using namespace fakes;

namespace {

enum class Fault { None, Prepare, BeforeWork, StopDuring };

struct ManyToOneCase
{
    const char *name;
    std::vector<Fault> items;
    int writtenRows;  // rows that reached the writer
};

// Runs the items as the session executor does: flags set by the item map,
// a failing item reported and skipped, no item after a stop, and the
// pending writer finished after the loop.
class ManyToOne : public ::testing::TestWithParam<ManyToOneCase>
{
protected:
    void Run(const std::vector<Fault> &faults)
    {
        TFakeItem item;
        item.Writer = &Writer;
        TGridDataConverter converter;
        converter.SetConvertItem(&item);
        std::vector<std::unique_ptr<TFakeReader>> readers;
        const int n = int(faults.size());
        for (int i = 0; i < n; ++i) {
            readers.push_back(std::make_unique<TFakeReader>(MakeColumns(1), MakeRows(3, 1)));
            item.Reader = readers.back().get();
            Writer.RowSource = item.Reader;
            item.Dest.ManyToOne = true;
            item.Dest.FirstItem = i == 0;
            item.Dest.LastItem = i == n - 1;
            item.FailPrepare = faults[i] == Fault::Prepare;
            Writer.FailBeforeWork = faults[i] == Fault::BeforeWork;
            converter.Status()->OnProgress = [&](TConvertStatus *s) {
                if (faults[i] == Fault::StopDuring && s->ConvertedCount == 1)
                    converter.Stop();
            };
            try {
                converter.Execute();
            } catch (const Exception &) {
                ++Failures;
            }
            if (converter.IsStopped())
                break;
        }
        converter.FinishPendingWriter();
        EXPECT_FALSE(converter.HasPendingWriter());
    }

    TFakeWriter Writer{MakeColumns(1)};
    int Failures = 0;
};

TEST_P(ManyToOne, StartsAndFinishesTheWriterOncePerRun)
{
    const ManyToOneCase &c = GetParam();
    Run(c.items);
    const bool anyStarted = std::any_of(c.items.begin(), c.items.end(), [](Fault f) {
        return f == Fault::None || f == Fault::StopDuring;
    });
    // A failing BeforeWork counts as an attempt; one attempt per item until it succeeds.
    int expectedStarts = 0;
    for (Fault f : c.items) {
        if (f == Fault::Prepare)
            continue;
        ++expectedStarts;
        if (f != Fault::BeforeWork)
            break;
    }
    EXPECT_EQ(Writer.BeforeWorkCount, expectedStarts);
    EXPECT_EQ(Writer.AfterWorkCount, anyStarted ? 1 : 0);
    EXPECT_EQ(Writer.Written.size(), c.writtenRows);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ManyToOne,
    ::testing::Values(
        ManyToOneCase{"ThreeGoodItems", {Fault::None, Fault::None, Fault::None}, 9},
        ManyToOneCase{"OneItemIsFirstAndLast", {Fault::None}, 3},
        ManyToOneCase{"FirstFailsBeforeTheWriterStarts", {Fault::Prepare, Fault::None, Fault::None}, 6},
        ManyToOneCase{"FirstWriterStartFailsThenTheSecondStartsIt", {Fault::BeforeWork, Fault::None, Fault::None}, 6},
        ManyToOneCase{"MiddleItemFails", {Fault::None, Fault::Prepare, Fault::None}, 6},
        ManyToOneCase{"LastItemFails", {Fault::None, Fault::None, Fault::Prepare}, 6},
        ManyToOneCase{"StopInTheSecondItem", {Fault::None, Fault::StopDuring, Fault::None}, 4},
        ManyToOneCase{"EveryItemFails", {Fault::Prepare, Fault::Prepare}, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ManyToOneRun, LaterItemsSkipTheStartAndEarlierItemsTheFinish)
{
    TFakeItem item;
    TFakeWriter writer(MakeColumns(1));
    item.Writer = &writer;
    TGridDataConverter converter;
    converter.SetConvertItem(&item);
    TFakeReader first(MakeColumns(1), MakeRows(2, 1));
    TFakeReader second(MakeColumns(1), MakeRows(2, 1));

    item.Reader = &first;
    item.Dest.ManyToOne = true;
    item.Dest.FirstItem = true;
    item.Dest.LastItem = false;
    converter.Execute();
    EXPECT_EQ(writer.BeforeWorkCount, 1);
    EXPECT_EQ(writer.AfterWorkCount, 0);
    EXPECT_TRUE(converter.HasPendingWriter());

    item.Reader = &second;
    item.Dest.FirstItem = false;
    item.Dest.LastItem = true;
    converter.Execute();
    EXPECT_EQ(writer.BeforeWorkCount, 1);
    EXPECT_EQ(writer.AfterWorkCount, 1);
    EXPECT_FALSE(converter.HasPendingWriter());
}

TEST(ManyToOneRun, FinishingAfterASkippedLastItemCommitsOnce)
{
    // The executor skips a last item that needs no copy: the writer started
    // by the earlier items is still finished, once.
    TFakeItem item;
    TFakeWriter writer(MakeColumns(1));
    item.Writer = &writer;
    TFakeReader reader(MakeColumns(1), MakeRows(2, 1));
    item.Reader = &reader;
    TGridDataConverter converter;
    converter.SetConvertItem(&item);
    item.Dest.ManyToOne = true;
    item.Dest.FirstItem = true;
    converter.Execute();
    converter.FinishPendingWriter();
    converter.FinishPendingWriter();
    EXPECT_EQ(writer.AfterWorkCount, 1);
}

TEST(ManyToOneRun, FailedFinishAtTheLastItemFailsThatItem)
{
    TFakeItem item;
    TFakeWriter writer(MakeColumns(1));
    item.Writer = &writer;
    TFakeReader reader(MakeColumns(1), MakeRows(2, 1));
    item.Reader = &reader;
    TGridDataConverter converter;
    converter.SetConvertItem(&item);
    item.Dest.ManyToOne = true;
    item.Dest.FirstItem = true;
    item.Dest.LastItem = true;
    writer.FailAfterWork = true;
    converter.Execute();
    EXPECT_TRUE(converter.IsFinishFailed());
    EXPECT_EQ(writer.AfterWorkCount, 1);
}

} // namespace

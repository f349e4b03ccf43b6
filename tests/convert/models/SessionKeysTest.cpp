// The key tables of the run-wide options and of the source columns: every
// declared key is saved, loaded and compared, and a refused value leaves the
// model as it was.
#include "ModelTestSupport.h"
#include "convert/UConvertMiscOptions.h"
#include "convert/UConvertRowsSelectOptions.h"
#include "convert/UConvertTypeOptions.h"
#include "convert/ULobConvertOptions.h"
#include "tests/support/SessionKeysCheck.h"

#include <gtest/gtest.h>

using namespace models;
using testsupport::ExpectEveryKeyRoundTrips;

namespace {

// The first function fills the model with a base value for each key; every entry after it names a
// key and changes the one field behind it. Each changed value must differ from its base value, or
// a key left out of the comparison would go unnoticed.
TEST(SessionKeys, ConvertTypeOptions)
{
    using T = TConvertTypeOptions;
    ExpectEveryKeyRoundTrips<T>(
        [](T &o) {
            o.ConvertType = "TableToTable";
            o.SourceType = "Table";
            o.DestType = "Table";
            o.SourceStoreType = "DB";
        },
        {{"ConvertType", [](T &o) { o.ConvertType = "QueryToTable"; }},
         {"SourceType", [](T &o) { o.SourceType = "Query"; }},
         {"DestType", [](T &o) { o.DestType = "TableSet"; }},
         {"SourceStoreType", [](T &o) { o.SourceStoreType = "File"; }}});
}

TEST(SessionKeys, ConvertMiscOptions)
{
    using T = TConvertMiscOptions;
    ExpectEveryKeyRoundTrips<T>(
        [](T &o) {
            // 7 is neither the 0 of a new object nor the 50 of a load without the key, so a key
            // that is not saved cannot pass by falling back to a default.
            o.ErrorsToAllow = 7;
            o.LogFile = "/tmp/run.log";
        },
        {{"ErrorsToAllow", [](T &o) { o.ErrorsToAllow = 0; }},
         {"LogFile", [](T &o) { o.LogFile = "/tmp/other.log"; }}});
}

// LoadRows takes -3 here: the row counts accept negative numbers, unlike ErrorsToAllow, which
// refuses anything below 0.
TEST(SessionKeys, ConvertRowsSelectOptions)
{
    using T = TConvertRowsSelectOptions;
    ExpectEveryKeyRoundTrips<T>(
        [](T &o) {
            o.LoadRowsType = "Part";
            o.LoadRows = 10;
            o.SkipRows = 2;
        },
        {{"LoadRowsType", [](T &o) { o.LoadRowsType = "All"; }},
         {"LoadRows", [](T &o) { o.LoadRows = -3; }},
         {"SkipRows", [](T &o) { o.SkipRows = 0; }}});
}

TEST(SessionKeys, LobConvertOptions)
{
    using T = TLobConvertOptions;
    ExpectEveryKeyRoundTrips<T>(
        [](T &o) {
            o.ExportBlob = true;
            o.ExportClob = true;
        },
        {{"ExportBlob", [](T &o) { o.ExportBlob = false; }}, {"ExportClob", [](T &o) { o.ExportClob = false; }}});
}

// Passes NewFakeSource as the maker, since a source has to go through Init after it is
// constructed. The key "Columns" stands for SelectedColumnIndexes, so its entry changes that list.
TEST(SessionKeys, SourceColumns)
{
    using T = TFakeSourceOptions;
    ExpectEveryKeyRoundTrips<T>(
        &NewFakeSource,
        [](T &o) {
            // Zero-based in memory: {0, 2} is stored as "1|3". The names entry further down only
            // swaps the order, so order counts in the comparison.
            o.SelectedColumnIndexes = {0, 2};
            o.SelectedColumnNames = {"A", "C"};
            o.MapColumns = true;
        },
        {{"Columns", [](T &o) { o.SelectedColumnIndexes = {1}; }},
         {"SelectedColumnNames", [](T &o) { o.SelectedColumnNames = {"C", "A"}; }},
         {"MapColumns", [](T &o) { o.MapColumns = false; }}});
}

// The bad value comes last, after two good ones. A load that assigned each key as it was read
// would already have set "Part" and 5 by the time it failed, so all values must be checked before
// the first is stored.
TEST(SessionKeys, ARefusedValueLeavesTheModelAsItWas)
{
    const QString file =
        WriteFile(QStringLiteral("bad.uld"), "[Load]\r\nLoadRowsType=Part\r\nLoadRows=5\r\nSkipRows=many\r\n");
    TConvertRowsSelectOptions options;
    options.LoadRowsType = "All";
    options.LoadRows = 1;
    try {
        options.LoadFromFile(file, QStringLiteral("Load"));
        FAIL() << "no error";
    } catch (const Exception &e) {
        // Compares the full message: it names the file, the stored text, the section, the key and
        // the range, here that of a signed 32-bit integer.
        EXPECT_EQ(e.Message, "The session file \"" + file
                                 + "\" holds \"many\" in [Load] SkipRows, which is not a whole number from "
                                   "-2147483648 to 2147483647.");
    }
    // The values from before the load must still stand, not those from the file.
    EXPECT_EQ(options.LoadRowsType, "All");
    EXPECT_EQ(options.LoadRows, 1);
}

} // namespace

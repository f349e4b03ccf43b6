// The key tables of the table, query, schema and item-map options: every declared key
// is saved, loaded and compared, and the one-table destination's empty load
// type is saved, compared and run as "Replace" without the model changing.
#include "tests/support/wizards/ModelsFixture.h"

#include "platform/rtl/IniFiles.h"
#include "tests/support/SessionKeysCheck.h"
#include "wizards/models/UDestBatchDBOptions.h"
#include "wizards/models/UDestSchemaOptions.h"
#include "wizards/models/UDestTableOptions.h"
#include "wizards/models/USourceItemsOptions.h"
#include "wizards/models/USourceQueryOptions.h"
#include "wizards/models/USourceSchemaOptions.h"
#include "wizards/models/USourceTableOptions.h"
#include "wizards/models/UTableItemMapDestColumnOptions.h"

#include <list>
#include <memory>

using namespace modelstest;
using testsupport::ExpectEveryKeyRoundTrips;

namespace {

// Checks the stored form of each options class by handing ExpectEveryKeyRoundTrips a function that
// fills an object and a list pairing each key with a change to the field behind it. A change must
// give a value other than the filled one, or the comparison has nothing to notice. The fixture
// adds nothing to ModelsTest except the suite's name. An options class that gains a key needs both
// a filled value and an entry in its list.
class SessionKeys : public ModelsTest
{
};

// Keys and fields do not always share a name: DestTable stores TableName, SaveToSqlFile stores
// SqlFileName and SqlToSqlEncoding stores SqlFileEncoding.
TEST_F(SessionKeys, DestTableOptions)
{
    using T = TDestTableOptions;
    ExpectEveryKeyRoundTrips<T>(
        [](T &o) {
            o.TableName = "ORDERS";
            o.LoadType = "Upsert";
            o.UpdateKey = "id";
            o.SqlFileName = "/tmp/orders.sql";
            o.SqlFileEncoding = "UTF-8";
        },
        {{"DestTable", [](T &o) { o.TableName = "Orders 2"; }},
         {"LoadType", [](T &o) { o.LoadType = "Update"; }},
         {"UpdateKey", [](T &o) { o.UpdateKey = "name"; }},
         {"SaveToSqlFile", [](T &o) { o.SqlFileName = QString(); }},
         {"SqlToSqlEncoding", [](T &o) { o.SqlFileEncoding = "Unicode"; }}});
}

// An empty load type is written as "1" and read back as "Replace", and IsEqual treats the empty
// and the named form as the same. The numbers are particular to this class: in the many-tables
// options a stored "1" means Append and "0" means Replace.
TEST_F(SessionKeys, AnEmptyLoadTypeIsTheReplaceItIsSavedAs)
{
    TDestTableOptions empty;
    empty.TableName = "ORDERS";
    const QString file = Path("empty.uld");
    empty.SaveToFile(file, "Load");
    EXPECT_TRUE(empty.LoadType.isEmpty()) << "a save changes nothing";
    // The default "<missing>" tells an absent key from one stored with an empty value.
    EXPECT_EQ(TIniFile(file).ReadRawString("Load", "LoadType", "<missing>"), "1");
    TDestTableOptions loaded;
    loaded.LoadFromFile(file, "Load");
    EXPECT_EQ(loaded.LoadType, "Replace");
    EXPECT_TRUE(empty.IsEqual(&loaded));
    loaded.LoadType = "Append";
    EXPECT_FALSE(empty.IsEqual(&loaded));
}

TEST_F(SessionKeys, DestBatchDBOptions)
{
    using T = TDestBatchDBOptions;
    ExpectEveryKeyRoundTrips<T>(
        [](T &o) { o.LoadType = "Append"; },
        {{"LoadType", [](T &o) { o.LoadType = "Struct Only"; }}});
}

TEST_F(SessionKeys, SourceTableOptions)
{
    using T = TSourceTableOptions;
    ExpectEveryKeyRoundTrips<T>(
        [](T &o) { o.TableName = "Orders"; }, {{"SourceTable", [](T &o) { o.TableName = "Items"; }}});
}

TEST_F(SessionKeys, SourceSchemaOptions)
{
    using T = TSourceSchemaOptions;
    ExpectEveryKeyRoundTrips<T>(
        [](T &o) {
            o.SchemaName = "main";
            o.ShowViews = true;
        },
        {{"SourceSchema", [](T &o) { o.SchemaName = "other"; }}, {"ShowViews", [](T &o) { o.ShowViews = false; }}});
}

TEST_F(SessionKeys, DestSchemaOptions)
{
    using T = TDestSchemaOptions;
    ExpectEveryKeyRoundTrips<T>(
        [](T &o) { o.SchemaName = "main"; }, {{"DestSchema", [](T &o) { o.SchemaName = "other"; }}});
}

// The line break in the text makes the round trip cover its encoding in the file as well.
TEST_F(SessionKeys, SourceQueryOptions)
{
    using T = TSourceQueryOptions;
    ExpectEveryKeyRoundTrips<T>(
        [](T &o) { o.Sql = "select *\r\nfrom Orders"; },
        {{"Sql", [](T &o) { o.Sql = "select id\r\nfrom Orders"; }}});
}

// The change holds the same two names in reverse order, so the order of the selected items is part
// of equality. The name with a blank must come back as one item, not two.
TEST_F(SessionKeys, SourceItemsOptions)
{
    using T = TSourceItemsOptions;
    ExpectEveryKeyRoundTrips<T>(
        [](T &o) { o.Items = {"Orders", "Order Details"}; },
        {{"SelectedItems", [](T &o) { o.Items = {"Order Details", "Orders"}; }}});
}

} // namespace

// Uses the form that takes a factory, since a column cannot be filled until it has been given rows
// to point to.
TEST_F(SessionKeys, TableItemMapDestColumnOptions)
{
    using T = TTableItemMapDestColumnOptions;
    // The rows belong to the item map: each column made here gets rows of its own.
    auto rows = std::make_shared<std::list<TItemMapItemList>>();
    // The list is captured by shared pointer, so the rows live as long as the factory does. A
    // std::list never moves its elements when it grows, so the pointers given to earlier columns
    // stay valid; a vector could leave them dangling.
    ExpectEveryKeyRoundTrips<T>(
        [rows] {
            auto column = std::make_unique<T>();
            column->SetItems(&rows->emplace_back());
            return column;
        },
        [](T &c) {
            *c.Items() = {TItemMapItem{true, "Orders", "ORDERS"}, TItemMapItem{true, "Order Details", "To Be Created"}};
            // Field maps are kept per source table name, with "|" between fields: Order Details
            // maps two fields and Orders one. The FieldsMaps change below alters just the target
            // field of Orders, from name to title.
            c.FieldsMaps().SetValues("Order Details", "-1;id;id;;0|-1;qty;qty;;0");
            c.FieldsMaps().SetValues("Orders", "-1;name;name;;0");
        },
        {{"TableMaps", [](T &c) { (*c.Items())[0].DestItemName = "ORDERS2"; }},
         {"FieldsMaps", [](T &c) { c.FieldsMaps().SetValues("Orders", "-1;name;title;;0"); }}});
}

// Many-item sessions through real session files: the schema choice and its
// chosen tables, the schema container and its load type, the many-to-many
// item map with its table and field maps, and the many-to-one item flags.
#include "tests/support/wizards/ModelsFixture.h"

#include "platform/rtl/IniFiles.h"
#include "wizards/models/UDestBatchDBOptions.h"
#include "convert/UDestOptions.h"
#include "convert/UDestSetOptions.h"
#include "wizards/models/UNItemDestSetOptions.h"
#include "wizards/models/UNItemSourceSetOptions.h"
#include "convert/UConvertSessionExecutor.h"
#include "wizards/models/UNTo1ItemMapOptions.h"
#include "convert/UOutputer.h"
#include "convert/USessionExecutor.h"
#include "wizards/models/UNToNItemMapOptions.h"
#include "wizards/models/USchemaChoiceOptions.h"
#include "wizards/models/USchemaContainOptions.h"
#include "wizards/models/USourceItemsOptions.h"
#include "convert/USourceOptions.h"
#include "wizards/models/USourceSchemaOptions.h"
#include "wizards/models/UTableDestOptions.h"
#include "wizards/models/UTableItemMapDestColumnOptions.h"
#include "wizards/models/UTableSourceOptions.h"
#include "wizards/models/USourceTableOptions.h"
#include "foundation/UFileUtil.h"

using namespace modelstest;

namespace {

// Takes TableSetToTableSet and TableSetToTable sessions through loading, saving, comparing and
// running, with real Access files on both sides. Many tests compose a session file from a header
// helper and extra lines, load it and look into its parts through the cast helpers; others set the
// models by hand, save and reload. Run copies data, after which the target is queried. The item
// options are shared by the whole session and moved from table to table by SelectItem, so what
// they show depends on the item selected last.
class NItemSession : public ModelsTest
{
protected:
    void SetUp() override
    {
        // The base SetUp creates Source and Target, so it has to come before the tables.
        ModelsTest::SetUp();
        Source->Exec("create table Orders (id integer primary key, name text(50))");
        // The blank in this name is deliberate: it calls for quotes in the list keys of a session
        // file and for brackets in SQL.
        Source->Exec("create table [Order Details] (id integer primary key, qty integer)");
        Source->Exec("create view OrderNames as select name from Orders");
        Source->Exec("insert into Orders values (1, 'apple')");
        Source->Exec("insert into [Order Details] values (7, 3)");
        // Differs from the source table Orders in case alone, so the tests also see whether names
        // are matched without regard to case.
        Target->Exec("create table ORDERS (id integer primary key, name text(50))");
    }

    // A many-tables session needs its load type; a test of that key writes
    // its own.
    QStringList AllHeader(bool withLoadType = true) const
    {
        // The section line must stay first, because the lines a test appends become keys of
        // [Load].
        QStringList header{"[Load]", "ConvertType=TableSetToTableSet", "SourceType=TableSet", "DestType=TableSet"};
        if (withLoadType)
            header << "LoadType=Replace";
        return header;
    }
    QStringList SimilarHeader() const
    {
        return {"[Load]", "ConvertType=TableSetToTable", "SourceType=TableSet", "DestType=Table"};
    }

    // The session hands out its sets by their base types. These helpers cast down to the many-item
    // classes, so they fit sessions whose convert type starts with TableSet.
    static TNItemSourceSetOptions *SourceSet(TConvertSession &s)
    {
        return TRttiUtil::Cast<TNItemSourceSetOptions>(s.SourceSetOptions());
    }
    static TSchemaChoiceOptions *Choice(TConvertSession &s)
    {
        return TRttiUtil::Cast<TSchemaChoiceOptions>(SourceSet(s)->ChoiceOptions());
    }
    static TSchemaContainOptions *Container(TConvertSession &s)
    {
        return TRttiUtil::Cast<TSchemaContainOptions>(
            TRttiUtil::Cast<TNItemDestSetOptions>(s.DestSetOptions())->ContainOptions());
    }
    // For TableSetToTableSet alone; a TableSetToTable session has another item map class.
    static TNToNItemMapOptions *ItemMap(TConvertSession &s)
    {
        return TRttiUtil::Cast<TNToNItemMapOptions>(s.ItemMapOptions());
    }
    static TTableItemMapDestColumnOptions *DestColumn(TConvertSession &s)
    {
        return TRttiUtil::Cast<TTableItemMapDestColumnOptions>(ItemMap(s)->DestColumnOptions());
    }
    // Lists excluded rows as well, with a leading 0, so a test can tell a dropped row from an
    // unchecked one.
    static QStringList Rows(const TNToNItemMapOptions &map)
    {
        QStringList rows;
        for (const TItemMapItem &item : map.Items())
            rows << QStringList{item.Include ? "1" : "0", item.SourceItemName, item.DestItemName}.join('|');
        return rows;
    }
    // Reads the value as it stands in the file, quotes included. The default "<missing>" keeps an
    // absent key apart from an empty one.
    static QString Key(const QString &file, const QString &key)
    {
        return TIniFile(file).ReadRawString(QStringLiteral("Load"), key, QStringLiteral("<missing>"));
    }

    // Runs the session (its log goes into the test's folder); true when
    // every item succeeded.
    bool Run(TConvertSession &session, const QString &file)
    {
        std::unique_ptr<TSessionExecutor> executor = Factory->NewExecutor(file);
        // The log is the run.log that the tests print when a run fails.
        std::unique_ptr<TOutputer> outputer = Factory->NewOutputer(file, Path("run.log"));
        executor->SetOutputer(outputer.get());
        executor->SetSession(&session);
        const bool ran = executor->Execute();
        // When Execute returns false, the cast and AllSucceeded are skipped.
        return ran && TRttiUtil::Cast<TConvertSessionExecutor>(executor.get())->AllSucceeded();
    }
};

TEST_F(NItemSession, AQuotedSingleTableNameComesBackWhole)
{
    // The header is taken without its load type, which is added as the last line instead, so the
    // key is not tied to one place in the section.
    QStringList lines = AllHeader(false);
    lines << "SelectedItems=\"Order Details\"" << "TableMaps=-1;Order Details;ORDERS" << "LoadType=Replace";
    auto session = NewSession("TableSetToTableSet", WriteSession("one.ula", lines));
    // The quotes belong to the list format and must be gone from the name; the blank must not
    // split it into two tables.
    EXPECT_EQ(Choice(*session)->GetItems(), QStringList({"Order Details"}));
    EXPECT_EQ(Rows(*ItemMap(*session)), QStringList({"1|Order Details|ORDERS"}));
    // The first chosen table is the one the item options looked at.
    EXPECT_EQ(SourceSet(*session)->ItemSourceOptions()->OriginColumns, QStringList({"id", "qty"}));

    QStringList two = AllHeader();
    two << "SelectedItems=Orders,\"Order Details\"";
    auto both = NewSession("TableSetToTableSet", WriteSession("two.ula", two));
    // A quoted and an unquoted name may stand in one list; the comma between them separates.
    EXPECT_EQ(Choice(*both)->GetItems(), QStringList({"Orders", "Order Details"}));
}

TEST_F(NItemSession, ShowViewsSurvivesASaveAndReload)
{
    auto session = NewSession("TableSetToTableSet");
    TSourceSchemaOptions *schema = Choice(*session)->SchemaOptions();
    schema->ShowViews = true;
    // The flag is set first, as the list is filled by this call according to ShowViews.
    schema->RefreshTables();
    // The view comes after both tables, although its name would sort before "Orders".
    EXPECT_EQ(schema->TableList, QStringList({"Order Details", "Orders", "OrderNames"}));
    Choice(*session)->ItemsOptions()->SetItems({"Orders"});
    // The item map's source column keeps its own list of names, so the chosen tables have to be
    // given to it separately from the choice.
    ItemMap(*session)->SourceColumnOptions()->SetItemNames({"Orders"});
    // As the wizard does on leaving the source-set and target-set pages.
    session->SourceSetOptions()->SelectItem(0);
    // The load type has to be there before the save, or the saved file could not be loaded again.
    Container(*session)->BatchOptions()->LoadType = "Replace";
    const QString file = Path("views.ula");
    session->SaveToFile(file);
    EXPECT_EQ(Key(file, "ShowViews"), "1");

    auto loaded = NewSession("TableSetToTableSet", file);
    EXPECT_TRUE(Choice(*loaded)->SchemaOptions()->ShowViews);
    // Compares in the direction loaded against built, so a setting lost in the file would show up
    // as a difference.
    EXPECT_TRUE(loaded->IsEqual(session.get()));
}

TEST_F(NItemSession, TheSourceSetWritesItsChoiceKeysBeforeItsItemKeys)
{
    auto session = NewSession("TableSetToTableSet");
    Choice(*session)->ItemsOptions()->SetItems({"Orders"});
    ItemMap(*session)->SourceColumnOptions()->SetItemNames({"Orders"});
    session->SourceSetOptions()->SelectItem(0);
    Container(*session)->BatchOptions()->LoadType = "Replace";
    const QString file = Path("order.ula");
    session->SaveToFile(file);

    // The section's keys are needed in the order of the file, since the checks below compare
    // positions in this list.
    const QStringList keys = TIniFile(file).ReadSection("Load");
    const QStringList choiceKeys = TSourceSchemaOptions::Keys().Names() + TSourceItemsOptions::Keys().Names();
    const QStringList itemKeys = TSourceTableOptions::Keys().Names() + TSourceOptions::Keys().Names();
    // indexOf gives -1 for a key that is not in the file, so absent choice keys do not change the
    // maximum and -1 means that none was found.
    qsizetype lastChoice = -1;
    // The number of keys lies one past the last position and so stands for "no item key found
    // yet".
    qsizetype firstItem = keys.size();
    for (const QString &key : choiceKeys)
        lastChoice = std::max(lastChoice, keys.indexOf(key));
    // The contains test is needed here: the -1 of an absent key would otherwise win the minimum.
    for (const QString &key : itemKeys)
        if (keys.contains(key))
            firstItem = std::min(firstItem, keys.indexOf(key));
    // Both groups must be present in the file; without this and the next check, the comparison of
    // positions could pass on a group that was never written.
    ASSERT_GE(lastChoice, 0) << keys.join(',').toStdString();
    ASSERT_LT(firstItem, keys.size()) << keys.join(',').toStdString();
    EXPECT_LT(lastChoice, firstItem) << keys.join(',').toStdString();

    // A file written in the other order loads alike.
    QStringList lines = ReadTextFile(file).remove(QLatin1Char('\r')).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first line is the section header. It stays in front, and the rest is added in two
    // passes, item keys first, each pass keeping the file's order within its group.
    QStringList reordered{lines.first()};
    for (const QString &line : lines.mid(1))
        if (itemKeys.contains(line.section('=', 0, 0)))
            reordered << line;
    for (const QString &line : lines.mid(1))
        if (!itemKeys.contains(line.section('=', 0, 0)))
            reordered << line;
    // Makes sure the second file really differs, since otherwise loading it would show nothing
    // new.
    ASSERT_NE(reordered, lines);
    const QString older = WriteSession("older.ula", reordered);
    EXPECT_TRUE(NewSession("TableSetToTableSet", older)->IsEqual(session.get()));
    EXPECT_TRUE(NewSession("TableSetToTableSet", file)->IsEqual(session.get()));
}

TEST_F(NItemSession, TableMapsDropExcludedRowsAndFieldMapsKeepNamesWithBlanks)
{
    QStringList lines = AllHeader();
    lines << "SelectedItems=Orders,\"Order Details\",Other"
          << "TableMaps=-1#Orders#ORDERS|0#Other#To Be Created|-1#Order Details#To Be Created"
          << "FieldsMaps=\"Order Details=-1;id;id;;0|-1;qty;qty;;0\",Orders=-1;id;id;;0|-1;name;name;;0";
    const QString file = WriteSession("maps.ula", lines);
    auto session = NewSession("TableSetToTableSet", file);
    // The file separates the fields with "#" here. The row for Other starts with 0 and is dropped
    // on loading, while the two rows marked -1 stay in their order.
    EXPECT_EQ(Rows(*ItemMap(*session)), QStringList({"1|Orders|ORDERS", "1|Order Details|To Be Created"}));
    // The list entry is cut at its first "=", so the name with the blank is the key and the
    // semicolons and bars stay in the value.
    EXPECT_EQ(DestColumn(*session)->FieldsMaps().Values("Order Details"), "-1;id;id;;0|-1;qty;qty;;0");
    EXPECT_EQ(ItemMap(*session)->GetItemCount(), 2);

    const QString saved = Path("saved.ula");
    session->SaveToFile(saved);
    // The "#" form is read but not written: saving uses ";" between the fields, and the dropped
    // row does not come back.
    EXPECT_EQ(Key(saved, "TableMaps"), "-1;Orders;ORDERS|-1;Order Details;To Be Created");
    // The entry whose table name has a blank is quoted as a whole, name and map together; the one
    // for Orders needs no quotes.
    EXPECT_EQ(Key(saved, "FieldsMaps"),
              "\"Order Details=-1;id;id;;0|-1;qty;qty;;0\",Orders=-1;id;id;;0|-1;name;name;;0");
    EXPECT_TRUE(NewSession("TableSetToTableSet", saved)->IsEqual(session.get()));
}

TEST_F(NItemSession, FieldMapsAreSplitOnlyAtCommasOutsideQuotes)
{
    QStringList lines = AllHeader();
    lines << "SelectedItems=Orders,\"Order Details\""
          << "FieldsMaps=Order Details=-1;id;id;;0|-1;qty;qty;;0 , Orders=-1;id;id;;0|-1;name;name;;0,"
             "\"Say \"\"Hi\"\", there=-1;a;b;;0\"";
    auto session = NewSession("TableSetToTableSet", WriteSession("blanks.ula", lines));
    const TStringList &maps = DestColumn(*session)->FieldsMaps();
    // Three entries come out: the blank around the first comma does not count, and the comma in
    // front of "there" lies inside quotes. A plain split at commas would give four.
    ASSERT_EQ(maps.Count(), 3);
    EXPECT_EQ(maps.Values("Order Details"), "-1;id;id;;0|-1;qty;qty;;0");
    EXPECT_EQ(maps.Values("Orders"), "-1;id;id;;0|-1;name;name;;0");
    // Within the quoted entry a doubled quote stands for one quote, so "Say ""Hi"", there" is read
    // as a name with a pair of quotes and a comma.
    EXPECT_EQ(maps.Names(2), "Say \"Hi\", there");

    // Saved in the quoted form, which reads back the same.
    const QString saved = Path("blanks-saved.ula");
    session->SaveToFile(saved);
    // The first entry was read without quotes and is written with them, because its name has a
    // blank. The entries keep their order.
    EXPECT_EQ(Key(saved, "FieldsMaps"), "\"Order Details=-1;id;id;;0|-1;qty;qty;;0\",Orders=-1;id;id;;0|-1;name;name;;0,"
                                        "\"Say \"\"Hi\"\", there=-1;a;b;;0\"");
    EXPECT_TRUE(NewSession("TableSetToTableSet", saved)->IsEqual(session.get()));
}

struct FieldMapsRefusalCase
{
    // Used as the ending of the test's name, so it holds letters alone.
    const char *Name;
    const char *FieldsMaps;
    // The part of the message that tells which entry is wrong, counted from 1, and why.
    const char *Why;
};

class FieldMapsRefusal : public NItemSession, public ::testing::WithParamInterface<FieldMapsRefusalCase>
{
};

TEST_P(FieldMapsRefusal, NamesTheEntry)
{
    QStringList lines = AllHeader();
    // The value goes into the file just as the case gives it, since its commas and equals signs
    // are what is being tried.
    lines << "SelectedItems=Orders" << QStringLiteral("FieldsMaps=") + QLatin1String(GetParam().FieldsMaps);
    try {
        NewSession("TableSetToTableSet", WriteSession("refused.ula", lines));
        FAIL() << "no error";
    } catch (const Exception &e) {
        // The section and key are expected in front of the reason, so the user can find the line
        // in the file.
        EXPECT_TRUE(e.Message.contains("[Load] FieldsMaps, which cannot be read: " + QLatin1String(GetParam().Why)))
            << e.Message.toStdString();
    }
}

// In the first case the comma cuts off a second entry without "=", which therefore has no table
// name. In the second the name is empty. In the third "Orders" and "orders" count as the same
// table, so names are compared without regard to case.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldMapsRefusal,
    ::testing::Values(
        FieldMapsRefusalCase{"NoTableName", "Orders=-1;id;id;;0,-1;name;name;;0",
                             "entry 2 \"-1;name;name;;0\" names no source table before \"=\""},
        FieldMapsRefusalCase{"EmptyTableName", "=-1;id;id;;0", "entry 1 \"=-1;id;id;;0\" names no source table"},
        FieldMapsRefusalCase{"TableTwice", "Orders=-1;id;id;;0,orders=-1;id;code;;0",
                             "entry 2 \"orders=-1;id;code;;0\" names the source table of entry 1 again"}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST_F(NItemSession, OlderListKeysGiveTheChosenTables)
{
    QStringList tables = AllHeader();
    // Without SelectedItems the chosen tables are taken from this key.
    tables << "Tables=Orders";
    EXPECT_EQ(Choice(*NewSession("TableSetToTableSet", WriteSession("t.ula", tables)))->GetItems(),
              QStringList({"Orders"}));

    QStringList maps = AllHeader();
    maps << "TableMaps=-1;Orders;ORDERS|0;Order Details;x";
    auto session = NewSession("TableSetToTableSet", WriteSession("m.ula", maps));
    // With neither SelectedItems nor Tables, the table map supplies the choice. Its row for Order
    // Details starts with 0, so Orders alone is chosen.
    EXPECT_EQ(Choice(*session)->GetItems(), QStringList({"Orders"}));
}

struct BatchLoadTypeCase
{
    const char *Name;
    QString Stored;
    // An empty text means that the stored value must be refused on loading.
    QString LoadType;
};

// Adds the parameter to the session fixture, so the cases have the same tables and helpers as the
// other tests.
class BatchLoadType : public NItemSession, public ::testing::WithParamInterface<BatchLoadTypeCase>
{
};

TEST_P(BatchLoadType, ReadsTheTextFormAndTheOlderPositions)
{
    QStringList lines = AllHeader(false);
    lines << "SelectedItems=Orders" << "LoadType=" + GetParam().Stored;
    const QString file = WriteSession("lt.ula", lines);
    // A refused value makes the load itself throw, so there is no session to ask afterwards.
    if (GetParam().LoadType.isEmpty()) {
        EXPECT_ANY_THROW(NewSession("TableSetToTableSet", file));
        return;
    }
    auto session = NewSession("TableSetToTableSet", file);
    // Whatever form the file used, the model holds the text: 0 is read as "Replace" and 1 as
    // "Append".
    EXPECT_EQ(Container(*session)->GetLoadType(), GetParam().LoadType);
}

// The numbering is the opposite of the one-table destination's integers.
INSTANTIATE_TEST_SUITE_P(Cases, BatchLoadType,
                         ::testing::Values(BatchLoadTypeCase{"ZeroIsReplace", "0", "Replace"},
                                           BatchLoadTypeCase{"OneIsAppend", "1", "Append"},
                                           BatchLoadTypeCase{"StructOnly", "Struct Only", "Struct Only"},
                                           BatchLoadTypeCase{"TextKept", "Append", "Append"},
                                           BatchLoadTypeCase{"UnknownRefused", "2", ""},
                                           BatchLoadTypeCase{"BlankRefused", "", ""}),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST_F(NItemSession, ManyToManyLoadsItemColumnsOnlyWhenSomeFileTextHasMapColumns)
{
    QStringList without = AllHeader();
    without << "SelectedItems=Orders" << "Columns=2";
    auto plain = NewSession("TableSetToTableSet", WriteSession("plain.ula", without));
    // The file holds Columns but the text MapColumns occurs nowhere in it, so the column choice is
    // passed over and the selection stays empty.
    EXPECT_TRUE(SourceSet(*plain)->ItemSourceOptions()->SelectedColumnIndexes.isEmpty());

    QStringList with = AllHeader();
    with << "SelectedItems=Orders" << "Columns=2" << "[Other]" << "MapColumns=0";
    auto mapped = NewSession("TableSetToTableSet", WriteSession("mapped.ula", with));
    // MapColumns stands in an unrelated section and is still enough. Columns counts from 1 and the
    // indexes from 0, so 2 becomes 1.
    EXPECT_EQ(SourceSet(*mapped)->ItemSourceOptions()->SelectedColumnIndexes, QList<int>({1}));

    QStringList similar = SimilarHeader();
    similar << "SelectedItems=Orders" << "Columns=2" << "DestTable=ORDERS";
    auto manyToOne = NewSession("TableSetToTable", WriteSession("similar.uls", similar));
    // A many-to-one session reads Columns without needing MapColumns.
    EXPECT_EQ(SourceSet(*manyToOne)->ItemSourceOptions()->SelectedColumnIndexes, QList<int>({1}));
}

TEST_F(NItemSession, ManyToOneMarksTheFirstAndTheLastItem)
{
    Source->Exec("create table Orders2 (id integer primary key, name text(50))");
    QStringList lines = SimilarHeader();
    lines << "SelectedItems=Orders,Orders2" << "DestTable=ORDERS";
    auto session = NewSession("TableSetToTable", WriteSession("flags.uls", lines));
    // The pointer can be kept through the test: SelectItem changes the flags on this one object.
    TDestOptions *dest = session->DestSetOptions()->ItemDestOptions();
    // The flags are set by selecting through the item map. With two items, index 0 is the first
    // and not the last.
    session->ItemMapOptions()->SelectItem(0);
    EXPECT_TRUE(dest->ManyToOne);
    EXPECT_TRUE(dest->FirstItem);
    EXPECT_FALSE(dest->LastItem);
    EXPECT_EQ(session->GetSourceItemName(), "Orders");
    session->ItemMapOptions()->SelectItem(1);
    // Both flags have to be written at each selection; otherwise FirstItem would still be true
    // from the item before.
    EXPECT_FALSE(dest->FirstItem);
    EXPECT_TRUE(dest->LastItem);
    EXPECT_EQ(session->GetSourceItemName(), "Orders2");

    // With the list cut down to one table, index 0 is both ends at once. Selecting it again is
    // what works the flags out anew.
    Choice(*session)->ItemsOptions()->SetItems({"Orders"});
    session->ItemMapOptions()->SelectItem(0);
    EXPECT_TRUE(dest->FirstItem);
    EXPECT_TRUE(dest->LastItem);
}

// A run leaves the item options on the last chosen table; the session must
// still save and compare as a fresh load of its file, and go on pointing
// where the run left it. Older files named that last table: they load on
// the first.
TEST_F(NItemSession, ARunOnTheLastItemSavesAndComparesAsAFreshLoad)
{
    Source->Exec("create table Orders2 (id integer primary key, name text(50))");
    // This type needs its one target table, while the other one below needs a row for each source
    // table.
    const QStringList similar = SimilarHeader() << "DestTable=ORDERS";
    const QStringList all = AllHeader() << "TableMaps=-1;Orders;ORDERS|-1;Orders2;Orders2";
    // Both tuples must have the same type to stand in one braced list, which they do: two
    // character pointers with a string list between them.
    for (const auto &[type, header, name] :
         {std::tuple{"TableSetToTable", similar, "last.uls"}, std::tuple{"TableSetToTableSet", all, "last.ula"}}) {
        SCOPED_TRACE(type);
        QStringList lines = header;
        // SourceTable names the last chosen table, as the older files do, and the load must not
        // follow it.
        lines << "SelectedItems=Orders,Orders2" << "SourceTable=Orders2";
        const QString file = WriteSession(name, lines);
        auto session = NewSession(type, file);
        EXPECT_EQ(session->GetSourceItemName(), "Orders");
        // Imitates the walk of a run without copying: it selects the items one after another and
        // ends on the last.
        const auto run = [](TConvertSession &s) {
            for (int i = 0; i < s.GetItemCount(); ++i)
                s.ItemMapOptions()->SelectItem(i);
            // A failed assertion leaves the lambda and not the test, so the checks after the call
            // still run.
            ASSERT_EQ(s.GetSourceItemName(), "Orders2");
        };
        run(*session);
        session->SaveToFile(file);
        // The saved key names the first table even though the session stands on the second one.
        EXPECT_EQ(Key(file, "SourceTable"), "Orders");
        // Saving may not move the selection for good, as a caller could still be working with the
        // last item.
        EXPECT_EQ(session->GetSourceItemName(), "Orders2");
        // Session and file now differ in the table they point at, which must not count as a
        // difference.
        EXPECT_TRUE(session->IsEqual(NewSession(type, file).get()));

        auto reopened = NewSession(type, file);
        // Repeats the comparison without a save in between, so the equality cannot come from
        // something that saving put right.
        run(*reopened);
        EXPECT_TRUE(reopened->IsEqual(NewSession(type, file).get()));
    }
}

TEST_F(NItemSession, ItemsCountIncludedRowsAndCompareInOrder)
{
    auto session = NewSession("TableSetToTableSet");
    Choice(*session)->ItemsOptions()->SetItems({"Orders", "Order Details"});
    TNToNItemMapOptions *map = ItemMap(*session);
    // The excluded row lies between the included ones on purpose, so that a row's place in the
    // list differs from its index among the items.
    map->Items() = {{true, "Orders", "ORDERS"}, {false, "x", "y"}, {true, "Order Details", "ORDERS"}};
    EXPECT_EQ(map->GetItemCount(), 2);

    auto other = NewSession("TableSetToTableSet");
    ItemMap(*other)->Items() = {{true, "Order Details", "ORDERS"}, {false, "x", "y"}, {true, "Orders", "ORDERS"}};
    // The rows are the same ones in another order, and that alone makes the maps unequal.
    EXPECT_FALSE(map->IsEqual(ItemMap(*other)));
    ItemMap(*other)->Items() = map->Items();
    EXPECT_TRUE(map->IsEqual(ItemMap(*other)));

    // The columns have no fields of their names in ORDERS: the map says where.
    DestColumn(*session)->FieldsMaps().SetValues("Order Details", "-1;id;id;;0|-1;qty;name;;0");
    // The index counts included rows: 0 is Orders, and 1 is Order Details, the third row of the
    // list.
    map->SelectItem(1);
    EXPECT_EQ(session->GetSourceItemName(), "Order Details");
    EXPECT_EQ(session->GetDestItemName(), "ORDERS");
    EXPECT_TRUE(session->DestSetOptions()->ItemDestOptions()->ManyToMany);
    try {
        // Two rows are included, so 2 is one past the end, although the list itself does have a
        // row at position 2.
        map->SelectItem(2);
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, "TNToNItemMapOptions.GetOriginIndex(2)");
    }
}

TEST_F(NItemSession, DestinationNamesLoseSlashesAndTheSetTextsNameTheDatabases)
{
    auto session = NewSession("TableSetToTableSet");
    // Both kinds of slash become an underscore, one for one, so the length of the name stays the
    // same.
    EXPECT_EQ(Container(*session)->NormalizeItemName("a\\b/c"), "a_b_c");
    EXPECT_EQ(Choice(*session)->GetSetText(), Source->FileName);
    EXPECT_EQ(Container(*session)->GetDestText(), Target->FileName);
    // ORDERS exists in the target and is found without regard to case; Order Details exists in the
    // source alone and so counts as new.
    EXPECT_FALSE(Container(*session)->IsNewItem("orders"));
    EXPECT_TRUE(Container(*session)->IsNewItem("Order Details"));
}

TEST_F(NItemSession, ARunCreatesMissingTablesWithTheirIndexesOnceAndCopiesEveryTable)
{
    // The index is there to be copied: the target table is created by the run, and its index has
    // to follow.
    Source->Exec("create index qty_index on [Order Details] (qty)");
    Source->Exec("insert into [Order Details] values (8, 4)");
    QStringList lines = AllHeader(false);
    lines << "SelectedItems=Orders,\"Order Details\""
          << "TableMaps=-1;Orders;ORDERS|-1;Order Details;To Be Created"
          << "FieldsMaps=Orders=-1;id;id;;0|-1;name;name;;0" << "LoadType=Append";
    const QString file = WriteSession("run.ula", lines);
    auto session = NewSession("TableSetToTableSet", file);
    // On failure the assertion prints the log of the run, which names what went wrong better than
    // a plain false.
    ASSERT_TRUE(Run(*session, file)) << ReadBytes(Path("run.log")).toStdString();
    EXPECT_EQ(Target->Rows("select id, name from ORDERS"), QStringList({"1|apple"}));
    // Both rows must arrive, which also shows that the table was created once and not again for
    // the second row.
    EXPECT_EQ(Target->Rows("select id, qty from [Order Details] order by id"), QStringList({"7|3", "8|4"}));
    // One create statement and one index statement for the created table.
    QStringList indexStatements;
    // The recorded statements are searched for the word index in either case, which leaves out
    // those that create the table or insert rows.
    for (const QString &statement : Target->Executor->Statements)
        if (statement.contains("index", Qt::CaseInsensitive))
            indexStatements << statement;
    EXPECT_EQ(indexStatements.size(), 1) << Target->Executor->Statements.join("\n").toStdString();
    // The row now names the table it created.
    EXPECT_EQ(Rows(*ItemMap(*session)), QStringList({"1|Orders|ORDERS", "1|Order Details|Order Details"}));
    // The file had no field map for this table; the run stored one that pairs the fields with
    // themselves.
    EXPECT_EQ(DestColumn(*session)->FieldsMaps().Values("Order Details"), "-1;id;id;;0|-1;qty;qty;;0");

    // A later run of the same file: the table exists now and the file holds
    // no field map for it; it gets the automatic one instead of failing.
    Source->Exec("update [Order Details] set qty = qty + 10");
    // Loaded from the unchanged file, so the table map again says "To Be Created" although the
    // table is now there.
    auto again = NewSession("TableSetToTableSet", file);
    // Replaces the Append of the file. The keys 7 and 8 are already in the target, so adding the
    // same rows again would clash with the primary key.
    Container(*again)->BatchOptions()->LoadType = "Replace";
    ASSERT_TRUE(Run(*again, file)) << ReadBytes(Path("run.log")).toStdString();
    // The source quantities were raised by 10, from 3 and 4 to 13 and 14, so these values can only
    // come from the second run.
    EXPECT_EQ(Target->Rows("select id, qty from [Order Details] order by id"), QStringList({"7|13", "8|14"}));
    // One row and not two: the old content of ORDERS was replaced as well.
    EXPECT_EQ(Target->Rows("select count(*) from ORDERS"), QStringList({"1"}));
}

TEST_F(NItemSession, AnEmptyTableMapsKeepsTheRowsOfTheChosenTables)
{
    // The rows will have no destination name, so a target table of the same name has to be there
    // for the run to find.
    Target->Exec("create table [Order Details] (id integer primary key, qty integer)");
    QStringList lines = AllHeader(false);
    lines << "SelectedItems=Orders,\"Order Details\"" << "TableMaps=" << "LoadType=Replace";
    const QString file = WriteSession("empty.ula", lines);
    auto session = NewSession("TableSetToTableSet", file);
    // An empty TableMaps does not clear the map: each chosen table keeps an included row, with its
    // destination left blank.
    EXPECT_EQ(Rows(*ItemMap(*session)), QStringList({"1|Orders|", "1|Order Details|"}));
    ASSERT_TRUE(Run(*session, file)) << ReadBytes(Path("run.log")).toStdString();
    // Each table went into the target table of its name.
    EXPECT_EQ(Target->Rows("select id, name from ORDERS"), QStringList({"1|apple"}));
    EXPECT_EQ(Target->Rows("select id, qty from [Order Details]"), QStringList({"7|3"}));
}

TEST_F(NItemSession, StructOnlyCreatesTablesWithoutRows)
{
    QStringList lines = AllHeader(false);
    lines << "SelectedItems=\"Order Details\"" << "TableMaps=-1;Order Details;To Be Created" << "LoadType=Struct Only";
    const QString file = WriteSession("struct.ula", lines);
    // The destination is a table still to be made, so its presence after the run shows that the
    // structure was created.
    auto session = NewSession("TableSetToTableSet", file);
    ASSERT_TRUE(Run(*session, file)) << ReadBytes(Path("run.log")).toStdString();
    EXPECT_TRUE(Target->Tables().contains("Order Details"));
    // The source table has one row, so a count of 0 shows that no data was copied.
    EXPECT_EQ(Target->Rows("select count(*) from [Order Details]"), QStringList({"0"}));
}

struct NItemBracketCase
{
    const char *Name;
    // A whole line for the session file, key included, so that a case can aim at either TableMaps
    // or FieldsMaps.
    QString Line;
    // The name the message must quote, without the rest of the entry it came from.
    QString Named;
};

class NItemBracketNames : public NItemSession, public ::testing::WithParamInterface<NItemBracketCase>
{
};

// The error has to come from loading, before a run could put such a name between brackets in its
// SQL.
TEST_P(NItemBracketNames, AreRefusedWhenTheSessionLoads)
{
    QStringList lines = AllHeader();
    lines << "SelectedItems=Orders" << GetParam().Line;
    try {
        // The session that a successful load would return is not kept, as the test wants just the
        // exception.
        NewSession("TableSetToTableSet", WriteSession("bracket.ula", lines));
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message.contains("\"" + GetParam().Named + "\"")) << e.Message.toStdString();
        // Checked apart from the name, so the wording between the two may change without breaking
        // the test.
        EXPECT_TRUE(e.Message.contains("can not contain \"[\" or \"]\"")) << e.Message.toStdString();
    }
}

// The cases place a bracket in each of the four spots where a map holds a name: target table,
// source table of a field map, source column and target field. Opening and closing brackets both
// occur among them.
INSTANTIATE_TEST_SUITE_P(
    Cases, NItemBracketNames,
    ::testing::Values(NItemBracketCase{"TargetTable", "TableMaps=-1;Orders;ORD]ERS", "ORD]ERS"},
                      NItemBracketCase{"FieldMapTable", "FieldsMaps=Ord[ers=-1;id;id;;0", "Ord[ers"},
                      NItemBracketCase{"FieldMapSourceColumn", "FieldsMaps=Orders=-1;id;id;;0|-1;na]me;name;;0",
                                       "na]me"},
                      NItemBracketCase{"FieldMapTargetField", "FieldsMaps=Orders=-1;id;id]x;;0",
                                       "id]x"}),
    [](const auto &info) { return std::string(info.param.Name); });

} // namespace

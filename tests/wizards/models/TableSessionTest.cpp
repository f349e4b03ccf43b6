// One-table sessions through real session files: the table source and the
// table destination with their current and older keys, the load type's
// integer form, the destination fields, and the column selection by name.
#include "tests/support/wizards/ModelsFixture.h"

#include "platform/rtl/IniFiles.h"
#include "wizards/models/U1ItemDestSetOptions.h"
#include "wizards/models/U1ItemSourceSetOptions.h"
#include "database/UDBReader.h"
#include "database/UDBWriter.h"
#include "wizards/models/USqlWriter.h"
#include "wizards/models/UDBTableStruct.h"
#include "convert/UDestSetOptions.h"
#include "wizards/models/UDestTableOptions.h"
#include "convert/USourceSetOptions.h"
#include "wizards/models/UTableDestOptions.h"
#include "wizards/models/UTableSourceOptions.h"

using namespace modelstest;

namespace {

// Checks one-table sessions from their stored keys to the SQL and the reader or writer they lead
// to. Session tests write key lines with WriteSession, load them through NewSession and look at
// both ends through SourceOf and DestOf; others create the option objects directly and call Init
// first. PrepareConvert turns stored names into a select statement and chooses the writer, so
// those results are examined after it. SetUp supplies Orders in the source and a table of the same
// columns in the target, against which names, types and positions are compared.
class TableSession : public ModelsTest
{
protected:
    void SetUp() override
    {
        ModelsTest::SetUp();
        // "Unit Price" contains a blank, so it needs brackets in SQL and quotes in list texts;
        // several tests depend on that.
        Source->Exec("create table Orders (id integer primary key, name text(50), [Unit Price] currency, "
                     "OrderDate datetime)");
        Source->Exec("insert into Orders values (1, 'apple', 1.5, #2024-01-02#)");
        Source->Exec("insert into Orders values (2, 'pear', 2.25, #2024-02-03#)");
        // The target's name differs from the source's only in case, which lets a test tell which
        // of the two names reached a key or a description.
        Target->Exec("create table ORDERS (id integer primary key, name text(50), [Unit Price] currency, "
                     "OrderDate datetime)");
    }

    // Narrows the session's general item options to the table kind, so it suits only sessions
    // whose source is a table. DestOf does the same for the other end.
    static TTableSourceOptions *SourceOf(TConvertSession &s)
    {
        return TRttiUtil::Cast<TTableSourceOptions>(s.SourceSetOptions()->ItemSourceOptions());
    }
    static TTableDestOptions *DestOf(TConvertSession &s)
    {
        return TRttiUtil::Cast<TTableDestOptions>(s.DestSetOptions()->ItemDestOptions());
    }

    // Takes the source and destination types from the convert type's own options, so the three
    // header lines agree with each other. Callers append their keys to the result, which places
    // them in [Load].
    QStringList Header(const QString &convertType = QStringLiteral("TableToTable")) const
    {
        auto options = TConvertTypeOptions::CreateFromConvertType(convertType);
        return {"[Load]", "ConvertType=" + options->ConvertType, "SourceType=" + options->SourceType,
                "DestType=" + options->DestType};
    }

    // The default "<missing>" separates a key that is absent from one that is present but empty, a
    // difference the save tests rely on.
    static QString Key(const QString &file, const QString &key)
    {
        return TIniFile(file).ReadRawString(QStringLiteral("Load"), key, QStringLiteral("<missing>"));
    }
};

TEST_F(TableSession, SavesEveryKeyAndLoadsBackAnEqualSession)
{
    auto session = NewSession("TableToTable");
    TTableSourceOptions *source = SourceOf(*session);
    source->SetItemName("Orders");
    source->AfterLoad();
    // Clears the selection after AfterLoad, so that the saved list holds just the two columns
    // added below.
    source->ClearSelectedColumns();
    // Positions are counted from 0 here and from 1 in the file: 1 and 0 are saved as "2|1". The
    // order of adding is kept and differs from the table's order.
    source->AddSelectedColumn(1, "name");
    source->AddSelectedColumn(0, "id");
    source->MapColumns = true;
    TTableDestOptions *dest = DestOf(*session);
    dest->SetTableName("ORDERS");
    dest->SetLoadType("Update");
    dest->SetUpdateKey("id");
    dest->AfterLoad();
    // Given with an empty format and the option NULL but without a database type; saving has to
    // supply varchar(50) itself.
    dest->AddStoredItem({"name", "", "NULL", false});
    dest->AddStoredItem({"id", "", "", false});
    const QString file = Path("orders.uld");
    session->SaveToFile(file);

    EXPECT_EQ(Key(file, "SourceTable"), "Orders");
    // An unset schema is still written, as an empty value.
    EXPECT_EQ(Key(file, "SourceSchema"), "");
    EXPECT_EQ(Key(file, "Columns"), "2|1");
    EXPECT_EQ(Key(file, "SelectedColumnNames"), "name|id");
    EXPECT_EQ(Key(file, "DestTable"), "ORDERS");
    EXPECT_EQ(Key(file, "LoadType"), "2");
    EXPECT_EQ(Key(file, "UpdateKey"), "id");
    // The database type of each item is looked up in the target structure.
    EXPECT_EQ(Key(file, "DestFields"), "name;varchar(50);;NULL|id;integer;;");

    auto loaded = NewSession("TableToTable", file);
    EXPECT_TRUE(loaded->IsEqual(session.get()));
    // All four columns are listed although only two are selected: the stored choice does not
    // narrow what is known of the table.
    EXPECT_EQ(SourceOf(*loaded)->OriginColumns, QStringList({"id", "name", "Unit Price", "OrderDate"}));
    EXPECT_EQ(SourceOf(*loaded)->SampleRows.size(), 2);
    EXPECT_EQ(DestOf(*loaded)->DestStruct()->AllFieldNames.ToStringList(), QStringList({"id", "name", "Unit Price", "OrderDate"}));
    EXPECT_EQ(loaded->GetDescription(), QStringLiteral("From : DB: ") + GetConnectionName(*Source->Connection)
                                            + ", Table: Orders\r\nTo : DB: " + GetConnectionName(*Target->Connection)
                                            + ", Table: ORDERS");

    // One changed key makes the sessions differ.
    DestOf(*loaded)->SetUpdateKey("name");
    EXPECT_FALSE(loaded->IsEqual(session.get()));
}

TEST_F(TableSession, OlderKeysLoadWhenTheCurrentOnesAreEmpty)
{
    QStringList lines = Header();
    // The older "Table" key has no separate target name, so Orders must turn up at both ends.
    lines << "Schema=" << "Table=Orders" << "Fields=id,INTEGER,NULL";
    auto session = NewSession("TableToTable", WriteSession("old.uld", lines));
    EXPECT_EQ(SourceOf(*session)->GetTableName(), "Orders");
    EXPECT_EQ(DestOf(*session)->GetTableName(), "Orders");
    // Three comma parts: a name and an option, no format.
    ASSERT_EQ(DestOf(*session)->GetItemCount(), 1);
    EXPECT_EQ(DestOf(*session)->GetItemName(0), "id");
    EXPECT_EQ(DestOf(*session)->GetItemFormat(0), "");
    EXPECT_EQ(DestOf(*session)->GetItemOption(0), "NULL");
}

struct LoadTypeCase
{
    // Used as the suffix of the test's name in the suite below.
    const char *Name;
    QString Line;      // "" for no LoadType line
    QString Expected;  // "" when the load is refused
};

class TableLoadType : public TableSession, public ::testing::WithParamInterface<LoadTypeCase>
{
};

TEST_P(TableLoadType, ReadsTheIntegerForm)
{
    QStringList lines = Header();
    lines << "SourceTable=Orders" << "DestTable=ORDERS";
    // The case without a line leaves the key out altogether, which is not the same as writing it
    // with an empty value.
    if (!GetParam().Line.isEmpty())
        lines << GetParam().Line;
    const QString file = WriteSession("lt.uld", lines);
    if (GetParam().Expected.isEmpty()) {
        // A value the program would not know how to run is never taken for
        // Append: the load names the key, the value and what is accepted.
        try {
            // The refusal has to come while the session loads; no later call is needed to provoke
            // it.
            NewSession("TableToTable", file);
            FAIL() << "loaded";
        } catch (const std::exception &e) {
            const QString message = QString::fromUtf8(e.what());
            EXPECT_TRUE(message.contains("LoadType")) << message.toStdString();
            // mid(9) drops "LoadType=", which is nine characters long, and leaves the value: "$1",
            // "abc" or "7".
            EXPECT_TRUE(message.contains(GetParam().Line.mid(9))) << message.toStdString();
            // The quoted word stands for the list of accepted load types that the message must
            // give.
            EXPECT_TRUE(message.contains("\"Upsert\"")) << message.toStdString();
        }
        return;
    }
    auto session = NewSession("TableToTable", file);
    EXPECT_EQ(DestOf(*session)->GetLoadType(), GetParam().Expected);
}

// The word form is accepted beside the numbers 0 to 3. "$1" is refused although it is a
// hexadecimal way of writing 1, so only the plain forms count.
INSTANTIATE_TEST_SUITE_P(Cases, TableLoadType,
                         ::testing::Values(LoadTypeCase{"MissingIsAppend", "", "Append"},
                                           LoadTypeCase{"ZeroAppend", "LoadType=0", "Append"},
                                           LoadTypeCase{"OneReplace", "LoadType=1", "Replace"},
                                           LoadTypeCase{"TwoUpdate", "LoadType=2", "Update"},
                                           LoadTypeCase{"ThreeUpsert", "LoadType=3", "Upsert"},
                                           LoadTypeCase{"WordReplace", "LoadType=Replace", "Replace"},
                                           LoadTypeCase{"HexOneRefused", "LoadType=$1", ""},
                                           LoadTypeCase{"NotANumberRefused", "LoadType=abc", ""},
                                           LoadTypeCase{"OutOfRangeRefused", "LoadType=7", ""}),
                         [](const auto &info) { return std::string(info.param.Name); });

// No load type is set before the first save. Saving writes 1 and also leaves "Replace" in the
// options, whereas a file without the key loads as Append.
TEST_F(TableSession, AnEmptyLoadTypeIsSavedAsReplaceAndTheKeyOnlyForUpdates)
{
    auto session = NewSession("TableToTable");
    DestOf(*session)->SetTableName("ORDERS");
    DestOf(*session)->SetUpdateKey("id");
    const QString file = Path("replace.uld");
    session->SaveToFile(file);
    EXPECT_EQ(Key(file, "LoadType"), "1");
    EXPECT_EQ(DestOf(*session)->GetLoadType(), "Replace");
    // The key was set, yet under Replace it is left out of the file, not written empty.
    EXPECT_EQ(Key(file, "UpdateKey"), "<missing>");

    // The same session and the same key are saved again; only the load type has changed, and now
    // the key is written.
    DestOf(*session)->SetLoadType("Upsert");
    const QString upsert = Path("upsert.uld");
    session->SaveToFile(upsert);
    EXPECT_EQ(Key(upsert, "LoadType"), "3");
    EXPECT_EQ(Key(upsert, "UpdateKey"), "id");
}

struct DestFieldsCase
{
    const char *Name;
    QString Text;
    QStringList Items;  // "name|format|option"
    // Defaults to false so that only the refused cases have to spell it out.
    bool Refused = false;
};

class DestFields : public TableSession, public ::testing::WithParamInterface<DestFieldsCase>
{
};

TEST_P(DestFields, SplitAtTheSeparatorTheTextUses)
{
    TTableDestOptions options;
    options.Init();
    if (GetParam().Refused) {
        try {
            // The second argument is only a name here: the test writes no such file, and the text
            // to split is the first argument.
            options.ReadDestFields(GetParam().Text, "f.uld");
            FAIL() << "no error";
        } catch (const Exception &e) {
            // The exact message is compared, so a change of its wording must be made here too.
            EXPECT_EQ(e.Message, "TTableDestOptions.LoadFromFile, Parse Fields Error.");
        }
        return;
    }
    options.ReadDestFields(GetParam().Text, "f.uld");
    // Each item is rebuilt as name, format and option. The type part of the text is left out, as
    // it is not what these cases check.
    QStringList items;
    for (int i = 0; i < options.GetItemCount(); ++i)
        items << options.GetItemName(i) + "|" + options.GetItemFormat(i) + "|" + options.GetItemOption(i);
    EXPECT_EQ(items, GetParam().Items);
}

// Three parts mean name, type and option; with four, the format stands before the option. In
// "a,1;INTEGER;NULL" the semicolon is the separator and the comma stays in the name "a,1". One row
// of two parts refuses the whole text, even when the row after it has three.
INSTANTIATE_TEST_SUITE_P(
    Cases, DestFields,
    ::testing::Values(DestFieldsCase{"Semicolons4", "a;INTEGER;yyyy-mm-dd;NULL|b;TEXT;;", {"a|yyyy-mm-dd|NULL", "b||"}},
                      DestFieldsCase{"Semicolons3", "a;INTEGER;NULL", {"a||NULL"}},
                      DestFieldsCase{"Commas3", "a,INTEGER,NULL|b,TEXT,", {"a||NULL", "b||"}},
                      DestFieldsCase{"Hashes4", "a#DATETIME#dd/mm/yyyy#", {"a|dd/mm/yyyy|"}},
                      DestFieldsCase{"Stars4", "a*INTEGER*f*o", {"a|f|o"}},
                      DestFieldsCase{"SemicolonWinsOverComma", "a,1;INTEGER;NULL", {"a,1||NULL"}},
                      DestFieldsCase{"EmptyLoadsNothing", "", {}},
                      DestFieldsCase{"TwoPartsRefused", "a,INTEGER", {}, true},
                      DestFieldsCase{"TwoSemicolonPartsRefused", "a;INTEGER|b;TEXT;x", {}, true}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST_F(TableSession, UnloadSectionsNameTheirColumnsInAQuotedCommaList)
{
    // The quotes keep "Unit Price" together as one name in the list.
    const QString file =
        WriteSession("old.ini", {"[Unload]", "SourceTable=Orders", "UnloadFields=\"name\",\"Unit Price\""});
    TTableSourceOptions options;
    options.Init();
    options.LoadFromFile(file, "Unload");
    EXPECT_EQ(options.SelectedColumnNames, QStringList({"name", "Unit Price"}));

    // With both keys present, SelectedFields decides and the id of UnloadFields is ignored. Its
    // unquoted "Unit Price" also stays one name, so this key is split at commas and not at blanks.
    const QString selected = WriteSession("sel.ini", {"[Unload]", "SourceTable=Orders", "SelectedFields=name,Unit Price",
                                                      "UnloadFields=\"id\""});
    TTableSourceOptions other;
    other.Init();
    other.LoadFromFile(selected, "Unload");
    EXPECT_EQ(other.SelectedColumnNames, QStringList({"name", "Unit Price"}));

    // Only a section called "unload" reads them.
    TTableSourceOptions load;
    load.Init();
    load.LoadFromFile(WriteSession("load.ini", {"[Load]", "SourceTable=Orders", "UnloadFields=name"}), "Load");
    EXPECT_TRUE(load.SelectedColumnNames.isEmpty());
}

TEST_F(TableSession, TheReaderReadsTheChosenColumnsInTheirOrderQuoted)
{
    TTableSourceOptions options;
    options.Init();
    options.SetItemName("Orders");
    // Chosen in an order that differs from the table's, so a reader falling back to table order
    // would be noticed.
    options.SelectedColumnNames = {"Unit Price", "id"};
    options.PrepareConvert();
    EXPECT_EQ(options.GetSelectSql(), "select [Unit Price],[id] from [Orders]");
    EXPECT_EQ(options.DBReader()->Sql, "select [Unit Price],[id] from [Orders]");
    EXPECT_EQ(options.DBReader()->SourceType, "Table");
    // Positions in the full table, counted from 0 and in the chosen order: Unit Price is the third
    // column and id the first.
    EXPECT_EQ(options.SelectedColumnIndexes, QList<int>({2, 0}));
    EXPECT_EQ(options.TableStruct()->FieldNames.ToStringList(), QStringList({"Unit Price", "id"}));
    EXPECT_EQ(options.DataReader(), options.Reader());

    TTableSourceOptions all;
    all.Init();
    all.SetItemName("Orders");
    all.PrepareConvert();
    // Without a selection the columns are listed by name in table order; the statement does not
    // use a star.
    EXPECT_EQ(all.GetSelectSql(), "select [id],[name],[Unit Price],[OrderDate] from [Orders]");
}

TEST_F(TableSession, StoredColumnNamesDecideOverStoredIndexes)
{
    // Indexes and names disagree (the table changed since the file was
    // written): the names are what the user chose.
    QStringList lines = Header();
    // By position the choice would be id and name; by name it is OrderDate and name, and the
    // statement must follow the latter.
    lines << "SourceTable=Orders" << "Columns=1|2" << "SelectedColumnNames=OrderDate|name" << "DestTable=ORDERS";
    auto session = NewSession("TableToTable", WriteSession("names.uld", lines));
    TTableSourceOptions *source = SourceOf(*session);
    source->PrepareConvert();
    EXPECT_EQ(source->DBReader()->Sql, "select [OrderDate],[name] from [Orders]");
}

TEST_F(TableSession, AStoredColumnTheTableNoLongerHasFailsTheItem)
{
    QStringList lines = Header();
    // Column 1 exists, so the stored position would still work. The missing name must nevertheless
    // fail, or another column would be copied without notice.
    lines << "SourceTable=Orders" << "Columns=1" << "SelectedColumnNames=Discount" << "DestTable=ORDERS";
    // Loading such a file succeeds; the error is expected only from PrepareConvert, inside the try
    // block.
    auto session = NewSession("TableToTable", WriteSession("gone.uld", lines));
    try {
        SourceOf(*session)->PrepareConvert();
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message.contains("\"Discount\"")) << e.Message.toStdString();
        EXPECT_TRUE(e.Message.contains("Table: Orders")) << e.Message.toStdString();
    }
}

struct BracketCase
{
    const char *Name;
    QString Line;
    // The offending name as the message quotes it, which can be shorter than the value in the
    // line.
    QString Named;
};

class BracketNames : public TableSession, public ::testing::WithParamInterface<BracketCase>
{
};

TEST_P(BracketNames, AreRefusedWhenTheSessionLoads)
{
    // The case's line stands in place of the plain line of its key (a key
    // given twice is refused for that alone).
    QStringList plain{"SourceTable=Orders", "DestTable=ORDERS"};
    // Takes the text before the first "=" and puts the sign back: "DestTable=[x]" gives
    // "DestTable=", which removes the plain DestTable line. For UpdateKey there is no plain line,
    // and both stay.
    const QString key = GetParam().Line.section(QLatin1Char('='), 0, 0) + QLatin1Char('=');
    plain.removeIf([&](const QString &line) { return line.startsWith(key); });
    QStringList lines = Header();
    lines << GetParam().Line << plain;
    const QString file = WriteSession("bracket.uld", lines);
    try {
        NewSession("TableToTable", file);
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message.contains("\"" + GetParam().Named + "\"")) << e.Message.toStdString();
        // Checked as well as the name, so an error from the database about the same name would not
        // pass for this refusal.
        EXPECT_TRUE(e.Message.contains("can not contain \"[\" or \"]\"")) << e.Message.toStdString();
    }
    // Nothing reached the source database.
    EXPECT_EQ(Source->Rows("select count(*) from Orders"), QStringList({"2"}));
}

// There is one case for each place where a name enters the session. From "a[b;TEXT;;" only the
// field name "a[b" is to be reported, so the entry is split before the name is checked.
INSTANTIATE_TEST_SUITE_P(
    Cases, BracketNames,
    ::testing::Values(BracketCase{"SourceTable", "SourceTable=Orders]; delete from [Orders", "Orders]; delete from [Orders"},
                      BracketCase{"SelectedColumn", "SelectedColumnNames=id] from Orders; --", "id] from Orders; --"},
                      BracketCase{"TargetTable", "DestTable=[x]", "[x]"},
                      BracketCase{"UpdateKey", "UpdateKey=i]d", "i]d"},
                      BracketCase{"TargetField", "DestFields=a[b;TEXT;;", "a[b"}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST_F(TableSession, StructOnlyCopiesNoRowsAndSqlFileChoosesTheFileWriter)
{
    TTableDestOptions options;
    options.Init();
    options.SetTableName("ORDERS");
    options.SetLoadType("Struct Only");
    // "Struct Only" makes NeedConvert false without any preparation; the answer follows from the
    // load type.
    EXPECT_FALSE(options.NeedConvert());
    options.SetLoadType("Append");
    EXPECT_TRUE(options.NeedConvert());
    options.PrepareConvert();
    EXPECT_EQ(options.DataWriter(), static_cast<TDataWriter *>(options.DBWriter()));
    options.SetSqlFileName(Path("out.sql"));
    // The writer is chosen in PrepareConvert, so it has to run again after the file name is set. A
    // file name then takes precedence over the database writer used before.
    options.PrepareConvert();
    EXPECT_EQ(options.DataWriter(), static_cast<TDataWriter *>(options.SqlWriter()));
}

TEST_F(TableSession, TheStructureOfALiveTableComesFromTheDictionaryAndAnEmptyQuery)
{
    TDBTableStruct table;
    // The connection side has to be set first: both the database type and the dictionary lookup
    // depend on it.
    table.SetDBObject(&Source->Side);
    EXPECT_EQ(table.DBType(), "Access");
    table.TableName = "Orders";
    table.FillStruct();
    EXPECT_EQ(table.AllFieldNames.ToStringList(), QStringList({"id", "name", "Unit Price", "OrderDate"}));
    EXPECT_EQ(table.FieldNames.ToStringList(), table.AllFieldNames.ToStringList());
    EXPECT_EQ(table.FieldDBTypes.Values("Unit Price"), "currency");
    // The column was created as text(50) but is reported as varchar(50), the same spelling that
    // the saved DestFields key shows.
    EXPECT_EQ(table.FieldDBTypes.Values("name"), "varchar(50)");
    EXPECT_EQ(table.FieldType("id"), ftInteger);
    EXPECT_EQ(table.FieldType("OrderDate"), ftDateTime);
    // Asked in lower case for a column named OrderDate, so the lookup must ignore case.
    EXPECT_TRUE(table.IsDateTimeField("orderdate"));

    // The condition 1=0 returns no rows, but the result still describes its columns. The names are
    // the aliases n and d, and they replace the four names filled in before.
    table.FetchFieldNamesAndTypes("select name as n, id * 2 as d from Orders where 1=0");
    EXPECT_EQ(table.AllFieldNames.ToStringList(), QStringList({"n", "d"}));
    // A failing query must raise an error here and not pass as a table without fields.
    EXPECT_THROW(table.FetchFieldNamesAndTypes("select * from NoSuchTable"), std::exception);
}

} // namespace

// Mapping a source table's structure to a target table: Access to Access over
// real files (what the product does), the kind rules between other kinds,
// the simplification of default values, and the many-tables creation command.
#include "StructureFixture.h"

#include "platform/rtl/Classes.h"
#include "database/access/UAccessDBDictionary.h"
#include "database/access/UAccessStructureClassInit.h"
#include "database/UCreateDestTableCommand.h"
#include "database/UDBImportSettings.h"
#include "database/UTableCreator.h"
#include "database/UTableInfo.h"
#include "database/UTableInfoMapper.h"

#include <gtest/gtest.h>

using structuretest::DatabaseFile;

namespace {

// ---------------------------------------------------------------------------
// Default values

struct DefaultCase
{
    // Suffix of the generated test; value is a default as a database reports it, expected the
    // plain form the mapper works with.
    const char *name;
    QString value;
    QString expected;
};

class SimplifyDefault : public testing::TestWithParam<DefaultCase>
{
};

// SimplifyDefaultValue is static and works on the text alone, so no dictionary or database is
// needed.
TEST_P(SimplifyDefault, Result)
{
    EXPECT_EQ(TTableInfoMapper::SimplifyDefaultValue(GetParam().value), GetParam().expected);
}

// Parentheses go only when one pair encloses the whole text: ((0)) gives 0, but (1) + (2) stays,
// since its first bracket closes early. Quotes follow the same rule, so 'a' + 'b' is kept as two
// literals. In ('now'::text)::date the outer cast, the parentheses, the inner cast and the quotes
// all go, leaving now. Doubled apostrophes become single ones, and the N prefix is dropped only in
// front of a literal. A sequence call gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Values, SimplifyDefault,
    testing::Values(DefaultCase{"ZeroInTwoPairs", "((0))", "0"},
                    DefaultCase{"Plain", "0", "0"},
                    DefaultCase{"FunctionCallStays", "Now()", "Now()"},
                    DefaultCase{"WrappedFunctionCall", "(getdate())", "getdate()"},
                    DefaultCase{"TextWithParentheses", "'a (b)'", "a (b)"},
                    DefaultCase{"WrappedText", "('x')", "x"},
                    DefaultCase{"DoubledQuote", "'it''s'", "it's"},
                    DefaultCase{"NationalLiteral", "(N'abc')", "abc"},
                    DefaultCase{"TextHoldingN", "'No N''s here'", "No N's here"},
                    DefaultCase{"Sequence", "nextval('orders_id_seq'::regclass)", ""},
                    DefaultCase{"Cast", "'abc'::character varying", "abc"},
                    DefaultCase{"NestedCast", "('now'::text)::date", "now"},
                    DefaultCase{"TwoLiterals", "'a' + 'b'", "'a' + 'b'"},
                    DefaultCase{"TwoGroups", "(1) + (2)", "(1) + (2)"},
                    DefaultCase{"Keyword", "CURRENT_TIMESTAMP", "CURRENT_TIMESTAMP"},
                    DefaultCase{"Negative", "(-1)", "-1"}),
    [](const testing::TestParamInfo<DefaultCase> &info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Kind rules, over a structure handed out by a dictionary of another kind.

class FixedDictionary : public TDBDictionary
{
public:
    // Answers with the same structure whatever schema and table are asked for, so the mapper can
    // be tested without a database.
    std::unique_ptr<TTableInfo> GetTableInfo(const QString &, const QString &) override
    {
        // Hands out a copy, so the mapper may change its record while info stays as it was.
        // SameKindOnlySimplifies compares with info after mapping and needs that.
        return std::make_unique<TTableInfo>(info);
    }
    TTableInfo info;
};

class MapBetweenKinds : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterAccessStructureClasses();
        TTableInfo &info = source.info;
        info.TableName = QStringLiteral("Src");
        // Each line is a column name and a type around an equals sign. Types takes the whole line
        // and Columns only the part before the sign, so ID=counter adds the column ID and both
        // lists keep the same order.
        for (const QString &line : {QStringLiteral("ID=counter"), QStringLiteral("Notes=longchar"),
                                    QStringLiteral("Name=varchar(50)"), QStringLiteral("Qty=integer"),
                                    QStringLiteral("Made=timestamp"), QStringLiteral("Seen=timestamp"),
                                    QStringLiteral("Label=varchar(20)")}) {
            info.Columns.Add(line.section(QLatin1Char('='), 0, 0));
            info.Types.Add(line);
        }
        // Flags are stored as name and value, with -1 standing for true.
        info.PrimaryKey.Add(QStringLiteral("ID=-1"));
        // Qty is numbered but not part of the key, so a test can tell whether the mapper adds it
        // to the key.
        info.AutoIncrement.Add(QStringLiteral("Qty=-1"));
        // The defaults cover a wrapped number on a key column, null on a number and on a text
        // column in different case, a function on two timestamps, and a quoted text on a large
        // column.
        info.Defaults.Add(QStringLiteral("ID=(0)"));
        info.Defaults.Add(QStringLiteral("Qty=NULL"));
        info.Defaults.Add(QStringLiteral("Label=null"));
        info.Defaults.Add(QStringLiteral("Made=Now()"));
        info.Defaults.Add(QStringLiteral("Seen=Now()"));
        info.Defaults.Add(QStringLiteral("Notes='x'"));
        // An index is spread over two lists joined by its name, one for the columns and one for
        // the kind. Whoever removes an index has to remove it from both, or the lists no longer
        // agree.
        info.IndexColumns.Add(QStringLiteral("ix_notes=Notes"));
        info.IndexKinds.Add(QStringLiteral("ix_notes=NON_UNIQUE"));
        // Includes the large column Notes next to Name, to show that the mapper drops only indexes
        // that consist of that one column.
        info.IndexColumns.Add(QStringLiteral("ix_pair=Notes,Name"));
        info.IndexKinds.Add(QStringLiteral("ix_pair=NON_UNIQUE"));
        info.IndexColumns.Add(QStringLiteral("ix_name=Name"));
        info.IndexKinds.Add(QStringLiteral("ix_name=UNIQUE"));
    }

    // Belongs to the fixture and so outlives the mappers in the tests, which only get its address.
    FixedDictionary source;
};

// Follows one structure through all rules for SQL Server: new schema and name, converted types,
// then indexes, defaults and key flags that depend on those new types.
TEST_F(MapBetweenKinds, AccessToMsSql)
{
    TTableInfoMapper mapper(&source);
    std::unique_ptr<TTableInfo> info = mapper.Map(QStringLiteral("Access"), QString(), QStringLiteral("Src"),
                                                  QStringLiteral("MsSql"), QStringLiteral("dbo"), QStringLiteral("Dst"));
    EXPECT_EQ(info->Schema, QStringLiteral("dbo"));
    EXPECT_EQ(info->TableName, QStringLiteral("Dst"));
    EXPECT_EQ(info->Types.Values(QStringLiteral("Notes")), QStringLiteral("nvarchar(MAX)"));
    // The counter becomes a plain bigint, so the numbering is no longer part of the type.
    EXPECT_EQ(info->Types.Values(QStringLiteral("ID")), QStringLiteral("bigint"));
    // The index over the column that became nvarchar(MAX) is dropped, the
    // one over two columns never.
    EXPECT_EQ(info->IndexKinds.IndexOfName(QStringLiteral("ix_notes")), -1);
    EXPECT_EQ(info->IndexColumns.IndexOfName(QStringLiteral("ix_notes")), -1);
    // Notes then stands in the key list with the text false, so finding a name there is not
    // enough; its value has to be read too.
    EXPECT_EQ(info->PrimaryKey.Values(QStringLiteral("Notes")), QStringLiteral("false"));
    EXPECT_EQ(info->IndexColumns.Values(QStringLiteral("ix_pair")), QStringLiteral("Notes,Name"));
    EXPECT_EQ(info->IndexKinds.Values(QStringLiteral("ix_name")), QStringLiteral("UNIQUE"));
    // SQL Server keeps no default on a key column; "null" becomes 0 for a
    // whole-number column and nothing otherwise.
    EXPECT_EQ(info->Defaults.IndexOfName(QStringLiteral("ID")), -1);
    // The target type of Qty is a whole number, so NULL turns into 0, while the null of the text
    // column Label leaves no entry at all.
    EXPECT_EQ(info->Defaults.Values(QStringLiteral("Qty")), QStringLiteral("0"));
    EXPECT_EQ(info->Defaults.IndexOfName(QStringLiteral("Label")), -1);
    EXPECT_EQ(info->Defaults.Values(QStringLiteral("Notes")), QStringLiteral("x"));
    // Auto-increment columns become key columns.
    EXPECT_TRUE(info->IsPrimaryKey(QStringLiteral("Qty")));
    EXPECT_TRUE(info->IsPrimaryKey(QStringLiteral("ID")));
}

// The same source gives other defaults for MySQL: both Now() entries vanish, and ID keeps its 0
// although it is a key column, which SQL Server does not allow for.
TEST_F(MapBetweenKinds, AccessToMySqlDropsTimestampDefaults)
{
    TTableInfoMapper mapper(&source);
    std::unique_ptr<TTableInfo> info = mapper.Map(QStringLiteral("Access"), QString(), QStringLiteral("Src"),
                                                  QStringLiteral("MySQL"), QString(), QStringLiteral("Dst"));
    EXPECT_EQ(info->Types.Values(QStringLiteral("Made")), QStringLiteral("timestamp"));
    EXPECT_EQ(info->Defaults.IndexOfName(QStringLiteral("Made")), -1);
    EXPECT_EQ(info->Defaults.IndexOfName(QStringLiteral("Seen")), -1);
    // A text column keeps no default in MySQL.
    EXPECT_EQ(info->Defaults.IndexOfName(QStringLiteral("Notes")), -1);
    EXPECT_EQ(info->IndexKinds.IndexOfName(QStringLiteral("ix_notes")), -1);
    EXPECT_EQ(info->Defaults.Values(QStringLiteral("ID")), QStringLiteral("0"));
}

// Without a change of kind, types and indexes stay as they are. Defaults are still simplified, so
// (0) becomes 0, but null is kept as text, and numbered columns still join the key.
TEST_F(MapBetweenKinds, SameKindOnlySimplifies)
{
    TTableInfoMapper mapper(&source);
    std::unique_ptr<TTableInfo> info = mapper.Map(QStringLiteral("Access"), QString(), QStringLiteral("Src"),
                                                  QStringLiteral("Access"), QString(), QStringLiteral("Dst"));
    EXPECT_EQ(info->Types.ToStringList(), source.info.Types.ToStringList());
    EXPECT_EQ(info->Defaults.Values(QStringLiteral("ID")), QStringLiteral("0"));
    EXPECT_EQ(info->Defaults.Values(QStringLiteral("Label")), QStringLiteral("null"));
    EXPECT_EQ(info->Defaults.Values(QStringLiteral("Made")), QStringLiteral("Now()"));
    EXPECT_EQ(info->IndexKinds.Count(), 3);
    EXPECT_TRUE(info->IsPrimaryKey(QStringLiteral("Qty")));
}

// ---------------------------------------------------------------------------
// Access to Access over real files.

class AccessToAccess : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterAccessStructureClasses();
        // The settings are static, so a default field type loaded earlier in the same process must
        // not reach these tests.
        TDBImportSettings::Clear();
        sourceDictionary.SetConnection(source.connection.get());
        targetDictionary.SetConnection(target.connection.get());
        // Covers what a copy has to carry over: a counter key, a not-null column, a number and a
        // text default, and a numeric with scale. The text default holds parentheses that belong
        // to the value.
        source.Exec(QStringLiteral(
            "create table [Orders] ([ID] Counter not null, [Name] Text(50) not null, [Qty] Integer default 0, "
            "[Label] Text(20) default 'a (b)', [Price] Numeric(10,2), [Notes] Memo, [Paid] YesNo, "
            "CONSTRAINT [pk_Orders] PRIMARY KEY([ID]))"));
        source.Exec(QStringLiteral("create unique index [ix_name] on [Orders] ([Name])"));
        source.Exec(QStringLiteral("create index [ix_qty_price] on [Orders] ([Qty],[Price])"));
        // Leaves out ID, which the counter fills in.
        source.Exec(QStringLiteral("insert into [Orders] ([Name], [Qty]) values ('first', 2)"));
    }

    // Source and target are two separate files, one of each Access file type. They are declared
    // before the dictionaries, so the connections outlive the dictionaries that point to them.
    DatabaseFile source{QStringLiteral("source.mdb")};
    DatabaseFile target{QStringLiteral("target.accdb")};
    TAccessDBDictionary sourceDictionary;
    TAccessDBDictionary targetDictionary;
};

// Maps only; nothing is created in the target file. The mapped record is compared with a second,
// direct reading of the same table.
TEST_F(AccessToAccess, MappedStructureEqualsTheSource)
{
    std::unique_ptr<TTableInfo> original = sourceDictionary.GetTableInfo(QString(), QStringLiteral("Orders"));
    TTableInfoMapper mapper(&sourceDictionary);
    std::unique_ptr<TTableInfo> info = mapper.Map(QStringLiteral("Access"), QString(), QStringLiteral("Orders"),
                                                  QStringLiteral("Access"), QString(), QStringLiteral("Copy"));
    EXPECT_EQ(info->TableName, QStringLiteral("Copy"));
    EXPECT_EQ(info->Columns.ToStringList(), original->Columns.ToStringList());
    EXPECT_EQ(info->Types.ToStringList(), original->Types.ToStringList());
    EXPECT_EQ(info->Types.Values(QStringLiteral("ID")), QStringLiteral("counter"));
    EXPECT_TRUE(info->IsPrimaryKey(QStringLiteral("ID")));
    EXPECT_TRUE(info->IsNotNull(QStringLiteral("Name")));
    EXPECT_EQ(info->Defaults.Values(QStringLiteral("Qty")), QStringLiteral("0"));
    // The quotes around the default are gone but the parentheses inside it stay, as they are part
    // of the text.
    EXPECT_EQ(info->Defaults.Values(QStringLiteral("Label")), QStringLiteral("a (b)"));
    EXPECT_EQ(info->IndexKinds.Count(), original->IndexKinds.Count());
    EXPECT_TRUE(info->AutoIncrement.IsEmpty());
}

// Creation has two steps: CreateFromTable builds the table with its key, and CreateIndexes adds
// the remaining indexes later, so rows can be inserted in between.
TEST_F(AccessToAccess, CommandCreatesTableThenIndexesOnRequest)
{
    TCreateDestTableCommand command(target.executor.get(), QStringLiteral("Access"), &sourceDictionary);
    EXPECT_EQ(command.CreateFromTable(QStringLiteral("Access"), QString(), QStringLiteral("Orders"),
                                      QStringLiteral("Access"), QString(), QStringLiteral("Orders Copy")),
              QStringLiteral("Orders Copy"));
    // The result is read back from the target file, so the check covers what the database really
    // made and not just the mapped record.
    std::unique_ptr<TTableInfo> created = targetDictionary.GetTableInfo(QString(), QStringLiteral("Orders Copy"));
    std::unique_ptr<TTableInfo> original = sourceDictionary.GetTableInfo(QString(), QStringLiteral("Orders"));
    EXPECT_EQ(created->Types.ToStringList(), original->Types.ToStringList());
    EXPECT_TRUE(created->IsPrimaryKey(QStringLiteral("ID")));
    // The index is still missing at this point; finding it here would mean the first step had
    // already created it.
    EXPECT_EQ(created->IndexColumns.IndexOfName(QStringLiteral("ix_name")), -1);

    // The target is still auto-numbered: a row without ID gets one.
    target.Exec(QStringLiteral("insert into [Orders Copy] ([Name]) values ('x')"));

    // Takes no arguments, so the command has to remember the table it created last. The call
    // therefore belongs after CreateFromTable on the same object.
    command.CreateIndexes();
    // A table record is a snapshot, so it has to be read again before the new indexes can show.
    created = targetDictionary.GetTableInfo(QString(), QStringLiteral("Orders Copy"));
    EXPECT_EQ(created->IndexKinds.Values(QStringLiteral("ix_name")), QStringLiteral("UNIQUE"));
    EXPECT_EQ(created->IndexColumns.Values(QStringLiteral("ix_qty_price")), QStringLiteral("Qty,Price"));
}

// Creates a table from a bare field list, as for a query result, where there is no source table to
// map. The returned name can differ from the one asked for, and the caller has to use the returned
// one.
TEST_F(AccessToAccess, CommandCreatesTableFromFields)
{
    TCreateDestTableCommand command(target.executor.get(), QStringLiteral("Access"), &sourceDictionary);
    // Query (Result) becomes Query_Result: the blank and the bracket together give one underscore,
    // and the closing bracket gives none. Both a b and a.b turn into a_b, so the second gets the
    // suffix _2 to stay unique. Name has no type and falls back to varchar(255).
    TStringList fields(QStringList({"Unit Price=Currency", "Name", "a b=Integer", "a.b=Memo"}));
    EXPECT_EQ(command.CreateFromFields(QString(), QStringLiteral("Query (Result)"), fields),
              QStringLiteral("Query_Result"));
    std::unique_ptr<TTableInfo> created = targetDictionary.GetTableInfo(QString(), QStringLiteral("Query_Result"));
    EXPECT_EQ(created->Columns.ToStringList(), QStringList({"Unit_Price", "Name", "a_b", "a_b_2"}));
    EXPECT_EQ(created->Types.ToStringList(),
              QStringList({"Unit_Price=currency", "Name=varchar(255)", "a_b=integer", "a_b_2=longchar"}));
    // A field list says nothing about required values, so every column must accept null.
    EXPECT_TRUE(created->NotNull.IsEmpty());
}

// The creator is found by a class name built from the kind: Informix gives
// UInformixTableCreator.TInformixTableCreator. With no such class registered the constructor
// itself throws, before any statement reaches the target.
TEST_F(AccessToAccess, CommandOfAnUnknownKindFails)
{
    try {
        TCreateDestTableCommand command(target.executor.get(), QStringLiteral("Informix"), &sourceDictionary);
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Can not find class type: UInformixTableCreator.TInformixTableCreator"));
    }
}

} // namespace

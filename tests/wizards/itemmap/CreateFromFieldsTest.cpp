// A target table "To Be Created" for a source that is no table (a query
// knows only its columns): the columns are typed for the target kind and the
// table is made from them.
#include "tests/support/wizards/ItemMapFixture.h"

#include "wizards/models/UQuerySourceOptions.h"
#include "convert/USourceSetOptions.h"

using namespace itemmaptest;

namespace {

TEST_F(ItemMapPageTest, ATableForAQuerySourceIsMadeFromItsColumns)
{
    Source->Exec("create table People (id integer primary key, name text(40))");
    Source->Exec("insert into People values (1, 'Ada')");
    auto query = Factory->NewSession(TConvertTypeOptions::CreateFromConvertType("QueryToTable"));
    auto many = Factory->NewSession(TConvertTypeOptions::CreateFromConvertType("TableSetToTableSet"));
    auto *source = TRttiUtil::Cast<TQuerySourceOptions>(query->SourceSetOptions()->ItemSourceOptions());
    source->SetSql("select id, name from People");
    source->AfterLoad();
    source->SelectAllColumns();

    TTableItemMapDestColumnOptions column;
    TItemMapItemList items;
    column.SetItems(&items);
    column.SetSourceSetOptions(query->SourceSetOptions());
    column.SetDestSetOptions(many->DestSetOptions());
    const QString made = column.PrepareDestItem("Made");
    EXPECT_TRUE(column.Created());
    EXPECT_EQ(made, "Made");
    EXPECT_TRUE(Target->Tables().contains("Made"));
    Target->Exec("insert into Made (id, name) values (2, 'Grace')");
    EXPECT_EQ(Target->Rows("select id, name from Made"), QStringList({"2|Grace"}));
    // An existing table is used as it is.
    EXPECT_EQ(column.PrepareDestItem("made"), "made");
    EXPECT_FALSE(column.Created());
}

} // namespace

// The target set page of the many-tables copy on real Access files: a stored
// load type shows, old numbered ones included, and saves back as text; a
// change of target schema has the container re-read the existing tables
// before anyone hears of it; a target without schemas is named by its file.
#include "tests/support/wizards/ModelsFixture.h"

#include "tests/support/ExceptionText.h"
#include "platform/rtl/IniFiles.h"
#include "tests/support/RecordingDialogs.h"
#include "wizards/models/UDestBatchDBOptions.h"
#include "wizards/schema/UDestBatchDBUIPackage.h"
#include "wizards/schema/UDestBatchDBView.h"
#include "wizards/tabledest/UDestSchemaController.h"
#include "wizards/models/UDestSchemaOptions.h"
#include "wizards/forms/URadioGroup.h"
#include "wizards/schema/USchemaContainController.h"
#include "wizards/models/USchemaContainOptions.h"
#include "wizards/schema/USchemaContainUIPackage.h"
#include "wizards/forms/USelectDestDBSchemaDlg.h"

#include <QTableWidget>
#include <QTest>

using namespace modelstest;

namespace {

class SchemaParts : public ModelsTest
{
protected:
    void SetUp() override
    {
        ModelsTest::SetUp();
        Source->Exec("create table Customers (id integer, name text(20))");
        Source->Exec("create table [Order Details] (id integer, qty integer)");
        Source->Exec(QStringLiteral("create table [Bücher] (id integer)"));
        Source->Exec("create view BigOrders as select id from [Order Details] where qty > 10");
        Target->Exec("create table customers (id integer, name text(20))");
    }
};

TEST_F(SchemaParts, WithoutSchemasTheTargetIsNamedByItsDatabase)
{
    TSchemaContainOptions contain;
    EXPECT_EQ(contain.GetDestText(), Target->FileName);
}

// The target set page with the schema container bound to it.
struct ContainPage
{
    TSelectDestDBSchemaDlg Page;
    TSchemaContainUIPackage Package;
    TSchemaContainOptions Options;
    TSchemaContainController Controller;
    int Changes = 0;

    ContainPage()
    {
        Package.Bind(&Page);
        Controller.SetModel(&Options);
        Controller.OnChange = [this](QObject *) { ++Changes; };
        Controller.BindUIPackage(&Package);
    }
    TRadioGroup *Group() { return Page.findChild<TRadioGroup *>(QStringLiteral("rgConvertType")); }
};

TEST_F(SchemaParts, TheTargetSetPageShowsStoredLoadTypesOldNumbersIncluded)
{
    struct Case
    {
        const char *Stored;
        int Index;
        const char *Saved;
    };
    const Case cases[] = {{"0", 0, "Replace"}, {"1", 1, "Append"}, {"Struct Only", 2, "Struct Only"}};
    for (const Case &c : cases) {
        const QString file = WriteSession(QStringLiteral("t.ula"),
                                          {"[Load]", QStringLiteral("LoadType=") + QLatin1String(c.Stored)});
        ContainPage p;
        p.Options.LoadFromFile(file, QStringLiteral("Load"));
        LoadControllerTree(&p.Controller);
        EXPECT_EQ(p.Group()->ItemIndex(), c.Index) << c.Stored;
        SaveControllerTree(&p.Controller);
        p.Options.SaveToFile(file, QStringLiteral("Load"));
        EXPECT_EQ(TIniFile(file).ReadString("Load", "LoadType", QString()), QLatin1String(c.Saved)) << c.Stored;
    }
}

TEST_F(SchemaParts, TheContainerKnowsTheTargetTablesIgnoringCase)
{
    ContainPage p;
    EXPECT_FALSE(p.Options.IsNewItem(QStringLiteral("Customers")));
    EXPECT_TRUE(p.Options.IsNewItem(QStringLiteral("Order Details")));
    Target->Exec("create table [Order Details] (id integer)");
    // A schema change is a view change: the container reads the tables again
    // before its listener hears of it.
    bool newWhenHeard = true;
    p.Controller.OnChange = [&](QObject *) { newWhenHeard = p.Options.IsNewItem(QStringLiteral("order details")); };
    p.Controller.SchemaController()->OnViewChange(nullptr);
    EXPECT_FALSE(newWhenHeard);
}

TEST_F(SchemaParts, TheContainControllerRefusesAnotherPackage)
{
    TSchemaContainController contain;
    TDestBatchDBUIPackage other;
    EXPECT_EQ(testsupport::MessageOf([&] { contain.BindUIPackage(&other); }),
              QStringLiteral("Cast Error: TPartUIPackage to TSchemaContainUIPackage, Real type: TDestBatchDBUIPackage"));
}

} // namespace

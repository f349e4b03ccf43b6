// The target schema part on the many-tables target page, whose grid lists the
// chosen schema's tables: an Access target has no schemas, so the schema
// controls are hidden and the grid shows every table of the file.
#include "tests/support/wizards/ModelsFixture.h"

#include "wizards/tabledest/UDestSchemaController.h"
#include "wizards/models/UDestSchemaOptions.h"
#include "wizards/tabledest/UDestSchemaUIPackage.h"
#include "wizards/tabledest/UDestSchemaView.h"
#include "wizards/forms/USelectDestDBSchemaDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>

using namespace modelstest;

namespace {

class DestSchemaPart : public ModelsTest
{
};

TEST_F(DestSchemaPart, TheGridListsTheTargetTablesAndTheSchemaStaysEmpty)
{
    Target->Exec("create table ORDERS (id integer)");
    Target->Exec("create table [Order Details] (id integer)");
    Target->Exec(QStringLiteral("create table [Übung] (id integer)"));
    TSelectDestDBSchemaDlg form;
    TDestSchemaUIPackage package;
    package.Bind(&form);
    ASSERT_NE(package.grdTableList, nullptr);
    TDestSchemaOptions options;
    TDestSchemaController controller;
    controller.SetModel(&options);
    controller.BindUIPackage(&package);

    QStringList shown;
    for (int row = 0; row < package.grdTableList->rowCount(); ++row)
        shown << package.grdTableList->item(row, 0)->text();
    EXPECT_EQ(shown, Target->Tables());
    EXPECT_EQ(shown.size(), 3);
    EXPECT_TRUE(package.cbbDestSchema->isHidden());
    EXPECT_TRUE(package.lblDestSchema->isHidden());

    // A loaded schema that the target does not have leaves the empty list as it is.
    options.SchemaName = QStringLiteral("sales");
    LoadControllerTree(&controller);
    SaveControllerTree(&controller);
    EXPECT_EQ(options.SchemaName, QString());
    EXPECT_EQ(package.grdTableList->rowCount(), 3);
}

} // namespace

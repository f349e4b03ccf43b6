// Sessions with one destination have the null item map: its package finds
// nothing on any page and its controller does nothing, so a table-to-table
// or many-tables-into-one session walks its pages without a "Map Items" page.
#include "tests/support/TestSupport.h"
#include "tests/support/wizards/ItemMapFixture.h"

#include "tests/support/ExceptionText.h"
#include "wizards/itemmap/UNullItemMapController.h"
#include "wizards/forms/UOpenTableDlg.h"
#include "wizards/frame/USessionControllerIntf.h"

#include <QPushButton>

using namespace itemmaptest;

namespace {

// Puts the item map package and controller that the session object factory returns through their
// whole use without showing a window. The parameter is a convert type name, and the same body runs
// for three of them: bind to a page that lacks the grid, give the controller its model and
// package, then call the notifications and the load, save and validate walks. A separate test
// takes TableSetToTableSet, where binding does depend on the controls of the page.
class NullItemMap : public ItemMapPageTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(NullItemMap, FindsNothingAndDoesNothing)
{
    Session = Factory->NewSession(TConvertTypeOptions::CreateFromConvertType(QLatin1String(GetParam())));
    // The reference points into Session, so the session must not be replaced while options is in
    // use.
    const TConvertTypeOptions &options = *Session->ConvertTypeOptions();
    auto package = TConvertSessionObjectFactory::As<TItemMapUIPackage>(Factory->NewItemMapUIPackage(options));
    EXPECT_EQ(package->ClassName(), "TNullItemMapUIPackage");
    // A page without the grid is no error for it.
    TOpenTableDlg page;
    package->Bind(&page);
    EXPECT_EQ(package->grdTables, nullptr);
    EXPECT_NE(package->ColumnConfig(), nullptr);

    auto controller = TConvertSessionObjectFactory::As<TNullItemMapController>(Factory->NewItemMapController(options));
    controller->SetModel(Session->ItemMapOptions());
    controller->BindUIPackage(package.get());
    EXPECT_EQ(controller->GetView(), nullptr);
    EXPECT_TRUE(controller->SubControllers().isEmpty());
    auto *role = dynamic_cast<TItemMapControllerIntf *>(controller.get());
    // The assertion leaves the test on a failed cast, so the calls below do not go through a null
    // pointer.
    ASSERT_NE(role, nullptr);
    role->SourceSetChanged();
    role->DestSetChanged();
    role->UpdateNewItemNames();
    LoadControllerTree(controller.get());
    SaveControllerTree(controller.get());
    EXPECT_TRUE(ValidateControllerTree(controller.get()));
    EXPECT_TRUE(Dialogs.Messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(OneDestination, NullItemMap,
                         ::testing::Values("TableToTable", "QueryToTable", "TableSetToTable"));

TEST_F(ItemMapPageTest, TheManyToManyPackageNeedsTheGridAndItsButtons)
{
    Session = Factory->NewSession(TConvertTypeOptions::CreateFromConvertType("TableSetToTableSet"));
    auto package = TConvertSessionObjectFactory::As<TItemMapUIPackage>(
        Factory->NewItemMapUIPackage(*Session->ConvertTypeOptions()));
    EXPECT_EQ(package->ClassName(), "TItemMapUIPackage");
    TOpenTableDlg page;
    page.setObjectName("OpenTableDlg");
    // The page name in the message is the objectName set just above. The same package is bound
    // again below, so a failed Bind must leave it usable.
    EXPECT_EQ(testsupport::MessageOf([&] { package->Bind(&page); }),
              "Can not find 'grdTables' in 'OpenTableDlg'");
    TItemMapDlg map;
    package->Bind(&map);
    EXPECT_EQ(package->grdTables->objectName(), "grdTables");
    EXPECT_EQ(testsupport::shownText(package->btnSelectAll->text()), "Select All");
    EXPECT_EQ(testsupport::shownText(package->btnSelectNone->text()), "Select None");
}

} // namespace

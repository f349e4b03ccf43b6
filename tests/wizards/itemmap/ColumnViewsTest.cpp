// The generic column views of the item-map grid on the real page form: the
// source column's check marks and select buttons, and the destination
// column's hiding of columns.
#include "tests/support/wizards/ItemMapFixture.h"

#include "wizards/itemmap/UItemMapDestColumnView.h"
#include "wizards/itemmap/UItemMapSourceColumnView.h"

#include <QPushButton>

using namespace itemmaptest;

namespace {

// The empty InitColumns adds no column set-up, which leaves the generic source view to be tested
// without a table-specific subclass.
class PlainSourceView : public TItemMapSourceColumnView
{
public:
    using TItemMapSourceColumnView::TItemMapSourceColumnView;

protected:
    void InitColumns() override {}
};

class PlainDestView : public TItemMapDestColumnView
{
public:
    using TItemMapDestColumnView::TItemMapDestColumnView;

protected:
    void InitColumns() override {}
};

// Only the page and its package are built here. Session and Controller stay null, so the tests
// drive the views directly.
class ColumnViews : public ItemMapPageTest
{
protected:
    void SetUp() override
    {
        ItemMapPageTest::SetUp();
        Page = std::make_unique<TItemMapDlg>();
        // Children of a hidden window count as invisible, so without this the later checks that
        // the buttons are hidden would prove nothing.
        Page->show();
        Package = std::make_unique<TItemMapUIPackage>();
        Package->Bind(Page.get());
    }
};

TEST_F(ColumnViews, SourceRowsFollowTheNamesAndTheSelectButtons)
{
    PlainSourceView view(Package.get());
    view.Init();
    view.SetSelected({"a", "b", "c"});
    EXPECT_EQ(view.GetSelected(), QStringList({"a", "b", "c"}));
    // A filled grid only changes its marks; an unknown name adds no row.
    view.SetSelected({"c", "a", "x"});
    // The result follows the grid's row order, not the order of the names passed: "c", "a", "x"
    // gives a, c.
    EXPECT_EQ(view.GetSelected(), QStringList({"a", "c"}));
    EXPECT_EQ(Grid()->rowCount(), 3);
    QTest::mouseClick(Package->btnSelectNone, Qt::LeftButton);
    EXPECT_TRUE(view.GetSelected().isEmpty());
    EXPECT_FALSE(view.Validate());
    EXPECT_EQ(Dialogs.LastMessage(), "please select items");
    QTest::mouseClick(Package->btnSelectAll, Qt::LeftButton);
    EXPECT_EQ(view.GetSelected(), QStringList({"a", "b", "c"}));
    EXPECT_TRUE(view.Validate());
    view.HideIncludeColumn();
    EXPECT_TRUE(Grid()->isColumnHidden(0));
    EXPECT_FALSE(Package->btnSelectAll->isVisible());
    EXPECT_FALSE(Package->btnSelectNone->isVisible());
}

TEST_F(ColumnViews, HiddenColumnsShareTheirWidthRoundingHalvesToEven)
{
    PlainDestView view(Package.get());
    view.Init();
    for (int column = 0; column < 5; ++column)
        Grid()->setColumnWidth(column, 100);
    // A hidden column reports width 0, and column 4 is measured below once it has taken its share.
    Grid()->setColumnHidden(4, false);
    Grid()->setColumnWidth(2, 75);
    Grid()->setColumnWidth(3, 73);
    view.HideDestColumn();
    EXPECT_TRUE(Grid()->isColumnHidden(2));
    // Half of the hidden 75 is 37.5, which rounds to the even 38: column 1 becomes 100 + 38 and
    // column 3 becomes 73 + 38.
    EXPECT_EQ(Grid()->columnWidth(1), 138);
    EXPECT_EQ(Grid()->columnWidth(3), 111);
    view.HideFieldsColumn();
    EXPECT_TRUE(Grid()->isColumnHidden(3));
    // Column 3 now goes with its grown width of 111. Half is 55.5, rounded to 56, giving 138 + 56
    // and 100 + 56.
    EXPECT_EQ(Grid()->columnWidth(1), 194);
    EXPECT_EQ(Grid()->columnWidth(4), 156);
}

} // namespace


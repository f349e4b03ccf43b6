// The rules of the field map grid: the automatic map for a new target, the
// checks before the page may be left, the map-columns box, the one-line map
// text and the widths the hidden columns hand to their neighbours.
#include "tests/support/wizards/ModelsFixture.h"
#include "MapPageFixture.h"

#include "tests/support/RecordingDialogs.h"
#include "convert/UDestSetOptions.h"
#include "wizards/fieldmap/UFieldMapClassInit.h"
#include "wizards/models/UFieldMapText.h"
#include "wizards/fieldmap/UFieldMapUIPackage.h"
#include "wizards/frame/UFindComponent.h"
#include "wizards/forms/USetTableDlg.h"
#include "convert/USourceSetOptions.h"
#include "wizards/models/UTableDestOptions.h"
#include "wizards/fieldmap/UTableFieldMapController.h"
#include "wizards/models/UTableSourceOptions.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace modelstest;

using fieldmaptest::MapPage;

namespace {

// A form of its own with every control of the field map, the box included.
struct BoxForm : QWidget
{
    // The object names are what MapPage::Control and Grid look the controls up by, so a renamed
    // one makes FindComponentOrRaise fail. The box starts unchecked, as a new QCheckBox does, and
    // the test of the hidden map relies on that.
    BoxForm()
    {
        setObjectName("MapFieldsDlg");
        auto *layout = new QVBoxLayout(this);
        auto *box = new QCheckBox("Map Columns", this);
        box->setObjectName("cbMapColumns");
        auto *grid = new QTableWidget(0, 5, this);
        grid->setObjectName("grdFields");
        auto *all = new QPushButton("Select All", this);
        all->setObjectName("btnSelectAll");
        auto *none = new QPushButton("Select None", this);
        none->setObjectName("btnSelectNone");
        // The casts give the braced list one element type; a range-for over mixed pointer types
        // does not compile.
        for (QWidget *w : {static_cast<QWidget *>(box), static_cast<QWidget *>(grid), static_cast<QWidget *>(all),
                           static_cast<QWidget *>(none)})
            layout->addWidget(w);
    }
};

class FieldMapRules : public ModelsTest
{
protected:
    // Builds a table-to-table session whose two sides name the given tables. The names are set
    // before AfterLoad on both sides, and the callers create the tables first. An empty target
    // stands for a page on which no table is chosen.
    std::unique_ptr<TConvertSession> SessionOf(const QString &source, const QString &target,
                                               const QString &updateKey = QString())
    {
        auto session = NewSession("TableToTable");
        auto *s = TRttiUtil::Cast<TTableSourceOptions>(session->SourceSetOptions()->ItemSourceOptions());
        s->SetItemName(source);
        s->AfterLoad();
        auto *d = TRttiUtil::Cast<TTableDestOptions>(session->DestSetOptions()->ItemDestOptions());
        d->SetTableName(target);
        // The load type changes only along with a key; without one the session keeps the load type
        // it starts with.
        if (!updateKey.isEmpty()) {
            d->SetLoadType("Update");
            d->SetUpdateKey(updateKey);
        }
        d->AfterLoad();
        return session;
    }

    // Records the messages that validation shows, so a test can read the last one back instead of
    // facing a dialog.
    TRecordingDialogServices Dialogs;
};

// One row of the automatic-map table: the two DDL column lists and the fields expected from them.
struct AutoMapCase
{
    // Becomes part of the gtest name, so it must be unique among the cases and hold only letters,
    // digits and underscores.
    const char *Name;
    const char *SourceColumns;  // DDL column list
    const char *TargetColumns;  // "" for a target the dictionary shows without fields
    // In the order of the source columns, one entry per column; "" is a row left unmapped.
    QStringList Targets;        // the field each row maps to
};

// Adds the case parameter to the fixture, so the parameterised test can still call SessionOf.
class AutoMap : public FieldMapRules, public ::testing::WithParamInterface<AutoMapCase>
{
};

TEST_P(AutoMap, MapsEachColumnToAField)
{
    Source->Exec(QStringLiteral("create table S (%1)").arg(GetParam().SourceColumns));
    // No target table chosen yet: a structure without fields.
    const bool noTarget = QLatin1String(GetParam().TargetColumns).isEmpty();
    // An empty name goes to the session and no table is created for it.
    const QString target = noTarget ? QString() : QStringLiteral("T");
    if (!noTarget)
        Target->Exec(QStringLiteral("create table T (%1)").arg(GetParam().TargetColumns));
    auto session = SessionOf("S", target);
    MapPage page(*session);
    page.Controller.DestChanged();
    EXPECT_EQ(page.Targets(), GetParam().Targets);
    // Mapped or not, a row starts included and with "NULL" as its NULLIF text. An unmapped row
    // therefore holds up validation until the user picks a field or leaves the row out.
    for (int row = 0; row < page.View()->RowCount(); ++row) {
        EXPECT_TRUE(page.View()->IsIncluded(row));
        EXPECT_EQ(page.View()->GetNullIf(row), "NULL");
    }
}

// In ByName the target lists id first, yet the result is name, id, because it follows the source
// rows. The underscore case has a third field, e, so that two columns against three fields rule
// out a map by position. Two against two pairs x with p and y with q; two against three leaves
// both rows empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoMap,
    ::testing::Values(AutoMapCase{"ByName", "name text(10), id long", "id long, name text(10)", {"name", "id"}},
                      AutoMapCase{"ByNameIgnoringCase", "ID long", "id long", {"id"}},
                      AutoMapCase{"ColonAndBackslashBecomeUnderscores", "[a:b] long, [c\\d] long", "a_b long, c_d long, e long",
                                  {"a_b", "c_d"}},
                      AutoMapCase{"ByPositionWhenCountsAgree", "x long, y long", "p long, q long", {"p", "q"}},
                      AutoMapCase{"UnmappedWhenCountsDiffer", "x long, y long", "p long, q long, r long", {"", ""}},
                      AutoMapCase{"TargetWithoutFields", "x long, y long", "", {"", ""}}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST_F(FieldMapRules, RefusesToLeaveThePageUntilTheMapIsSound)
{
    Source->Exec("create table S (id long, a text(10), b text(10))");
    Target->Exec("create table T (id long, a text(10), b text(10))");
    auto session = SessionOf("S", "T");
    MapPage page(*session);
    page.Controller.DestChanged();
    TTableFieldMapView *view = page.View();
    auto *grid = page.Control<QTableWidget>("grdFields");

    // With no row included, the check stops at the request for fields and looks at no single row.
    page.Control<QPushButton>("btnSelectNone")->click();
    EXPECT_EQ(view->GetIncludedRows(), QStringList());
    EXPECT_FALSE(view->Validate());
    EXPECT_EQ(Dialogs.LastMessage(), "please select table fields.");

    // GetIncludedRows gives row indexes as text, counted from 0, while the messages count from 1:
    // clearing row 1 is reported as field #2.
    page.Control<QPushButton>("btnSelectAll")->click();
    EXPECT_EQ(view->GetIncludedRows(), QStringList({"0", "1", "2"}));
    view->SetDestField(1, QString());
    EXPECT_FALSE(view->Validate());
    EXPECT_EQ(Dialogs.LastMessage(), "please config field #2");
    // Validation also moves the grid to the row at fault, so the user lands on what has to be
    // changed.
    EXPECT_EQ(grid->currentRow(), 1);

    // The first message names the row further down first.
    view->SetDestField(1, "b");
    // Rows 1 and 2 both hold "b" now. The message names #3 before #2, and the grid goes to the
    // later row, index 2.
    EXPECT_FALSE(view->Validate());
    EXPECT_EQ(Dialogs.LastMessage(), "field #3 should not same as field #2 please change it.");
    EXPECT_EQ(grid->currentRow(), 2);

    // An excluded row may repeat a field.
    view->SetIncluded(2, false);
    EXPECT_TRUE(view->Validate());
}

TEST_F(FieldMapRules, TheUpdateKeyMustBeAnIncludedRowsField)
{
    Source->Exec("create table S (id long, a text(10))");
    Target->Exec("create table T (id long primary key, a text(10))");
    // The third argument turns the session into an update load keyed on id.
    auto session = SessionOf("S", "T", "id");
    MapPage page(*session);
    page.Controller.DestChanged();
    // Goes through the controller tree and not just the view, since the update key belongs to the
    // destination options and not to the grid.
    EXPECT_TRUE(ValidateControllerTree(&page.Controller));
    // Row 0 is id, the key. Row a stays included and mapped, so the grid itself is sound and the
    // refusal can come only from the key.
    page.View()->SetIncluded(0, false);
    EXPECT_FALSE(ValidateControllerTree(&page.Controller));
    EXPECT_EQ(Dialogs.LastMessage(), "Please check Update Key: id");
}

TEST_F(FieldMapRules, AnUncheckedBoxHidesTheMapAndKeepsTheStoredOne)
{
    Source->Exec("create table S (id long, a text(10))");
    Target->Exec("create table T (id long, a text(10))");
    auto session = SessionOf("S", "T");
    TSourceOptions *source = session->SourceSetOptions()->ItemSourceOptions();
    TDestOptions *dest = session->DestSetOptions()->ItemDestOptions();
    // The stored map holds only a, while the automatic map would give id and a. Saving over it
    // would therefore show in the name lists below.
    source->AddSelectedColumn(1, "a");
    dest->AddStoredItem({"a", "", "", false});
    // Declared before the page so that it is destroyed after it: MapPage keeps a pointer to the
    // form, and its package and controller are bound to the form's controls.
    BoxForm form;
    MapPage page(*session, &form);
    auto *grid = page.Control<QTableWidget>("grdFields");
    // The form is not shown, so isVisible would be false for its controls either way; isHidden
    // tells whether the grid itself was hidden.
    EXPECT_TRUE(grid->isHidden());

    page.Controller.DestChanged();
    // With the box unchecked, the save records that columns are not mapped and leaves both stored
    // lists as they were.
    SaveControllerTree(&page.Controller);
    EXPECT_FALSE(source->MapColumns);
    EXPECT_EQ(source->SelectedColumnNames, QStringList({"a"}));
    EXPECT_EQ(dest->ItemNames(), QStringList({"a"}));
    // With both rows out, a map in use would be refused; validation passes because the unchecked
    // box takes the map out of play.
    page.View()->SetIncluded(0, false);
    page.View()->SetIncluded(1, false);
    EXPECT_TRUE(page.View()->Validate());

    // Ticking the box brings the controls back with the rows still excluded, so the same check
    // fails until Select All includes them again.
    page.Control<QCheckBox>("cbMapColumns")->click();
    EXPECT_FALSE(grid->isHidden());
    EXPECT_FALSE(page.Control<QPushButton>("btnSelectAll")->isHidden());
    EXPECT_FALSE(page.View()->Validate());
    page.Control<QPushButton>("btnSelectAll")->click();
    // Now the map is in use, and the save replaces the stored a with both columns.
    SaveControllerTree(&page.Controller);
    EXPECT_TRUE(source->MapColumns);
    EXPECT_EQ(source->SelectedColumnNames, QStringList({"id", "a"}));
    EXPECT_EQ(dest->ItemNames(), QStringList({"id", "a"}));
}

TEST_F(FieldMapRules, TheMapTextGoesBothWays)
{
    Source->Exec("create table S (a text(10), c text(10))");
    Target->Exec("create table T (b datetime, d text(10))");
    auto session = SessionOf("S", "T");
    MapPage page(*session);
    // Rows are split at "|" and their parts at ";": include flag (-1 in, 0 out), source, target,
    // format and a last number. The blanks around the text and the separator are dropped, and the
    // second row may stop after its target.
    page.Controller.SetMapText(" -1;a;b;yyyy-mm-dd;0 | 0;c;d ");
    EXPECT_EQ(page.Targets(), QStringList({"b", "d"}));
    // The excluded row still keeps its target d, as the list above shows.
    EXPECT_FALSE(page.View()->IsIncluded(1));
    EXPECT_EQ(page.View()->GetFormat(0), "yyyy-mm-dd");
    // Written out, a row has its five parts again: "0;c;d" comes back as "0;c;d;;0".
    EXPECT_EQ(page.Controller.GetMapText(QString()), "-1;a;b;yyyy-mm-dd;0|0;c;d;;0");
    // The argument is put in front of the text as it stands.
    EXPECT_EQ(page.Controller.GetMapText("x="), "x=-1;a;b;yyyy-mm-dd;0|0;c;d;;0");

    // A row without a target, an empty text and a flag that is no number must each throw rather
    // than give a partial map.
    for (const char *bad : {"-1;a", "", "maybe;a;b"})
        EXPECT_THROW(page.Controller.SetMapText(QLatin1String(bad)), std::exception) << bad;
}

class HidingFactory : public ModelsFactory
{
public:
    // Makes the view hide the NULLIF column, which the width test needs.
    bool ShowNullIfColumn() const override { return false; }
};

TEST_F(FieldMapRules, HiddenColumnsGiveTheirWidthToTheNames)
{
    Source->Exec("create table S (a text(10))");
    Target->Exec("create table T (a text(10))");
    auto session = SessionOf("S", "T");
    HidingFactory hiding;
    // The view below is handed only a package, so the factory it asks about the column has to be
    // put in place beforehand.
    hiding.Init();
    TSetTableDlg page;
    auto *grid = FindComponentOrRaise<QTableWidget>(&page, QStringLiteral("grdFields"));
    for (int column = 0; column < 5; ++column)
        grid->setColumnWidth(column, 100);
    // Odd widths, so that the rounding of the halves shows in the results.
    grid->setColumnWidth(TFieldMapView::ColFormat, 75);
    grid->setColumnWidth(TFieldMapView::ColNullIf, 75);
    TFieldMapUIPackage package;
    package.Bind(&page);
    // The constructor already hides the column and shares out its width, so the widths and the
    // binding have to be in place before it.
    TTableFieldMapView view(&package);
    // Half of 75 rounded down, less 5 while the format column shows; it gains 8.
    EXPECT_TRUE(grid->isColumnHidden(TFieldMapView::ColNullIf));
    // 75 halves to 37, less 5 is 32, and 100 + 32 = 132 for both name columns; the format column
    // goes from 75 to 83.
    EXPECT_EQ(grid->columnWidth(TFieldMapView::ColSourceField), 132);
    EXPECT_EQ(grid->columnWidth(TFieldMapView::ColDestField), 132);
    EXPECT_EQ(grid->columnWidth(TFieldMapView::ColFormat), 83);
    // Half of 83 is 41.5, which rounds to the even 42.
    view.SetFormatChoices({});
    // An empty list of choices hides the format column. Each name column gains 42, from 132 to
    // 174; rounding down would give 173.
    EXPECT_TRUE(grid->isColumnHidden(TFieldMapView::ColFormat));
    EXPECT_EQ(grid->columnWidth(TFieldMapView::ColSourceField), 174);
    EXPECT_EQ(grid->columnWidth(TFieldMapView::ColDestField), 174);
    // Puts the fixture's own factory back, as the hiding one ends with this test.
    Factory->Init();
}

TEST_F(FieldMapRules, ThePartsAreMadeByTheirRegisteredNames)
{
    // Registers the part names; the other tests get this from MapPage, which is not used here.
    FieldMapClassInit();
    const auto options = TConvertTypeOptions::CreateFromConvertType(QStringLiteral("TableToTable"));
    auto package = Factory->NewFieldMapUIPackage(*options);
    EXPECT_NE(dynamic_cast<TFieldMapUIPackage *>(package.get()), nullptr);
    // The registered name has no leading T, while ClassName below reports the class with it.
    auto controller = TConvertSessionObjectFactory::MakePart(QStringLiteral("TableFieldMapController"));
    EXPECT_NE(dynamic_cast<TFieldMapControllerIntf *>(controller.get()), nullptr);
    EXPECT_EQ(controller->ClassName(), "TTableFieldMapController");
}

TEST_F(FieldMapRules, AFieldThatIsNoChoiceLeavesTheRowUnmappedAndCellsAreForwarded)
{
    Source->Exec("create table S (id long, a text(10))");
    Target->Exec("create table T (id long, a text(10))");
    auto session = SessionOf("S", "T");
    MapPage page(*session);
    page.Controller.DestChanged();
    // An unknown name empties the cell instead of keeping the a that the automatic map had put
    // there.
    page.View()->SetDestField(1, "missing");
    EXPECT_EQ(page.View()->GetDestField(1), "");
    // The lookup ignores case, and the cell takes the field's own spelling.
    page.View()->SetDestField(1, "A");
    EXPECT_EQ(page.View()->GetDestField(1), "a");

    QList<QPair<int, int>> selected;
    page.Controller.OnSelectCell = [&](QObject *, int column, int row) { selected << qMakePair(column, row); };
    // Qt takes row, then column; the handler receives column, then row, which is why the expected
    // pair starts with ColFormat.
    page.Control<QTableWidget>("grdFields")->setCurrentCell(1, TFieldMapView::ColFormat);
    EXPECT_EQ(selected, (QList<QPair<int, int>>{{TFieldMapView::ColFormat, 1}}));
}

TEST_F(FieldMapRules, APageThatGoesFirstLeavesTheControllerSafe)
{
    Source->Exec("create table S (id long)");
    Target->Exec("create table T (id long)");
    auto session = SessionOf("S", "T");
    // Held by pointers so that the test can pick the order of destruction. MapPage cannot show
    // this case, as its controller is its last member and goes before the page.
    auto page = std::make_unique<TSetTableDlg>();
    TFieldMapUIPackage package;
    package.Bind(page.get());
    auto controller = std::make_unique<TTableFieldMapController>();
    controller->SetSourceOptions(session->SourceSetOptions()->ItemSourceOptions());
    controller->SetDestOptions(session->DestSetOptions()->ItemDestOptions());
    controller->BindUIPackage(&package);
    controller->DestChanged();
    // Deletes the grid while the package and the controller are still bound to it.
    page.reset();
    controller.reset();
    // Getting here without a crash is the whole check.
    SUCCEED();
}

} // namespace

// The "Map Fields" dialog and its fields mapper on real Access files: the
// dialog's controls, its format choices following the destination options as
// they arrive, the automatic map, and the field-map text in both directions.
#include "tests/support/TestSupport.h"
#include "tests/support/wizards/ItemMapFixture.h"

#include "formats/UDateFormatMatcher.h"
#include "convert/UDestOptions.h"
#include "convert/UDestSetOptions.h"
#include "wizards/fieldmap/UFieldMapView.h"
#include "wizards/mapfields/UFieldsMapper.h"
#include "wizards/frame/UFindComponent.h"
#include "wizards/mapfields/UMapFieldsDlg.h"
#include "wizards/models/UNItemSourceSetOptions.h"
#include "convert/UReferableItems.h"
#include "wizards/fieldmap/UTableFieldMapController.h"

#include <QPushButton>

using namespace itemmaptest;

namespace {

// Drives the fields mapper and its dialog against a source table Visits and two target tables,
// checking the grid rows, the map text that comes back and the answer of Execute. SetUp loads a
// session from a small file, and SelectTables then points the item options of that session at
// Visits and a chosen target. A BoundMapper supplies a mapper with its controller already bound;
// the test hands it the options before it loads or prepares a map. The targets Log and Other
// differ in their column names, so that pairing by name and pairing by position are both reached.
class MapFields : public ItemMapPageTest
{
protected:
    void SetUp() override
    {
        ItemMapPageTest::SetUp();
        // The colon makes the brackets necessary, and it is what keeps this name from matching
        // guest_name in Log exactly.
        Source->Exec("create table Visits (id integer primary key, [guest:name] text(50), seen datetime)");
        Source->Exec("insert into Visits values (1, 'Ada', '2024-03-01 10:00:00')");
        Target->Exec("create table Log (id integer primary key, guest_name text(50), seen datetime)");
        Target->Exec("create table Other (a integer, b text(10), c text(10))");
        Session = Factory->NewSession(TConvertTypeOptions::CreateFromConvertType("TableSetToTableSet"));
        // Visits is the one selected item, which is why SelectTables can pick the source with
        // index 0.
        Session->LoadFromFile(WriteSession("visits.ula", {"SelectedItems=Visits", "LoadType=Append"}));
    }

    // Both sides pointed at a pair of tables, as a row of the item map does.
    void SelectTables(const QString &target)
    {
        TRttiUtil::Cast<TNItemSourceSetOptions>(Session->SourceSetOptions())->SelectItem(0);
        Session->DestSetOptions()->SelectItem(TReferableItems{target, target});
    }
    // A mapper with its table field map bound to the dialog, as the fields
    // column makes it.
    struct BoundMapper
    {
        // Members are built in declaration order and destroyed in reverse, so the controller
        // exists before the mapper is bound to it and outlives the mapper.
        BoundMapper() { Mapper.BindController(&Controller); }
        TTableFieldMapController Controller;
        TFieldsMapper Mapper;
    };

    // SelectItem moves this object to another table instead of replacing it, so a mapper that was
    // given the pointer earlier sees the new table.
    TSourceOptions *SourceItem() const { return Session->SourceSetOptions()->ItemSourceOptions(); }
    TDestOptions *DestItem() const { return Session->DestSetOptions()->ItemDestOptions(); }

    // Gives one text per grid row, include flag, source and destination, such as "1|id|id". The
    // format and NULLIF columns are left out.
    static QStringList Rows(const TMapFieldsDlg &dialog)
    {
        QStringList rows;
        QTableWidget *grid = dialog.grdFields();
        for (int row = 0; row < grid->rowCount(); ++row)
            rows << QStringList{grid->item(row, 0)->checkState() == Qt::Checked ? "1" : "0",
                                grid->item(row, 1)->text(), grid->item(row, 2)->text()}
                        .join('|');
        return rows;
    }
};

TEST_F(MapFields, TheDialogHasItsNamedControls)
{
    BoundMapper bound;
    TMapFieldsDlg *dialog = bound.Mapper.Dialog();
    EXPECT_EQ(dialog->windowTitle(), "Map Fields");
    EXPECT_EQ(dialog->objectName(), "MapFieldsDlg");
    const QStringList columns{"clmInclude", "clmSourceField", "clmDestField", "clmDateFormat", "clmNullIf"};
    const QStringList headers{"Include", "Source Field", "Destination Field", "Date Format", "NULLIF"};
    for (int i = 0; i < columns.size(); ++i) {
        auto *column = FindComponentByName<TGridColumn>(dialog, columns.at(i));
        // A missing column ends the test here, before its Index is read; the streamed name tells
        // which one it was.
        ASSERT_NE(column, nullptr) << columns.at(i).toStdString();
        EXPECT_EQ(column->Index(), i);
        EXPECT_EQ(dialog->grdFields()->horizontalHeaderItem(i)->text(), headers.at(i));
    }
    EXPECT_TRUE(dialog->grdFields()->isColumnHidden(TMapFieldsDlg::NullIfColumn));
    EXPECT_TRUE(dialog->OKBtn()->isDefault());
    EXPECT_EQ(testsupport::shownText(dialog->OKBtn()->text()), "OK");
    EXPECT_EQ(testsupport::shownText(dialog->CancelBtn()->text()), "Cancel");
    EXPECT_EQ(testsupport::shownText(dialog->btnSelectAll()->text()), "Select All");
    EXPECT_EQ(testsupport::shownText(dialog->btnSelectNone()->text()), "Select None");
}

TEST_F(MapFields, FormatChoicesFollowTheDestinationOptionsBeforeTheDialogIsShown)
{
    BoundMapper bound;
    TFieldsMapper &mapper = bound.Mapper;
    // Bound before any destination: nothing to offer yet.
    EXPECT_TRUE(mapper.FieldMapView()->FormatChoices().isEmpty());

    SelectTables("Log");
    ASSERT_NE(DestItem()->DateFormatMatcher(), nullptr);
    const QStringList expected = DestItem()->DateFormatMatcher()->GetFormatChoices();
    // Without this check two empty lists would compare equal below and the test would prove
    // nothing.
    ASSERT_FALSE(expected.isEmpty());
    // The choices must be filled in by this call, since the dialog is not shown at any point in
    // this test.
    mapper.SetDestOptions(DestItem());
    EXPECT_FALSE(mapper.Dialog()->isVisible());
    EXPECT_EQ(mapper.FieldMapView()->FormatChoices(), expected);
    EXPECT_FALSE(mapper.Dialog()->grdFields()->isColumnHidden(TMapFieldsDlg::FormatColumn));
}

TEST_F(MapFields, TheAutomaticMapGoesByNameByCleanedNameOrByPosition)
{
    BoundMapper bound;
    TFieldsMapper &mapper = bound.Mapper;
    mapper.SetSourceOptions(SourceItem());
    mapper.SetDestOptions(DestItem());
    SelectTables("Log");
    mapper.LoadDefaultMap();
    // id and seen have namesakes in Log. guest:name has none, but with the colon turned into an
    // underscore it becomes guest_name, which Log does have.
    EXPECT_EQ(Rows(*mapper.Dialog()), QStringList({"1|id|id", "1|guest:name|guest_name", "1|seen|seen"}));
    // Takes the first two entries of the text, so the entry for seen is not compared. Included
    // rows are written as -1.
    EXPECT_EQ(mapper.GetMapText().section('|', 0, 1), "-1;id;id;;0|-1;guest:name;guest_name;;0");

    // The mapper keeps the options it already has; LoadDefaultMap has to read the table that is
    // selected when it is called.
    SelectTables("Other");
    mapper.LoadDefaultMap();
    // None of a, b and c resembles a source name, so the fields pair up by position: first with
    // first, second with second, third with third.
    EXPECT_EQ(Rows(*mapper.Dialog()), QStringList({"1|id|a", "1|guest:name|b", "1|seen|c"}));
}

TEST_F(MapFields, AStoredTextComesBackAsItWasAndTheSelectButtonsMarkEveryRow)
{
    BoundMapper bound;
    TFieldsMapper &mapper = bound.Mapper;
    mapper.SetSourceOptions(SourceItem());
    mapper.SetDestOptions(DestItem());
    SelectTables("Log");
    // The middle entry is excluded and has an empty destination, and the last one carries a date
    // format; both must survive the trip through the grid.
    const QString text = "-1;id;id;;0|0;guest:name;;;0|-1;seen;seen;yyyy-mm-dd;0";
    TStringList maps;
    maps.SetValues("Visits", text);
    // The mapper receives a pointer, so the list has to exist for as long as the mapper reads from
    // it.
    mapper.SetFieldsMaps(&maps);
    mapper.SetSourceTableName("Visits");
    mapper.PrepareMap();
    EXPECT_EQ(mapper.GetMapText(), text);
    QTest::mouseClick(mapper.Dialog()->btnSelectNone(), Qt::LeftButton);
    EXPECT_EQ(mapper.GetMapText(), "0;id;id;;0|0;guest:name;;;0|0;seen;seen;yyyy-mm-dd;0");
    QTest::mouseClick(mapper.Dialog()->btnSelectAll(), Qt::LeftButton);
    // Select All also marks guest:name, although that row was excluded at first and still has no
    // destination.
    EXPECT_EQ(mapper.GetMapText(), "-1;id;id;;0|-1;guest:name;;;0|-1;seen;seen;yyyy-mm-dd;0");
}

TEST_F(MapFields, EscapeIsCancel)
{
    BoundMapper bound;
    TFieldsMapper &mapper = bound.Mapper;
    mapper.SetSourceOptions(SourceItem());
    mapper.SetDestOptions(DestItem());
    SelectTables("Log");
    // Set up before Execute, because Execute does not return until the dialog has been closed.
    WhenShown<TMapFieldsDlg>([](TMapFieldsDlg *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    EXPECT_FALSE(mapper.Execute("Visits"));
    WhenShown<TMapFieldsDlg>([](TMapFieldsDlg *dialog) { QTest::mouseClick(dialog->OKBtn(), Qt::LeftButton); });
    EXPECT_TRUE(mapper.Execute("Visits"));
}

} // namespace

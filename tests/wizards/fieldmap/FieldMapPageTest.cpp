// The field map of the table destination page on real Access files: the
// automatic map by name, hand edits through the grid's own editors (a column
// left out, a field picked, a date format chosen, a NULLIF text), the map
// saved into a session file and loaded back, and the copy that session makes
// checked row by row in the target.
#include "tests/support/wizards/ModelsFixture.h"
#include "MapPageFixture.h"

#include "tests/support/RecordingDialogs.h"
#include "convert/UConvertOutputer.h"
#include "convert/UConvertSessionExecutor.h"
#include "convert/UConvertStatus.h"
#include "convert/UDestSetOptions.h"
#include "wizards/fieldmap/UFieldMapClassInit.h"
#include "wizards/fieldmap/UFieldMapUIPackage.h"
#include "wizards/frame/UFindComponent.h"
#include "wizards/forms/USetTableDlg.h"
#include "convert/USourceSetOptions.h"
#include "wizards/models/UTableDestOptions.h"
#include "wizards/fieldmap/UTableFieldMapController.h"
#include "wizards/models/UTableSourceOptions.h"

#include "platform/rtl/IniFiles.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using namespace modelstest;

using fieldmaptest::MapPage;

namespace {

class FieldMapPage : public ModelsTest
{
protected:
    std::unique_ptr<TConvertSession> OrdersSession()
    {
        auto session = NewSession("TableToTable");
        auto *source = TRttiUtil::Cast<TTableSourceOptions>(session->SourceSetOptions()->ItemSourceOptions());
        source->SetItemName("Orders");
        source->AfterLoad();
        auto *dest = TRttiUtil::Cast<TTableDestOptions>(session->DestSetOptions()->ItemDestOptions());
        dest->SetTableName("ORDERS");
        dest->SetLoadType("Append");
        dest->AfterLoad();
        return session;
    }

    QStringList Run(TConvertSession &session)
    {
        QuietOutputer outputer;
        TConvertSessionExecutor executor;
        executor.SetSession(&session);
        executor.SetOutputer(&outputer);
        executor.Execute();
        return outputer.Lines;
    }

    TRecordingDialogServices Dialogs;
};

TEST_F(FieldMapPage, MapsByNameTakesHandEditsSavesLoadsAndCopies)
{
    Source->Exec("create table Orders (id integer primary key, name text(50), Ordered text(20), note text(50), "
                 "[ship:via] text(20))");
    Source->Exec("insert into Orders values (1, 'apple', '24.01.02', 'keep out', 'road')");
    Source->Exec("insert into Orders values (2, 'n/a', '25.02.03', 'secret', 'sea')");
    Source->Exec("insert into Orders values (3, 'pear', '26.12.11', 'x', 'air')");
    Target->Exec("create table ORDERS (id integer primary key, name text(50), OrderDate datetime, note text(50), "
                 "ship_via text(20), created datetime)");

    auto session = OrdersSession();
    MapPage page(*session);
    page.Controller.DestChanged();
    // By name, then by the name with ":" turned into "_"; "Ordered" has no
    // field of its name and the counts differ, so it waits for the user.
    EXPECT_EQ(page.Rows(), QStringList({"x|id|id||NULL", "x|name|name||NULL", "x|Ordered|||NULL",
                                        "x|note|note||NULL", "x|ship:via|ship_via||NULL"}));

    // A list editor gets its choices before its value, so it opens on the
    // cell's own choice (and a typed format stays as typed).
    auto *shown = page.Edit<QComboBox>(page.RowOf("id"), TFieldMapView::ColDestField, "cbbDestFieldEditor");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->currentText(), "id");
    QTest::keyClick(shown, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(page.View()->GetDestField(page.RowOf("id")), "id");

    // The user picks the date field in the cell's list: the format the
    // samples show comes with it.
    const int ordered = page.RowOf("Ordered");
    auto *pick = page.Edit<QComboBox>(ordered, TFieldMapView::ColDestField, "cbbDestFieldEditor");
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->objectName(), "cbbDestFieldEditor");
    const int orderDate = pick->findText("OrderDate");
    ASSERT_GE(orderDate, 0);
    pick->setCurrentIndex(orderDate - 1);
    QTest::keyClick(pick, Qt::Key_Down);
    EXPECT_EQ(page.View()->GetDestField(ordered), "OrderDate");
    EXPECT_EQ(page.View()->GetFormat(ordered), page.Controller.MatchFormat("OrderDate", ordered));

    // Every part could be a year or a day, so the samples cannot tell which
    // comes first; the file is known to put the day first.
    EXPECT_NE(page.View()->GetFormat(ordered), "dd.mm.yy");
    auto *format = page.Edit<QComboBox>(ordered, TFieldMapView::ColFormat, "cbbFormatEditor");
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->objectName(), "cbbFormatEditor");
    EXPECT_EQ(format->count(), page.View()->FormatChoices().size());
    format->setEditText("dd.mm.yy");
    QTest::keyClick(format, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(page.View()->GetFormat(ordered), "dd.mm.yy");

    // A NULLIF text for the names.
    auto *nullIf = page.Edit<QLineEdit>(page.RowOf("name"), TFieldMapView::ColNullIf);
    ASSERT_NE(nullIf, nullptr);
    nullIf->selectAll();
    QTest::keyClicks(nullIf, "n/a");
    QTest::keyClick(nullIf, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(page.View()->GetNullIf(page.RowOf("name")), "n/a");

    // The note is left out with the include box.
    QTableWidget *grid = page.Grid();
    grid->setCurrentCell(page.RowOf("note"), TFieldMapView::ColInclude);
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_FALSE(page.View()->IsIncluded(page.RowOf("note")));

    EXPECT_TRUE(ValidateControllerTree(&page.Controller));
    SaveControllerTree(&page.Controller);
    const QString file = Path("orders.uld");
    session->SaveToFile(file);
    TIniFile ini(file);
    EXPECT_EQ(ini.ReadRawString("Load", "SelectedColumnNames", ""), "id|name|Ordered|ship:via");
    EXPECT_EQ(ini.ReadRawString("Load", "DestFields", ""),
              "id;integer;;NULL|name;varchar(50);;n/a|OrderDate;datetime;dd.mm.yy;NULL|ship_via;varchar(20);;NULL");

    // Loaded into a fresh page, the map comes back as it was left.
    auto loaded = NewSession("TableToTable", file);
    MapPage again(*loaded);
    LoadControllerTree(&again.Controller);
    EXPECT_EQ(again.Rows(), QStringList({"x|id|id||NULL", "x|name|name||n/a", "x|Ordered|OrderDate|dd.mm.yy|NULL",
                                         "-|note|||NULL", "x|ship:via|ship_via||NULL"}));

    const QStringList said = Run(*loaded);
    EXPECT_EQ(Target->Rows("select id, name, OrderDate, note, ship_via, created from ORDERS order by id"),
              QStringList({"1|apple|2002-01-24 00:00:00|<null>|road|<null>",
                           "2|<null>|2003-02-25 00:00:00|<null>|sea|<null>",
                           "3|pear|2011-12-26 00:00:00|<null>|air|<null>"}))
        << said.join('\n').toStdString();
}

} // namespace

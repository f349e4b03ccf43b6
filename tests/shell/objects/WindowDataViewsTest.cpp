// The wizard pages' data views through the program's window: log on to two
// real Access files, start the many-tables copy from the main window, walk
// to the "Map Items" page and press the buttons of its grid; the data view
// opens on the right side with the rows of the row's table.
#include "tests/shell/main/MainWindowLogon.h"

#include "tests/support/RecordingDialogs.h"
#include "shell/main/UMainForm.h"
#include "shell/product/UPlintfordSessionObjectFactory.h"
#include "shell/objects/UShellDataViews.h"
#include "shell/objects/UViewDataForm.h"
#include "wizards/forms/UWizardDlg.h"
#include "wizards/variants/UWizardHostDlg.h"

#include "wizards/itemmap/UGridCells.h"

#include <QAction>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace shelltest;

namespace {

class WindowDataViews : public TMainWindowTest
{
protected:
    void SetUp() override
    {
        ShellDataViewsInit();
        LogOnToNewFiles(QStringLiteral("window-data-views"),
                        {QStringLiteral("create table Customers (ID long primary key, Name text(50))"),
                         QStringLiteral("insert into Customers values (1, 'Ada')"),
                         QStringLiteral("insert into Customers values (2, 'Grace')"),
                         QStringLiteral("create table Products (ID long primary key, Title text(50))"),
                         QStringLiteral("insert into Products values (7, 'lamp')")},
                        {QStringLiteral("create table CUSTOMERS (ID long primary key, Name text(50))"),
                         QStringLiteral("insert into CUSTOMERS values (9, 'kept')")});
    }
    void TearDown() override
    {
        TMainWindowTest::TearDown();
        SetTableDataViewer(nullptr);
    }

    // Presses the button of a grid cell and reads the data view it opens:
    // its side's file, then each row's cells joined by "|".
    static QStringList PressAndRead(QTableWidget *grid, int row, int column)
    {
        QStringList seen;
        WhenModal([&seen](QDialog *dialog) {
            auto *form = dynamic_cast<TViewDataForm *>(dialog);
            if (!form) {
                seen << QStringLiteral("not the data view: ") + dialog->objectName();
                dialog->reject();
                return;
            }
            seen << form->windowTitle();
            TQueryRowsModel &rows = form->Rows();
            for (int r = 0; r < rows.rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < rows.columnCount(); ++c)
                    cells << rows.data(rows.index(r, c), Qt::DisplayRole).toString();
                seen << cells.join(QLatin1Char('|'));
            }
            Find<QPushButton>(form, "btnClose")->click();
        });
        const QModelIndex index = grid->model()->index(row, column);
        grid->scrollTo(index);
        const QRect button = TGridButtonDelegate::ButtonRect(grid->visualRect(index));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, button.center());
        return seen;
    }

};

TEST_F(WindowDataViews, TheMapItemsButtonsShowTheRowsOfTheSourceAndTheTargetTable)
{
    ASSERT_TRUE(Sides->Target->GetDBLogon()->IsConnected());
    Dialogs.AnswerMessage(mrNo);
    QStringList pages;
    QStringList grid;
    QStringList source, target, toBeCreated;
    WhenModal([&](QDialog *host) {
        pages << Page(host)->objectName();
        Find<QPushButton>(Page(host), "btnSelectAll")->click();
        Find<QPushButton>(Page(host), "btnNext")->click();
        pages << Page(host)->objectName();
        Find<QPushButton>(Page(host), "btnNext")->click();
        pages << Page(host)->objectName();
        auto *items = Find<QTableWidget>(Page(host), "grdTables");
        if (items) {
            for (int r = 0; r < items->rowCount(); ++r)
                grid << gridcells::Text(items, r, 1) + QLatin1Char('>') + gridcells::PickText(items, r, 2);
            source = PressAndRead(items, 1, 1);
            // The rows column shows once a copy has filled it.
            items->setColumnHidden(5, false);
            target = PressAndRead(items, 0, 5);
        }
        Find<QPushButton>(Page(host), "btnCancel")->click();
    });
    Find<QAction>(Main.get(), "actWizardAllTables")->trigger();

    ASSERT_EQ(pages.size(), 3) << Dialogs.Messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(pages.last(), QStringLiteral("ItemMapDlg"));
    EXPECT_EQ(grid, QStringList({"Customers>CUSTOMERS", "Products>To Be Created"}));
    EXPECT_EQ(source, QStringList({"View Data", "7|lamp"}));
    EXPECT_EQ(target, QStringList({"View Data", "9|kept"}));
    for (const auto &message : Dialogs.Shown())
        EXPECT_NE(message.Type, TMsgDlgType::mtError) << message.Text.toStdString();
}

} // namespace

// The wizards (the three many-items and query ones, and table to table for
// the tests every wizard shares) driven by hand through the main window on
// real Access files: the source and target made for the test, the window
// logged on through its dialog, and one walk per wizard that fills its pages
// with the real controls, runs the copy, saves the session through the
// wizard's own Save Session (the file name answered by the dialog services)
// and closes. Shared by the window tests and the command-line runs of the
// saved files.
#pragma once

#include "tests/shell/main/MainWindowLogon.h"
#include "tests/support/wizards/ItemMapFixture.h"

#include "tests/support/AccessFixtures.h"
#include "tests/support/DacRows.h"
#include "tests/support/RecordingDialogs.h"
#include "shell/tables/UCreateTableCommand.h"
#include "shell/tables/UCreateTableDlg.h"
#include "shell/main/UMainForm.h"
#include "wizards/mapfields/UMapFieldsDlg.h"
#include "shell/product/UPlintfordSessionObjectFactory.h"
#include "wizards/sessions/USessionSaveDlg.h"
#include "shell/tables/USqlMessageForm.h"
#include "wizards/forms/UWizardDlg.h"
#include "wizards/variants/UWizardHostDlg.h"

#include <QAction>
#include <QFileInfo>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace wizardwindow {

using shelltest::Find;

// What the user does on the wizard's pages, and what the test saw there.
struct TWalk
{
    QStringList Pages;      // the object names of the pages shown, in order
    QString Output;         // the Convert page's memo after the run
    QStringList Messages;   // the messages shown while the wizard was open
};

// The statement of the query copy: a join and a filter, over lines.
inline QString JoinQuery()
{
    return QStringLiteral("select o.ID, c.Name, o.Amount\n"
                          "from Orders o inner join Customers c on c.ID = o.CustomerID\n"
                          "where o.Amount > 10");
}

// Acts on the first modal dialog of the class once it shows (also for
// dialog classes without their own meta-object).
template <class D>
void OnModal(std::function<void(D *)> act)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        auto *dialog = dynamic_cast<D *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(dialog);
    });
    timer->start();
}

class WizardWindow : public ::testing::Test
{
public:
    void SetUp() override
    {
        Sides = std::make_unique<shelltest::TShellSides>();
        Factory = TPlintfordSessionObjectFactory::Create();
        ShellTablesInit();
        Dir = testsupport::freshDir(QStringLiteral("wizards3"));
        SourceFile = shelltest::MakeAccessFile(Dir + QStringLiteral("/source.mdb"), SourceStatements());
        TargetFile = shelltest::MakeAccessFile(Dir + QStringLiteral("/target.mdb"), TargetStatements());
        Main = std::make_unique<TMainForm>();
        shelltest::LogOnThroughTheDialog(*Main, SourceFile, TargetFile);
        ASSERT_TRUE(Sides->Target->GetDBLogon()->IsConnected());
    }
    void TearDown() override
    {
        Main.reset();
        Factory.reset();
        Sides.reset();
    }

    static QStringList SourceStatements()
    {
        QStringList s = {
            QStringLiteral("create table Customers (ID long primary key, Name text(50))"),
            QStringLiteral("create table Orders (ID long primary key, CustomerID long, Amount double)"),
            QStringLiteral("create table Products (ID long primary key, Title text(50))"),
            QStringLiteral("create table Notes (ID long primary key, Body text(50))"),
            QStringLiteral("create table ShopNorth (ID long primary key, Item text(50), Qty long)"),
            QStringLiteral("create table ShopSouth (ID long primary key, Item text(50), Qty long)"),
            QStringLiteral("insert into Customers values (1, 'Ada')"),
            QStringLiteral("insert into Customers values (2, 'Grace')"),
            QStringLiteral("insert into Products values (5, 'lamp')"),
            QStringLiteral("insert into Products values (6, 'desk')"),
            QStringLiteral("insert into Notes values (1, 'left behind')"),
            QStringLiteral("insert into ShopNorth values (1, 'north one', 3)"),
            QStringLiteral("insert into ShopNorth values (2, 'north two', 4)"),
            QStringLiteral("insert into ShopSouth values (3, 'south three', 5)"),
        };
        // Every third order is too small for the query's filter.
        for (int i = 1; i <= 12; ++i)
            s << QStringLiteral("insert into Orders values (%1, %2, %3)").arg(i).arg(i % 2 + 1).arg(i % 3 == 0 ? 5 : i * 10);
        return s;
    }
    static QStringList TargetStatements()
    {
        return {QStringLiteral("create table CUSTOMERS (ID long primary key, Name text(50))"),
                QStringLiteral("create table Goods (Code long primary key, Label text(50), Stock long)"),
                QStringLiteral("create table Stock (ID long primary key, Item text(50), Qty long)")};
    }

    QStringList SourceRows(const QString &sql) const
    {
        std::unique_ptr<TUniConnection> c = testsupport::ConnectAccess(SourceFile);
        return testsupport::RowsOf(*c, sql);
    }
    QStringList TargetRows(const QString &sql) const
    {
        std::unique_ptr<TUniConnection> c = testsupport::ConnectAccess(TargetFile);
        return testsupport::RowsOf(*c, sql);
    }
    QStringList TargetTables() const
    {
        std::unique_ptr<TUniConnection> c = testsupport::ConnectAccess(TargetFile);
        return testsupport::RowsOf(*c, QStringLiteral("select name from sqlite_master where type = 'table' order by name"));
    }
    QString Session(const QString &name) const { return Dir + QLatin1Char('/') + name; }

    // --- Acting on the pages

    static QWidget *Page(QDialog *host) { return static_cast<TWizardHostDlg *>(host)->CurrentPage(); }
    static void Click(QDialog *host, const char *button) { Find<QPushButton>(Page(host), button)->click(); }
    static void Next(QDialog *host) { Click(host, "btnNext"); }

    // What a user does to choose an entry of a drop-down list.
    static void Pick(QComboBox *combo, const QString &text)
    {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    static void PickRadio(QWidget *page, const QString &text)
    {
        for (QRadioButton *radio : page->findChildren<QRadioButton *>())
            if (radio->text().remove(QLatin1Char('&')) == text) {
                radio->click();
                return;
            }
        ADD_FAILURE() << "no choice " << text.toStdString();
    }

    // The names in the source item list and which of them are ticked.
    static QStringList ItemList(QWidget *page, bool checkedOnly = false)
    {
        auto *grid = Find<QTableWidget>(page, "grdTableList");
        QStringList names;
        for (int row = 0; row < grid->rowCount(); ++row)
            if (!checkedOnly || grid->item(row, 0)->checkState() == Qt::Checked)
                names << grid->item(row, 1)->text();
        return names;
    }
    static void Tick(QWidget *page, const QStringList &names)
    {
        auto *grid = Find<QTableWidget>(page, "grdTableList");
        for (int row = 0; row < grid->rowCount(); ++row)
            grid->item(row, 0)->setCheckState(names.contains(grid->item(row, 1)->text()) ? Qt::Checked : Qt::Unchecked);
    }
    static int RowOf(QTableWidget *grid, int column, const QString &text)
    {
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->item(row, column) && grid->item(row, column)->text() == text)
                return row;
        return -1;
    }

    // New Table on the target page, the dialog's proposal taken under the
    // given name; the statement shown afterwards is closed.
    static void NewTable(QDialog *host, const QString &name)
    {
        OnModal<TCreateTableDlg>([name](TCreateTableDlg *dialog) {
            Find<QLineEdit>(dialog, "edtTableName")->setText(name);
            OnModal<TSqlMessageForm>([](TSqlMessageForm *form) { Find<QPushButton>(form, "btnClose")->click(); });
            Find<QPushButton>(dialog, "OKBtn")->click();
        });
        Find<QAbstractButton>(Page(host), "btnNewTable")->click();
    }

    // Save Session on the Convert page: the save dialog's browse button asks
    // the dialog services for the file, then Save.
    void SaveSessionAs(QDialog *host, const QString &file)
    {
        Dialogs.AnswerFile(file);
        OnModal<TSessionSaveDlg>([](TSessionSaveDlg *dialog) {
            auto *edit = Find<QLineEdit>(dialog, "edtSessionFile");
            ASSERT_FALSE(edit->actions().isEmpty());
            edit->actions().first()->trigger();
            Find<QPushButton>(dialog, "btnSave")->click();
        });
        Click(host, "btnSaveConfig");
    }

    // Runs on the Convert page the pages led to, keeps its memo, saves the
    // session when a file is named and closes.
    void RunSaveAndClose(QDialog *host, TWalk &walk, const QString &saveAs)
    {
        if (BeforeRun)
            BeforeRun(host);
        Next(host);  // Summary's Next runs the copy
        if (AfterRun)
            AfterRun(host);
        walk.Pages << Page(host)->objectName();
        auto *memo = Find<QPlainTextEdit>(Page(host), "memOutput");
        if (!memo) {  // a page refused Next: leave the wizard, the test reports the pages
            host->reject();
            return;
        }
        walk.Output = memo->toPlainText();
        if (!saveAs.isEmpty()) {
            SaveSessionAs(host, saveAs);
            // Just saved, Close should not ask; were it to, No keeps the
            // wizard from waiting on a second save dialog.
            Dialogs.AnswerMessage(mrNo);
        }
        Click(host, "btnClose");
    }

    // Starts the wizard of the action (or the session-open action with the
    // file answered) and walks it with Walk; returns what was seen.
    TWalk Drive(const char *action, const std::function<void(QDialog *, TWalk &)> &walk)
    {
        TWalk result;
        Dialogs.Clear();
        shelltest::WhenModal([&](QDialog *host) {
            result.Pages << Page(host)->objectName();
            walk(host, result);
        });
        Find<QAction>(Main.get(), action)->trigger();
        result.Messages = Dialogs.Messages();
        return result;
    }
    TWalk Reopen(const char *action, const QString &file, const QString &saveAs = QString())
    {
        Dialogs.AnswerFile(file);
        return Drive(action, [&](QDialog *host, TWalk &walk) { RunSaveAndClose(host, walk, saveAs); });
    }

public:
    // --- The wizards' walks

    // Table to table: Customers appended to the target's CUSTOMERS.
    TWalk TableCopy(const QString &saveAs = QString())
    {
        return Drive("actWizardTable", [&](QDialog *host, TWalk &walk) {
            Pick(Find<QComboBox>(Page(host), "cbbSourceTable"), QStringLiteral("Customers"));
            Next(host);
            walk.Pages << Page(host)->objectName();
            Pick(Find<QComboBox>(Page(host), "cbbDestTable"), QStringLiteral("CUSTOMERS"));
            Pick(Find<QComboBox>(Page(host), "cbbLoadType"), QStringLiteral("Append"));
            Next(host);
            walk.Pages << Page(host)->objectName();
            RunSaveAndClose(host, walk, saveAs);
        });
    }

    // Query to table: the statement typed, into BigOrders, Replace. The
    // first run makes BigOrders through New Table from the query's columns.
    TWalk QueryCopy(const QString &saveAs = QString())
    {
        return Drive("actWizardQuery", [&](QDialog *host, TWalk &walk) {
            Find<QPlainTextEdit>(Page(host), "edtSql")->setPlainText(JoinQuery());
            Click(host, "btnGetFields");
            Next(host);
            walk.Pages << Page(host)->objectName();
            auto *destTable = Find<QComboBox>(Page(host), "cbbDestTable");
            if (destTable->findText(QStringLiteral("BigOrders")) < 0)
                NewTable(host, QStringLiteral("BigOrders"));
            Pick(destTable, QStringLiteral("BigOrders"));
            Pick(Find<QComboBox>(Page(host), "cbbLoadType"), QStringLiteral("Replace"));
            Next(host);
            walk.Pages << Page(host)->objectName();
            RunSaveAndClose(host, walk, saveAs);
        });
    }

    // Similar tables into one: both shops into Stock.
    TWalk SimilarCopy(const QString &saveAs = QString())
    {
        return Drive("actWizardSimilarTables", [&](QDialog *host, TWalk &walk) {
            Tick(Page(host), {QStringLiteral("ShopNorth"), QStringLiteral("ShopSouth")});
            Next(host);
            walk.Pages << Page(host)->objectName();
            Pick(Find<QComboBox>(Page(host), "cbbDestTable"), QStringLiteral("Stock"));
            Pick(Find<QComboBox>(Page(host), "cbbLoadType"), QStringLiteral("Replace"));
            Next(host);
            walk.Pages << Page(host)->objectName();
            RunSaveAndClose(host, walk, saveAs);
        });
    }

    // Many tables into many: Customers matched by name, Orders to be
    // created, Products mapped by hand into Goods, Notes left out.
    TWalk ManyCopy(const QString &saveAs = QString())
    {
        return Drive("actWizardAllTables", [&](QDialog *host, TWalk &walk) {
            Tick(Page(host), {QStringLiteral("Customers"), QStringLiteral("Orders"), QStringLiteral("Products")});
            Next(host);
            walk.Pages << Page(host)->objectName();
            PickRadio(Page(host), QStringLiteral("Replace"));
            Next(host);
            walk.Pages << Page(host)->objectName();
            auto *grid = Find<QTableWidget>(Page(host), "grdTables");
            const int products = RowOf(grid, 1, QStringLiteral("Products"));
            ASSERT_GE(products, 0);
            ASSERT_TRUE(itemmaptest::ChooseInCell(grid, products, 2, QStringLiteral("Goods")));
            OnModal<TMapFieldsDlg>([](TMapFieldsDlg *dialog) {
                itemmaptest::ChooseInCell(dialog->grdFields(), 0, TMapFieldsDlg::DestColumn, QStringLiteral("Code"));
                itemmaptest::ChooseInCell(dialog->grdFields(), 1, TMapFieldsDlg::DestColumn, QStringLiteral("Label"));
                QTest::mouseClick(dialog->OKBtn(), Qt::LeftButton);
            });
            itemmaptest::ClickCell(grid, products, 3);
            ASSERT_TRUE(itemmaptest::WaitFor([host] { return QApplication::activeModalWidget() == host; }));
            walk.Pages << QStringLiteral("grid:") + GridRows(grid).join(QLatin1Char(','));
            Next(host);
            walk.Pages << Page(host)->objectName();
            RunSaveAndClose(host, walk, saveAs);
        });
    }
protected:
    static QStringList GridRows(QTableWidget *grid)
    {
        QStringList rows;
        for (int row = 0; row < grid->rowCount(); ++row)
            rows << grid->item(row, 1)->text() + QLatin1Char('>') + grid->item(row, 2)->text();
        return rows;
    }

    // --- What each copy must leave in the target

    QStringList QueryExpected() const
    {
        return SourceRows(QStringLiteral("select o.ID, c.Name, o.Amount from Orders o inner join Customers c "
                                         "on c.ID = o.CustomerID where o.Amount > 10 order by o.ID"));
    }
    QStringList QueryResult() const { return TargetRows(QStringLiteral("select ID, Name, Amount from BigOrders order by ID")); }
    QStringList SimilarExpected() const
    {
        return SourceRows(QStringLiteral("select ID, Item, Qty from ShopNorth union all select ID, Item, Qty from ShopSouth order by 1"));
    }
    QStringList SimilarResult() const { return TargetRows(QStringLiteral("select ID, Item, Qty from Stock order by ID")); }
    // Each target table of the many-tables copy beside its source.
    QList<QPair<QStringList, QStringList>> ManyPairs() const
    {
        return {{SourceRows(QStringLiteral("select ID, Name from Customers order by ID")),
                 TargetRows(QStringLiteral("select ID, Name from CUSTOMERS order by ID"))},
                {SourceRows(QStringLiteral("select ID, CustomerID, Amount from Orders order by ID")),
                 TargetRows(QStringLiteral("select ID, CustomerID, Amount from Orders order by ID"))},
                {SourceRows(QStringLiteral("select ID, Title, null from Products order by ID")),
                 TargetRows(QStringLiteral("select Code, Label, Stock from Goods order by Code"))}};
    }
    void ExpectManyCopied() const
    {
        for (const auto &pair : ManyPairs()) {
            EXPECT_FALSE(pair.first.isEmpty());
            EXPECT_EQ(pair.second, pair.first);
        }
        EXPECT_FALSE(TargetTables().contains(QStringLiteral("Notes"), Qt::CaseInsensitive));
    }

    // Run on the Summary page just before its Next starts the copy, and
    // as soon as that Next has returned.
    std::function<void(QDialog *)> BeforeRun;
    std::function<void(QDialog *)> AfterRun;

    std::unique_ptr<shelltest::TShellSides> Sides;
    std::unique_ptr<TPlintfordSessionObjectFactory> Factory;
    QString Dir;
    QString SourceFile;
    QString TargetFile;
    TRecordingDialogServices Dialogs;
    std::unique_ptr<TMainForm> Main;
};

inline std::string Seen(const TWalk &walk)
{
    return (walk.Pages.join(QLatin1Char(' ')) + QStringLiteral(" / ") + walk.Messages.join(QLatin1Char('|')) +
            QStringLiteral(" / ") + walk.Output)
        .toStdString();
}

} // namespace wizardwindow

/*
 * Gives each test a scratch Access database with two connections on it. Check creates the file,
 * runs scripts and reads rows back, while Side carries the windows under test. SetUp fills the
 * file through Check before Side connects, so a window starts from finished data. The window
 * helpers read a form's state from child widgets found by object name.
 */
#include "SqlWindowFixture.h"

#include "platform/dac/AccessEngine.h"
#include "platform/dac/AccessUniProvider.h"
#include "tests/support/DacRows.h"
#include "tests/support/TestSupport.h"
#include "database/UDBObjectFactory.h"
#include "shell/sql/USqlForm.h"
#include "shell/UTarnwickWindows.h"
#include "platform/dac/Uni.h"
#include "platform/dac/UniScript.h"

#include <QApplication>
#include <QPlainTextEdit>

namespace sqlwindow {

void InitUnitsOnce()
{
    // A static local is initialised on the first call only, so the SetUp of later tests skips
    // InitializeUnits.
    static const bool done = [] {
        InitializeUnits();
        return true;
    }();
    (void)done;
}

QString OrdersScript()
{
    // The Orders inserts leave out ID, so the counter numbers them in order: Apple 1, Pear 2, Plum
    // 3. The detail rows rely on that: two belong to Apple, one to Pear, none to Plum. Plum has no
    // Placed value, and both rows of Plain share a = 1.
    return QStringLiteral(
        "create table [Orders] ([ID] COUNTER PRIMARY KEY, [Name] TEXT(50), [Paid] YESNO, [Price] CURRENCY,"
        " [Placed] DATETIME, [Notes] MEMO, [Data] LONGBINARY);"
        "insert into [Orders] ([Name], [Paid], [Price], [Placed]) values"
        " ('Apple', -1, 1234.5, #2024-03-05 14:30:00#);"
        "insert into [Orders] ([Name], [Paid], [Price], [Placed]) values ('Pear', 0, 0.25, #2024-12-31#);"
        "insert into [Orders] ([Name], [Paid], [Price]) values ('Plum', 0, 1000000);"
        "create table [Order Details] ([ID] LONG PRIMARY KEY, [OrderID] LONG, [Qty] LONG);"
        "insert into [Order Details] values (1, 1, 5);"
        "insert into [Order Details] values (2, 1, 7);"
        "insert into [Order Details] values (3, 2, 1);"
        "create table [Plain] ([a] LONG, [b] TEXT(10));"
        "insert into [Plain] values (1, 'x');"
        "insert into [Plain] values (1, 'y')");
}

void SqlWindowTest::SetUp()
{
    InitUnitsOnce();
    File = CreateDatabase(QStringLiteral("orders.mdb"), OrdersScript());
    // The memo's line break and the binary value go in as parameters.
    TUniQuery q(Check.get());
    // Only Apple gets Notes and Data; in the other two rows they stay NULL.
    q.SetSQL(QStringLiteral("update [Orders] set [Notes] = :n, [Data] = :d where [ID] = 1"));
    q.ParamByName(QStringLiteral("n"))->SetAsMemo(QStringLiteral("first line\r\nsecond line"));
    q.ParamByName(QStringLiteral("d"))->SetAsBytes(QByteArray::fromHex("00ff10ab"));
    q.Execute();
    Side = ConnectSide(File);
}

void SqlWindowTest::TearDown()
{
    Side.reset();
    Check.reset();
}

// Replaces Check, so after a further call Rows and Exec work on the new file, while File and Side
// change only if the caller assigns them.
QString SqlWindowTest::CreateDatabase(const QString &name, const QString &script)
{
    static TAccessUniProvider provider;  // makes the provider "Access" available
    const QString file = testsupport::freshDir(QStringLiteral("sql")) + QLatin1Char('/') + name;
    dac::CreateAccessDatabase(file, QString());
    Check = std::make_unique<TUniConnection>();
    Check->SetProviderName(QStringLiteral("Access"));
    Check->SetLoginPrompt(false);
    Check->SetDatabase(file);
    Check->Connect();
    // Statements run singly in script order, so a table exists before its inserts.
    for (const QString &statement : SplitSqlStatements(script))
        Check->ExecSQL(statement);
    return file;
}

std::unique_ptr<TDBObjectFactory> SqlWindowTest::ConnectSide(const QString &file)
{
    auto side = std::make_unique<TDBObjectFactory>(QStringLiteral("Access"));
    side->GetConnection()->SetDatabase(file);
    side->GetConnection()->Connect();
    return side;
}

QStringList SqlWindowTest::Rows(const QString &sql)
{
    return testsupport::RowsOf(*Check, sql);
}

void SqlWindowTest::Exec(const QString &sql)
{
    Check->ExecSQL(sql);
}

// The name is pasted between brackets, so it may hold spaces but no closing bracket. A count of 3
// stores 1, 2 and 3; a count of 0 leaves the table empty.
void SqlWindowTest::FillNumbers(const QString &table, int count)
{
    Exec(QStringLiteral("create table [") + table + QStringLiteral("] ([n] LONG)"));
    TUniQuery insert(Check.get());
    insert.SetSQL(QStringLiteral("insert into [") + table + QStringLiteral("] ([n]) values (:n)"));
    // One transaction spans all the inserts, so the rows are committed together instead of one at
    // a time.
    Check->StartTransaction();
    for (int i = 1; i <= count; ++i) {
        insert.ParamByName(QStringLiteral("n"))->SetAsInteger(i);
        insert.Execute();
    }
    Check->Commit();
}

std::unique_ptr<TSqlForm> SqlWindowTest::NewWindow(const QString &text, TDBObjectFactory *side)
{
    // Without a side of its own, the window works on the fixture's Side.
    std::unique_ptr<TSqlForm> form = TSqlForm::Create(side ? side : Side.get());
    form->SetSqlText(text);
    form->resize(900, 600);
    form->show();
    return form;
}

void SqlWindowTest::Run(TSqlForm &form)
{
    form.RunSql();
}

QString SqlWindowTest::Info(TSqlForm &form)
{
    return form.findChild<QPlainTextEdit *>(QStringLiteral("memInfo"))->toPlainText();
}

bool SqlWindowTest::InfoIsRed(TSqlForm &form)
{
    const auto *info = form.findChild<QPlainTextEdit *>(QStringLiteral("memInfo"));
    // Only pure red matches; another shade counts as not red.
    return info->palette().color(QPalette::Text) == QColor(Qt::red);
}

bool SqlWindowTest::GridShown(TSqlForm &form)
{
    // isHidden reads the panel's own state, so the result does not depend on its parents being on
    // screen.
    const bool grid = !form.findChild<QWidget *>(QStringLiteral("pnlGrid"))->isHidden();
    const bool info = !form.findChild<QWidget *>(QStringLiteral("pnlInfo"))->isHidden();
    EXPECT_NE(grid, info) << "exactly one of the two panels shows";
    return grid;
}

} // namespace sqlwindow

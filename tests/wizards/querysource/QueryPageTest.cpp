// The query page of the "Query To Table" wizard on real Access files, with
// the parts the session object factory makes for a query source: "Show Data"
// runs a join and fills the data grid; a statement that would change the
// source is never run, neither by "Show Data" nor when a session holding it
// is opened; a session's text shows in the editor and saves back unchanged.
#include "tests/wizards/frame/FrameTestSupport.h"
#include "tests/support/wizards/ModelsFixture.h"

#include "tests/support/ExceptionText.h"
#include "platform/rtl/IniFiles.h"
#include "wizards/frame/UDataConvertController.h"
#include "wizards/forms/UOpenQueryDlg.h"
#include "wizards/querysource/UQueryAndSchemaClassInit.h"
#include "wizards/querysource/UQuerySourceController.h"
#include "wizards/models/UQuerySourceOptions.h"
#include "wizards/querysource/UQuerySourceUIPackage.h"
#include "wizards/sides/USidesClassInit.h"
#include "wizards/querysource/USourceQueryController.h"
#include "wizards/tablesource/USourceDataGridMapper.h"
#include "convert/USourceSetOptions.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>

using namespace modelstest;

namespace {

// The product's query source parts: the editor part for "Query_Origin",
// wrapped with the data grid for "Query".
class QueryPageFactory : public ModelsFactory
{
protected:
    void RegisterPartClasses() override
    {
        ModelsFactory::RegisterPartClasses();
        // Both names are needed, because the "Query" parts are built around those of
        // "Query_Origin".
        RegisterProductSourcePages({QStringLiteral("Query_Origin"), QStringLiteral("Query")});
    }
};

// The logical cell: row 0 is the grid's header.
QString Cell(QTableWidget *Grid, int Row, int Column)
{
    return GridCell(Grid, Row, Column);
}

// Puts together a query page from the parts the factory makes under the name "Query", bound to a
// real dialog, with two small tables in the source file and one in the target. Tests type into the
// editor, press the button and then look at the grid, the options and the source itself.
class QueryPage : public ModelsTest
{
protected:
    void SetUp() override
    {
        ModelsTest::SetUp();
        SidesClassInit();
        QueryAndSchemaClassInit();
        // Destroys the factory at hand before the next one is made; a plain assignment would build
        // the new one while the old one still exists.
        Factory.reset();
        Factory = std::make_unique<QueryPageFactory>();
        Factory->Init();
        Source->Exec("create table Customers (id integer, name text(20))");
        Target->Exec("create table Data (name text(20))");
        Source->Exec("create table Orders (id integer, custid integer, amount integer)");
        Source->Exec("insert into Customers values (1, 'Ann')");
        Source->Exec("insert into Customers values (2, 'Bob')");
        // All three amounts are above 0, which the test of changing statements relies on, and just
        // two are above 5, both from Bob, which the join test relies on.
        Source->Exec("insert into Orders values (10, 1, 5)");
        Source->Exec("insert into Orders values (11, 2, 7)");
        Source->Exec("insert into Orders values (12, 2, 9)");

        Package = Factory->NewSourceUIPackage(QStringLiteral("Query"));
        Options = Factory->NewSourceOptions(QStringLiteral("Query"));
        ControllerObject = Factory->NewSourceController(QStringLiteral("Query"));
        // A borrowed pointer into ControllerObject, valid only until TearDown resets that.
        Controller = TRttiUtil::Cast<TDataConvertController>(ControllerObject.get());
        TRttiUtil::Cast<TUIPackage>(Package.get())->Bind(&Page);
        Controller->SetModel(Options.get());
        // Attached only after SetModel, so a change reported while the model is being set is not
        // counted.
        Controller->OnChange = [this](QObject *) { ++Changes; };
        Controller->BindUIPackage(TRttiUtil::Cast<TUIPackage>(Package.get()));
        Page.show();
    }

    void TearDown() override
    {
        // The controller goes first because it was given the options and the package; all three go
        // before the base fixture is taken down.
        ControllerObject.reset();
        Options.reset();
        Package.reset();
        ModelsTest::TearDown();
    }

    // The controls are found by object name, so a name changed in the dialog makes findChild
    // return null here.
    QPlainTextEdit *Editor() { return Page.findChild<QPlainTextEdit *>(QStringLiteral("edtSql")); }
    QTableWidget *Grid() { return Page.findChild<QTableWidget *>(QStringLiteral("grdData")); }
    void ShowData() { QTest::mouseClick(Page.findChild<QPushButton *>(QStringLiteral("btnGetFields")), Qt::LeftButton); }
    TQuerySourceOptions *Query() { return TRttiUtil::Cast<TQuerySourceOptions>(Options.get()); }
    // Sends real key strokes instead of setting the text, so the editor reacts as it does to a
    // user.
    void Type(const QString &Sql)
    {
        Editor()->clear();
        Editor()->setFocus();
        QTest::keyClicks(Editor(), Sql);
    }

    TOpenQueryDlg Page;
    std::unique_ptr<TObject> Package;
    std::unique_ptr<TSourceOptions> Options;
    std::unique_ptr<TObject> ControllerObject;
    TDataConvertController *Controller = nullptr;
    int Changes = 0;
};

TEST_F(QueryPage, TheFactoryMakesTheQueryPartsInsideTheDataGridParts)
{
    auto *wrapped = TRttiUtil::Cast<TSourceController>(Controller);
    ASSERT_EQ(wrapped->SubControllers().size(), 1);
    auto *query = TRttiUtil::Cast<TQuerySourceController>(wrapped->SubControllers()[0]);
    // Wrapper and query part work on one options object, not on two that would have to be kept in
    // step.
    EXPECT_EQ(query->QuerySourceOptions(), Options.get());
    EXPECT_EQ(query->QueryController()->QueryOptions(), Query()->QueryOptions());
    // The query part does not support picking an item by name: the call ends in an exception,
    // whose text is compared here.
    EXPECT_EQ(testsupport::MessageOf([&] { query->SelectItem(QStringLiteral("Orders")); }),
              QStringLiteral("Abstract Error"));
}

TEST_F(QueryPage, ShowDataRunsAJoinAndFillsTheGrid)
{
    Type(QStringLiteral("select c.name, o.amount from Customers c inner join Orders o on o.custid = c.id "
                        "where o.amount > 5 order by o.amount;"));
    // Typing alone reports no change; the click reports exactly one.
    EXPECT_EQ(Changes, 0);
    ShowData();
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Query()->OriginColumns, QStringList({"name", "amount"}));
    // The header row plus the orders with 7 and 9; the one with 5 fails the condition. The query's
    // columns begin at grid column 1.
    ASSERT_EQ(GridRowCount(Grid()), 3);
    EXPECT_EQ(Cell(Grid(), 0, 1), QStringLiteral("name"));
    EXPECT_EQ(Cell(Grid(), 0, 2), QStringLiteral("amount"));
    EXPECT_EQ(Cell(Grid(), 1, 1), QStringLiteral("Bob"));
    EXPECT_EQ(Cell(Grid(), 1, 2), QStringLiteral("7"));
    EXPECT_EQ(Cell(Grid(), 2, 2), QStringLiteral("9"));
}

TEST_F(QueryPage, ShowDataNeverRunsAStatementThatChangesTheSource)
{
    // The last entry begins with a plain select, so looking at the first word alone would let its
    // delete through.
    const QStringList statements = {
        QStringLiteral("delete from Orders"),
        QStringLiteral("delete from Orders;"),
        QStringLiteral("update Orders set amount = 0"),
        QStringLiteral("insert into Orders values (99, 1, 1)"),
        QStringLiteral("drop table Orders"),
        QStringLiteral("select * from Customers; delete from Orders"),
    };
    for (const QString &sql : statements) {
        // A new recorder for each statement, so an error from one pass cannot satisfy the check of
        // the next.
        TAppExceptionRecorder errors;
        Type(sql);
        ShowData();
        // The condition makes one count serve several statements: a delete or the update to 0
        // would bring it to 0, and the insert would bring it to 4.
        EXPECT_EQ(Source->Rows("select count(*) from Orders where amount > 0"), QStringList{"3"}) << sql.toStdString();
        EXPECT_EQ(Source->Tables().size(), 2) << sql.toStdString();
        ASSERT_FALSE(errors.Messages().isEmpty()) << sql.toStdString();
        EXPECT_TRUE(Query()->SampleRows.isEmpty()) << sql.toStdString();
    }
    TAppExceptionRecorder errors;
    Type(QStringLiteral("delete from Orders"));
    ShowData();
    ASSERT_EQ(errors.Messages().size(), 1);
    // Only the fixed start of the message is compared; what follows the colon is left open.
    EXPECT_TRUE(errors.Messages()[0].startsWith(
        QStringLiteral("Only a query that returns rows without changing data can be a copy source: ")))
        << errors.Messages()[0].toStdString();
}

TEST_F(QueryPage, OpeningASessionThatHoldsADeleteRunsNothing)
{
    // The mark {<br>} is a line break in the stored text, so the statement is spread over two
    // lines.
    const QString file = WriteSession(QStringLiteral("q.ulq"), {"[Load]", "ConvertType=QueryToTable",
                                                                "SourceType=Query", "DestType=Table",
                                                                "Sql=delete{<br>}from Orders", "DestTable=Data"});
    // Any exception will do here; what matters is that the three orders are still there
    // afterwards.
    EXPECT_ANY_THROW(NewSession(QStringLiteral("QueryToTable"), file));
    EXPECT_EQ(Source->Rows("select count(*) from Orders"), QStringList{"3"});
}

TEST_F(QueryPage, ASessionsTextShowsInTheEditorAndSavesBackUnchanged)
{
    const QString file = WriteSession(QStringLiteral("q.ulq"),
                                      {"[Load]", "ConvertType=QueryToTable", "SourceType=Query", "DestType=Table",
                                       "Sql=select name{<br>}from Customers{<br>}order by id", "DestTable=Data"});
    auto session = NewSession(QStringLiteral("QueryToTable"), file);
    auto *loaded = TRttiUtil::Cast<TQuerySourceOptions>(session->SourceSetOptions()->ItemSourceOptions());
    // Moves the page's controller from the fixture's options to those of the session, so loading
    // and saving work on the session's text.
    Controller->SetModel(loaded);
    LoadControllerTree(Controller);
    // Two break marks in the file make three lines in the editor.
    EXPECT_EQ(Editor()->document()->blockCount(), 3);
    EXPECT_EQ(Editor()->document()->findBlockByNumber(1).text(), QStringLiteral("from Customers"));
    SaveControllerTree(Controller);
    // The file was not written again, so a second session read from it is the measure: the first
    // must still equal it after its text went through the editor and back.
    auto reread = NewSession(QStringLiteral("QueryToTable"), file);
    EXPECT_TRUE(session->IsEqual(reread.get()));
    // The editor's line breaks come back as carriage return plus line feed.
    EXPECT_EQ(loaded->GetSql(), QStringLiteral("select name\r\nfrom Customers\r\norder by id"));
    // Goes back to the fixture's options before the session, and the loaded options with it, is
    // destroyed at the end of the test; the controller lives on until TearDown.
    Controller->SetModel(Options.get());
}

} // namespace

// The destination page of a copy into one table, on its real page form and
// real Access files: the target's tables, the load types and the update key,
// the checks of Next, the session keys that the page's choices become, a new
// table made through the create-table hook, and the target's rows shown in
// the query window through its hook.
#include "tests/support/wizards/ModelsFixture.h"

#include "platform/rtl/IniFiles.h"
#include "tests/support/ExceptionText.h"
#include "tests/support/RecordingDialogs.h"
#include "wizards/frame/UDataConvertController.h"
#include "database/UDBConvertApp.h"
#include "wizards/models/UDBTableStruct.h"
#include "wizards/tabledest/UDestSchemaController.h"
#include "wizards/models/UDestSchemaOptions.h"
#include "wizards/tabledest/UDestTableController.h"
#include "database/UDestTableCreator.h"
#include "wizards/models/UDestTableOptions.h"
#include "wizards/forms/USetTableDlg.h"
#include "wizards/sides/UTableDataViewer.h"
#include "wizards/tabledest/UTableDestController.h"
#include "wizards/models/UTableDestOptions.h"
#include "wizards/tabledest/UTableDestUIPackage.h"
#include "wizards/models/UTableSourceOptions.h"
#include "database/UTableInfo.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>

using namespace modelstest;

namespace {

// A user's pick in a drop-down list: the list's choice changes and the
// combo box reports it as the user's (code alone never reports one).
void Choose(QComboBox *Combo, const QString &Text)
{
    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
    // with the old choice and the failure already recorded.
    const int index = Combo->findText(Text);
    ASSERT_GE(index, 0) << Text.toStdString();
    // The index is set before the signal is sent, so that the page's handler already reads the new
    // choice.
    Combo->setCurrentIndex(index);
    emit Combo->activated(index);
}

QStringList Items(const QComboBox *Combo)
{
    QStringList items;
    for (int i = 0; i < Combo->count(); ++i)
        items << Combo->itemText(i);
    return items;
}

// The create-table dialog as the database layer reaches it: makes the
// asked-for table in the target database, or is cancelled.
class TTestCreateTableCommand : public ICreateTableCommand
{
public:
    // The test owns the script and the commands only point to it. A new command is made for each
    // run, so whatever must outlast one, such as AskedFor, is kept here.
    struct TScript
    {
        // False plays the user's cancel: no SQL is run and the command reports false.
        bool Create = true;
        // Reported to the page as the table made. Nothing derives it from Sql, so a test has to
        // give both the same table.
        QString TableName;
        QString Sql;
        SideFile *Target = nullptr;
        QStringList AskedFor;  // the source tables the dialog was filled from
    };
    explicit TTestCreateTableCommand(TScript *Script) : FScript(Script) {}
    void SetDictionary(TDBDictionary *) override {}
    void SetHelper(TTableCreateHelper *) override {}
    void SetTableCreator(TTableCreator *) override {}
    // A run without a table records this marker, which no test expects, so a page that took the
    // wrong entry point would show up in AskedFor.
    bool Execute() override { return Run(QStringLiteral("<fields>")); }
    bool ExecuteForTable(const TTableInfo &Info) override { return Run(Info.TableName); }
    QString GetTableName() const override { return FScript->TableName; }

private:
    bool Run(const QString &From)
    {
        // Recorded before the outcome is known, so a cancelled run leaves its entry as well.
        FScript->AskedFor << From;
        if (FScript->Create)
            FScript->Target->Exec(FScript->Sql);
        return FScript->Create;
    }
    TScript *FScript;
};

class TableDestPage : public ModelsTest
{
protected:
    void SetUp() override
    {
        ModelsTest::SetUp();
        Source->Exec("create table Orders (id integer primary key, name text(50), [Unit Price] currency)");
        Source->Exec("create table [Order Details] (id integer, qty integer)");
        // Differs from the source's Orders only in case, for the test that matches names ignoring
        // it.
        Target->Exec("create table ORDERS (id integer primary key, name text(50), [Unit Price] currency)");
        Target->Exec("create table [Order Details] (line integer, code text(10), qty integer)");
        // The unique column is the second of the table, so that listing unique columns first gives
        // another order than the table's own.
        Target->Exec("create unique index uq_code on [Order Details] (code)");
        Target->Exec(QStringLiteral("create table [Übung Straße] (Größe integer, Name text(20))"));
        // A view, there only to be left out of the offered tables.
        Target->Exec("create view OrderNames as select name from ORDERS");
        // Build() hands these options to the controller, so they have to exist before it runs.
        SourceOptions = Factory->NewSourceOptions(QStringLiteral("Table"));
        SourceOptions->SetItemName(QStringLiteral("Orders"));
        Build();
    }

    void TearDown() override
    {
        // The controller goes before the package, the form and the options it was given.
        Controller.reset();
        Package.reset();
        Form.reset();
        Options.reset();
        SourceOptions.reset();
        // Both hooks are set outside the fixture and would outlive it. A later test counts on
        // finding no create-table dialog registered.
        SetCreateTableCommandMaker({});
        SetTableDataViewer(nullptr);
        ModelsTest::TearDown();
    }

    // A fresh page, its parts and its options, as a wizard makes them.
    // WithShowButtons adds the optional data and count buttons that the
    // product's form leaves out.
    void Build(bool WithShowButtons = false)
    {
        // When a page is built again, the old controller and package must go before the form they
        // are bound to is replaced.
        Controller.reset();
        Package.reset();
        Form = std::make_unique<TSetTableDlg>();
        // Added before the package is bound, because the bind is what looks the controls up by
        // name.
        if (WithShowButtons)
            for (const char *name : {"btnShowTableData", "btnShowTableCount"})
                (new QToolButton(Form.get()))->setObjectName(QLatin1String(name));
        // The factory returns the options as their base class. release() gives up ownership and
        // Options takes it over under the exact class.
        Options.reset(TRttiUtil::Cast<TTableDestOptions>(Factory->NewDestOptions(QStringLiteral("Table")).release()));
        Package = std::make_unique<TTableDestUIPackage>();
        Package->Bind(Form.get());
        Controller = std::make_unique<TTableDestController>();
        // Records the field names as they stand when the notice comes, for example "id,name,Unit
        // Price". That also proves that the structure was read before the listener was told.
        Controller->OnChange = [this](QObject *) {
            Notified << Options->DestStruct()->AllFieldNames.ToStringList().join(QLatin1Char(','));
        };
        Controller->SetModel(Options.get());
        Controller->SetSourceOptions(SourceOptions.get());
        Controller->BindUIPackage(Package.get());
    }

    // The page's controls, found by name as a user's tools find them.
    struct TControls
    {
        QComboBox *cbbDestSchema, *cbbDestTable, *cbbLoadType, *cbbUpdateKey;
        QLabel *lblDestSchema, *lblUpdateKey;
        QToolButton *btnNewTable, *btnRefreshTables;
    };
    // Looks the controls up again at each call, because Build() replaces the form and pointers
    // kept from before it would dangle.
    TControls Ui() const
    {
        const auto combo = [this](const char *Name) { return Form->findChild<QComboBox *>(QLatin1String(Name)); };
        const auto label = [this](const char *Name) { return Form->findChild<QLabel *>(QLatin1String(Name)); };
        const auto button = [this](const char *Name) { return Form->findChild<QToolButton *>(QLatin1String(Name)); };
        // Filled by position, so the order here must follow the order of the members of TControls.
        return {combo("cbbDestSchema"), combo("cbbDestTable"), combo("cbbLoadType"), combo("cbbUpdateKey"),
                label("lblDestSchema"), label("lblUpdateKey"), button("btnNewTable"), button("btnRefreshTables")};
    }

    // What Next checks, then what leaving the page saves.
    bool Next()
    {
        // A refusal returns before the save, so the options keep what they held.
        if (!ValidateControllerTree(Controller.get()))
            return false;
        SaveControllerTree(Controller.get());
        return true;
    }

    QString SaveSession()
    {
        const QString file = Path(QStringLiteral("dest.uld"));
        // Starts from no file, so that a key left by an earlier save cannot pass for one written
        // now.
        QFile::remove(file);
        Options->SaveToFile(file, QStringLiteral("Load"));
        return file;
    }

    static QString Key(const QString &File, const QString &Name)
    {
        // The default tells a key that was not written from one written with an empty value.
        return TIniFile(File).ReadRawString(QStringLiteral("Load"), Name, QStringLiteral("<missing>"));
    }

    TRecordingDialogServices Dialogs;
    std::unique_ptr<TSourceOptions> SourceOptions;
    std::unique_ptr<TTableDestOptions> Options;
    std::unique_ptr<TSetTableDlg> Form;
    std::unique_ptr<TTableDestUIPackage> Package;
    std::unique_ptr<TTableDestController> Controller;
    // One entry for each notice, so its size counts them.
    QStringList Notified;
};

TEST_F(TableDestPage, OffersTheTargetTablesWithoutViewsAndHidesTheSchemaOfAccess)
{
    // Compares the whole list with its order; the two checks below then name the cases that
    // matter, a name beyond ASCII and a view.
    EXPECT_EQ(Items(Ui().cbbDestTable), Target->Tables());
    EXPECT_TRUE(Items(Ui().cbbDestTable).contains(QStringLiteral("Übung Straße")));
    EXPECT_FALSE(Items(Ui().cbbDestTable).contains(QStringLiteral("OrderNames")));
    // Nothing is chosen for the user.
    EXPECT_EQ(Ui().cbbDestTable->currentIndex(), -1);
    EXPECT_EQ(Ui().cbbUpdateKey->currentText(), QString());
    EXPECT_TRUE(Ui().cbbDestSchema->isHidden());
    EXPECT_TRUE(Ui().lblDestSchema->isHidden());
    EXPECT_EQ(Controller->SchemaController()->SchemaOptions()->SchemaName, QString());
    // The order matches the numbers saved in the session, from 0 for Append to 3 for Upsert.
    EXPECT_EQ(Items(Ui().cbbLoadType), QStringList({"Append", "Replace", "Update", "Upsert"}));
}

TEST_F(TableDestPage, ChoosingATableReadsItsStructureAndTellsTheListener)
{
    Choose(Ui().cbbDestTable, QStringLiteral("ORDERS"));
    // Exactly one notice for one choice, and it already carries the fields of the chosen table.
    EXPECT_EQ(Notified, QStringList({"id,name,Unit Price"}));
    EXPECT_EQ(Options->GetTableName(), QStringLiteral("ORDERS"));

    // A refresh keeps the choice and finds a table made meanwhile.
    Target->Exec("create table Later (x integer)");
    Ui().btnRefreshTables->click();
    EXPECT_EQ(Ui().cbbDestTable->currentText(), QStringLiteral("ORDERS"));
    EXPECT_TRUE(Items(Ui().cbbDestTable).contains(QStringLiteral("Later")));
}

TEST_F(TableDestPage, UpdateKeysListUniqueColumnsFirstThenEveryColumn)
{
    Choose(Ui().cbbDestTable, QStringLiteral("Order Details"));
    // The table's own order is line, code, qty. The unique index on code moves it to the front,
    // and it is not listed a second time among the other columns.
    EXPECT_EQ(Items(Ui().cbbUpdateKey), QStringList({"code", "line", "qty"}));
    EXPECT_EQ(Ui().cbbUpdateKey->currentText(), QString());

    Choose(Ui().cbbDestTable, QStringLiteral("Übung Straße"));
    // No unique index here, so the columns keep the order of the table. The keys of the table
    // chosen before are gone.
    EXPECT_EQ(Items(Ui().cbbUpdateKey), QStringList({QStringLiteral("Größe"), QStringLiteral("Name")}));
}

// What one load type does to the page and the session file. Number is the text expected under
// LoadType, and ShowsKey tells whether the update key is offered.
struct LoadTypeCase
{
    const char *LoadType;
    bool ShowsKey;
    const char *Number;
    const char *KeyInFile;  // "<missing>" when the key is not written
};

class TableDestLoadType : public TableDestPage, public ::testing::WithParamInterface<LoadTypeCase>
{
};

TEST_P(TableDestLoadType, ShowsTheKeyWhereItIsNeededAndSavesTheChoice)
{
    const LoadTypeCase &c = GetParam();
    Choose(Ui().cbbDestTable, QStringLiteral("Order Details"));
    Choose(Ui().cbbLoadType, QLatin1String(c.LoadType));
    // The form is not shown in this test, so isVisible() would be false in every case.
    // isVisibleTo() asks whether the control would show along with the form.
    EXPECT_EQ(Ui().cbbUpdateKey->isVisibleTo(Form.get()), c.ShowsKey);
    EXPECT_EQ(Ui().lblUpdateKey->isVisibleTo(Form.get()), c.ShowsKey);
    // The key is picked even where its box is hidden. For Append and Replace this shows that a key
    // left in the box does not get into the file.
    Choose(Ui().cbbUpdateKey, QStringLiteral("code"));
    ASSERT_TRUE(Next());
    EXPECT_TRUE(Dialogs.Messages().isEmpty());

    const QString file = SaveSession();
    EXPECT_EQ(Key(file, "DestTable"), QStringLiteral("Order Details"));
    EXPECT_EQ(Key(file, "LoadType"), QLatin1String(c.Number));
    EXPECT_EQ(Key(file, "UpdateKey"), QLatin1String(c.KeyInFile));

    // A page made again from the file shows the same choices.
    Build();
    // Build() made empty options and new controls, so what the page shows next can only come from
    // the file. The options are read first, then the load walk carries them into the controls.
    Options->LoadFromFile(file, QStringLiteral("Load"));
    LoadControllerTree(Controller.get());
    EXPECT_EQ(Ui().cbbDestTable->currentText(), QStringLiteral("Order Details"));
    EXPECT_EQ(Ui().cbbLoadType->currentText(), QLatin1String(c.LoadType));
    EXPECT_EQ(Ui().cbbUpdateKey->isVisibleTo(Form.get()), c.ShowsKey);
    EXPECT_EQ(Ui().cbbUpdateKey->currentText(), c.ShowsKey ? QStringLiteral("code") : QString());
}

INSTANTIATE_TEST_SUITE_P(Types, TableDestLoadType,
                         ::testing::Values(LoadTypeCase{"Append", false, "0", "<missing>"},
                                           LoadTypeCase{"Replace", false, "1", "<missing>"},
                                           LoadTypeCase{"Update", true, "2", "code"},
                                           LoadTypeCase{"Upsert", true, "3", "code"}),
                         [](const auto &info) { return std::string(info.param.LoadType); });

TEST_F(TableDestPage, NextRefusesWhatIsMissingInOrderAndFocusesIt)
{
    Form->show();
    // The steps build on each other: each Do changes the page as the step before left it. The
    // Focus pointers are taken once when the list is made, so no step may build the page again.
    struct Step
    {
        std::function<void()> Do;
        QString Message;
        QWidget *Focus;
    };
    const std::vector<Step> steps = {
        {[] {}, QStringLiteral("select table name"), Ui().cbbDestTable},
        {[this] {
             // With a table chosen the first check passes, and index -1 takes away the load type,
             // so now the second check has to speak.
             Choose(Ui().cbbDestTable, QStringLiteral("ORDERS"));
             Ui().cbbLoadType->setCurrentIndex(-1);
         },
         QStringLiteral("select load type"), Ui().cbbLoadType},
        {[this] { Choose(Ui().cbbLoadType, QStringLiteral("Update")); }, QStringLiteral("select update key"),
         Ui().cbbUpdateKey},
        {[this] { Choose(Ui().cbbLoadType, QStringLiteral("Upsert")); }, QStringLiteral("select update key"),
         Ui().cbbUpdateKey},
    };
    for (const Step &step : steps) {
        step.Do();
        // Forgets the message of the step before, so that the list compared below holds this
        // step's alone.
        Dialogs.Clear();
        EXPECT_FALSE(Next());
        // Just one message, although the first step lacks an update key as well: the checks stop
        // at the first thing missing.
        EXPECT_EQ(Dialogs.Messages(), QStringList({step.Message}));
        EXPECT_EQ(Form->focusWidget(), step.Focus) << step.Message.toStdString();
    }
    // A key typed by hand is a key.
    Ui().cbbUpdateKey->setEditText(QStringLiteral("id"));
    Dialogs.Clear();
    EXPECT_TRUE(Next());
    // The typed text reaches the options through the save in Next(), with no pick from the list.
    EXPECT_EQ(Options->GetUpdateKey(), QStringLiteral("id"));
}

TEST_F(TableDestPage, LoadedNamesNotInTheListsLeaveNothingChosen)
{
    // Neither the table nor the key exists in the target, while the load type is a valid one.
    Options->SetTableName(QStringLiteral("Gone"));
    Options->SetLoadType(QStringLiteral("Update"));
    Options->SetUpdateKey(QStringLiteral("nokey"));
    LoadControllerTree(Controller.get());
    EXPECT_EQ(Ui().cbbDestTable->currentIndex(), -1);
    EXPECT_EQ(Ui().cbbUpdateKey->currentText(), QString());
    // Loading stays silent about names it cannot find. The refusal comes at Next, and the table is
    // asked for first although the key is missing too.
    EXPECT_TRUE(Dialogs.Messages().isEmpty());
    EXPECT_FALSE(Next());
    EXPECT_EQ(Dialogs.LastMessage(), QStringLiteral("select table name"));
}

TEST_F(TableDestPage, ASourceItemPicksTheTargetTableOfItsNameIgnoringCase)
{
    // "Orders" finds "ORDERS".
    Controller->SourceChanged();
    EXPECT_EQ(Ui().cbbDestTable->currentText(), QStringLiteral("ORDERS"));
    // The match chosen by the page notifies the listener once, just as a user's pick does.
    EXPECT_EQ(Notified.size(), 1);

    // A source without a target of its name changes nothing and tells nobody.
    SourceOptions->SetItemName(QStringLiteral("Nowhere"));
    Controller->SourceChanged();
    EXPECT_EQ(Notified.size(), 1);

    // Ignoring case has to work beyond ASCII too: the small ü must find the capital Ü.
    SourceOptions->SetItemName(QStringLiteral("übung straße"));
    Controller->SourceChanged();
    EXPECT_EQ(Ui().cbbDestTable->currentText(), QStringLiteral("Übung Straße"));
    EXPECT_EQ(Notified.last(), QStringLiteral("Größe,Name"));
}

TEST_F(TableDestPage, NewTableRunsTheRegisteredDialogAndChoosesTheTableMade)
{
    // The maker and its commands point at this local script, so they are good only while the test
    // body runs. TearDown takes the maker away.
    TTestCreateTableCommand::TScript script;
    script.Target = Target.get();
    script.TableName = QStringLiteral("New Orders");
    script.Sql = QStringLiteral("create table [New Orders] (id integer, name text(50))");
    SetCreateTableCommandMaker([&script] { return std::make_unique<TTestCreateTableCommand>(&script); });

    // Cancelled: nothing changes.
    script.Create = false;
    Ui().btnNewTable->click();
    // The dialog was filled from the source's table, through ExecuteForTable; a plain Execute
    // would have left "<fields>" here.
    EXPECT_EQ(script.AskedFor, QStringList({"Orders"}));
    EXPECT_EQ(Ui().cbbDestTable->currentIndex(), -1);
    EXPECT_TRUE(Notified.isEmpty());

    script.Create = true;
    Ui().btnNewTable->click();
    // The first entry is from the cancelled run.
    EXPECT_EQ(script.AskedFor, QStringList({"Orders", "Orders"}));
    EXPECT_TRUE(Items(Ui().cbbDestTable).contains(QStringLiteral("New Orders")));
    EXPECT_EQ(Ui().cbbDestTable->currentText(), QStringLiteral("New Orders"));
    // The fields are those of the table just made, so its structure was read from the target after
    // the dialog closed. The cancelled run added no notice.
    EXPECT_EQ(Notified, QStringList({"id,name"}));
    EXPECT_EQ(Options->GetTableName(), QStringLiteral("New Orders"));
    EXPECT_TRUE(Dialogs.Messages().isEmpty());
}

TEST_F(TableDestPage, NewTableWithoutARegisteredDialogIsRefusedWithAMessage)
{
    // States what the test rests on: with a maker left over, the click would run a dialog instead
    // of being refused.
    ASSERT_FALSE(HasCreateTableCommandMaker());
    Ui().btnNewTable->click();
    EXPECT_EQ(Dialogs.Messages(), QStringList({"The create-table dialog is not available."}));
    EXPECT_EQ(Dialogs.Shown().last().Type, TMsgDlgType::mtError);
    EXPECT_EQ(Ui().cbbDestTable->currentIndex(), -1);
    EXPECT_TRUE(Notified.isEmpty());
}

// The shell's windows as the pages reach them, recording what they were asked.
class RecordingViewer : public TTableDataViewer
{
public:
    void ViewSourceTableData(const QString &Sql) override { Calls << "source: " + Sql; }
    void ViewTargetTableData(const QString &Sql) override { Calls << "target: " + Sql; }
    void RunSqlWindowModal(TDBObjectFactory *Side, const QString &Sql) override
    {
        // Marks the target's factory in the text, so a query sent to the other side would read
        // "modal: " and fail the comparison.
        Calls << QStringLiteral("modal%1: ").arg(Side == TargetDBObjectFactory() ? " on target" : "") + Sql;
    }
    QStringList Calls;
};

TEST_F(TableDestPage, ViewTargetHandsTheModalQueryWindowTheTableSelect)
{
    RecordingViewer viewer;
    SetTableDataViewer(&viewer);
    // One plain name, one with a space and one beyond ASCII. All three come back in brackets,
    // including the one that could do without them.
    for (const QString &table : {QStringLiteral("ORDERS"), QStringLiteral("Order Details"), QStringLiteral("Übung Straße")}) {
        Choose(Ui().cbbDestTable, table);
        Controller->ViewTarget();
    }
    EXPECT_EQ(viewer.Calls, QStringList({"modal on target: select * from [ORDERS]",
                                         "modal on target: select * from [Order Details]",
                                         QStringLiteral("modal on target: select * from [Übung Straße]")}));
}

TEST_F(TableDestPage, ShowButtonsOpenTheMainWindowsTargetQueryWindow)
{
    // The page made by SetUp lacks these two buttons, so it is built again with them before they
    // are looked up.
    Build(true);
    auto *data = Form->findChild<QToolButton *>(QStringLiteral("btnShowTableData"));
    auto *count = Form->findChild<QToolButton *>(QStringLiteral("btnShowTableCount"));
    RecordingViewer viewer;
    SetTableDataViewer(&viewer);
    data->click();  // no table chosen yet: nothing to show
    Choose(Ui().cbbDestTable, QStringLiteral("Order Details"));
    data->click();
    count->click();
    // The buttons use the main window's target query, without "modal", unlike ViewTarget. The
    // click made before a table was chosen left no entry.
    EXPECT_EQ(viewer.Calls, QStringList({"target: select * from [Order Details]",
                                         "target: select count(1) from [Order Details]"}));

    SetTableDataViewer(nullptr);
    // Without a viewer a button tells the user by a message and does not raise, whereas ViewTarget
    // in the next test raises and leaves the telling to its caller.
    count->click();
    EXPECT_EQ(Dialogs.Messages(), QStringList({"No query window is available here."}));
}

TEST_F(TableDestPage, ViewTargetWithoutAQueryWindowRaises)
{
    Choose(Ui().cbbDestTable, QStringLiteral("ORDERS"));
    EXPECT_EQ(testsupport::MessageOf([this] { Controller->ViewTarget(); }),
              QStringLiteral("The SQL window is not available."));
}

} // namespace

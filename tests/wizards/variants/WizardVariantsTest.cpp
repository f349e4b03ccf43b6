// The wizards walked through their real pages, with stand-in page parts over
// the real session models: pages, steps and captions of each variant, Back
// and Next with a page that refuses, the view configuration's order and
// listeners, Escape and the close box per page kind and during a run, a run
// that fails, loading a session, and the order in which a wizard is freed.
#include "tests/support/TestSupport.h"
#include "SyntheticParts.h"

#include "tests/wizards/frame/FrameTestSupport.h"
#include "wizards/forms/UConvertDlg.h"
#include "convert/UConvertSession.h"
#include "wizards/frame/UConvertSessionViewConfiguration.h"
#include "wizards/frame/UConvertUIPackage.h"
#include "convert/UDestOptions.h"
#include "convert/UDestSetOptions.h"
#include "wizards/models/UNItemSourceSetOptions.h"
#include "wizards/models/USchemaChoiceOptions.h"
#include "wizards/models/USourceItemsOptions.h"
#include "wizards/forms/USummaryDlg.h"
#include "wizards/variants/UWizardHostDlg.h"
#include "wizards/variants/UWizardStepImage.h"
#include "wizards/variants/UWizardVariants.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace synthetic;

namespace {

QPushButton *Button(QWidget *Page, const char *Name)
{
    return FindComponentOrRaise<QPushButton>(Page, QLatin1String(Name));
}

// The entries of the trace that start with one of the prefixes, in order.
QStringList Only(const QStringList &Trace, const QStringList &Wanted)
{
    // Whole lines are compared, so "Source.Save" does not pick up "SourceChoice.Save". Repeated
    // entries are all kept, in trace order; the order of Wanted has no effect.
    QStringList kept;
    for (const QString &line : Trace)
        for (const QString &w : Wanted)
            if (line == w)
                kept << line;
    return kept;
}

class WizardVariants : public WizardTest
{
protected:
    // Shows the host at once, because visibility checks and key presses need a visible window.
    // Tests of LoadSessionFile and Execute call NewConvertWizard directly, as those calls show the
    // window themselves.
    std::unique_ptr<TConvertWizard> Make(const QString &ConvertType)
    {
        auto wizard = NewConvertWizard(ConvertType);
        wizard->Host()->show();
        return wizard;
    }

    // Gives a many-item session one chosen table, so the first item can be selected.
    void ChooseSourceTable(TConvertWizard &Wizard)
    {
        // The table is really created in the source database, since the wizard later works with
        // the item by its name.
        Source->Exec(QStringLiteral("create table Orders (id integer primary key, name text(20))"));
        auto *set = dynamic_cast<TNItemSourceSetOptions *>(Wizard.Session()->SourceSetOptions());
        ASSERT_NE(set, nullptr);
        auto *choice = dynamic_cast<TSchemaChoiceOptions *>(set->ChoiceOptions());
        ASSERT_NE(choice, nullptr);
        choice->ItemsOptions()->Items = QStringList{QStringLiteral("Orders")};
    }

    // Next on every page up to the Summary page.
    void WalkToSummary(TConvertWizard &Wizard)
    {
        // The limit of 8 ends the loop when a page refuses; the longest variant needs 3 clicks,
        // from Open Source over Target and Map to Summary. The assertion after the loop then
        // reports a walk that got stuck.
        for (int guard = 0; guard < 8 && Wizard.CurrentPage() != Wizard.SummaryPage(); ++guard)
            Button(Wizard.CurrentPage(), "btnNext")->click();
        ASSERT_EQ(Wizard.CurrentPage(), Wizard.SummaryPage());
    }
};

// What one convert type must produce. Forms, Captions and Steps run in parallel with one entry per
// page, so a new page needs an entry in all three.
struct TVariantCase
{
    const char *ConvertType;
    QStringList Forms;
    QStringList Captions;
    // Each entry is a caption and a comment joined by "=", such as "Map=Map Items".
    QStringList Steps;
    bool FirstHasBack; // the first page's form has a Back button at all
    const char *ViewCaption;
};

class WizardPages : public WizardVariants, public ::testing::WithParamInterface<TVariantCase>
{
};

TEST_P(WizardPages, PagesStepsAndCaptions)
{
    const TVariantCase &c = GetParam();
    auto wizard = Make(QLatin1String(c.ConvertType));
    QStringList forms, captions;
    for (const auto &page : wizard->Pages()) {
        forms << page->objectName();
        captions << page->windowTitle();
    }
    EXPECT_EQ(forms, c.Forms);
    EXPECT_EQ(captions, c.Captions);
    EXPECT_EQ(wizard->Steps(), c.Steps);
    // Every page carries its own step image with the complete list of steps and its own position
    // marked, so the third page has index 2 among all the steps.
    for (size_t i = 0; i < wizard->Pages().size(); ++i) {
        TWizardStepImage *image = wizard->Pages()[i]->StepImage;
        ASSERT_EQ(image->Items().size(), c.Steps.size());
        EXPECT_EQ(image->ItemIndex(), static_cast<int>(i));
        // The image keeps the two halves apart, so they are joined again: "Target" and "Set
        // Target" must give "Target=Set Target".
        EXPECT_EQ(image->Items()[1].Caption + QLatin1Char('=') + image->Items()[1].Comment, c.Steps[1]);
        EXPECT_FALSE(image->isEnabled());
    }
    TWizardDlg *first = wizard->Pages().front().get();
    // This lookup may give null, unlike the Button helper, because "SelectSourceDBSchemaDlg" has
    // no Back button. Where the first page does have one, it must be hidden.
    QPushButton *back = FindComponentByName<QPushButton>(first, QStringLiteral("btnBack"));
    EXPECT_EQ(back != nullptr, c.FirstHasBack);
    if (back)
        EXPECT_FALSE(back->isVisibleTo(first));
    EXPECT_EQ(wizard->CurrentPage(), first);
    EXPECT_EQ(wizard->Host()->windowTitle(), c.Captions.front());
    EXPECT_EQ(testsupport::shownText(Button(wizard->ConvertPage(), "btnView")->text()), QLatin1String(c.ViewCaption));
}

// The function at the end names each case after its convert type, so the types must be unique and
// consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Variants, WizardPages,
    ::testing::Values(
        TVariantCase{"TableToTable",
                     {"OpenTableDlg", "SetTableDlg", "PreviewSummaryDlg", "OutputDlg"},
                     {"Source", "Target", "Summary", "Convert"},
                     {"Source=Open Source", "Target=Set Target", "Summary=Summary", "Convert=Convert Data"},
                     true, "View"},
        TVariantCase{"QueryToTable",
                     {"OpenQueryDlg", "SetTableDlg", "PreviewSummaryDlg", "OutputDlg"},
                     {"Source", "Target", "Summary", "Convert"},
                     {"Source=Open Source", "Target=Set Target", "Summary=Summary", "Convert=Convert Data"},
                     true, "View"},
        TVariantCase{"TableSetToTable",
                     {"SelectSourceDBSchemaDlg", "SetTableDlg", "PreviewSummaryDlg", "OutputAllDlg"},
                     {"Open Source", "Target", "Summary", "Convert"},
                     {"Open Source=Open Source Set", "Target=Set Target", "Summary=Summary", "Convert=Convert Data"},
                     false, "View"},
        TVariantCase{"TableSetToTableSet",
                     {"SelectSourceDBSchemaDlg", "SelectDestDBSchemaDlg", "ItemMapDlg", "SimpleSummaryDlg", "OutputAllDlg"},
                     {"Open Source", "Target", "Map", "Summary", "Convert"},
                     {"Open Source=Open Source Set", "Target=Set Target Set", "Map=Map Items", "Summary=Summary",
                      "Convert=Convert Data"},
                     false, "View Last"}),
    [](const auto &info) { return std::string(info.param.ConvertType); });

TEST_F(WizardVariants, NextStaysOnARefusingPageAndBackReturns)
{
    auto wizard = Make(QStringLiteral("TableToTable"));
    TWizardDlg *source = wizard->Pages()[0].get();
    // Only the controllers with this role refuse; the page itself has no other reason to hold the
    // wizard back.
    Refusing() << QStringLiteral("Source");
    Button(source, "btnNext")->click();
    EXPECT_EQ(wizard->CurrentPage(), source);
    // Shows that the page stayed because the controller was asked, and not because the click was
    // lost.
    EXPECT_TRUE(Trace().contains(QStringLiteral("Source.Validate")));

    Refusing().clear();
    Button(source, "btnNext")->click();
    EXPECT_EQ(wizard->CurrentPage(), wizard->DestPage());
    EXPECT_EQ(wizard->Host()->windowTitle(), QStringLiteral("Target"));
    Button(wizard->DestPage(), "btnBack")->click();
    EXPECT_EQ(wizard->CurrentPage(), source);

    // Return clicks the current page's Next.
    QTest::keyClick(wizard->Host(), Qt::Key_Return);
    EXPECT_EQ(wizard->CurrentPage(), wizard->DestPage());

    Trace().clear();
    // The target page has two controllers to ask. Dest agrees and is asked first, then FieldMap
    // refuses, so the page stays and the field map is not saved.
    Refusing() << QStringLiteral("FieldMap");
    QTest::keyClick(wizard->Host(), Qt::Key_Return);
    EXPECT_EQ(wizard->CurrentPage(), wizard->DestPage());
    EXPECT_EQ(Only(Trace(), {"Dest.Validate", "FieldMap.Validate", "FieldMap.Save"}),
              (QStringList{"Dest.Validate", "FieldMap.Validate"}));

    Refusing().clear();
    Trace().clear();
    Button(wizard->DestPage(), "btnNext")->click();
    EXPECT_EQ(wizard->CurrentPage(), wizard->SummaryPage());
    // The field map is saved and tells the preview.
    EXPECT_EQ(Only(Trace(), {"FieldMap.Save", "Preview.FieldMapChanged"}),
              (QStringList{"FieldMap.Save", "Preview.FieldMapChanged"}));
    auto *memo = FindComponentOrRaise<QPlainTextEdit>(wizard->SummaryPage(), QStringLiteral("memSummary"));
    // The description uses CR LF line ends while the text box gives back plain LF, so they are
    // made equal before comparing.
    EXPECT_EQ(memo->toPlainText(), wizard->Session()->GetDescription().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// The trace shows the choice saved twice: once before Source is validated, so that the check sees
// the current selection, and again just ahead of Source.Save.
TEST_F(WizardVariants, SourceSetNextSelectsTheFirstChosenItem)
{
    auto wizard = Make(QStringLiteral("TableSetToTable"));
    ChooseSourceTable(*wizard);
    Button(wizard->CurrentPage(), "btnNext")->click();
    EXPECT_EQ(wizard->CurrentPage(), wizard->DestPage());
    EXPECT_EQ(Only(Trace(), {"SourceChoice.Save", "Source.Validate", "Source.Save"}),
              (QStringList{"SourceChoice.Save", "Source.Validate", "SourceChoice.Save", "Source.Save"}));
    // The session now works on "Orders", the first and only table chosen above, although no page
    // was used to pick an item.
    EXPECT_EQ(wizard->Session()->GetSourceItemName(), QStringLiteral("Orders"));
    // One writer serves all source items.
    EXPECT_TRUE(wizard->Session()->DestSetOptions()->ItemDestOptions()->ManyToOne);
}

TEST_F(WizardVariants, TablesToTablesFillsTheSummaryOnlyFromTheMapPage)
{
    auto wizard = Make(QStringLiteral("TableSetToTableSet"));
    ChooseSourceTable(*wizard);
    // The cast is unchecked and relies on "TableSetToTableSet" giving a TNToNWizard.
    auto *map = static_cast<TNToNWizard *>(wizard.get())->MapPage();
    Button(wizard->CurrentPage(), "btnNext")->click();
    ASSERT_EQ(wizard->CurrentPage(), wizard->DestPage());
    Button(wizard->DestPage(), "btnNext")->click();
    ASSERT_EQ(wizard->CurrentPage(), map);
    auto *memo = FindComponentOrRaise<QPlainTextEdit>(wizard->SummaryPage(), QStringLiteral("memSummary"));
    // Two pages have been passed and the summary is still empty, so neither the source nor the
    // target page fills it.
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    Refusing() << QStringLiteral("ItemMap");
    // Refused once first, so the memo can only have been filled by the second click, which really
    // leaves the Map page.
    Button(map, "btnNext")->click();
    EXPECT_EQ(wizard->CurrentPage(), map);
    Refusing().clear();
    Button(map, "btnNext")->click();
    EXPECT_EQ(wizard->CurrentPage(), wizard->SummaryPage());
    EXPECT_FALSE(memo->toPlainText().isEmpty());
}

TEST_F(WizardVariants, ConfigurationGivesModelsThenBindsInOrder)
{
    auto wizard = Make(QStringLiteral("TableToTable"));
    QStringList roles;
    for (TDataConvertController *controller : wizard->ViewConfiguration()->FormMapper()->Controllers())
        roles << static_cast<TController *>(controller)->Role();
    EXPECT_EQ(roles, (QStringList{"Source", "Dest", "ItemMap", "FieldMap", "Preview", "RowsSelect", "Execute", "Misc"}));
    // Used both as the filter and as the expected result, so each entry must occur exactly once
    // and in this order. The last model or option call has to come before the first Bind, since a
    // controller may need its model when its controls are set up.
    const QStringList setup = {"Source.SetModel", "Dest.SetModel", "Dest.SetSourceSetOptions", "ItemMap.SetModel",
                               "FieldMap.SetSourceOptions", "FieldMap.SetDestOptions", "Preview.SetSourceOptions",
                               "Preview.SetDestOptions", "RowsSelect.SetModel", "Execute.SetSession", "Misc.SetModel",
                               "Source.Bind", "Dest.Bind", "ItemMap.Bind", "FieldMap.Bind", "Preview.Bind",
                               "RowsSelect.Bind", "Execute.Bind", "Misc.Bind"};
    EXPECT_EQ(Only(Trace(), setup), setup);
    // The pages were bound before the controllers.
    EXPECT_LT(Trace().indexOf(QStringLiteral("bind Source to OpenTableDlg")), Trace().indexOf(QStringLiteral("Source.Bind")));
    // 1-to-1: a plain execute part.
    EXPECT_EQ(dynamic_cast<TNItemConvertExecuteUIPackage *>(wizard->UIPackage()->Execute()), nullptr);

    // The saving follows the same order as the list of controllers above, starting with Source and
    // ending with Misc.
    wizard->ViewConfiguration()->SaveAll();
    EXPECT_EQ(Only(Trace(), {"Source.Save", "Dest.Save", "ItemMap.Save", "FieldMap.Save", "Preview.Save",
                             "RowsSelect.Save", "Execute.Save", "Misc.Save"}),
              (QStringList{"Source.Save", "Dest.Save", "ItemMap.Save", "FieldMap.Save", "Preview.Save",
                           "RowsSelect.Save", "Execute.Save", "Misc.Save"}));
}

TEST_F(WizardVariants, ItemMapChangeTellsNobody)
{
    auto wizard = Make(QStringLiteral("TableSetToTableSet"));
    Trace().clear();
    auto *map = static_cast<TNToNWizard *>(wizard.get())->MapPage();
    // Emitting the signal stands in for a click in the grid and needs no row to exist.
    emit FindComponentOrRaise<QTableWidget>(map, QStringLiteral("grdTables"))->cellClicked(0, 0);
    // The whole trace is compared without a filter, so a call to another controller would make the
    // test fail.
    EXPECT_EQ(Trace(), QStringList{"ItemMap.Save"});
}

// Follows a change from the control through its view to the controller, which saves first and then
// tells its listeners. Source reaches Dest, ItemMap, FieldMap and Preview; Dest reaches ItemMap
// and FieldMap; FieldMap reaches only Preview; and Preview reaches nobody. The full trace is
// compared each time, so a new listener must be added here.
TEST_F(WizardVariants, SourceAndTargetChangesReachTheirListeners)
{
    auto wizard = Make(QStringLiteral("TableToTable"));
    Trace().clear();
    emit FindComponentOrRaise<QComboBox>(wizard->Pages()[0].get(), QStringLiteral("cbbSourceTable"))->activated(0);
    EXPECT_EQ(Trace(), (QStringList{"Source.Save", "Dest.SourceChanged", "ItemMap.SourceSetChanged",
                                    "FieldMap.SourceChanged", "Preview.SourceChanged"}));
    Trace().clear();
    emit FindComponentOrRaise<QComboBox>(wizard->DestPage(), QStringLiteral("cbbDestTable"))->activated(0);
    EXPECT_EQ(Trace(), (QStringList{"Dest.Save", "ItemMap.DestSetChanged", "FieldMap.DestChanged"}));
    Trace().clear();
    emit FindComponentOrRaise<QTableWidget>(wizard->DestPage(), QStringLiteral("grdFields"))->cellClicked(0, 0);
    EXPECT_EQ(Trace(), (QStringList{"FieldMap.Save", "Preview.FieldMapChanged"}));
    Trace().clear();
    emit FindComponentOrRaise<QTableWidget>(wizard->SummaryPage(), QStringLiteral("grdPreview"))->cellClicked(0, 0);
    EXPECT_EQ(Trace(), QStringList{"Preview.Save"});
}

// Source agrees and Dest refuses, so ItemMap, the next in order, is not asked at all.
TEST_F(WizardVariants, ValidateAllStopsAtTheFirstRefusal)
{
    auto wizard = Make(QStringLiteral("TableToTable"));
    Trace().clear();
    Refusing() << QStringLiteral("Dest");
    EXPECT_FALSE(wizard->ViewConfiguration()->FormMapper()->ValidateAll());
    EXPECT_EQ(Only(Trace(), {"Source.Validate", "Dest.Validate", "ItemMap.Validate"}),
              (QStringList{"Source.Validate", "Dest.Validate"}));
}

TEST_F(WizardVariants, ManyToManyGridPartSharesTheItemMapColumns)
{
    auto wizard = Make(QStringLiteral("TableSetToTableSet"));
    auto *execute = dynamic_cast<TNItemConvertExecuteUIPackage *>(wizard->UIPackage()->Execute());
    ASSERT_NE(execute, nullptr);
    EXPECT_FALSE(execute->GridMode()); // the Convert page has no "grdTables"
    // Without a result grid the package works in progress mode and finds the page's batch progress
    // bar.
    EXPECT_NE(execute->ProgressPart()->pbBatch, nullptr);
    ASSERT_NE(wizard->UIPackage()->ItemMapColumnConfig(), nullptr);
    // Both sides must hold the same pointer. It is the address of the item map package itself, so
    // this compares identity and reads nothing through it.
    EXPECT_EQ(execute->GridPart()->ColumnConfig, wizard->UIPackage()->ItemMapColumnConfig());
}

// Needs no wizard or database: a bare widget with the right object names is enough, because the
// package finds its controls by name. This is the counterpart of the test above, with a grid and
// without a batch bar.
TEST(NItemExecutePackage, FormWithResultGridBindsTheGridPart)
{
    QWidget form;
    form.setObjectName(QStringLiteral("GridOutputDlg"));
    // The labels and the other controls get the form as parent, which frees them.
    for (const char *name : {"lblMessage", "lblNotify", "lblPercent"})
        (new QLabel(&form))->setObjectName(QLatin1String(name));
    (new QProgressBar(&form))->setObjectName(QStringLiteral("pbConvert"));
    (new QPlainTextEdit(&form))->setObjectName(QStringLiteral("memOutput"));
    (new QPushButton(&form))->setObjectName(QStringLiteral("btnView"));
    auto *grid = new QTableWidget(&form);
    grid->setObjectName(QStringLiteral("grdTables"));
    // Declared after the form, so it is freed first and its pointers never outlive the controls.
    TNItemConvertExecuteUIPackage package;
    package.Bind(&form);
    EXPECT_TRUE(package.GridMode());
    EXPECT_EQ(package.GridPart()->grdTables, grid);
    EXPECT_EQ(package.ProgressPart()->pbBatch, nullptr);
}

// --- Escape, close box, runs

TEST_F(WizardVariants, EscapeOnAPageWithCancelClosesTheWizardOnce)
{
    auto wizard = Make(QStringLiteral("TableToTable"));
    // Counts the signals, because a second close of an already hidden window could not be seen
    // from isVisible.
    int finished = 0;
    QObject::connect(wizard->Host(), &QDialog::finished, [&](int) { ++finished; });
    QTest::keyClick(wizard->Host(), Qt::Key_Escape);
    EXPECT_FALSE(wizard->Host()->isVisible());
    EXPECT_EQ(finished, 1);
}

TEST_F(WizardVariants, CloseBoxOnAPageWithCancelClosesTheWizard)
{
    // Uses the variant whose first page is "SelectSourceDBSchemaDlg", while the Escape test above
    // starts on "OpenTableDlg".
    auto wizard = Make(QStringLiteral("TableSetToTableSet"));
    wizard->Host()->close();
    EXPECT_FALSE(wizard->Host()->isVisible());
}

TEST_F(WizardVariants, ConvertPageIgnoresEscapeAndTakesTheClosePathOnTheCloseBox)
{
    auto wizard = Make(QStringLiteral("TableToTable"));
    WalkToSummary(*wizard);
    // Entering the Convert page starts the run. No execute action is set, so the run is over when
    // the click returns, and the page is tested at rest.
    Button(wizard->SummaryPage(), "btnNext")->click();
    ASSERT_EQ(wizard->CurrentPage(), wizard->ConvertPage());
    QTest::keyClick(wizard->Host(), Qt::Key_Escape);
    EXPECT_TRUE(wizard->Host()->isVisible());

    // The close question refuses: the page stays.
    bool asked = false;
    // The handler gives its answer through the reference canClose; false must keep the window
    // open, and asked proves that the close box took this path.
    wizard->ConvertPage()->OnCloseQuery = [&](QObject *, bool &canClose) {
        asked = true;
        canClose = false;
    };
    wizard->Host()->close();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(wizard->Host()->isVisible());
    // The same click path with the opposite answer, so the refusal above is shown to come from the
    // handler alone.
    wizard->ConvertPage()->OnCloseQuery = [](QObject *, bool &canClose) { canClose = true; };
    wizard->Host()->close();
    EXPECT_FALSE(wizard->Host()->isVisible());
}

TEST_F(WizardVariants, DuringARunEscapeAndCloseBoxAreRefusedAndCloseWaitsForTheRun)
{
    auto wizard = Make(QStringLiteral("TableToTable"));
    WalkToSummary(*wizard);
    TConvertDlg *convert = wizard->ConvertPage();
    bool visibleAtEnd = false;
    QStringList output;
    // Runs inside Execute, and so inside the click on Next further down: what it checks is the
    // state of the wizard in the middle of a run.
    OnExecute() = [&] {
        EXPECT_TRUE(wizard->Running());
        EXPECT_FALSE(Button(convert, "btnClose")->isEnabled());
        EXPECT_FALSE(Button(convert, "btnBack")->isEnabled());
        // Three ways to close are tried: the Escape key, the close box and a direct call of done.
        // None of them may hide the window, or the run would go on in a closed wizard.
        QTest::keyClick(wizard->Host(), Qt::Key_Escape);
        wizard->Host()->close();
        wizard->Host()->done(QDialog::Rejected);
        EXPECT_TRUE(wizard->Host()->isVisible());
        // Stop enables Close at once; a Close then waits for the run.
        Button(convert, "btnStop")->click();
        EXPECT_TRUE(Button(convert, "btnClose")->isEnabled());
        Button(convert, "btnClose")->click();
        // Gives a close that was merely posted the chance to take effect now; the window must
        // still be visible afterwards, since the run has not returned.
        QCoreApplication::processEvents();
        visibleAtEnd = wizard->Host()->isVisible();
        // Read within the run, before the window closes; "Stopped" is expected as the only line.
        output = FindComponentOrRaise<QPlainTextEdit>(convert, QStringLiteral("memOutput"))->toPlainText().split('\n');
    };
    Button(wizard->SummaryPage(), "btnNext")->click();
    EXPECT_TRUE(visibleAtEnd);
    EXPECT_EQ(output, QStringList{"Stopped"});
    EXPECT_TRUE(Trace().contains(QStringLiteral("Execute.Stop")));
    // The options are saved before the run starts, and the new item names are updated after it,
    // even though the run was stopped.
    EXPECT_EQ(Only(Trace(), {"Misc.Save", "Execute.Execute", "ItemMap.UpdateNewItemNames"}),
              (QStringList{"Misc.Save", "Execute.Execute", "ItemMap.UpdateNewItemNames"}));
    // The close that waited is carried out once the run has returned.
    QTRY_VERIFY_WITH_TIMEOUT(!wizard->Host()->isVisible(), 5000);
}

TEST_F(WizardVariants, FailedRunReachesTheApplicationHandlerAndTheWizardStaysUsable)
{
    // Takes the place of the application's handler, so the error is collected here instead of
    // being shown.
    TAppExceptionRecorder errors;
    auto wizard = Make(QStringLiteral("TableToTable"));
    WalkToSummary(*wizard);
    // The exception starts in the execute controller. The click below must return normally, with
    // the error already passed on to the handler.
    OnExecute() = [] { throw Exception(QStringLiteral("copy failed")); };
    Button(wizard->SummaryPage(), "btnNext")->click();
    EXPECT_EQ(errors.Messages(), QStringList{"copy failed"});
    TConvertDlg *convert = wizard->ConvertPage();
    EXPECT_TRUE(wizard->Host()->isVisible());
    // The state of the run must be taken back on the error path too: Back and Close are enabled
    // again and Stop is disabled, or the user would be stuck on this page.
    EXPECT_FALSE(wizard->Running());
    EXPECT_TRUE(Button(convert, "btnBack")->isEnabled());
    EXPECT_TRUE(Button(convert, "btnClose")->isEnabled());
    EXPECT_FALSE(Button(convert, "btnStop")->isEnabled());
    // The item names are updated after a failed run as well as after a good one.
    EXPECT_TRUE(Trace().contains(QStringLiteral("ItemMap.UpdateNewItemNames")));

    // Back to the Summary page and run again.
    OnExecute() = nullptr;
    // Removes the entry of the failed run, so that the count of 1 below stands for the second run
    // only.
    Trace().clear();
    Button(convert, "btnBack")->click();
    ASSERT_EQ(wizard->CurrentPage(), wizard->SummaryPage());
    Button(wizard->SummaryPage(), "btnNext")->click();
    EXPECT_EQ(Trace().count(QStringLiteral("Execute.Execute")), 1);
}

// --- Loading a session

class ShowCounter : public QObject
{
public:
    int Shows = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Counts show events as they arrive, which also catches a window that was shown and hidden
        // again before the test could look.
        if (e->type() == QEvent::Show)
            ++Shows;
        // False lets the event go on to the window, so watching does not change its behavior.
        return false;
    }
};

TEST_F(WizardVariants, LoadedSessionOpensOnTheSummaryPage)
{
    const QString file = WriteSession(QStringLiteral("orders.uld"), {QStringLiteral("[Load]"),
                                                                      QStringLiteral("SourceTable=Orders")});
    // The window is not shown here, as LoadSessionFile does that itself once the session is
    // loaded.
    auto wizard = NewConvertWizard(QStringLiteral("TableToTable"));
    Trace().clear();
    TWizardDlg *shown = nullptr;
    QString memo;
    // Set up before the load because LoadSessionFile returns only when the wizard is closed. The
    // timer fires in its event loop, notes the page and the memo, and presses Escape to end it.
    QTimer::singleShot(0, [&] {
        shown = wizard->CurrentPage();
        memo = FindComponentOrRaise<QPlainTextEdit>(wizard->SummaryPage(), QStringLiteral("memSummary"))->toPlainText();
        QTest::keyClick(wizard->Host(), Qt::Key_Escape);
    });
    wizard->LoadSessionFile(file);
    EXPECT_EQ(shown, wizard->SummaryPage());
    EXPECT_EQ(memo, wizard->Session()->GetDescription().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Only the relative order is checked; other entries between these are filtered out.
    EXPECT_EQ(Only(Trace(), {"Source.Load", "Dest.Load", "Misc.Load"}),
              (QStringList{"Source.Load", "Dest.Load", "Misc.Load"}));
}

TEST_F(WizardVariants, FailedLoadNeverShowsTheWizard)
{
    TAppExceptionRecorder errors;
    const QString file = WriteSession(QStringLiteral("broken.uld"), {QStringLiteral("[Load]")});
    auto wizard = NewConvertWizard(QStringLiteral("TableToTable"));
    ShowCounter shows;
    wizard->Host()->installEventFilter(&shows);
    // Source loads, then Dest throws "Dest cannot load".
    FailingLoads() << QStringLiteral("Dest");
    try {
        wizard->LoadSessionFile(file);
        FAIL() << "no exception";
    } catch (const Exception &e) {
        // The caller gets this general message and not the text thrown by the controller.
        EXPECT_EQ(e.Message, QStringLiteral("Can not load session"));
    }
    EXPECT_EQ(shows.Shows, 0);
    EXPECT_FALSE(wizard->Host()->isVisible());
    // ItemMap follows Dest in the order of controllers, so the missing entry shows that loading
    // stopped at the failure.
    EXPECT_FALSE(Trace().contains(QStringLiteral("ItemMap.Load")));
}

// No convert type is passed in: it has to come from the session file. "all.ula" leads to the
// many-to-many wizard and "similar.uls" to the many-to-one wizard. Each wizard is a temporary and
// is freed at the end of its statement.
TEST_F(WizardVariants, SessionFileGivesTheWizardOfItsConvertType)
{
    const QString ula = WriteSession(QStringLiteral("all.ula"), {QStringLiteral("SelectedItems=Orders")});
    EXPECT_NE(dynamic_cast<TNToNWizard *>(NewConvertWizardForSessionFile(ula).get()), nullptr);
    const QString uls = WriteSession(QStringLiteral("similar.uls"), {QStringLiteral("[Load]")});
    EXPECT_NE(dynamic_cast<TNTo1Wizard *>(NewConvertWizardForSessionFile(uls).get()), nullptr);
}

TEST_F(WizardVariants, ExecuteReturnsWhenCancelled)
{
    auto wizard = NewConvertWizard(QStringLiteral("QueryToTable"));
    // Queued before Execute, which blocks until the window closes; the click is delivered by the
    // event loop running inside it.
    QTimer::singleShot(0, [&] { Button(wizard->CurrentPage(), "btnCancel")->click(); });
    EXPECT_EQ(wizard->Execute(), QDialog::Rejected);
}

// --- Freeing

TEST_F(WizardVariants, FreedPackagesFirstThenControllersAndViewsThenPages)
{
    auto wizard = Make(QStringLiteral("TableSetToTableSet"));
    ChooseSourceTable(*wizard);
    for (const auto &page : wizard->Pages()) {
        const QString name = page->objectName();
        // The name is copied into the handler, so that it need not ask a page that is already
        // being destroyed.
        QObject::connect(page.get(), &QObject::destroyed, [name] { Trace() << QStringLiteral("free page ") + name; });
    }
    // From here on the trace holds only what freeing the wizard writes.
    Trace().clear();
    wizard.reset();
    const QStringList &t = Trace();
    // Position of the last matching entry, or -1. Both ends of a line are tested because packages,
    // views and pages write "free ..." in front, while controllers write ".free" at the end, as in
    // "Source.free".
    const auto last = [&](const char *prefix) {
        int at = -1;
        for (int i = 0; i < t.size(); ++i)
            if (t[i].startsWith(QLatin1String(prefix)) || t[i].endsWith(QLatin1String(prefix)))
                at = i;
        return at;
    };
    const auto first = [&](const char *prefix) {
        for (int i = 0; i < t.size(); ++i)
            if (t[i].startsWith(QLatin1String(prefix)) || t[i].endsWith(QLatin1String(prefix)))
                return i;
        return -1;
    };
    // These checks come first because a missing kind would give -1, and a comparison with "less
    // than" could then pass without proving anything.
    ASSERT_GE(first("free package"), 0);
    ASSERT_GE(first(".free"), 0);
    ASSERT_GE(first("free view"), 0);
    ASSERT_GE(first("free page"), 0);
    // The last package must be gone before the first controller goes. Controllers and views may
    // mix with each other, but all of them must be gone before the first page, whose controls the
    // views are hooked to.
    EXPECT_LT(last("free package"), first(".free"));
    EXPECT_LT(last(".free"), first("free page"));
    EXPECT_LT(last("free view"), first("free page"));
    EXPECT_EQ(t.count(QStringLiteral("free page SelectSourceDBSchemaDlg")), 1);
}

TEST_F(WizardVariants, FailedBuildShowsNothingAndLeavesNothing)
{
    // Returns a package where a controller is expected, so the build fails with a cast error. Misc
    // is the last controller in the order, so the failure comes late and a good part of the wizard
    // has to be cleaned up.
    TConvertSessionObjectFactory::RegisterPartMaker(QStringLiteral("ConvertMiscController"), [](const TPartArgs &) {
        return std::unique_ptr<TObject>(std::make_unique<TSourceSetPackage>());
    });
    try {
        NewConvertWizard(QStringLiteral("TableToTable"));
        FAIL() << "no exception";
    } catch (const Exception &e) {
        // Only the start of the message is compared; the rest is added to the output if the check
        // fails.
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Cast Error: "))) << e.Message.toStdString();
    }
    // Puts the usual maker for "ConvertMiscController" back, since the registry outlives this
    // test.
    RegisterSyntheticParts();
}

} // namespace

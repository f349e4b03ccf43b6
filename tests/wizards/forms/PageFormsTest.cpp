// The page forms as the page parts find them: names, kinds, captions, items,
// hints and states of their controls, the common frame, and the behaviour of
// the Convert pages' buttons.
#include "tests/support/TestSupport.h"
#include "tests/support/QtPrinters.h"
#include "wizards/forms/UConvertDlg.h"
#include "wizards/forms/UFileNameEdit.h"
#include "wizards/frame/UFindComponent.h"
#include "wizards/forms/URadioGroup.h"
#include "foundation/URttiUtil.h"
#include "wizards/forms/UWizardDlg.h"
#include "wizards/variants/UWizardFrameClassInit.h"
#include "wizards/forms/UWizardPageSetup.h"
#include "wizards/variants/UWizardStepImage.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Creates the wizard pages by class name and checks what a lookup by control name finds in them.
// MakeForm gives each test a fresh page that the test owns. PageControls takes one control per
// table row and compares its kind, text, state and hint, while PageFrame checks the frame that the
// pages share. Further tests pin item lists, grid columns and ranges, and click buttons to see
// which page handlers run. ConvertPage drives the two output pages through a run, from
// BeginConvert over Stop to EndConvert, and tries the close question.
std::unique_ptr<TWizardDlg> MakeForm(const QString &Name)
{
    // The static local runs the class registration once per process, on the first form asked for.
    // A test that is run alone or in another order therefore still finds the classes registered.
    static const bool registered = [] {
        WizardFrameClassInit();
        return true;
    }();
    (void)registered;
    // The class is asked for by its unit-qualified name, so "OpenTableDlg" becomes
    // "UOpenTableDlg.TOpenTableDlg". A form whose unit and class do not follow this pattern can't
    // be made here.
    QObject *form = TRttiUtil::CreateComponent(QStringLiteral("U") + Name + QStringLiteral(".T") + Name, nullptr);
    // The cast yields an empty pointer when the created object is not a TWizardDlg. The tests that
    // run over a table assert on the result before they use it.
    return std::unique_ptr<TWizardDlg>(dynamic_cast<TWizardDlg *>(form));
}

// The text a control shows: caption, title or tool tip for glyph buttons;
// a caption's mnemonic mark is not shown.
QString TextOf(QObject *Control)
{
    // Push buttons, check boxes and tool buttons all derive from QAbstractButton, so this one
    // branch serves three of the kinds below.
    if (auto *b = qobject_cast<QAbstractButton *>(Control))
        return testsupport::shownText(b->text());
    // Qt treats an ampersand in a label as a mnemonic mark only when the label has a buddy.
    // Without a buddy the text is shown as it stands and is returned unchanged.
    if (auto *l = qobject_cast<QLabel *>(Control))
        return l->buddy() ? testsupport::shownText(l->text()) : l->text();
    if (auto *g = qobject_cast<QGroupBox *>(Control))
        return g->title();
    // An action keeps its mark, so the table expects "Cu&t" and not "Cut" for actCut.
    if (auto *a = qobject_cast<QAction *>(Control))
        return a->text();
    // Grids, combos, memos and the like have no caption to compare. Their rows pass a null Text,
    // which keeps this empty result out of the check.
    return QString();
}

// The kinds a table row can expect. A new kind needs its own case in IsKind, or it ends at the
// final return there and never matches.
enum TKind { kLabel, kCombo, kCheck, kButton, kGlyph, kGrid, kMemo, kSpin, kFileEdit, kEdit, kProgress, kRadio, kColumn, kAction };

// Each case relies on the cast giving null for a wrong type, and the pointer turns into the bool
// result. A subclass of the expected class matches too.
bool IsKind(QObject *o, TKind k)
{
    switch (k) {
    case kLabel: return qobject_cast<QLabel *>(o);
    case kCombo: return qobject_cast<QComboBox *>(o);
    case kCheck: return qobject_cast<QCheckBox *>(o);
    case kButton: return qobject_cast<QPushButton *>(o);
    case kGlyph: return qobject_cast<QToolButton *>(o);
    case kGrid: return qobject_cast<QTableWidget *>(o);
    case kMemo: return qobject_cast<QPlainTextEdit *>(o);
    case kSpin: return qobject_cast<QSpinBox *>(o);
    // dynamic_cast needs only a polymorphic class, whereas qobject_cast depends on the class
    // having its own Q_OBJECT macro. The project's own control classes are therefore tested with
    // dynamic_cast.
    case kFileEdit: return dynamic_cast<TFileNameEdit *>(o);
    case kEdit: return qobject_cast<QLineEdit *>(o);
    case kProgress: return qobject_cast<QProgressBar *>(o);
    case kRadio: return dynamic_cast<TRadioGroup *>(o);
    case kColumn: return dynamic_cast<TGridColumn *>(o);
    case kAction: return qobject_cast<QAction *>(o);
    }
    return false;
}

// One expected control. The trailing members have defaults, so a row can end after Text, but the
// order is positional: a row that gives a Hint must also spell out Enabled and Visible.
struct TControlCase
{
    const char *Form;
    const char *Control;
    TKind Kind;
    const char *Text; // null: not checked
    // Compared with isEnabled, which is also false when a parent widget is disabled.
    bool Enabled = true;
    // Visibility relative to the form, so a control hidden on purpose can be told from one whose
    // form was never shown.
    bool Visible = true;
    // Null means that the tool tip is not checked. A row with a hint must name a widget, since the
    // test stops with a failure for other objects.
    const char *Hint = nullptr;
};

class PageControls : public ::testing::TestWithParam<TControlCase>
{
};

// Runs once per row of Controls on a form of its own, so no row sees changes made by another.
TEST_P(PageControls, ControlAsThePartsFindIt)
{
    const TControlCase &c = GetParam();
    auto form = MakeForm(QLatin1String(c.Form));
    ASSERT_TRUE(form);
    QObject *control = FindComponentOrRaise(form.get(), QLatin1String(c.Control));
    // This comparison is case-sensitive, so the row must spell the name exactly as the control
    // does, whatever the lookup accepts.
    EXPECT_EQ(control->objectName(), QLatin1String(c.Control)) << "exact name";
    EXPECT_TRUE(IsKind(control, c.Kind)) << ClassNameOf(typeid(*control)).toStdString();
    if (c.Text)
        EXPECT_EQ(TextOf(control), QString::fromUtf8(c.Text));
    // Actions are not widgets and skip this block, which leaves the Enabled and Visible values of
    // their rows without effect.
    if (auto *w = qobject_cast<QWidget *>(control)) {
        EXPECT_EQ(w->isEnabled(), c.Enabled);
        // The form is never shown in this test, so isVisible would be false for every control.
        // isVisibleTo answers whether the control would appear once the form does.
        EXPECT_EQ(w->isVisibleTo(form.get()), c.Visible);
    }
    if (c.Hint) {
        auto *w = qobject_cast<QWidget *>(control);
        // The assertion ends the test before the null pointer would be used in the next line.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->toolTip(), QLatin1String(c.Hint));
    }
}

// The macro is variadic because a row is a list of comma-separated initialisers of varying length.
// It is undefined right after the table to keep such a short name from leaking into later code.
#define C(...) TControlCase{__VA_ARGS__}
// A null Text skips the caption check, while "" demands an empty caption, as for the notify
// labels. Spaces count, so "Load Type " must keep its last one. For example, the row for btnStop
// on OutputDlg ends with false: the button must be disabled, the default still expects it visible,
// and no hint is checked. The row for lblUpdateKey ends with true, false: enabled but hidden.
const TControlCase Controls[] = {
    C("OpenTableDlg", "lblSourceSchema", kLabel, "Schema"),
    C("OpenTableDlg", "cbbSourceSchema", kCombo, nullptr),
    C("OpenTableDlg", "lblSourceTable", kLabel, "Table"),
    C("OpenTableDlg", "cbbSourceTable", kCombo, nullptr),
    C("OpenTableDlg", "chkShowViews", kCheck, "Show Views"),
    C("OpenTableDlg", "Label1", kLabel, "Max show 10 records in this grid"),
    C("OpenTableDlg", "grdData", kGrid, nullptr),
    C("OpenTableDlg", "btnBack", kButton, "Back"),
    C("OpenTableDlg", "btnNext", kButton, "Next"),
    C("OpenTableDlg", "btnCancel", kButton, "Cancel"),
    C("OpenQueryDlg", "lblQuery", kLabel, "Query"),
    C("OpenQueryDlg", "edtSql", kMemo, nullptr),
    C("OpenQueryDlg", "tbWrap", kGlyph, "Word Wrap", true, true, "Word Wrap"),
    C("OpenQueryDlg", "btnGetFields", kButton, "Show Data"),
    C("OpenQueryDlg", "Label1", kLabel, "Max show 10 records in this grid"),
    C("OpenQueryDlg", "grdData", kGrid, nullptr),
    C("OpenQueryDlg", "actCut", kAction, "Cu&t"),
    C("OpenQueryDlg", "actCopy", kAction, "&Copy"),
    C("OpenQueryDlg", "actPaste", kAction, "&Paste"),
    C("OpenQueryDlg", "actSelectAll", kAction, "Select &All"),
    C("SelectSourceDBSchemaDlg", "lblSourceSchema", kLabel, "Schema"),
    C("SelectSourceDBSchemaDlg", "cbbSourceSchema", kCombo, nullptr),
    C("SelectSourceDBSchemaDlg", "chkShowViews", kCheck, "Show Views"),
    C("SelectSourceDBSchemaDlg", "grdTableList", kGrid, nullptr),
    C("SelectSourceDBSchemaDlg", "clmSourceInclude", kColumn, nullptr),
    C("SelectSourceDBSchemaDlg", "clmSourceTable", kColumn, nullptr),
    C("SelectSourceDBSchemaDlg", "btnSelectAll", kButton, "Select All"),
    C("SelectSourceDBSchemaDlg", "btnSelectNone", kButton, "Select None"),
    C("SetTableDlg", "lblDestSchema", kLabel, "Schema"),
    C("SetTableDlg", "cbbDestSchema", kCombo, nullptr),
    C("SetTableDlg", "lbl3", kLabel, "Table"),
    C("SetTableDlg", "cbbDestTable", kCombo, nullptr),
    C("SetTableDlg", "btnNewTable", kGlyph, nullptr, true, true, "Create New Table"),
    C("SetTableDlg", "btnRefreshTables", kGlyph, nullptr, true, true, "Refresh Tables"),
    C("SetTableDlg", "lbl1", kLabel, "Load Type "),
    C("SetTableDlg", "cbbLoadType", kCombo, nullptr),
    C("SetTableDlg", "lblUpdateKey", kLabel, "Update Key", true, false),
    C("SetTableDlg", "cbbUpdateKey", kCombo, nullptr, true, false),
    C("SetTableDlg", "lbl4", kLabel, "Columns Map"),
    C("SetTableDlg", "grdFields", kGrid, nullptr),
    C("SetTableDlg", "clmNullIf", kColumn, nullptr),
    C("SetTableDlg", "btnSelectAll", kButton, "Select All"),
    C("SelectDestDBSchemaDlg", "lblDestSchema", kLabel, "Schema"),
    C("SelectDestDBSchemaDlg", "grdTableList", kGrid, nullptr),
    C("SelectDestDBSchemaDlg", "clmDestTable", kColumn, nullptr),
    C("SelectDestDBSchemaDlg", "lblSaveType", kLabel, "Import Type"),
    C("SelectDestDBSchemaDlg", "rgConvertType", kRadio, nullptr),
    C("ItemMapDlg", "grdTables", kGrid, nullptr),
    C("ItemMapDlg", "clmRows", kColumn, nullptr),
    C("ItemMapDlg", "btnSelectNone", kButton, "Select None"),
    C("PreviewSummaryDlg", "lbl1", kLabel, "Summary"),
    C("PreviewSummaryDlg", "memSummary", kMemo, nullptr),
    C("PreviewSummaryDlg", "Label2", kLabel, "Preview"),
    C("PreviewSummaryDlg", "grdPreview", kGrid, nullptr),
    C("PreviewSummaryDlg", "lbl2", kLabel, "Convert Rows "),
    C("PreviewSummaryDlg", "cbbConvertRows", kCombo, nullptr),
    C("PreviewSummaryDlg", "edtConvertRows", kSpin, nullptr, true, false),
    C("PreviewSummaryDlg", "lblSkipRows", kLabel, "Skip Rows"),
    C("PreviewSummaryDlg", "edtSkipRows", kSpin, nullptr),
    C("PreviewSummaryDlg", "lblErrorsToAllow", kLabel, "Errors to allow"),
    C("PreviewSummaryDlg", "edtErrorsToAllow", kSpin, nullptr),
    C("PreviewSummaryDlg", "Label1", kLabel, "Log File"),
    C("PreviewSummaryDlg", "edtLogFile", kFileEdit, nullptr),
    C("SimpleSummaryDlg", "memSummary", kMemo, nullptr),
    C("SimpleSummaryDlg", "edtLogFile", kFileEdit, nullptr),
    C("OutputDlg", "btnBack", kButton, "Back"),
    C("OutputDlg", "btnStop", kButton, "Stop", false),
    C("OutputDlg", "btnClose", kButton, "Close", true, true, "Close wizard and see import results"),
    C("OutputDlg", "btnSaveConfig", kButton, "Save Session"),
    C("OutputDlg", "btnView", kButton, "View", false),
    C("OutputDlg", "lblNotify", kLabel, ""),
    C("OutputDlg", "pbConvert", kProgress, nullptr),
    C("OutputDlg", "lblPercent", kLabel, ""),
    C("OutputDlg", "lblMessage", kLabel, ""),
    C("OutputDlg", "lbl1", kLabel, "Output"),
    C("OutputDlg", "memOutput", kMemo, nullptr),
    C("OutputAllDlg", "pbBatch", kProgress, nullptr),
    C("OutputAllDlg", "lblBatchPercent", kLabel, ""),
    C("OutputAllDlg", "lblBatchMessage", kLabel, ""),
    C("OutputAllDlg", "lblBatchNotify", kLabel, ""),
    C("OutputAllDlg", "btnStop", kButton, "Stop", false),
    C("OpenUrlDlg", "Label3", kLabel, "Url:"),
    C("OpenUrlDlg", "edtUrl", kEdit, nullptr),
    C("OpenUrlDlg", "Label1", kLabel, "Save To: "),
    C("OpenUrlDlg", "edtSaveToFileName", kFileEdit, nullptr),
    C("OpenUrlDlg", "btnSaveFile", kButton, "Save File"),
    C("OpenUrlDlg", "btnStopSave", kButton, "Stop", false, true, "Stop Save"),
    C("OpenUrlDlg", "pgSaveFile", kProgress, nullptr),
    C("OpenUrlDlg", "lblNotify", kLabel, ""),
};
#undef C

// The test name is made from form and control, such as OpenTableDlg_lblSourceSchema. GoogleTest
// demands unique names made of letters, digits and underscores, so a control can't have two rows
// for the same form.
INSTANTIATE_TEST_SUITE_P(Forms, PageControls, ::testing::ValuesIn(Controls), [](const auto &info) {
    return std::string(info.param.Form) + "_" + info.param.Control;
});

// The same eleven forms appear in Controls. Each string serves as the form name for MakeForm and
// as the test name, so it has to be a plain identifier.
const char *const AllForms[] = {"OpenTableDlg", "OpenQueryDlg", "SelectSourceDBSchemaDlg", "SetTableDlg",
                                "SelectDestDBSchemaDlg", "ItemMapDlg", "PreviewSummaryDlg", "SimpleSummaryDlg",
                                "OutputDlg", "OutputAllDlg", "OpenUrlDlg"};

class PageFrame : public ::testing::TestWithParam<const char *>
{
};

// Checks size, title, step image and buttons against one set of rules, with the two exceptions for
// the output pages and the first page written into the expectations.
TEST_P(PageFrame, CommonFrame)
{
    const QString name = QLatin1String(GetParam());
    auto form = MakeForm(name);
    ASSERT_TRUE(form);
    // The object name is the class name without its leading T, the same string that MakeForm was
    // given.
    EXPECT_EQ(form->objectName(), name);
    EXPECT_EQ(form->size(), QSize(624, 442));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Wizard Dlg"));
    ASSERT_NE(form->StepImage, nullptr);
    EXPECT_EQ(form->StepImage->objectName(), QStringLiteral("wimg1"));
    EXPECT_FALSE(form->StepImage->isEnabled());
    // The prefix matches OutputDlg and OutputAllDlg. A new form whose name begins with Output
    // would be held to the same rule of having neither Next nor Cancel.
    const bool convertPage = name.startsWith(QLatin1String("Output"));
    // This lookup answers null for a missing control instead of raising, which is what lets the
    // test check for absence.
    auto *next = FindComponentByName<QPushButton>(form.get(), QStringLiteral("btnNext"));
    auto *cancel = FindComponentByName<QPushButton>(form.get(), QStringLiteral("btnCancel"));
    // Comparing two truth values checks both directions: a missing Next on an ordinary page fails,
    // and so does a Next on an output page.
    EXPECT_EQ(next != nullptr, !convertPage);
    EXPECT_EQ(cancel != nullptr, !convertPage);
    if (next)
        EXPECT_TRUE(next->isDefault());
    // SelectSourceDBSchemaDlg is the one form without a Back button. The HideBack test further
    // down relies on the same fact.
    EXPECT_EQ(FindComponentByName(form.get(), QStringLiteral("btnBack")) != nullptr,
              name != QLatin1String("SelectSourceDBSchemaDlg"));
    // The layout keeps every control readable at the default size.
    form->show();
    // Only visible buttons with an object name are measured, which is why the form has to be shown
    // first. A button narrower than its minimum size hint would have its caption cut off.
    for (QWidget *w : form->findChildren<QWidget *>())
        if (w->isVisible() && !w->objectName().isEmpty() && qobject_cast<QAbstractButton *>(w))
            EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->objectName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Forms, PageFrame, ::testing::ValuesIn(AllForms),
                         [](const auto &info) { return std::string(info.param); });

// Pins the parts of the pages that the table can't express: the order of items and columns,
// defaults, hidden columns, value ranges and the query menu.
TEST(PageForms, ItemsDefaultsAndColumns)
{
    auto setTable = MakeForm(QStringLiteral("SetTableDlg"));
    auto *loadType = FindComponentOrRaise<QComboBox>(setTable.get(), QStringLiteral("cbbLoadType"));
    EXPECT_EQ(loadType->count(), 4);
    // Joining the four texts checks their content and order in one comparison. The count above
    // makes sure there is no fifth item that the joined string would not show.
    EXPECT_EQ(loadType->itemText(0) + loadType->itemText(1) + loadType->itemText(2) + loadType->itemText(3),
              QStringLiteral("AppendReplaceUpdateUpsert"));
    EXPECT_EQ(loadType->currentText(), QStringLiteral("Append"));
    auto *fields = FindComponentOrRaise<QTableWidget>(setTable.get(), QStringLiteral("grdFields"));
    QStringList headers;
    for (int i = 0; i < fields->columnCount(); ++i)
        headers << fields->horizontalHeaderItem(i)->text();
    EXPECT_EQ(headers, (QStringList{"Include", "File Column", "Table Field", "Date/Number Format", "NULLIF"}));
    // The column object and the header must agree: index 3, counted from zero, is the fourth
    // header, "Date/Number Format".
    EXPECT_EQ(FindComponentOrRaise<TGridColumn>(setTable.get(), QStringLiteral("clmDataFormat"))->Index(), 3);

    auto destSet = MakeForm(QStringLiteral("SelectDestDBSchemaDlg"));
    auto *radios = FindComponentOrRaise<TRadioGroup>(destSet.get(), QStringLiteral("rgConvertType"));
    EXPECT_EQ(radios->Items(), (QStringList{"Replace", "Append", "Struct Only"}));
    EXPECT_EQ(radios->ItemIndex(), 0);
    // An index of -1 stands for no choice. It has to be kept and read back, not corrected to the
    // first item.
    radios->SetItemIndex(-1);
    EXPECT_EQ(radios->ItemIndex(), -1);

    auto map = MakeForm(QStringLiteral("ItemMapDlg"));
    auto *tables = FindComponentOrRaise<QTableWidget>(map.get(), QStringLiteral("grdTables"));
    // The list is reused from the first grid. Without clearing it, the six headers would follow
    // the five old ones and the comparison would fail.
    headers.clear();
    for (int i = 0; i < tables->columnCount(); ++i)
        headers << tables->horizontalHeaderItem(i)->text();
    EXPECT_EQ(headers, (QStringList{"Include", "Source Item", "Destination Item", "Fields", "Result", "Rows"}));
    // Columns 4 and 5 are "Result" and "Rows". They exist from the start but stay hidden, while
    // "Fields" at index 3 is shown.
    EXPECT_TRUE(tables->isColumnHidden(4));
    EXPECT_TRUE(tables->isColumnHidden(5));
    EXPECT_FALSE(tables->isColumnHidden(3));
    EXPECT_NE(FindComponentOrRaise<TImageList>(map.get(), QStringLiteral("il1")), nullptr);

    auto summary = MakeForm(QStringLiteral("PreviewSummaryDlg"));
    auto *rows = FindComponentOrRaise<QComboBox>(summary.get(), QStringLiteral("cbbConvertRows"));
    EXPECT_EQ(rows->itemText(0) + QLatin1Char(',') + rows->itemText(1), QStringLiteral("All,Part"));
    EXPECT_EQ(rows->currentText(), QStringLiteral("All"));
    EXPECT_TRUE(FindComponentOrRaise<QPlainTextEdit>(summary.get(), QStringLiteral("memSummary"))->isReadOnly());
    // Spin edits hold large numbers and enforce their minimum.
    auto *skip = FindComponentOrRaise<QSpinBox>(summary.get(), QStringLiteral("edtSkipRows"));
    // A QSpinBox stops at 99 unless its range is widened, so reading 500000 back proves that the
    // form sets a larger maximum.
    skip->setValue(500000);
    EXPECT_EQ(skip->value(), 500000);
    // The value below the range is clamped, so -3 becomes 0.
    skip->setValue(-3);
    EXPECT_EQ(skip->value(), 0);
    // The temporary form lives until the end of the full expression, long enough for the lookup.
    // The simple summary has no preview grid, unlike PreviewSummaryDlg.
    EXPECT_EQ(FindComponentByName(MakeForm(QStringLiteral("SimpleSummaryDlg")).get(), QStringLiteral("grdPreview")),
              nullptr);

    auto query = MakeForm(QStringLiteral("OpenQueryDlg"));
    auto *menu = FindComponentOrRaise<QMenu>(query.get(), QStringLiteral("pmQuery"));
    // QMenu counts separators among its actions, so four means exactly four entries of either
    // sort.
    EXPECT_EQ(menu->actions().size(), 4);
    EXPECT_EQ(FindComponentOrRaise<QAction>(query.get(), QStringLiteral("actSelectAll"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+A")));
    EXPECT_TRUE(FindComponentOrRaise<QToolButton>(query.get(), QStringLiteral("tbWrap"))->isCheckable());
    // The first test reads what the font asks for, the second what the system really picked.
    // Either is enough, because a platform may supply a fixed-pitch font without the request flag
    // being set.
    EXPECT_TRUE(FindComponentOrRaise<QPlainTextEdit>(query.get(), QStringLiteral("edtSql"))->font().fixedPitch()
                || QFontInfo(FindComponentOrRaise<QPlainTextEdit>(query.get(), QStringLiteral("edtSql"))->font()).fixedPitch());
}

// Checks that the frame's own buttons call the page handlers, then that the steps and the Back
// button can be changed from outside.
TEST(PageForms, FrameButtonsReachTheHandlers)
{
    auto page = MakeForm(QStringLiteral("OpenTableDlg"));
    QStringList calls;
    page->OnNext = [&](TWizardDlg *p) { calls << QStringLiteral("next ") + p->objectName(); };
    page->OnBack = [&](TWizardDlg *) { calls << QStringLiteral("back"); };
    page->OnClose = [&](TWizardDlg *, TCloseAction &) { calls << QStringLiteral("close"); };
    // click() runs the handlers before it returns, so the list holds the calls in the order of the
    // clicks.
    FindComponentOrRaise<QPushButton>(page.get(), QStringLiteral("btnNext"))->click();
    FindComponentOrRaise<QPushButton>(page.get(), QStringLiteral("btnBack"))->click();
    // Cancel has no handler of its own here: it arrives at OnClose.
    FindComponentOrRaise<QPushButton>(page.get(), QStringLiteral("btnCancel"))->click();
    EXPECT_EQ(calls, (QStringList{"next OpenTableDlg", "back", "close"}));

    // Each step is written as "title=comment" and the index counts from zero. Index 1 picks
    // "Target=Set Target", so the window title becomes "Target", and the first item's comment
    // reads "Open Source".
    page->SetSteps({QStringLiteral("Source=Open Source"), QStringLiteral("Target=Set Target")}, 1);
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Target"));
    EXPECT_EQ(page->StepImage->ItemIndex(), 1);
    EXPECT_EQ(page->StepImage->Items()[0].Comment, QStringLiteral("Open Source"));
    // The button is hidden but not removed, so the lookup in the next line still finds it.
    page->HideBack();
    EXPECT_FALSE(FindComponentOrRaise<QPushButton>(page.get(), QStringLiteral("btnBack"))->isVisibleTo(page.get()));

    auto first = MakeForm(QStringLiteral("SelectSourceDBSchemaDlg"));
    try {
        first->HideBack();
        // Reached only when HideBack returns normally. FAIL records the failure and leaves the
        // test.
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Can not find 'btnBack' in 'SelectSourceDBSchemaDlg'"));
    }
}

// Page owns the form and Convert points at the same object under its derived type, so Convert is
// valid only as long as Page holds the form.
class ConvertPage : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        Page = MakeForm(QLatin1String(GetParam()));
        Convert = dynamic_cast<TConvertDlg *>(Page.get());
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
        // use Convert without checking it.
        ASSERT_NE(Convert, nullptr);
    }
    // Looks the button up anew on every call, so each expectation reads the current state of the
    // control.
    QPushButton *B(const char *name) { return FindComponentOrRaise<QPushButton>(Page.get(), QLatin1String(name)); }
    std::unique_ptr<TWizardDlg> Page;
    TConvertDlg *Convert = nullptr;
};

// Follows the button states through a whole run. Stop is enabled only during the run, and View
// only after it.
TEST_P(ConvertPage, ButtonsBeforeDuringAndAfterARun)
{
    EXPECT_FALSE(B("btnView")->isEnabled());
    EXPECT_FALSE(B("btnStop")->isEnabled());
    EXPECT_TRUE(B("btnBack")->isEnabled());
    EXPECT_TRUE(B("btnClose")->isEnabled());
    EXPECT_TRUE(B("btnSaveConfig")->isEnabled());
    // Turns the states round: Stop becomes available and the other four buttons are locked.
    Convert->BeginConvert();
    EXPECT_TRUE(B("btnStop")->isEnabled());
    for (const char *name : {"btnBack", "btnClose", "btnSaveConfig", "btnView"})
        EXPECT_FALSE(B(name)->isEnabled()) << name;
    QStringList calls;
    Convert->OnStop = [&](QObject *) { calls << QStringLiteral("stop"); };
    // The click does more than call OnStop: it also leaves "Stopped" in the output memo and frees
    // the Close button, all before EndConvert is called.
    B("btnStop")->click();
    EXPECT_EQ(calls, QStringList{"stop"});
    EXPECT_EQ(FindComponentOrRaise<QPlainTextEdit>(Page.get(), QStringLiteral("memOutput"))->toPlainText(),
              QStringLiteral("Stopped"));
    EXPECT_TRUE(B("btnClose")->isEnabled());
    // The end state differs from the start state in one button: View was disabled before the run
    // and is enabled now.
    Convert->EndConvert();
    for (const char *name : {"btnBack", "btnClose", "btnSaveConfig", "btnView"})
        EXPECT_TRUE(B(name)->isEnabled()) << name;
    EXPECT_FALSE(B("btnStop")->isEnabled());

    Convert->OnSaveSession = [&](QObject *) { calls << QStringLiteral("save"); };
    Convert->OnView = [&](QObject *) { calls << QStringLiteral("view"); };
    Convert->OnBack = [&](TWizardDlg *) { calls << QStringLiteral("back"); };
    B("btnSaveConfig")->click();
    B("btnView")->click();
    B("btnBack")->click();
    // The list was not cleared after the stop, so "stop" is still its first entry.
    EXPECT_EQ(calls, (QStringList{"stop", "save", "view", "back"}));
}

// Clicks Close three times: with the question refused, with it granted, and with no question
// handler at all.
TEST_P(ConvertPage, CloseAsksTheCloseQuestion)
{
    int closes = 0;
    Convert->OnClose = [&](TWizardDlg *, TCloseAction &) { ++closes; };
    bool answer = false;
    Convert->OnCloseQuery = [&](QObject *, bool &canClose) {
        // The answer arrives preset to false, so a handler that leaves it alone refuses the close.
        EXPECT_FALSE(canClose);
        canClose = answer;
    };
    B("btnClose")->click();
    EXPECT_EQ(closes, 0);
    // The handler captured answer by reference, so the new value takes effect without setting the
    // handler again.
    answer = true;
    B("btnClose")->click();
    EXPECT_EQ(closes, 1);
    // With no handler there is nobody to refuse, and the click goes straight to OnClose. The count
    // rises to 2.
    Convert->OnCloseQuery = nullptr;
    B("btnClose")->click();
    EXPECT_EQ(closes, 2);
}

// Both pages must derive from TConvertDlg, or the cast in SetUp fails.
INSTANTIATE_TEST_SUITE_P(Forms, ConvertPage, ::testing::Values("OutputDlg", "OutputAllDlg"),
                         [](const auto &info) { return std::string(info.param); });

} // namespace

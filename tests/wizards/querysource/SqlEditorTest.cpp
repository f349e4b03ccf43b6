// The SQL editor part of the query page on its own: the lookups of its
// package, moving the text (line breaks included) between editor and query
// options, the refusal of a blank query, and the run button of pages that
// have one.
#include "tests/support/TestSupport.h"
#include "tests/wizards/frame/FrameTestSupport.h"
#include "tests/support/ExceptionText.h"
#include "tests/support/RecordingDialogs.h"
#include "wizards/frame/UDataConvertController.h"
#include "wizards/forms/UOpenQueryDlg.h"
#include "wizards/models/USourceItemsOptions.h"
#include "wizards/sourceitems/USourceItemsUIPackage.h"
#include "wizards/querysource/USourceQueryController.h"
#include "wizards/models/USourceQueryOptions.h"
#include "wizards/querysource/USourceQueryUIPackage.h"
#include "wizards/querysource/USourceQueryView.h"
#include "wizards/sides/UTableDataViewer.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Puts the query page, its package, options and controller together and drives them through key
// presses, clicks and the controller-tree calls. Text goes from options to editor with
// LoadControllerTree and back with SaveControllerTree or a click on the Show Data button, while
// ValidateControllerTree decides whether the page may be left. A package has to be bound to its
// form before a controller or view can work with it, because binding fills the widget pointers.
// The run button takes another path, through the one viewer set with SetTableDataViewer, and is
// tested on a hand-made form.
struct EditorPage
{
    // Members are destroyed in reverse order, so the controller goes before the options, package
    // and page it is tied to.
    TOpenQueryDlg Page;
    TSourceQueryUIPackage Package;
    TSourceQueryOptions Options;
    TSourceQueryController Controller;
    int Changes = 0;

    EditorPage()
    {
        Package.Bind(&Page);
        Controller.SetModel(&Options);
        // The handler is set before the package is bound, so a notification sent during binding
        // would count too and upset the tests that expect 0.
        Controller.OnChange = [this](QObject *) { ++Changes; };
        Controller.BindUIPackage(&Package);
    }
    QPlainTextEdit *Editor() { return Package.edtSql; }
};

TEST(SqlEditor, ThePageHasTheEditorAndShowDataButNoRunButton)
{
    EditorPage p;
    EXPECT_EQ(p.Package.edtSql, p.Page.findChild<QPlainTextEdit *>(QStringLiteral("edtSql")));
    ASSERT_NE(p.Package.btnGetFields, nullptr);
    EXPECT_EQ(testsupport::shownText(p.Package.btnGetFields->text()), QStringLiteral("Show Data"));
    // A form without a run button leaves this pointer null and Bind still succeeds, whereas a
    // missing edtSql makes Bind throw.
    EXPECT_EQ(p.Package.btnRun, nullptr);
}

TEST(SqlEditor, TypingChangesNothingUntilShowData)
{
    EditorPage p;
    p.Page.show();
    p.Editor()->setFocus();
    QTest::keyClicks(p.Editor(), QStringLiteral("select 1"));
    EXPECT_EQ(p.Changes, 0);
    EXPECT_TRUE(p.Options.Sql.isEmpty());
    // One click both stores the text and notifies once.
    QTest::mouseClick(p.Package.btnGetFields, Qt::LeftButton);
    EXPECT_EQ(p.Changes, 1);
    EXPECT_EQ(p.Options.Sql, QStringLiteral("select 1"));
}

TEST(SqlEditor, LinesTypedInTheEditorReachTheOptionsWithCrLf)
{
    EditorPage p;
    p.Page.show();
    p.Editor()->setFocus();
    QTest::keyClicks(p.Editor(), QStringLiteral("select a"));
    QTest::keyClick(p.Editor(), Qt::Key_Return);
    QTest::keyClicks(p.Editor(), QStringLiteral("from t"));
    SaveControllerTree(&p.Controller);
    EXPECT_EQ(p.Options.Sql, QStringLiteral("select a\r\nfrom t"));
}

TEST(SqlEditor, ALoadedTextShowsAsLinesAndSavesBackUnchanged)
{
    EditorPage p;
    p.Options.Sql = QStringLiteral("select a,\r\n  b\r\nfrom t;");
    LoadControllerTree(&p.Controller);
    // Two CR LF pairs make three blocks; the middle one is read back to show that its leading
    // blanks survive.
    EXPECT_EQ(p.Editor()->document()->blockCount(), 3);
    EXPECT_EQ(p.Editor()->document()->findBlockByNumber(1).text(), QStringLiteral("  b"));
    EXPECT_EQ(p.Changes, 0);

    TSourceQueryOptions before;
    // The save overwrites Options.Sql, so the loaded text is kept in a second model to compare
    // with.
    before.Sql = p.Options.Sql;
    SaveControllerTree(&p.Controller);
    EXPECT_EQ(p.Options.Sql, before.Sql);
    EXPECT_TRUE(p.Options.IsEqual(&before));
}

TEST(SqlEditor, ABlankQueryCannotLeaveThePage)
{
    TRecordingDialogServices dialogs;
    EditorPage p;
    p.Page.show();
    // A widget has the focus only while its window is active, and the focus check below depends on
    // that.
    QApplication::setActiveWindow(&p.Page);
    for (const QString &blank : {QString(), QStringLiteral("  \r\n\t ")}) {
        dialogs.Clear();
        p.Editor()->setPlainText(blank);
        EXPECT_FALSE(ValidateControllerTree(&p.Controller));
        EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Please input query.")});
        // The focus may arrive only after events are processed, so this polls instead of checking
        // once.
        QTRY_VERIFY(p.Editor()->hasFocus());
    }
    dialogs.Clear();
    p.Editor()->setPlainText(QStringLiteral("select 1"));
    EXPECT_TRUE(ValidateControllerTree(&p.Controller));
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

// A page of another product with both buttons.
struct RunPage
{
    QWidget Form;
    // The form is the parent and owns these widgets, so it must be declared before them and
    // nothing here deletes them.
    QPlainTextEdit *Editor = new QPlainTextEdit(&Form);
    QPushButton *GetFields = new QPushButton(&Form);
    QToolButton *Run = new QToolButton(&Form);
    RunPage()
    {
        Form.setObjectName(QStringLiteral("RunForm"));
        Editor->setObjectName(QStringLiteral("edtSql"));
        GetFields->setObjectName(QStringLiteral("btnGetFields"));
        Run->setObjectName(QStringLiteral("btnRun"));
    }
};

// The main window's part that the run button asks for a query window.
class RecordingViewer : public TTableDataViewer
{
public:
    void ViewSourceTableData(const QString &Sql) override { Source << Sql; }
    void ViewTargetTableData(const QString &Sql) override { Target << Sql; }
    QStringList Source;
    QStringList Target;
};

TEST(SqlEditor, TheRunButtonOpensTheQueryWindowWithTheText)
{
    TRecordingDialogServices dialogs;
    RunPage form;
    TSourceQueryUIPackage package;
    package.Bind(&form.Form);
    ASSERT_EQ(package.btnRun, form.Run);
    // The view sits on the package with no controller or options, so the run button must take its
    // text straight from the editor.
    TSourceQueryView view(&package);
    int changes = 0;
    view.OnChange = [&](QObject *) { ++changes; };

    RecordingViewer viewer;
    SetTableDataViewer(&viewer);
    QStringList &opened = viewer.Source;
    form.Editor->setPlainText(QStringLiteral("   "));
    form.Run->click();
    // A blank text opens no window, and it shows no message either: the list checked at the end
    // holds just the one from the last click.
    EXPECT_TRUE(opened.isEmpty());
    form.Editor->setPlainText(QStringLiteral("select 1\nfrom t"));
    form.Run->click();
    EXPECT_EQ(opened, QStringList{QStringLiteral("select 1\r\nfrom t")});
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(viewer.Target.isEmpty());

    // Takes the local viewer out before it goes out of scope, and sets up the case of a click with
    // nobody to open a window.
    SetTableDataViewer(nullptr);
    form.Run->click();
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("No query window is available here.")});
}

TEST(SqlEditor, PackageAndControllerRefuseWhatTheyCannotUse)
{
    QWidget empty;
    empty.setObjectName(QStringLiteral("EmptyForm"));
    TSourceQueryUIPackage package;
    EXPECT_EQ(testsupport::MessageOf([&] { package.Bind(&empty); }),
              QStringLiteral("Can not find 'edtSql' in 'EmptyForm'"));
    // A control of the right name but the wrong kind is no editor.
    auto *wrong = new QPushButton(&empty);
    // Now the lookup by name succeeds and the cast to an editor fails, which gives a different
    // message from the one above.
    wrong->setObjectName(QStringLiteral("edtSql"));
    EXPECT_EQ(testsupport::MessageOf([&] { package.Bind(&empty); }), QStringLiteral("Invalid class typecast"));

    TSourceQueryController controller;
    TSourceItemsOptions items;
    EXPECT_EQ(testsupport::MessageOf([&] { controller.SetModel(&items); }),
              QStringLiteral("Cast Error: TDataConvertModel to TSourceQueryOptions, Real type: TSourceItemsOptions"));
    TSourceItemsUIPackage other;
    EXPECT_EQ(testsupport::MessageOf([&] { controller.BindUIPackage(&other); }),
              QStringLiteral("Cast Error: TPartUIPackage to TSourceQueryUIPackage, Real type: TSourceItemsUIPackage"));
}

} // namespace

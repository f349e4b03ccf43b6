// The import type of the many-tables target page: the radio items, loading a
// stored type (any letter case, one no item names), saving the chosen item,
// no notification on a click, and the refusal to leave the page without a
// type.
#include "tests/support/RecordingDialogs.h"
#include "wizards/schema/UDestBatchDBController.h"
#include "wizards/models/UDestBatchDBOptions.h"
#include "wizards/schema/UDestBatchDBUIPackage.h"
#include "wizards/schema/UDestBatchDBView.h"
#include "wizards/forms/URadioGroup.h"
#include "wizards/forms/USelectDestDBSchemaDlg.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives the import type of a target page through loading, clicking, saving and validating.
// Loading turns the text in Options.LoadType into an item index, or -1 when no item matches, and
// saving writes the chosen item's caption back. A click moves the group's index alone, so the
// options keep their old text until SaveControllerTree runs.
struct BatchPage
{
    TSelectDestDBSchemaDlg Page;
    TDestBatchDBUIPackage Package;
    TDestBatchDBOptions Options;
    TDestBatchDBController Controller;
    int Changes = 0;

    BatchPage()
    {
        Package.Bind(&Page);
        Controller.SetModel(&Options);
        Controller.OnChange = [this](QObject *) { ++Changes; };
        Controller.BindUIPackage(&Package);
    }
    TRadioGroup *Group() { return Package.rgConvertType; }
};

// Stored goes into the options, Index is what the group then shows and Saved is the options' text
// after saving: "struct only" loads as 2 and saves as "Struct Only".
struct LoadCase
{
    QString Stored;
    int Index;
    QString Saved;
};

TEST(DestBatchDB, ShowsTheStoredTypeAndSavesTheChosenOne)
{
    // The last row matches no item: the index becomes -1, and the save replaces "Upsert" with an
    // empty text.
    const LoadCase cases[] = {
        {QStringLiteral("Replace"), 0, QStringLiteral("Replace")},
        {QStringLiteral("Append"), 1, QStringLiteral("Append")},
        {QStringLiteral("Struct Only"), 2, QStringLiteral("Struct Only")},
        {QStringLiteral("struct only"), 2, QStringLiteral("Struct Only")},
        {QStringLiteral("Upsert"), -1, QString()},
    };
    for (const LoadCase &c : cases) {
        BatchPage p;
        EXPECT_EQ(p.Group()->Items(), QStringList({"Replace", "Append", "Struct Only"}));
        p.Options.LoadType = c.Stored;
        LoadControllerTree(&p.Controller);
        EXPECT_EQ(p.Group()->ItemIndex(), c.Index) << c.Stored.toStdString();
        SaveControllerTree(&p.Controller);
        EXPECT_EQ(p.Options.LoadType, c.Saved) << c.Stored.toStdString();
    }
}

TEST(DestBatchDB, AClickTellsNobodyUntilThePageIsSaved)
{
    BatchPage p;
    p.Options.LoadType = QStringLiteral("Replace");
    LoadControllerTree(&p.Controller);
    p.Page.show();
    auto buttons = p.Group()->findChildren<QRadioButton *>();
    ASSERT_EQ(buttons.size(), 3);
    // The second button stands for the second item, Append, so the group's index becomes 1.
    QTest::mouseClick(buttons[1], Qt::LeftButton);
    EXPECT_EQ(p.Group()->ItemIndex(), 1);
    EXPECT_EQ(p.Changes, 0);
    EXPECT_EQ(p.Options.LoadType, QStringLiteral("Replace"));
    SaveControllerTree(&p.Controller);
    EXPECT_EQ(p.Options.LoadType, QStringLiteral("Append"));
}

TEST(DestBatchDB, APageWithoutATypeCannotBeLeft)
{
    TRecordingDialogServices dialogs;
    BatchPage p;
    p.Page.show();
    QApplication::setActiveWindow(&p.Page);
    // A page that was never loaded passes, so the refusal below comes from the loaded text.
    EXPECT_TRUE(ValidateControllerTree(&p.Controller));
    // No caption reads "9", so loading leaves no item chosen.
    p.Options.LoadType = QStringLiteral("9");
    LoadControllerTree(&p.Controller);
    EXPECT_FALSE(ValidateControllerTree(&p.Controller));
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Please select an import type.")});
}

} // namespace

// Copies by hand through the main window with the query, similar-tables and
// many-tables wizards: every page walked with its real controls, the target
// read back row by row; the session saved through the wizard, reopened on
// its Summary page from the window's session-open action and run again; the
// close question asked only when the session changed.
#include "WizardWindow.h"

#include <QFileInfo>

using namespace wizardwindow;

namespace {

// One wizard: its walk, its session-open action, its file and what it leaves.
struct TKind
{
    const char *Label;
    TWalk (WizardWindow::*Copy)(const QString &);
    const char *OpenAction;
    const char *File;
    QStringList Pages;
};

class WizardCopies : public WizardWindow, public ::testing::WithParamInterface<TKind>
{
protected:
    void ExpectCopied()
    {
        const QString label = QString::fromLatin1(GetParam().Label);
        if (label == QLatin1String("Query")) {
            EXPECT_EQ(QueryResult(), QueryExpected());
            EXPECT_EQ(QueryExpected().size(), 7);
        } else if (label == QLatin1String("Similar")) {
            EXPECT_EQ(SimilarResult(), SimilarExpected());
            EXPECT_EQ(SimilarExpected().size(), 3);
        } else {
            ExpectManyCopied();
        }
    }
};

} // namespace

TEST_P(WizardCopies, CopyThroughEveryPageSaveReopenOnSummaryAndRunAgain)
{
    const TKind &kind = GetParam();
    const QString file = Session(QString::fromLatin1(kind.File));

    // Walked for the first time and not saved: Close asks, No closes.
    Dialogs.AnswerMessage(mrNo);
    TWalk first = (this->*kind.Copy)(QString());
    EXPECT_EQ(first.Pages, kind.Pages) << Seen(first);
    ASSERT_TRUE(first.Output.contains(QStringLiteral("Total Convert Records:"))) << Seen(first);
    ASSERT_FALSE(first.Messages.isEmpty()) << Seen(first);
    EXPECT_TRUE(first.Messages.last().startsWith(QStringLiteral("Save changed session now?"))) << Seen(first);
    ExpectCopied();

    // Saved on the Convert page.
    TWalk saved = (this->*kind.Copy)(file);
    ASSERT_TRUE(QFileInfo::exists(file)) << Seen(saved);
    ExpectCopied();

    // Reopened from the window: it opens on its Summary page and runs to the
    // same target.
    Dialogs.AnswerMessage(mrNo);
    TWalk reopened = Reopen(kind.OpenAction, file);
    ASSERT_EQ(reopened.Pages.size(), 2) << Seen(reopened);
    EXPECT_EQ(reopened.Pages.first(), kind.Pages.at(kind.Pages.size() - 2)) << Seen(reopened);
    EXPECT_EQ(reopened.Pages.last(), kind.Pages.last());
    EXPECT_TRUE(reopened.Output.contains(QStringLiteral("Total Convert Records:"))) << Seen(reopened);
    ExpectCopied();
}

// Close asks nothing right after Save Session, nor after an unchanged reopen.
class SavedWizards : public WizardCopies
{
};

TEST_P(SavedWizards, NoCloseQuestionAfterSavingOrAnUnchangedReopen)
{
    const TKind &kind = GetParam();
    const QString file = Session(QString::fromLatin1(kind.File));
    TWalk saved = (this->*kind.Copy)(file);
    EXPECT_TRUE(saved.Messages.isEmpty()) << Seen(saved);
    TWalk reopened = Reopen(kind.OpenAction, file);
    EXPECT_TRUE(reopened.Messages.isEmpty()) << Seen(reopened);
}

const TKind Query{"Query", &WizardWindow::QueryCopy, "actOpenQuerySession", "join query.ulq",
                  {"OpenQueryDlg", "SetTableDlg", "PreviewSummaryDlg", "OutputDlg"}};
const TKind Similar{"Similar", &WizardWindow::SimilarCopy, "actOpenSimilarTableSession", "two shops.uls",
                    {"SelectSourceDBSchemaDlg", "SetTableDlg", "PreviewSummaryDlg", "OutputAllDlg"}};
const TKind Many{"Many", &WizardWindow::ManyCopy, "actOpenAllTableSession", "three tables.ula",
                 {"SelectSourceDBSchemaDlg", "SelectDestDBSchemaDlg", "ItemMapDlg",
                  "grid:Customers>CUSTOMERS,Orders>To Be Created,Products>Goods", "SimpleSummaryDlg",
                  "OutputAllDlg"}};

std::string LabelOf(const ::testing::TestParamInfo<TKind> &info) { return info.param.Label; }

INSTANTIATE_TEST_SUITE_P(Wizards, WizardCopies, ::testing::Values(Query, Similar, Many), LabelOf);
INSTANTIATE_TEST_SUITE_P(Wizards, SavedWizards, ::testing::Values(Query, Similar, Many), LabelOf);

// Select All and Select None tick and clear every row of the source list,
// and Next takes exactly the ticked ones.
TEST_F(WizardWindow, SelectAllAndSelectNoneOnTheSourceItemList)
{
    QStringList all, afterNone, afterAll, message;
    Dialogs.AnswerMessage(mrNo);
    Drive("actWizardSimilarTables", [&](QDialog *host, TWalk &) {
        QWidget *page = Page(host);
        all = ItemList(page);
        Click(host, "btnSelectNone");
        afterNone = ItemList(page, true);
        Next(host);  // nothing chosen: the page stays
        message << Page(host)->objectName() << Dialogs.LastMessage();
        Click(host, "btnSelectAll");
        afterAll = ItemList(page, true);
        Click(host, "btnCancel");
    });
    EXPECT_EQ(all, QStringList({"Customers", "Notes", "Orders", "Products", "ShopNorth", "ShopSouth"}));
    EXPECT_TRUE(afterNone.isEmpty());
    EXPECT_EQ(message.first(), QStringLiteral("SelectSourceDBSchemaDlg"));
    EXPECT_EQ(message.last(), QStringLiteral("Please select items."));
    EXPECT_EQ(afterAll, all);
}

// A reopened query whose text holds line breaks is unchanged; changing the
// text on the query page makes Close ask again.
TEST_F(WizardWindow, TheCloseQuestionComesOnlyWhenTheReopenedQueryChanged)
{
    const QString file = Session(QStringLiteral("lines.ulq"));
    Dialogs.AnswerMessage(mrNo);
    ASSERT_TRUE(QueryCopy(file).Messages.isEmpty());

    Dialogs.AnswerFile(file);
    QString shownSql;
    TWalk unchanged = Drive("actOpenQuerySession", [&](QDialog *host, TWalk &walk) {
        Click(host, "btnBack");
        Click(host, "btnBack");
        shownSql = Find<QPlainTextEdit>(Page(host), "edtSql")->toPlainText();
        Next(host);
        Next(host);
        RunSaveAndClose(host, walk, QString());
    });
    EXPECT_EQ(shownSql, JoinQuery());
    EXPECT_TRUE(unchanged.Messages.isEmpty()) << Seen(unchanged);

    Dialogs.AnswerFile(file);
    Dialogs.AnswerMessage(mrNo);
    TWalk changed = Drive("actOpenQuerySession", [&](QDialog *host, TWalk &walk) {
        Click(host, "btnBack");
        Click(host, "btnBack");
        Find<QPlainTextEdit>(Page(host), "edtSql")->setPlainText(JoinQuery() + QStringLiteral("\nand o.Amount < 100"));
        Next(host);
        Next(host);
        RunSaveAndClose(host, walk, QString());
    });
    ASSERT_EQ(changed.Messages.size(), 1) << Seen(changed);
    EXPECT_TRUE(changed.Messages.first().startsWith(QStringLiteral("Save changed session now?\r\n"))) << Seen(changed);
}

// A table another program adds to a file the window is logged on to: every
// list of tables the user refreshes or opens afterwards shows it. The trees
// when refreshed on a table, on "Tables" and on the file; the target pages'
// Refresh Tables; the source lists of a wizard opened afterwards. The other
// program is a connection of SQLite's own, outside the program's layer, so
// nothing the program does tells it of the change.
#include "WizardWindow.h"

#include <QMenu>
#include <QTreeWidget>

#include <sqlite3.h>

using namespace wizardwindow;

namespace {

const QString Added = QStringLiteral("AddedElsewhere");

class ForeignTables;

// Where the user looks: the tables a window lists after the other program's
// change, which AddElsewhere makes at the moment the user would.
struct TListCase
{
    const char *Name;
    bool Target;  // the table is added to the target file (else the source)
    QStringList (*Look)(ForeignTables &test);
};

class ForeignTables : public WizardWindow, public ::testing::WithParamInterface<TListCase>
{
public:
    // Another program creates a table in the case's file.
    void AddElsewhere()
    {
        const QByteArray file = (GetParam().Target ? TargetFile : SourceFile).toUtf8();
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        const QByteArray sql = QStringLiteral("CREATE TABLE %1 (ID INTEGER PRIMARY KEY, Note TEXT)").arg(Added).toUtf8();
        char *error = nullptr;
        const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error);
        const QString why = QString::fromUtf8(error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << why.toStdString();
    }

    // The tree's Refresh with a node chosen (the root: the file; its first
    // child: "Tables"; below it: a table); the tables it lists then.
    QStringList RefreshTree(const char *tree, int depth)
    {
        AddElsewhere();
        auto *view = Find<QTreeWidget>(Main.get(), tree);
        QTreeWidgetItem *node = view->topLevelItem(0);
        for (int level = 0; level < depth && node; ++level)
            node = node->child(0);
        if (!node)
            return {QStringLiteral("no node at depth %1").arg(depth)};
        view->setCurrentItem(node);
        auto *menu = Find<QMenu>(Main.get(), QString::fromLatin1(tree) == QLatin1String("tvSourceDB") ? "pmSourceDBTree"
                                                                                                        : "pmTargetDBTree");
        Find<QAction>(menu, "pmiRefresh")->trigger();
        return Children(view->topLevelItem(0)->child(0));
    }

    // A target page's Refresh Tables, after the source page is passed.
    QStringList RefreshTargetPage(const char *action, const std::function<void(QDialog *)> &source)
    {
        QStringList names;
        Drive(action, [&](QDialog *host, TWalk &) {
            source(host);
            Next(host);
            AddElsewhere();
            Find<QAbstractButton>(Page(host), "btnRefreshTables")->click();
            names = Items(Find<QComboBox>(Page(host), "cbbDestTable"));
            host->reject();
        });
        return names;
    }

    // The first page of a wizard opened after the change.
    QStringList FirstPage(const char *action, const std::function<QStringList(QWidget *)> &look)
    {
        AddElsewhere();
        QStringList names;
        Drive(action, [&](QDialog *host, TWalk &) {
            names = look(Page(host));
            host->reject();
        });
        return names;
    }

    static QStringList Children(const QTreeWidgetItem *node)
    {
        QStringList names;
        for (int i = 0; node && i < node->childCount(); ++i)
            names << node->child(i)->text(0);
        return names;
    }
    static QStringList Items(const QComboBox *combo)
    {
        QStringList names;
        for (int i = 0; i < combo->count(); ++i)
            names << combo->itemText(i);
        return names;
    }
};

void PickCustomers(QDialog *host)
{
    WizardWindow::Pick(Find<QComboBox>(WizardWindow::Page(host), "cbbSourceTable"), QStringLiteral("Customers"));
}

const TListCase Cases[] = {
    {"SourceTreeOnATable", false, [](ForeignTables &t) { return t.RefreshTree("tvSourceDB", 2); }},
    {"SourceTreeOnTables", false, [](ForeignTables &t) { return t.RefreshTree("tvSourceDB", 1); }},
    {"SourceTreeOnTheFile", false, [](ForeignTables &t) { return t.RefreshTree("tvSourceDB", 0); }},
    {"TargetTreeOnATable", true, [](ForeignTables &t) { return t.RefreshTree("tvTargetDB", 2); }},
    {"TargetTreeOnTables", true, [](ForeignTables &t) { return t.RefreshTree("tvTargetDB", 1); }},
    {"TableToTableTargetPage", true,
     [](ForeignTables &t) { return t.RefreshTargetPage("actWizardTable", PickCustomers); }},
    {"QueryToTableTargetPage", true,
     [](ForeignTables &t) {
         return t.RefreshTargetPage("actWizardQuery", [](QDialog *host) {
             Find<QPlainTextEdit>(WizardWindow::Page(host), "edtSql")->setPlainText(QStringLiteral("select ID, Name from Customers"));
             WizardWindow::Click(host, "btnGetFields");
         });
     }},
    {"SimilarTablesTargetPage", true,
     [](ForeignTables &t) {
         return t.RefreshTargetPage("actWizardSimilarTables", [](QDialog *host) {
             WizardWindow::Tick(WizardWindow::Page(host), {QStringLiteral("ShopNorth")});
         });
     }},
    {"TableToTableSourcePage", false,
     [](ForeignTables &t) {
         return t.FirstPage("actWizardTable", [](QWidget *page) {
             return ForeignTables::Items(Find<QComboBox>(page, "cbbSourceTable"));
         });
     }},
    {"TablesToTablesSourceSet", false,
     [](ForeignTables &t) {
         return t.FirstPage("actWizardAllTables", [](QWidget *page) { return WizardWindow::ItemList(page); });
     }},
    {"SimilarTablesSourceSet", false,
     [](ForeignTables &t) {
         return t.FirstPage("actWizardSimilarTables", [](QWidget *page) { return WizardWindow::ItemList(page); });
     }},
};

} // namespace

TEST_P(ForeignTables, TheListShowsTheTableAnotherProgramAdded)
{
    // Both trees were filled at logon: the layer has read the tables once.
    const QStringList names = GetParam().Look(*this);
    EXPECT_TRUE(names.contains(Added)) << names.join(QLatin1Char(',')).toStdString();
    // What was there before is listed still.
    EXPECT_TRUE(names.contains(GetParam().Target ? QStringLiteral("Stock") : QStringLiteral("Customers"),
                               Qt::CaseInsensitive))
        << names.join(QLatin1Char(',')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryList, ForeignTables, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<TListCase> &info) { return std::string(info.param.Name); });

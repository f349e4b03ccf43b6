// The help read against the windows it describes: each window the main
// window opens without a Help button of its own has a page, reached from the
// contents, whose heading carries the window's caption; the Create Table page
// names every type the dialog's list offers and the type a new row starts
// with.
#include "MainWindowLogon.h"

#include "database/UDBObjectFactory.h"
#include "database/UTableCreator.h"
#include "shell/objects/UViewDataForm.h"

#include <QFile>
#include <QRegularExpression>
#include <QToolButton>

#include <functional>

using namespace shelltest;

namespace {

QString BuiltHelpPage(const QString &page)
{
    QFile file(QStringLiteral(TARNWICK_BUILT_HELP) + QLatin1Char('/') + page);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The page's first heading as a reader sees it: tags dropped, blanks joined.
QString HeadingOf(const QString &html)
{
    static const QRegularExpression heading(QStringLiteral("<h1>(.*?)</h1>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString text = heading.match(html).captured(1);
    text.remove(tag);
    return text.simplified();
}

struct WindowPageCase
{
    const char *Name;
    QString Page;
    // Opens the window through the main window and gives its caption.
    std::function<QString(TMainForm &)> OpenCaption;
};

// Runs the trigger and reads the caption of the modal window it opens.
QString ModalCaption(const std::function<void()> &trigger)
{
    QString caption;
    WhenModal([&caption](QDialog *dialog) {
        caption = dialog->windowTitle();
        dialog->reject();
    });
    trigger();
    return caption;
}

std::vector<WindowPageCase> WindowPageCases()
{
    return {
        {"ShowLog", QStringLiteral("log_window.html"),
         [](TMainForm &main) { return ModalCaption([&main] { Find<QAction>(&main, "actShowLog")->trigger(); }); }},
        {"DatabaseInformation", QStringLiteral("database_information.html"),
         [](TMainForm &main) {
             return ModalCaption([&main] { Find<QAction>(&main, "actDatabaseInformation")->trigger(); });
         }},
        {"StartDialog", QStringLiteral("start_dialog.html"),
         [](TMainForm &main) { return ModalCaption([&main] { Find<QToolButton>(&main, "btnTaskList")->click(); }); }},
        {"ViewData", QStringLiteral("view_table_data.html"),
         [](TMainForm &main) { return TViewDataForm(&main).windowTitle(); }},
    };
}

class HelpTopics : public TMainWindowTest, public ::testing::WithParamInterface<int>
{
};

class CreateTableHelp : public TMainWindowTest
{
};

} // namespace

TEST_P(HelpTopics, TheWindowHasAPageHeadedWithItsCaption)
{
    const WindowPageCase c = WindowPageCases()[GetParam()];
    LogOnToNewFiles(QStringLiteral("help-topics"), {QStringLiteral("create table Orders (ID long)")},
                    {QStringLiteral("create table Orders (ID long)")});
    const QString caption = c.OpenCaption(*Main);
    ASSERT_FALSE(caption.isEmpty()) << c.Name << ": no window opened";
    const QString html = BuiltHelpPage(c.Page);
    ASSERT_FALSE(html.isEmpty()) << c.Page.toStdString() << " is not built";
    EXPECT_TRUE(HeadingOf(html).contains(caption))
        << c.Page.toStdString() << " is headed \"" << HeadingOf(html).toStdString() << "\", the window \""
        << caption.toStdString() << "\"";
    EXPECT_TRUE(BuiltHelpPage(QStringLiteral("index.html")).contains(QStringLiteral("href=\"") + c.Page + QLatin1Char('"')))
        << "the contents do not list " << c.Page.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, HelpTopics, ::testing::Range(0, int(WindowPageCases().size())),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(WindowPageCases()[info.param].Name);
                         });

TEST_F(CreateTableHelp, NamesEveryTypeTheDialogOffersAndTheTypeANewRowStartsWith)
{
    LogOnToNewFiles(QStringLiteral("help-create-table"), {}, {});
    std::unique_ptr<TTableCreator> creator = TDBObjectFactory::CreateTableCreator(QStringLiteral("Access"));
    const QString html = BuiltHelpPage(QStringLiteral("create_table.html"));
    ASSERT_FALSE(html.isEmpty());
    for (const QString &type : creator->TypeList())
        EXPECT_TRUE(html.contains(type)) << "the page does not name " << type.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("A new row starts as ") + creator->TypeList().first()));
    for (const QString &mode : creator->FieldTypeModes())
        EXPECT_TRUE(html.contains(QLatin1Char('"') + mode + QLatin1Char('"'))) << mode.toStdString();
}

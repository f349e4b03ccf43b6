// The help as a user reaches it: Help -> Content, the logon dialog's Help on
// each tab and the Access form's own Help button each open a page that the
// build put beside the program; every link of every page leads to a page
// that is there, and every page is reached from the contents. Without a
// browser, each of them and Homepage say so and give the page.
#include "MainWindowLogon.h"

#include "platform/gui/ShellOpen.h"
#include "shell/main/UShellSettings.h"
#include "shell/main/UShellUtil.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QUrl>

#include <gtest/gtest.h>

using namespace shelltest;

namespace {

const QString BuiltHelp = QStringLiteral(TARNWICK_BUILT_HELP);

// The topic a shell request names: the path after the help folder.
QString TopicOf(const QUrl &url)
{
    const QString path = url.toLocalFile();
    const QString folder = HelpFolder() + QLatin1Char('/');
    return path.startsWith(folder) ? path.mid(folder.size()) : QStringLiteral("(outside the help) ") + path;
}

// The local links of a page, as files relative to the help folder.
QStringList LinksOf(const QString &page)
{
    QFile file(BuiltHelp + QLatin1Char('/') + page);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("(unreadable) ") + page};
    const QString html = QString::fromUtf8(file.readAll());
    QStringList links;
    static const QRegularExpression href(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
    for (auto match = href.globalMatch(html); match.hasNext();) {
        const QUrl link(match.next().captured(1));
        if (!link.scheme().isEmpty() || link.path().isEmpty())
            continue;
        const QString folder = QFileInfo(page).path();
        links << QDir::cleanPath((folder == QLatin1String(".") ? QString() : folder + QLatin1Char('/')) + link.path());
    }
    return links;
}

class HelpPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Sides = std::make_unique<TShellSides>();
        Factory = TPlintfordSessionObjectFactory::Create();
        Main = std::make_unique<TMainForm>();
        SetShellHandler([this](const QUrl &url) {
            Opened << TopicOf(url);
            return true;
        });
    }
    void TearDown() override
    {
        SetShellHandler(nullptr);
        Main.reset();
        Factory.reset();
        Sides.reset();
    }

    std::unique_ptr<TShellSides> Sides;
    std::unique_ptr<TPlintfordSessionObjectFactory> Factory;
    TRecordingDialogServices Dialogs;
    std::unique_ptr<TMainForm> Main;
    QStringList Opened;
};

} // namespace

TEST_F(HelpPages, EveryHelpButtonOpensAPageBuiltBesideTheProgram)
{
    Find<QAction>(Main.get(), "actContent")->trigger();
    // The logon dialog: its Help on each tab, and the Access form's own.
    WhenModal([this](QDialog *dialog) {
        auto *tabs = Find<QTabWidget>(dialog, "pgcDB");
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            Find<QPushButton>(dialog, "btnHelp")->click();
        }
        Find<QPushButton>(Main->LogonForm()->TargetLogonForm(), "btnHelp")->click();
        dialog->reject();
    });
    Find<QAction>(Main.get(), "actLogon")->trigger();

    EXPECT_EQ(Opened, QStringList({QStringLiteral("index.html"), QStringLiteral("logon/access (source)_logon.html"),
                                   QStringLiteral("logon/access (target)_logon.html"),
                                   QStringLiteral("logon/access_logon.html")}));
    for (const QString &topic : Opened) {
        EXPECT_TRUE(QFile::exists(BuiltHelp + QLatin1Char('/') + topic)) << topic.toStdString() << " is not built";
        EXPECT_TRUE(QFile::exists(testsupport::sourceDir() + QStringLiteral("/app/Help/") + topic)) << topic.toStdString();
    }
}

TEST(HelpLinks, EveryLinkLeadsToAPageAndEveryPageIsReachedFromTheContents)
{
    QSet<QString> pages;
    for (QDirIterator it(BuiltHelp, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        pages.insert(QDir(BuiltHelp).relativeFilePath(it.next()));
    ASSERT_TRUE(pages.contains(QStringLiteral("index.html"))) << BuiltHelp.toStdString();

    QSet<QString> reached{QStringLiteral("index.html")};
    QStringList queue{QStringLiteral("index.html")};
    while (!queue.isEmpty()) {
        const QString page = queue.takeFirst();
        for (const QString &link : LinksOf(page)) {
            EXPECT_TRUE(pages.contains(link)) << page.toStdString() << " links to a missing " << link.toStdString();
            if (pages.contains(link) && !reached.contains(link)) {
                reached.insert(link);
                queue << link;
            }
        }
    }
    for (const QString &page : pages)
        EXPECT_TRUE(reached.contains(page)) << page.toStdString() << " is not reached from the contents";
}

// Without a browser (no desktop session, no launcher) each way to a page
// says so and gives the page to open by hand.
namespace {

struct TNoBrowserCase
{
    const char *Name;
    void (*Open)(TMainForm &main);
    QString (*Message)();
};

void TriggerAction(TMainForm &main, const char *action)
{
    Find<QAction>(&main, action)->trigger();
}

// The logon dialog's Help on its first tab, or the Access form's own.
void LogonHelp(TMainForm &main, bool formsOwn)
{
    WhenModal([&main, formsOwn](QDialog *dialog) {
        Find<QTabWidget>(dialog, "pgcDB")->setCurrentIndex(0);
        Find<QPushButton>(formsOwn ? static_cast<QWidget *>(main.LogonForm()->SourceLogonForm()) : dialog, "btnHelp")
            ->click();
        dialog->reject();
    });
    Find<QAction>(&main, "actLogon")->trigger();
}

QString NoBrowserText(const QString &what, const QString &page)
{
    return QStringLiteral("No web browser could be started to show ") + what + QStringLiteral(". Open it yourself: ") +
           page;
}

class NoBrowser : public HelpPages, public ::testing::WithParamInterface<TNoBrowserCase>
{
};

} // namespace

TEST_P(NoBrowser, EachWayToAPageSaysNoBrowserCouldBeStartedAndGivesThePage)
{
    SetShellHandler([](const QUrl &) { return false; });
    GetParam().Open(*Main);
    EXPECT_EQ(Dialogs.Messages(), QStringList{GetParam().Message()});
}

INSTANTIATE_TEST_SUITE_P(
    Help, NoBrowser,
    ::testing::Values(
        TNoBrowserCase{"Content", [](TMainForm &main) { TriggerAction(main, "actContent"); },
                       [] { return NoBrowserText(QStringLiteral("the help page"), HelpTopicFile(QStringLiteral("index.html"))); }},
        TNoBrowserCase{"LogonDialogHelp", [](TMainForm &main) { LogonHelp(main, false); },
                       [] {
                           return NoBrowserText(QStringLiteral("the help page"),
                                                HelpTopicFile(QStringLiteral("logon/access (source)_logon.html")));
                       }},
        TNoBrowserCase{"AccessFormHelp", [](TMainForm &main) { LogonHelp(main, true); },
                       [] {
                           return NoBrowserText(QStringLiteral("the help page"),
                                                HelpTopicFile(QStringLiteral("logon/access_logon.html")));
                       }},
        TNoBrowserCase{"Homepage", [](TMainForm &main) { TriggerAction(main, "actHomepage"); },
                       [] { return NoBrowserText(QStringLiteral("the home page"), HomepageUrl()); }},
        TNoBrowserCase{"SupportEmail", [](TMainForm &main) { TriggerAction(main, "actSupportEmail"); },
                       [] {
                           return QStringLiteral("No e-mail program could be started. Write to ") +
                                  SupportEmailAddress() + QLatin1Char('.');
                       }}),
    [](const auto &info) { return std::string(info.param.Name); });

// Sessions made as a user makes them: both sides logged on as the logon form
// leaves them, the wizard of the convert type walked page by page with the
// controls a user touches (the pages fill the session's models), and the
// session saved as the wizard's Save Session saves it, with the logon
// sections a batch file that keeps its logons adds. Needs a QApplication
// (the offscreen platform will do) and the session object factory set.
#pragma once

#include "convert/UConvertSession.h"
#include "database/UDBConvertObjectFactory.h"
#include "database/UDBDictionary.h"
#include "database/UDBLogon.h"
#include "database/UDBObjectFactory.h"
#include "database/UUniSqlExecutor.h"
#include "database/access/UAccessDBLogonOption.h"
#include "foundation/URttiUtil.h"
#include "wizards/forms/USummaryDlg.h"
#include "wizards/frame/UConvertSessionViewConfiguration.h"
#include "wizards/models/UDBSide.h"
#include "wizards/variants/UConvertWizard.h"
#include "wizards/variants/UWizardHostDlg.h"
#include "wizards/variants/UWizardVariants.h"
#include "platform/dac/Uni.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace bench {

// One side of the copy as the window's logon leaves it: the Access logon
// option as the logon form fills it (the file, Unicode unticked), applied to
// the connection and connected; its dictionary, SQL executor and convert
// factory.
struct TBenchSide
{
    TBenchSide(const QString &file, const QString &role)
    {
        Logon = std::make_unique<TDBLogon>(QStringLiteral("Access"));
        auto *option = TRttiUtil::Cast<TAccessDBLogonOption>(Logon->GetDBLogonOption());
        option->Database = file;
        option->UseUnicode = QStringLiteral("False");
        option->ApplyToConnection(Logon->GetConnection());
        Logon->GetConnection()->SetLoginPrompt(false);
        Logon->GetConnection()->Connect();
        Dictionary = TDBObjectFactory::CreateDictionary(Logon->GetConnection());
        Executor = TDBObjectFactory::CreateSqlExecutor(Logon->GetConnection());
        ConvertFactory.SetConnection(Logon->GetConnection());
        Side.Role = role;
        Side.DBType = QStringLiteral("Access");
        Side.Dictionary = Dictionary.get();
        Side.Logon = Logon.get();
        Side.SqlExecutor = Executor.get();
        Side.ConvertFactory = &ConvertFactory;
    }
    ~TBenchSide() { Logon->Logoff(); }
    TBenchSide(const TBenchSide &) = delete;
    TBenchSide &operator=(const TBenchSide &) = delete;

    std::unique_ptr<TDBLogon> Logon;
    std::unique_ptr<TDBDictionary> Dictionary;
    std::unique_ptr<TUniSqlExecutor> Executor;
    TDBConvertObjectFactory ConvertFactory;
    TDBSide Side;
};

// Both sides logged on and published as the program's sides while it lives.
struct TBenchSides
{
    TBenchSides(const QString &source, const QString &target)
        : Source(std::make_unique<TBenchSide>(source, QStringLiteral("source"))),
          Target(std::make_unique<TBenchSide>(target, QStringLiteral("target")))
    {
        SetSourceDBSide(&Source->Side);
        SetTargetDBSide(&Target->Side);
    }
    ~TBenchSides()
    {
        SetSourceDBSide(nullptr);
        SetTargetDBSide(nullptr);
    }
    TBenchSides(const TBenchSides &) = delete;
    TBenchSides &operator=(const TBenchSides &) = delete;

    std::unique_ptr<TBenchSide> Source;
    std::unique_ptr<TBenchSide> Target;
};

[[noreturn]] inline void WalkFailed(const char *what, const QString &detail = QString())
{
    std::fprintf(stderr, "wizard walk: %s %s\n", what, qPrintable(detail));
    std::exit(3);
}

inline QWidget *CurrentPage(TConvertWizard &wizard)
{
    return wizard.Host()->CurrentPage();
}

template <class T>
T *OnPage(TConvertWizard &wizard, const char *name)
{
    T *control = CurrentPage(wizard)->findChild<T *>(QString::fromLatin1(name));
    if (!control)
        WalkFailed("no control", QString::fromLatin1(name) + QStringLiteral(" on ") + CurrentPage(wizard)->objectName());
    return control;
}

// What a user does to choose an entry of a drop-down list.
inline void Pick(TConvertWizard &wizard, const char *combo, const QString &text)
{
    auto *box = OnPage<QComboBox>(wizard, combo);
    const int index = box->findText(text);
    if (index < 0)
        WalkFailed("no entry", text + QStringLiteral(" in ") + QString::fromLatin1(combo));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

inline void PickRadio(TConvertWizard &wizard, const QString &text)
{
    for (QRadioButton *radio : CurrentPage(wizard)->findChildren<QRadioButton *>())
        if (radio->text().remove(QLatin1Char('&')) == text) {
            radio->click();
            return;
        }
    WalkFailed("no choice", text);
}

// Ticks exactly the named items of the source item list.
inline void Tick(TConvertWizard &wizard, const QStringList &names)
{
    auto *grid = OnPage<QTableWidget>(wizard, "grdTableList");
    for (int row = 0; row < grid->rowCount(); ++row)
        grid->item(row, 0)->setCheckState(names.contains(grid->item(row, 1)->text()) ? Qt::Checked : Qt::Unchecked);
}

// Next on the current page; the walk stops when the page does not let it on.
inline void Next(TConvertWizard &wizard)
{
    QWidget *page = CurrentPage(wizard);
    OnPage<QAbstractButton>(wizard, "btnNext")->click();
    if (CurrentPage(wizard) == page)
        WalkFailed("the page kept Next:", page->objectName());
}

// The session of the convert type as the wizard saves it into file: the
// walk fills the pages up to the Summary page (as a user does), the pages
// are validated and saved into the session, the session is written, and the
// logon sections of both sides join it. A message box shown on the way ends
// the benchmark naming its text.
inline void SaveWizardSession(const QString &convertType, const std::function<void(TConvertWizard &)> &walk,
                              const QString &file, TBenchSides &sides)
{
    std::unique_ptr<TConvertWizard> wizard = NewConvertWizard(convertType);
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            WalkFailed("message shown:", box->text());
    });
    watch.start();
    QTimer::singleShot(0, wizard->Host(), [&] {
        walk(*wizard);
        if (CurrentPage(*wizard) != wizard->SummaryPage())
            WalkFailed("the walk did not reach the Summary page; it is on", CurrentPage(*wizard)->objectName());
        wizard->ViewConfiguration()->SaveAll();
        wizard->Session()->SaveToFile(file);
        wizard->Host()->done(QDialog::Rejected);
    });
    wizard->Execute();
    sides.Source->Logon->GetDBLogonOption()->SaveToIni(file, QStringLiteral("SourceDB"));
    sides.Target->Logon->GetDBLogonOption()->SaveToIni(file, QStringLiteral("TargetDB"));
}

} // namespace bench

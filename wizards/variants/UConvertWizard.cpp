/*
 * Builds a convert wizard's pages, connects them to a session and runs the conversion. Init makes
 * the pages in their step order, then the UI package, the session and the view configuration,
 * which is given the other two. The host shows the pages, while FPages keeps their order for
 * stepping back. From the summary, SummaryNext opens the convert page and calls Run, which ends in
 * FinishRun whether or not the conversion throws. Init must come before Execute and
 * LoadSessionFile, which use what it creates.
 */
#include "wizards/variants/UConvertWizard.h"

#include "wizards/frame/UControlEvents.h"
#include "wizards/forms/UConvertDlg.h"
#include "convert/UConvertSession.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "wizards/frame/UConvertSessionViewConfiguration.h"
#include "convert/UConvertTypeOptions.h"
#include "wizards/frame/UConvertUIPackage.h"
#include "wizards/frame/UDataConvertController.h"
#include "foundation/ULog.h"
#include "foundation/URttiUtil.h"
#include "wizards/frame/USessionControllerIntf.h"
#include "wizards/forms/USummaryDlg.h"
#include "wizards/variants/UWizardHostDlg.h"

#include <QMetaObject>

TConvertWizard::TConvertWizard(std::unique_ptr<TConvertTypeOptions> options)
    : FOwnedOptions(std::move(options)), FConvertTypeOptions(FOwnedOptions.get()),
      FHost(std::make_unique<TWizardHostDlg>())
{
    FHost->IsRunning = [this] { return FRunning; };
}

TConvertWizard::~TConvertWizard()
{
    // The UI package, the session, the view configuration (its controllers
    // and views), the steps, then the host with its pages: a view unhooks
    // itself from controls that are still there.
    FUIPackage.reset();
    FSession.reset();
    FViewConfiguration.reset();
    FSteps.clear();
    FPages.clear();
    FHost.reset();
}

std::unique_ptr<TWizardDlg> TConvertWizard::NewPage(const QString &itemType, const QString &pageName)
{
    std::unique_ptr<QObject> form = RequireSessionObjectFactory().NewDialog(itemType, pageName);
    auto *page = dynamic_cast<TWizardDlg *>(form.get());
    if (!page)
        TRttiUtil::RaiseCastError(QStringLiteral("TForm"), QStringLiteral("TWizardDlg"),
                                  ClassNameOf(typeid(*form)));
    // Ownership is let go only after the cast has succeeded, so a form of the wrong class is still
    // freed when the cast error is raised.
    form.release();
    return std::unique_ptr<TWizardDlg>(page);
}

TWizardDlg *TConvertWizard::AddPage(std::unique_ptr<TWizardDlg> page)
{
    TWizardDlg *raw = page.release();
    FHost->AddPage(raw);
    // The host has the page by now; FPages only borrows it and records the order, in which a
    // page's index is also its step number.
    FPages.push_back(raw);
    return raw;
}

void TConvertWizard::Init()
{
    const TConvertTypeOptions &options = *FConvertTypeOptions;
    CreateSourcePages();
    FDestPage = AddPage(NewPage(options.DestType, options.IsNToN() ? QStringLiteral("DestSet") : QStringLiteral("Dest")));
    CreateExtraPages();
    {
        std::unique_ptr<TWizardDlg> summary = NewPage(options.DestType, QStringLiteral("Summary"));
        // The typed pointer is taken before AddPage moves the page away. The summary comes from
        // the destination type, the convert page from the source type.
        FSummaryPage = TRttiUtil::Cast<TSummaryDlg>(summary.get());
        AddPage(std::move(summary));
        std::unique_ptr<TWizardDlg> convert = NewPage(options.SourceType, QStringLiteral("Convert"));
        FConvertPage = TRttiUtil::Cast<TConvertDlg>(convert.get());
        AddPage(std::move(convert));
    }
    FDestPage->OnNext = [this](TWizardDlg *page) { DestPageNext(page); };
    FSummaryPage->OnNext = [this](TWizardDlg *page) { SummaryNext(page); };
    for (auto &page : FPages) {
        // Runs after the last AddPage, so that every page gets the Back and Close handlers.
        page->OnBack = [this](TWizardDlg *p) { BackStep(p); };
        page->OnClose = [this](TWizardDlg *p, TCloseAction &action) { CloseStep(p, action); };
    }
    // These reach the view configuration when they run: it is made below.
    FConvertPage->OnStop = [this](QObject *) { FViewConfiguration->Stop(); };
    FConvertPage->OnSaveSession = [this](QObject *) { FViewConfiguration->SaveSession(); };
    FConvertPage->OnCloseQuery = [this](QObject *, bool &canClose) {
        canClose = FViewConfiguration->CanCloseSession();
    };
    FConvertPage->OnView = [this](QObject *) { FViewConfiguration->ViewTarget(); };

    FUIPackage = TConvertSessionObjectFactory::As<TConvertUIPackage>(
        RequireSessionObjectFactory().NewConvertUIPackage(options));
    // A hook for subclasses: the package exists, but the pages are not bound to it and there is no
    // session yet.
    AfterUIPackageCreated();
    BindPages();
    // The session takes over the options, while FConvertTypeOptions goes on pointing at the same
    // object. FOwnedOptions is empty afterwards, so Init can run only once.
    FSession = RequireSessionObjectFactory().NewSession(std::move(FOwnedOptions));
    AfterSessionCreated();
    FViewConfiguration = TConvertSessionObjectFactory::As<TConvertSessionViewConfiguration>(
        RequireSessionObjectFactory().NewViewConfiguration(FSession.get(), FUIPackage.get()));
    FSteps.clear();
    SetStepCaptions();
    for (size_t i = 0; i < FPages.size(); ++i)
        FPages[i]->SetSteps(FSteps, static_cast<int>(i));
    ShowPage(FPages.front());
}

void TConvertWizard::AfterSessionCreated()
{
}

void TConvertWizard::AfterUIPackageCreated()
{
}

void TConvertWizard::AddStep(const QString &name, const QString &comment)
{
    // One entry per step in the form name=comment, for example "Source=Choose a table".
    FSteps << name + QLatin1Char('=') + comment;
}

int TConvertWizard::IndexOfPage(const TWizardDlg *page) const
{
    for (size_t i = 0; i < FPages.size(); ++i)
        if (FPages[i] == page)
            return static_cast<int>(i);
    return -1;
}

TWizardDlg *TConvertWizard::CurrentPage() const
{
    return FHost->CurrentPage();
}

void TConvertWizard::ShowPage(TWizardDlg *page)
{
    FHost->ShowPage(page);
}

int TConvertWizard::ShowModal(TWizardDlg *page)
{
    ShowPage(page);
    return FHost->exec();
}

int TConvertWizard::Execute()
{
    return ShowModal(FPages.front());
}

void TConvertWizard::LoadSessionFile(const QString &fileName)
{
    TLog::Global()->Debug(QStringLiteral("Load session file: ") + fileName);
    FViewConfiguration->LoadSessionFile(fileName);
    // Opens the host modally, so loading a file returns only when the dialog is closed.
    ShowSummary();
}

void TConvertWizard::ShowSummary()
{
    FSummaryPage->SetSession(FSession.get());
    ShowModal(FSummaryPage);
}

void TConvertWizard::BackStep(TWizardDlg *page)
{
    const int i = IndexOfPage(page);
    // Index 2 goes back to 1. The first page (0) and a page that is not in the list (-1) stay
    // where they are.
    if (i > 0)
        ShowPage(FPages[static_cast<size_t>(i - 1)]);
}

void TConvertWizard::CloseStep(TWizardDlg *, TCloseAction &)
{
    // FClosing stops a second entry, should ending the host's dialog close the page and come back
    // here. During a run the close is not carried out; FinishRun takes up a pending one
    // afterwards.
    if (FClosing || FRunning)
        return;
    FClosing = true;
    FHost->done(QDialog::Rejected);
    FClosing = false;
}

void TConvertWizard::SummaryNext(TWizardDlg *)
{
    ShowPage(FConvertPage);
    Run();
}

void TConvertWizard::Run()
{
    // The views' values must be in the options before Execute works from them.
    FViewConfiguration->SaveAll();
    FConvertPage->BeginConvert();
    // Raised only now, so an exception from SaveAll or BeginConvert leaves the flag false.
    FRunning = true;
    try {
        FViewConfiguration->Execute();
    } catch (...) {
        // A failed run must leave the running state as well, or CloseStep would go on refusing to
        // close; the exception then goes on to the caller.
        FinishRun();
        throw;
    }
    FinishRun();
}

void TConvertWizard::FinishRun()
{
    // Cleared before the pending close is queued, since CloseStep returns early while it is set.
    FRunning = false;
    FConvertPage->EndConvert();
    // A Close that came while the stopped run unwound is carried out now
    // that the run has returned, after whatever the run raised was shown.
    if (FConvertPage->TakePendingClose())
        QMetaObject::invokeMethod(
            FHost.get(), [page = QPointer<TConvertDlg>(FConvertPage)] {
                // The call is queued, so the page may be gone when it runs; the QPointer is then
                // null and nothing happens.
                if (page)
                    CallGuarded([&page] { page->CloseClicked(); });
            },
            Qt::QueuedConnection);
    // Reached after a failed run too. The cast gives null when there is no item map controller or
    // it lacks this interface, and the update is skipped.
    if (auto *itemMap = dynamic_cast<TItemMapControllerIntf *>(FViewConfiguration->ItemMapController()))
        itemMap->UpdateNewItemNames();
}

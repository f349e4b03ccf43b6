// A conversion wizard: the pages of one convert type (from the session
// object factory), the session and its view configuration, Back, Next and
// Close between the pages, and the run from the Summary page. The variants
// (one item, many items into one, many into many) make the source pages,
// bind the UI parts to the pages and handle Next on their own pages.
//
// Make a wizard with NewConvertWizard (UWizardVariants.h); the
// constructor alone does not build it, since building calls the variant's
// overrides.
#pragma once

#include "platform/rtl/RtlObject.h"
#include "wizards/forms/UWizardDlg.h"

#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

class TConvertDlg;
class TConvertSession;
class TConvertSessionViewConfiguration;
class TConvertTypeOptions;
class TConvertUIPackage;
class TSummaryDlg;
class TWizardHostDlg;

class TConvertWizard : public TObject
{
public:
    explicit TConvertWizard(std::unique_ptr<TConvertTypeOptions> options);
    ~TConvertWizard() override;
    TConvertWizard(const TConvertWizard &) = delete;
    TConvertWizard &operator=(const TConvertWizard &) = delete;

    // Builds the pages, the UI package, the session and the view
    // configuration; a failure leaves nothing shown.
    void Init();

    // Shows the first page modally; returns when the wizard is closed.
    int Execute();
    // Loads the session file into the wizard, then shows the Summary page
    // modally. A file that fails to load raises before anything is shown.
    void LoadSessionFile(const QString &fileName);

    // --- What the pages and tests see
    TWizardHostDlg *Host() const { return FHost.get(); }
    TWizardDlg *CurrentPage() const;
    // In the order they were added; the host's page stack owns them.
    const std::vector<QPointer<TWizardDlg>> &Pages() const { return FPages; }
    const QStringList &Steps() const { return FSteps; }
    TConvertSession *Session() const { return FSession.get(); }
    TConvertUIPackage *UIPackage() const { return FUIPackage.get(); }
    TConvertSessionViewConfiguration *ViewConfiguration() const { return FViewConfiguration.get(); }
    TWizardDlg *DestPage() const { return FDestPage; }
    TSummaryDlg *SummaryPage() const { return FSummaryPage; }
    TConvertDlg *ConvertPage() const { return FConvertPage; }
    const TConvertTypeOptions *ConvertTypeOptions() const { return FConvertTypeOptions; }
    bool Running() const { return FRunning; }

protected:
    virtual void CreateSourcePages() = 0;
    virtual void CreateExtraPages() = 0;
    virtual void SetStepCaptions() = 0;
    virtual void BindPages() = 0;
    virtual void AfterSessionCreated();
    virtual void AfterUIPackageCreated();
    virtual void DestPageNext(TWizardDlg *page) = 0;
    virtual void ShowSummary();

    // A page of the factory for the item type and page kind.
    std::unique_ptr<TWizardDlg> NewPage(const QString &itemType, const QString &pageName);
    // Hands the page to the host, which owns it from then on, and appends it
    // to Pages; returns it.
    TWizardDlg *AddPage(std::unique_ptr<TWizardDlg> page);
    // Shows the page in place of the current one.
    void ShowPage(TWizardDlg *page);
    // Shows the page modally: the wizard's modal loop runs until it is closed.
    int ShowModal(TWizardDlg *page);
    void AddStep(const QString &name, const QString &comment);
    int IndexOfPage(const TWizardDlg *page) const;
    // Next on a destination page: the destination side, then the field map
    // validate; the field map is saved and tells the preview.
    bool DestAndFieldMapValid();
    // The Summary page shows the session's description and comes up.
    void GoToSummary();

private:
    void BackStep(TWizardDlg *page);
    void CloseStep(TWizardDlg *page, TCloseAction &action);
    void SummaryNext(TWizardDlg *page);
    void Run();
    void FinishRun();

    std::unique_ptr<TConvertTypeOptions> FOwnedOptions; // until the session takes them
    TConvertTypeOptions *FConvertTypeOptions;
    std::unique_ptr<TConvertSession> FSession;
    std::unique_ptr<TConvertUIPackage> FUIPackage;
    std::unique_ptr<TConvertSessionViewConfiguration> FViewConfiguration;
    QStringList FSteps;
    TWizardDlg *FDestPage = nullptr;
    TSummaryDlg *FSummaryPage = nullptr;
    TConvertDlg *FConvertPage = nullptr;
    std::vector<QPointer<TWizardDlg>> FPages; // owned by FHost's page stack
    bool FClosing = false;
    bool FRunning = false;
    std::unique_ptr<TWizardHostDlg> FHost;
};

// The three kinds of copy wizard: one source item into one destination item
// ("TableToTable", "QueryToTable"), many similar source items into one
// ("TableSetToTable"), and many items into as many, with a page that maps
// them ("TableSetToTableSet").
#pragma once

#include "wizards/variants/UConvertWizard.h"

class TOpenUrlDlg;

class T1To1Wizard : public TConvertWizard
{
public:
    using TConvertWizard::TConvertWizard;
    TOpenUrlDlg *UrlPage() const { return FUrlPage; }
    TWizardDlg *SourcePage() const { return FSourcePage; }

protected:
    void CreateSourcePages() override;
    void CreateExtraPages() override;
    void SetStepCaptions() override;
    void BindPages() override;
    void DestPageNext(TWizardDlg *page) override;
    void ShowSummary() override;

private:
    void UrlPageNext(TWizardDlg *page);
    void SourcePageNext(TWizardDlg *page);
    TOpenUrlDlg *FUrlPage = nullptr;
    TWizardDlg *FSourcePage = nullptr;
};

// What the two many-item variants share: the source set page, the optional
// first-item page (file sources only) and their Next steps.
class TNItemWizard : public TConvertWizard
{
public:
    explicit TNItemWizard(std::unique_ptr<TConvertTypeOptions> options);
    bool HasSourceFirstPage() const { return FHasSourceFirstPage; }
    TWizardDlg *SourceSetPage() const { return FSourceSetPage; }
    TWizardDlg *SourceFirstPage() const { return FSourceFirstPage; }

protected:
    void CreateSourcePages() override;
    // Binds the source area's choice and item parts to their pages.
    void BindSourcePages();

private:
    void SourceSetPageNext(TWizardDlg *page);
    void SourceFirstPageNext(TWizardDlg *page);
    bool FHasSourceFirstPage;
    TWizardDlg *FSourceSetPage = nullptr;
    TWizardDlg *FSourceFirstPage = nullptr;
};

class TNTo1Wizard : public TNItemWizard
{
public:
    using TNItemWizard::TNItemWizard;

protected:
    void CreateExtraPages() override;
    void SetStepCaptions() override;
    void BindPages() override;
    void AfterSessionCreated() override;
    void DestPageNext(TWizardDlg *page) override;
};

class TNToNWizard : public TNItemWizard
{
public:
    using TNItemWizard::TNItemWizard;
    TWizardDlg *MapPage() const { return FMapPage; }

protected:
    void CreateExtraPages() override;
    void SetStepCaptions() override;
    void BindPages() override;
    void DestPageNext(TWizardDlg *page) override;

private:
    void MapPageNext(TWizardDlg *page);
    TWizardDlg *FMapPage = nullptr;
};

// The wizard of the convert type: T1To1Wizard, TNTo1Wizard or TNToNWizard,
// built (pages, session, view configuration) and ready to Execute or
// LoadSessionFile. Takes the options over. Raises the factory's error for an
// unsupported type.
std::unique_ptr<TConvertWizard> NewConvertWizard(std::unique_ptr<TConvertTypeOptions> options);
// The same for a convert type name ("TableToTable" ...).
std::unique_ptr<TConvertWizard> NewConvertWizard(const QString &convertType);
// The wizard for a saved session, by the file's convert type (as the session
// object factory reads it), not yet loaded: call LoadSessionFile (FileName).
std::unique_ptr<TConvertWizard> NewConvertWizardForSessionFile(const QString &fileName);

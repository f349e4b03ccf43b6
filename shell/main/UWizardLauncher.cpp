#include "shell/main/UWizardLauncher.h"

#include "convert/UConvertTypeOptions.h"
#include "wizards/variants/UConvertWizard.h"
#include "wizards/variants/UWizardVariants.h"

namespace {

TConvertWizardMaker &wizardMaker()
{
    static TConvertWizardMaker maker;
    return maker;
}

TConvertWizard *&runningWizard()
{
    static TConvertWizard *wizard = nullptr;
    return wizard;
}

// Marks the wizard as the running one for the life of the object.
class TRunningWizard
{
public:
    explicit TRunningWizard(TConvertWizard *wizard) : FPrevious(runningWizard()) { runningWizard() = wizard; }
    ~TRunningWizard() { runningWizard() = FPrevious; }
    TRunningWizard(const TRunningWizard &) = delete;
    TRunningWizard &operator=(const TRunningWizard &) = delete;

private:
    TConvertWizard *FPrevious;
};

} // namespace

void RunConvertWizard(QWidget *, const QString &convertType, const QString &sessionFile)
{
    // The session made by the wizard takes the options over.
    std::unique_ptr<TConvertTypeOptions> options = TConvertTypeOptions::CreateFromConvertType(convertType);
    std::unique_ptr<TConvertWizard> wizard =
        wizardMaker() ? wizardMaker()(std::move(options)) : NewConvertWizard(std::move(options));
    if (!wizard)
        return;
    TRunningWizard running(wizard.get());
    if (sessionFile.isEmpty())
        wizard->Execute();
    else
        wizard->LoadSessionFile(sessionFile);
}

void SetConvertWizardMaker(TConvertWizardMaker maker)
{
    wizardMaker() = std::move(maker);
}

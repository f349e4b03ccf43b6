/*
 * Makes a wizard for a convert type and runs it, either fresh or from a session file. The maker
 * set by SetConvertWizardMaker is used while there is one, otherwise NewConvertWizard.
 */
#include "shell/main/UWizardLauncher.h"

#include "convert/UConvertTypeOptions.h"
#include "wizards/variants/UConvertWizard.h"
#include "wizards/variants/UWizardVariants.h"

namespace {

// A local static is made on first use, so a maker can be set at any time during start-up.
TConvertWizardMaker &wizardMaker()
{
    static TConvertWizardMaker maker;
    return maker;
}

} // namespace

void RunConvertWizard(QWidget *, const QString &convertType, const QString &sessionFile)
{
    // The session made by the wizard takes the options over.
    std::unique_ptr<TConvertTypeOptions> options = TConvertTypeOptions::CreateFromConvertType(convertType);
    std::unique_ptr<TConvertWizard> wizard =
        wizardMaker() ? wizardMaker()(std::move(options)) : NewConvertWizard(std::move(options));
    // A maker may return null; then nothing is started.
    if (!wizard)
        return;
    if (sessionFile.isEmpty())
        wizard->Execute();
    else
        wizard->LoadSessionFile(sessionFile);
}

void SetConvertWizardMaker(TConvertWizardMaker maker)
{
    wizardMaker() = std::move(maker);
}

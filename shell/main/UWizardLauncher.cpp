#include "UWizardLauncher.h"

#include "DialogServices.h"
#include "UDialogFactory.h"

QString WizardClassOf(const QString &convertType)
{
    if (convertType == QLatin1String("TableToTable") || convertType == QLatin1String("QueryToTable"))
        return QStringLiteral("T1To1Wizard");
    if (convertType == QLatin1String("TableSetToTableSet"))
        return QStringLiteral("TNToNWizard");
    if (convertType == QLatin1String("TableSetToTable"))
        return QStringLiteral("TNTo1Wizard");
    return QString();
}

void RunConvertWizard(QWidget *mainForm, const QString &convertType, const QString &)
{
    // The copy wizards are not part of the program yet.
    MessageDlg(TDialogFactory::NotAvailableText(QStringLiteral("The ") + convertType + QStringLiteral(" wizard")),
               TMsgDlgType::mtInformation, mbOK, mainForm);
}

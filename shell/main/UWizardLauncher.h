// Starts a copy wizard for a convert type, new or from a saved session
// file, modally over the main window.
#pragma once

#include <QString>

class QWidget;

// The wizard class the convert type is copied with: "T1To1Wizard" for
// "TableToTable" and "QueryToTable", "TNToNWizard" for "TableSetToTableSet",
// "TNTo1Wizard" for "TableSetToTable"; empty for another type.
QString WizardClassOf(const QString &convertType);

// The wizard of the convert type, on its first page or, with a session file,
// loaded from it on its summary page; returns when it closes.
void RunConvertWizard(QWidget *mainForm, const QString &convertType, const QString &sessionFile = QString());

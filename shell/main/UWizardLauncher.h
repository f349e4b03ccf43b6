// Starts a copy wizard for a convert type, new or from a saved session
// file, modally over the main window.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;
class TConvertTypeOptions;
class TConvertWizard;

// The wizard of the convert type (NewConvertWizard picks T1To1Wizard,
// TNTo1Wizard or TNToNWizard), on its first page or, with a session file,
// loaded from it on its summary page; returns when it closes and frees it.
// Errors pass through.
void RunConvertWizard(QWidget *mainForm, const QString &convertType, const QString &sessionFile = QString());

// Replaces the maker of the wizards (tests watch what is started; null
// restores NewConvertWizard).
using TConvertWizardMaker = std::function<std::unique_ptr<TConvertWizard>(std::unique_ptr<TConvertTypeOptions>)>;
void SetConvertWizardMaker(TConvertWizardMaker maker);

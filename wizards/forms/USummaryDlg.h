// Base of the Summary page forms: they show the session's description.
#pragma once

#include "wizards/forms/UWizardDlg.h"

class TConvertSession;

class TSummaryDlg : public TWizardDlg
{
    Q_OBJECT
public:
    using TWizardDlg::TWizardDlg;
    virtual void SetSession(TConvertSession *session) = 0;
};

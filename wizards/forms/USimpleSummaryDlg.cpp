/*
 * Builds the summary page; setupUi comes first because ConfigureSummaryPage looks up the form's
 * log file edit.
 */
#include "wizards/forms/USimpleSummaryDlg.h"
#include "wizards/frame/UFindComponent.h"
#include "ui_SimpleSummaryDlg.h"
#include "convert/UConvertSession.h"
#include "wizards/forms/UWizardPageSetup.h"

TSimpleSummaryDlg::TSimpleSummaryDlg(QWidget *parent) : TSummaryDlg(parent), ui(std::make_unique<Ui::SimpleSummaryDlg>())
{
    ui->setupUi(this);
    ConfigureSummaryPage(this);
    InitFrame();
}

TSimpleSummaryDlg::~TSimpleSummaryDlg() = default;

void TSimpleSummaryDlg::SetSession(TConvertSession *session)
{
    // Replaces the whole memo text; the session must not be null.
    ui->memSummary->setPlainText(session->GetDescription());
}

/*
 * Builds the summary page and fills its memo from a session.
 */
#include "wizards/forms/UPreviewSummaryDlg.h"
#include "wizards/frame/UFindComponent.h"
#include "ui_PreviewSummaryDlg.h"
#include "convert/UConvertSession.h"
#include "wizards/forms/UWizardPageSetup.h"

TPreviewSummaryDlg::TPreviewSummaryDlg(QWidget *parent) : TSummaryDlg(parent), ui(std::make_unique<Ui::PreviewSummaryDlg>())
{
    ui->setupUi(this);
    ConfigureSummaryPage(this);
    InitFrame();
}

TPreviewSummaryDlg::~TPreviewSummaryDlg() = default;

void TPreviewSummaryDlg::SetSession(TConvertSession *session)
{
    // Shows the description as it is now; later changes need another call. The session must not be
    // null.
    ui->memSummary->setPlainText(session->GetDescription());
}

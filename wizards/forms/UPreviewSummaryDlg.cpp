#include "UPreviewSummaryDlg.h"
#include "UFindComponent.h"
#include "ui_PreviewSummaryDlg.h"
#include "UConvertSession.h"
#include "UWizardPageSetup.h"

TPreviewSummaryDlg::TPreviewSummaryDlg(QWidget *Parent) : TSummaryDlg(Parent), ui(std::make_unique<Ui::PreviewSummaryDlg>())
{
    ui->setupUi(this);
    ConfigureSummaryPage(this);
    InitFrame();
}

TPreviewSummaryDlg::~TPreviewSummaryDlg() = default;

void TPreviewSummaryDlg::SetSession(TConvertSession *Session)
{
    ui->memSummary->setPlainText(Session->GetDescription());
}

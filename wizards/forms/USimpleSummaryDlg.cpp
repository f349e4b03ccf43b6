#include "USimpleSummaryDlg.h"
#include "UFindComponent.h"
#include "ui_SimpleSummaryDlg.h"
#include "UConvertSession.h"
#include "UWizardPageSetup.h"

TSimpleSummaryDlg::TSimpleSummaryDlg(QWidget *Parent) : TSummaryDlg(Parent), ui(std::make_unique<Ui::SimpleSummaryDlg>())
{
    ui->setupUi(this);
    ConfigureSummaryPage(this);
    InitFrame();
}

TSimpleSummaryDlg::~TSimpleSummaryDlg() = default;

void TSimpleSummaryDlg::SetSession(TConvertSession *Session)
{
    ui->memSummary->setPlainText(Session->GetDescription());
}

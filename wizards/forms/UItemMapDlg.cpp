#include "UItemMapDlg.h"
#include "UFindComponent.h"
#include "ui_ItemMapDlg.h"
#include "UWizardPageSetup.h"

TItemMapDlg::TItemMapDlg(QWidget *Parent) : TWizardDlg(Parent), ui(std::make_unique<Ui::ItemMapDlg>())
{
    ui->setupUi(this);
    ConfigureItemMapPage(this, ui->grdTables);
    RegisterGridColumns(ui->grdTables, {QStringLiteral("clmInclude"), QStringLiteral("clmSourceTable"), QStringLiteral("clmDestTable"), QStringLiteral("clmFields"), QStringLiteral("clmResult"), QStringLiteral("clmRows")});
    InitFrame();
}

TItemMapDlg::~TItemMapDlg() = default;

#include "USetTableDlg.h"
#include "UFindComponent.h"
#include "ui_SetTableDlg.h"
#include "UWizardPageSetup.h"

TSetTableDlg::TSetTableDlg(QWidget *Parent) : TWizardDlg(Parent), ui(std::make_unique<Ui::SetTableDlg>())
{
    ui->setupUi(this);
    SetGlyph(ui->btnNewTable, QStyle::SP_FileDialogNewFolder);
    SetGlyph(ui->btnRefreshTables, QStyle::SP_BrowserReload);
    RegisterGridColumns(ui->grdFields, {QStringLiteral("clmInclude"), QStringLiteral("clmFileData"), QStringLiteral("clmFieldName"), QStringLiteral("clmDataFormat"), QStringLiteral("clmNullIf")});
    InitFrame();
}

TSetTableDlg::~TSetTableDlg() = default;

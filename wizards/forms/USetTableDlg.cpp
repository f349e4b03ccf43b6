#include "wizards/forms/USetTableDlg.h"
#include "wizards/frame/UFindComponent.h"
#include "ui_SetTableDlg.h"
#include "wizards/forms/UWizardPageSetup.h"

TSetTableDlg::TSetTableDlg(QWidget *parent) : TWizardDlg(parent), ui(std::make_unique<Ui::SetTableDlg>())
{
    ui->setupUi(this);
    SetGlyph(ui->btnNewTable, QStyle::SP_FileDialogNewFolder);
    SetGlyph(ui->btnRefreshTables, QStyle::SP_BrowserReload);
    RegisterGridColumns(ui->grdFields, {QStringLiteral("clmInclude"), QStringLiteral("clmFileData"), QStringLiteral("clmFieldName"), QStringLiteral("clmDataFormat"), QStringLiteral("clmNullIf")});
    // The include box needs little room and a format such as
    // "yyyy-mm-dd hh:mi:ss" much; so sized, the map and its headers fit the
    // page when the hidden NULLIF column gives its room to the names.
    const int widths[] = {56, 100, 100, 140, 60};
    for (int column = 0; column < 5; ++column)
        ui->grdFields->setColumnWidth(column, widths[column]);
    InitFrame();
}

TSetTableDlg::~TSetTableDlg() = default;

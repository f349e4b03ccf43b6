/*
 * Builds the query page, passing the edit actions in the order in which ConfigureQueryEditor
 * connects them: cut, copy, paste, select all.
 */
#include "wizards/forms/UOpenQueryDlg.h"
#include "wizards/frame/UFindComponent.h"
#include "ui_OpenQueryDlg.h"
#include "wizards/forms/UWizardPageSetup.h"

TOpenQueryDlg::TOpenQueryDlg(QWidget *parent) : TWizardDlg(parent), ui(std::make_unique<Ui::OpenQueryDlg>())
{
    ui->setupUi(this);
    ConfigureQueryEditor(this, ui->edtSql, ui->tbWrap, {ui->actCut, ui->actCopy, ui->actPaste, ui->actSelectAll});
    InitFrame();
}

TOpenQueryDlg::~TOpenQueryDlg() = default;

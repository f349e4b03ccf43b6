/*
 * Builds the two destination forms; setupUi must create the controls first, because InitFrame then
 * looks them up by name.
 */
#include "wizards/filedest/USetFileDlg.h"

#include "ui_SetFileDlg.h"
#include "ui_SetFolderDlg.h"

TSetFileDlg::TSetFileDlg(QWidget *parent) : TWizardDlg(parent), ui(std::make_unique<Ui::SetFileDlg>())
{
    ui->setupUi(this);
    InitFrame();
}

TSetFileDlg::~TSetFileDlg() = default;

TSetFolderDlg::TSetFolderDlg(QWidget *parent) : TWizardDlg(parent), ui(std::make_unique<Ui::SetFolderDlg>())
{
    ui->setupUi(this);
    InitFrame();
}

TSetFolderDlg::~TSetFolderDlg() = default;

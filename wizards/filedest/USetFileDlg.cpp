#include "wizards/filedest/USetFileDlg.h"

#include "ui_SetFileDlg.h"
#include "ui_SetFolderDlg.h"

TSetFileDlg::TSetFileDlg(QWidget *Parent) : TWizardDlg(Parent), ui(std::make_unique<Ui::SetFileDlg>())
{
    ui->setupUi(this);
    InitFrame();
}

TSetFileDlg::~TSetFileDlg() = default;

TSetFolderDlg::TSetFolderDlg(QWidget *Parent) : TWizardDlg(Parent), ui(std::make_unique<Ui::SetFolderDlg>())
{
    ui->setupUi(this);
    InitFrame();
}

TSetFolderDlg::~TSetFolderDlg() = default;

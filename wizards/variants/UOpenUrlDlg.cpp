#include "UOpenUrlDlg.h"

#include "DialogServices.h"
#include "ui_OpenUrlDlg.h"

TOpenUrlDlg::TOpenUrlDlg(QWidget *Parent) : TWizardDlg(Parent), ui(std::make_unique<Ui::OpenUrlDlg>())
{
    ui->setupUi(this);
    InitFrame();
}

TOpenUrlDlg::~TOpenUrlDlg() = default;

QString TOpenUrlDlg::Url() const
{
    return ui->edtUrl->text();
}

void TOpenUrlDlg::SetUrl(const QString &Url)
{
    ui->edtUrl->setText(Url);
}

QString TOpenUrlDlg::SaveToFileName() const
{
    return ui->edtSaveToFileName->text();
}

void TOpenUrlDlg::SetSaveToFileName(const QString &FileName)
{
    ui->edtSaveToFileName->setText(FileName);
}

bool TOpenUrlDlg::InputCheck()
{
    if (Url().isEmpty()) {
        ShowMessage(QStringLiteral("Please enter URL."), this);
        ui->edtUrl->setFocus();
        return false;
    }
    if (SaveToFileName().isEmpty()) {
        ShowMessage(QStringLiteral("Please enter \"Save To\" filename."), this);
        ui->edtSaveToFileName->setFocus();
        return false;
    }
    return true;
}

bool TOpenUrlDlg::DownloadCheck()
{
    return InputCheck();
}

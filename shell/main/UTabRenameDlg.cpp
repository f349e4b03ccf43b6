#include "shell/main/UTabRenameDlg.h"
#include "ui_UTabRenameDlg.h"

TTabRenameDlg::TTabRenameDlg(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TabRenameDlg>())
{
    ui->setupUi(this);
    connect(ui->OKBtn, &QPushButton::clicked, this, &TTabRenameDlg::OKBtnClick);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &TTabRenameDlg::CancelBtnClick);
    // Esc and the close box reject without the Cancel button: the flag was
    // cleared when the name was set, so they count as Cancel.
}

TTabRenameDlg::~TTabRenameDlg() = default;

void TTabRenameDlg::SetCurrentName(const QString &name)
{
    ui->lblCurrentName->setText(name);
    ui->edtNewName->setText(name);
    ui->edtNewName->selectAll();
    ui->edtNewName->setFocus();
    FAccepted = false;
}

QString TTabRenameDlg::NewName() const
{
    return ui->edtNewName->text();
}

void TTabRenameDlg::OKBtnClick()
{
    FAccepted = true;
    accept();
}

void TTabRenameDlg::CancelBtnClick()
{
    FAccepted = false;
    reject();
}

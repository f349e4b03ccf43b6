/*
 * Builds the table page's controls, then lets InitFrame find and connect the common wizard
 * buttons.
 */
#include "wizards/forms/UOpenTableDlg.h"
#include "wizards/frame/UFindComponent.h"
#include "ui_OpenTableDlg.h"

TOpenTableDlg::TOpenTableDlg(QWidget *parent) : TWizardDlg(parent), ui(std::make_unique<Ui::OpenTableDlg>())
{
    ui->setupUi(this);
    InitFrame();
}

TOpenTableDlg::~TOpenTableDlg() = default;

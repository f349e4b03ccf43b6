/*
 * Creates the controls before InitConvertFrame, which raises an error when a run button is
 * missing.
 */
#include "wizards/forms/UOutputDlg.h"
#include "wizards/frame/UFindComponent.h"
#include "ui_OutputDlg.h"

TOutputDlg::TOutputDlg(QWidget *parent) : TConvertDlg(parent), ui(std::make_unique<Ui::OutputDlg>())
{
    ui->setupUi(this);
    InitConvertFrame();
}

TOutputDlg::~TOutputDlg() = default;

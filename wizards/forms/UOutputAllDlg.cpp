/*
 * Builds the page, then connects its run buttons through InitConvertFrame, which calls InitFrame
 * itself.
 */
#include "wizards/forms/UOutputAllDlg.h"
#include "wizards/frame/UFindComponent.h"
#include "ui_OutputAllDlg.h"

TOutputAllDlg::TOutputAllDlg(QWidget *parent) : TConvertDlg(parent), ui(std::make_unique<Ui::OutputAllDlg>())
{
    ui->setupUi(this);
    InitConvertFrame();
}

TOutputAllDlg::~TOutputAllDlg() = default;

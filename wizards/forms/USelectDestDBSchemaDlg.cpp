/*
 * Builds the destination tables page with its import type preset to the first item, Replace.
 */
#include "wizards/forms/USelectDestDBSchemaDlg.h"
#include "wizards/frame/UFindComponent.h"
#include "ui_SelectDestDBSchemaDlg.h"

TSelectDestDBSchemaDlg::TSelectDestDBSchemaDlg(QWidget *parent) : TWizardDlg(parent), ui(std::make_unique<Ui::SelectDestDBSchemaDlg>())
{
    ui->setupUi(this);
    ui->rgConvertType->SetColumns(3);
    ui->rgConvertType->SetItems({QStringLiteral("&Replace"), QStringLiteral("&Append"), QStringLiteral("S&truct Only")});
    // Must follow SetColumns and SetItems, since both recreate the buttons and lose the choice.
    ui->rgConvertType->SetItemIndex(0);
    RegisterGridColumns(ui->grdTableList, {QStringLiteral("clmDestTable")});
    InitFrame();
}

TSelectDestDBSchemaDlg::~TSelectDestDBSchemaDlg() = default;

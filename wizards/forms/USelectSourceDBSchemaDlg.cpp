/*
 * Builds the source tables page and registers its grid columns by name.
 */
#include "wizards/forms/USelectSourceDBSchemaDlg.h"
#include "wizards/frame/UFindComponent.h"
#include "ui_SelectSourceDBSchemaDlg.h"

TSelectSourceDBSchemaDlg::TSelectSourceDBSchemaDlg(QWidget *parent) : TWizardDlg(parent), ui(std::make_unique<Ui::SelectSourceDBSchemaDlg>())
{
    ui->setupUi(this);
    RegisterGridColumns(ui->grdTableList, {QStringLiteral("clmSourceInclude"), QStringLiteral("clmSourceTable")});
    // Connects only the buttons it finds, so the form can do without btnBack.
    InitFrame();
}

TSelectSourceDBSchemaDlg::~TSelectSourceDBSchemaDlg() = default;

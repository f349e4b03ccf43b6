#include "wizards/forms/UItemMapDlg.h"
#include "wizards/frame/UFindComponent.h"
#include "ui_ItemMapDlg.h"
#include "wizards/forms/UWizardPageSetup.h"

TItemMapDlg::TItemMapDlg(QWidget *parent) : TWizardDlg(parent), ui(std::make_unique<Ui::ItemMapDlg>())
{
    ui->setupUi(this);
    // Table names need the room: at the default width "Destination Item"
    // was cut and "Order Details" wrapped. Set before the page setup, which
    // hands a hidden column's width on to its neighbours.
    const int widths[] = {56, 150, 150, 50, 80, 60};
    for (int column = 0; column < 6; ++column)
        ui->grdTables->setColumnWidth(column, widths[column]);
    ConfigureItemMapPage(this, ui->grdTables);
    RegisterGridColumns(ui->grdTables, {QStringLiteral("clmInclude"), QStringLiteral("clmSourceTable"), QStringLiteral("clmDestTable"), QStringLiteral("clmFields"), QStringLiteral("clmResult"), QStringLiteral("clmRows")});
    InitFrame();
}

TItemMapDlg::~TItemMapDlg() = default;

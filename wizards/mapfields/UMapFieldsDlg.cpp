#include "UMapFieldsDlg.h"

#include "UFindComponent.h"
#include "UGridCells.h"
#include "ui_MapFieldsDlg.h"

#include <QPushButton>
#include <QTableWidget>

#include <cmath>

TMapFieldsDlg::TMapFieldsDlg(QWidget *Parent)
    : QDialog(Parent), ui(std::make_unique<Ui::MapFieldsDlg>()), FDestDelegate(std::make_unique<TPickListDelegate>()),
      FFormatDelegate(std::make_unique<TComboTextDelegate>())
{
    ui->setupUi(this);
    MarkAsForm(this);
    RegisterGridColumns(ui->grdFields, {QStringLiteral("clmInclude"), QStringLiteral("clmSourceField"),
                                        QStringLiteral("clmDestField"), QStringLiteral("clmDateFormat"),
                                        QStringLiteral("clmNullIf")});
    ui->grdFields->setItemDelegateForColumn(DestColumn, FDestDelegate.get());
    ui->grdFields->setItemDelegateForColumn(FormatColumn, FFormatDelegate.get());
    ui->grdFields->setColumnHidden(NullIfColumn, true);
    ui->grdFields->setColumnWidth(SourceColumn, 160);
    ui->grdFields->setColumnWidth(DestColumn, 160);
    ui->grdFields->setColumnWidth(FormatColumn, 120);
    ui->grdFields->setEditTriggers(QAbstractItemView::AllEditTriggers);
    connect(ui->OKBtn, &QPushButton::clicked, this, &TMapFieldsDlg::OKBtnClick);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &TMapFieldsDlg::CancelBtnClick);
}

TMapFieldsDlg::~TMapFieldsDlg()
{
    // The delegates go before the grid that still points at them.
    ui->grdFields->setItemDelegateForColumn(DestColumn, nullptr);
    ui->grdFields->setItemDelegateForColumn(FormatColumn, nullptr);
}

bool TMapFieldsDlg::Execute()
{
    FOK = false;
    exec();
    return FOK;
}

void TMapFieldsDlg::OKBtnClick()
{
    // A cell still being edited is part of what the user confirmed.
    if (QWidget *editor = ui->grdFields->focusWidget(); editor && editor != ui->grdFields)
        ui->grdFields->setFocus();
    FOK = true;
    done(QDialog::Accepted);
}

void TMapFieldsDlg::CancelBtnClick()
{
    FOK = false;
    done(QDialog::Rejected);
}

void TMapFieldsDlg::reject()
{
    CancelBtnClick();
}

QTableWidget *TMapFieldsDlg::grdFields() const { return ui->grdFields; }
QPushButton *TMapFieldsDlg::btnSelectAll() const { return ui->btnSelectAll; }
QPushButton *TMapFieldsDlg::btnSelectNone() const { return ui->btnSelectNone; }
QPushButton *TMapFieldsDlg::OKBtn() const { return ui->OKBtn; }
QPushButton *TMapFieldsDlg::CancelBtn() const { return ui->CancelBtn; }

void TMapFieldsDlg::SetFormatChoices(const QStringList &Choices)
{
    QTableWidget *grid = ui->grdFields;
    gridcells::SetColumnChoices(grid, FormatColumn, Choices);
    if (Choices.isEmpty()) {
        if (grid->isColumnHidden(FormatColumn))
            return;
        const int width = grid->columnWidth(FormatColumn);
        FFormatShare = int(std::nearbyint(width / 2.0));
        gridcells::HideColumnSharing(grid, FormatColumn, SourceColumn, DestColumn);
        return;
    }
    if (grid->isColumnHidden(FormatColumn)) {
        grid->setColumnHidden(FormatColumn, false);
        grid->setColumnWidth(SourceColumn, grid->columnWidth(SourceColumn) - FFormatShare);
        grid->setColumnWidth(DestColumn, grid->columnWidth(DestColumn) - FFormatShare);
        FFormatShare = 0;
    }
}

QStringList TMapFieldsDlg::FormatChoices() const
{
    return gridcells::PickChoices(ui->grdFields, FormatColumn);
}

/*
 * Shows the field-map grid modally and reports whether it was confirmed. The buttons and Escape
 * end in OKBtnClick or CancelBtnClick, which set FOK before done() ends the modal loop; Execute
 * returns that flag, not the result of exec().
 */
#include "wizards/mapfields/UMapFieldsDlg.h"

#include "wizards/frame/UFindComponent.h"
#include "ui_MapFieldsDlg.h"

#include <QPushButton>
#include <QTableWidget>

TMapFieldsDlg::TMapFieldsDlg(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::MapFieldsDlg>())
{
    ui->setupUi(this);
    MarkAsForm(this);
    // The names stand in the order of the column constants, from IncludeColumn 0 to NullIfColumn
    // 4.
    RegisterGridColumns(ui->grdFields, {QStringLiteral("clmInclude"), QStringLiteral("clmSourceField"),
                                        QStringLiteral("clmDestField"), QStringLiteral("clmDateFormat"),
                                        QStringLiteral("clmNullIf")});
    ui->grdFields->setColumnHidden(NullIfColumn, true);
    ui->grdFields->setColumnWidth(SourceColumn, 160);
    ui->grdFields->setColumnWidth(DestColumn, 160);
    ui->grdFields->setColumnWidth(FormatColumn, 120);
    connect(ui->OKBtn, &QPushButton::clicked, this, &TMapFieldsDlg::OKBtnClick);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &TMapFieldsDlg::CancelBtnClick);
}

TMapFieldsDlg::~TMapFieldsDlg() = default;

bool TMapFieldsDlg::Execute()
{
    // The same dialog object can be shown again, so the answer of an earlier run is cleared first.
    FOK = false;
    exec();
    return FOK;
}

void TMapFieldsDlg::OKBtnClick()
{
    // A cell still being edited is part of what the user confirmed.
    ui->grdFields->setFocus();
    FOK = true;
    done(QDialog::Accepted);
}

void TMapFieldsDlg::CancelBtnClick()
{
    FOK = false;
    // Calls done() and not reject(), which is overridden to come back here and would recurse
    // without end.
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

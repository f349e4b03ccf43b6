/*
 * Answers the wizard pages' requests to see data by passing them to the main window or by opening
 * a modal window for the length of the call.
 */
#include "shell/objects/UShellDataViews.h"

#include "platform/rtl/Exception.h"
#include "database/UDBObjectFactory.h"
#include "shell/main/UMainForm.h"
#include "shell/sql/USqlForm.h"
#include "shell/objects/UViewDataForm.h"

#include <QApplication>

namespace {

TMainForm &RequireMainForm()
{
    TMainForm *main = MainForm();
    if (!main)
        throw Exception(QStringLiteral("No query window is available here."));
    return *main;
}

// The modal windows open above the wizard that asks for them.
QWidget *ModalParent()
{
    // Falls back to the main window, which may be null; the form then simply has no parent.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return MainForm();
}

} // namespace

void TShellTableDataViewer::ViewSourceTableData(const QString &sql)
{
    RequireMainForm().ViewSourceTableData(sql);
}

void TShellTableDataViewer::ViewTargetTableData(const QString &sql)
{
    RequireMainForm().ViewTargetTableData(sql);
}

void TShellTableDataViewer::RunSqlWindowModal(TDBObjectFactory *side, const QString &sql)
{
    std::unique_ptr<TSqlForm> form = TSqlForm::Create(side);
    form->SetSqlText(sql);
    form->RunModal();
}

void TShellTableDataViewer::ShowDataView(TDBObjectFactory *side, const QString &sql)
{
    // Checked before the form is built, so a missing side raises an error and shows no empty
    // window.
    if (!side || !side->GetDictionary())
        throw Exception(QStringLiteral("The data view has no database side."));
    TViewDataForm form(ModalParent());
    form.SetDBObject(side);
    form.ShowData(sql);
}

void ShellDataViewsInit()
{
    // A function-local static lives until the program ends, so the registered pointer stays valid,
    // and a repeated call registers the same object.
    static TShellTableDataViewer viewer;
    SetTableDataViewer(&viewer);
}

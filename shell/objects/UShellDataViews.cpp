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
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return MainForm();
}

} // namespace

void TShellTableDataViewer::ViewSourceTableData(const QString &Sql)
{
    RequireMainForm().ViewSourceTableData(Sql);
}

void TShellTableDataViewer::ViewTargetTableData(const QString &Sql)
{
    RequireMainForm().ViewTargetTableData(Sql);
}

void TShellTableDataViewer::RunSqlWindowModal(TDBObjectFactory *Side, const QString &Sql)
{
    std::unique_ptr<TSqlForm> form = TSqlForm::Create(Side);
    form->SetSqlText(Sql);
    form->RunModal();
}

void TShellTableDataViewer::ShowDataView(TDBObjectFactory *Side, const QString &Sql)
{
    if (!Side || !Side->GetDictionary())
        throw Exception(QStringLiteral("The data view has no database side."));
    TViewDataForm form(ModalParent());
    form.SetDBObject(Side);
    form.ShowData(Sql);
}

void ShellDataViewsInit()
{
    static TShellTableDataViewer viewer;
    SetTableDataViewer(&viewer);
}

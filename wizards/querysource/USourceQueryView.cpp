/*
 * Wraps the SQL editor of a query page and its two optional buttons. One button reports a change
 * through DoChange, the other sends the text to the query window. GetSql and SetSql move the text
 * out and in, and a refused text brings the focus back to the editor.
 */
#include "wizards/querysource/USourceQueryView.h"

#include "platform/gui/DialogServices.h"
#include "platform/rtl/SysUtils.h"
#include "wizards/querysource/USourceQueryUIPackage.h"
#include "wizards/sides/UTableDataViewer.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

TSourceQueryView::TSourceQueryView(TSourceQueryUIPackage *uiPackage)
    : FEditor(uiPackage->edtSql), FGetFieldsButton(uiPackage->btnGetFields), FRunButton(uiPackage->btnRun)
{
    if (FGetFieldsButton)
        HookEvent(FGetFieldsButton, QStringLiteral("OnClick"), [this](QObject *sender) { DoChange(sender); });
    if (FRunButton)
        HookEvent(FRunButton, QStringLiteral("OnClick"), [this](QObject *) { RunClick(); });
}

bool TSourceQueryView::Validate()
{
    // Trimming serves the test only: a text of nothing but spaces is blank, yet GetSql returns the
    // surrounding spaces of any other.
    if (!Trim(FEditor->toPlainText()).isEmpty())
        return true;
    ShowMessage(QStringLiteral("Please input query."), FEditor->window());
    FEditor->setFocus();
    return false;
}

void TSourceQueryView::RefuseQuery(const QString &message)
{
    ShowError(message, FEditor->window());
    FEditor->setFocus();
}

QString TSourceQueryView::GetSql() const
{
    QString text = FEditor->toPlainText();
    // toPlainText parts its lines with a lone LF, so no CR gets doubled: "a", LF, "b" is three
    // characters and comes out as four.
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void TSourceQueryView::SetSql(const QString &sql)
{
    FEditor->setPlainText(sql);
}

void TSourceQueryView::RunClick()
{
    const QString sql = GetSql();
    // Unlike Validate, this drops a blank text without a message.
    if (Trim(sql).isEmpty())
        return;
    // The query window belongs to the program's main window, which publishes
    // itself at start-up; tools and tests may have none.
    TTableDataViewer *viewer = TableDataViewer();
    if (!viewer) {
        ShowMessage(QStringLiteral("No query window is available here."), FEditor->window());
        return;
    }
    viewer->ViewSourceTableData(sql);
}

#include "USourceQueryView.h"

#include "DialogServices.h"
#include "SysUtils.h"
#include "USourceQueryUIPackage.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

TQueryWindowOpener &QueryWindowOpener()
{
    static TQueryWindowOpener opener;
    return opener;
}

} // namespace

void SetQueryWindowOpener(TQueryWindowOpener Opener)
{
    QueryWindowOpener() = std::move(Opener);
}

TSourceQueryView::TSourceQueryView(TSourceQueryUIPackage *UIPackage)
    : FEditor(UIPackage->edtSql), FGetFieldsButton(UIPackage->btnGetFields), FRunButton(UIPackage->btnRun)
{
    if (FGetFieldsButton)
        HookEvent(FGetFieldsButton, QStringLiteral("OnClick"), [this](QObject *Sender) { DoChange(Sender); });
    if (FRunButton)
        HookEvent(FRunButton, QStringLiteral("OnClick"), [this](QObject *) { RunClick(); });
}

bool TSourceQueryView::Validate()
{
    if (!Trim(FEditor->toPlainText()).isEmpty())
        return true;
    ShowMessage(QStringLiteral("Please input query."), FEditor->window());
    FEditor->setFocus();
    return false;
}

QString TSourceQueryView::GetSql() const
{
    QString text = FEditor->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void TSourceQueryView::SetSql(const QString &Sql)
{
    FEditor->setPlainText(Sql);
}

void TSourceQueryView::RunClick()
{
    const QString sql = GetSql();
    if (Trim(sql).isEmpty())
        return;
    if (!QueryWindowOpener()) {
        ShowMessage(QStringLiteral("No query window is available here."), FEditor->window());
        return;
    }
    QueryWindowOpener()(sql);
}

// The one place where the form manager makes an SQL window: the window is
// made for its side and handed to the pager, and only once the pager has
// taken it does it load its file or text and run, so that a window the pager
// could not take never runs a statement.
#include "shell/main/UDBConvertFormManager.h"

#include "shell/sql/USqlForm.h"

QWidget *OpenSqlWindow(TMDIPager &pager, TDBObjectFactory *side, const QString &title, const TSqlWindowStart &start)
{
    QWidget *window = pager.AddForm(
        [&]() -> std::unique_ptr<QWidget> { return TSqlForm::Create(side); }, title);
    auto *form = dynamic_cast<TSqlForm *>(window);
    if (!form)
        return window;
    if (!start.SqlFile.isEmpty())
        form->LoadSqlFile(start.SqlFile);
    else if (!start.SqlText.isEmpty())
        form->SetSqlText(start.SqlText);
    if (start.Run)
        form->RunSql();
    return window;
}

/*
 * Installs a callback that builds the SQL window, fills it and runs it modally.
 */
#include "UShellSqlInit.h"

#include "USqlForm.h"
#include "USqlWindowOpener.h"

void ShellSqlInit()
{
    SetSqlWindowOpener([](TDBObjectFactory *Side, const QString &Sql) {
        std::unique_ptr<TSqlForm> form = TSqlForm::Create(Side);
        form->SetSqlText(Sql);
        form->RunModal();
    });
}

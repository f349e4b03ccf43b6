/*
 * Turns each menu-level request into a side, a title and a TSqlWindowStart, and passes all three
 * through Open, which adds the manager's pager. The window is then made by OpenSqlWindow, so no
 * state is kept here.
 */
#include "shell/main/UDBConvertFormManager.h"

#include "platform/rtl/SysUtils.h"
#include "database/UDBConvertApp.h"

QWidget *TDBConvertFormManager::Open(TDBObjectFactory *side, const QString &title, const TSqlWindowStart &start)
{
    return OpenSqlWindow(*Pager(), side, title, start);
}

QWidget *TDBConvertFormManager::NewSourceQuery(const QString &prefix)
{
    return Open(SourceDBObjectFactory(), prefix + QStringLiteral(" Query"), {});
}

QWidget *TDBConvertFormManager::NewTargetQuery(const QString &prefix)
{
    return Open(TargetDBObjectFactory(), prefix + QStringLiteral(" Query"), {});
}

QWidget *TDBConvertFormManager::OpenSourceSqlFile(const QString &fileName, const QString &prefix)
{
    // Only the file's name goes into the title: "Source Access:" with C:/data/a.sql gives "Source
    // Access: a.sql". The braces fill SqlFile, SqlText and Run in that order.
    return Open(SourceDBObjectFactory(), prefix + QStringLiteral(" ") + ExtractFileName(fileName), {fileName, {}, false});
}

QWidget *TDBConvertFormManager::OpenTargetSqlFile(const QString &fileName, const QString &prefix)
{
    return Open(TargetDBObjectFactory(), prefix + QStringLiteral(" ") + ExtractFileName(fileName), {fileName, {}, false});
}

QWidget *TDBConvertFormManager::ViewSourceTableData(const QString &sql, const QString &prefix)
{
    return Open(SourceDBObjectFactory(), prefix + QStringLiteral(" ") + sql, {{}, sql, true});
}

QWidget *TDBConvertFormManager::ViewTargetTableData(const QString &sql, const QString &prefix)
{
    return Open(TargetDBObjectFactory(), prefix + QStringLiteral(" ") + sql, {{}, sql, true});
}

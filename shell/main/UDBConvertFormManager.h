// The form manager of the database programs: SQL windows on the source or
// the target database as MDI children. The prefix is the main window's
// ("Source Access:").
#pragma once

#include "shell/main/UConvertFormManager.h"

#include <QString>

class TDBObjectFactory;

// How an SQL window starts: empty, with a file loaded, or with a statement
// that runs at once.
struct TSqlWindowStart
{
    QString SqlFile;
    QString SqlText;
    bool Run = false;
};

// Opens an SQL window on the side as a child of the pager, titled title;
// null when the window could not be made (the user has been told).
QWidget *OpenSqlWindow(TMDIPager &pager, TDBObjectFactory *side, const QString &title, const TSqlWindowStart &start);

class TDBConvertFormManager : public TConvertFormManager
{
public:
    using TConvertFormManager::TConvertFormManager;

    // Each returns the new window, or null when it could not be made.
    QWidget *NewSourceQuery(const QString &prefix);
    QWidget *NewTargetQuery(const QString &prefix);
    QWidget *OpenSourceSqlFile(const QString &fileName, const QString &prefix);
    QWidget *OpenTargetSqlFile(const QString &fileName, const QString &prefix);
    QWidget *ViewSourceTableData(const QString &sql, const QString &prefix);
    QWidget *ViewTargetTableData(const QString &sql, const QString &prefix);

private:
    QWidget *Open(TDBObjectFactory *side, const QString &title, const TSqlWindowStart &start);
};

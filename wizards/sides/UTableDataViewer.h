// The windows that show a table's rows or a statement's result, offered to
// the wizard pages. They live in the shell, which this layer must not link:
// the shell registers its viewer at start-up; tools and tests may have none.
#pragma once

#include <QString>

class TDBObjectFactory;

class TTableDataViewer
{
public:
    virtual ~TTableDataViewer() = default;
    // The main window's query window on the source connection: it runs the
    // statement and stays open beside the wizard.
    virtual void ViewSourceTableData(const QString &sql) = 0;
    // The same on the target connection.
    virtual void ViewTargetTableData(const QString &sql) = 0;
    // A query window on the side, shown modally; returns when it is closed.
    // A viewer without one raises "The SQL window is not available.".
    virtual void RunSqlWindowModal(TDBObjectFactory *side, const QString &sql);
    // The rows of the statement in the read-only data view, shown modally.
    // A viewer without one raises "The data view is not available.".
    virtual void ShowDataView(TDBObjectFactory *side, const QString &sql);
};

// The published viewer; null while the program has none.
TTableDataViewer *TableDataViewer();
// Publishes a viewer (not owned); null takes it off.
void SetTableDataViewer(TTableDataViewer *viewer);

// The registered viewer's windows; without a viewer they raise as a viewer
// lacking that window does.
void OpenSqlWindowModal(TDBObjectFactory *side, const QString &sql);
void ShowTableDataView(TDBObjectFactory *side, const QString &sql);

// The program's windows that show a table's rows in a query window, offered
// to the wizard pages: the main window implements it and publishes itself, so
// that the pages reach it without depending on the window layer.
#pragma once

#include <QString>

class TTableDataViewer
{
public:
    virtual ~TTableDataViewer() = default;
    // Opens a query window on the source connection and runs the statement.
    virtual void ViewSourceTableData(const QString &Sql) = 0;
    // The same on the target connection.
    virtual void ViewTargetTableData(const QString &Sql) = 0;
};

// The published viewer; null while the program has none (tests, tools).
TTableDataViewer *TableDataViewer();
// Publishes a viewer (not owned); null takes it off.
void SetTableDataViewer(TTableDataViewer *Viewer);

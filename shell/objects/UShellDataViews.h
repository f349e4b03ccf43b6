// The shell's windows behind the wizard pages' data views: the main window's
// query windows, the modal SQL window and the data view. The program
// registers them once at start-up.
#pragma once

#include "wizards/sides/UTableDataViewer.h"

class TShellTableDataViewer : public TTableDataViewer
{
public:
    // Without a main window (a tool, a test) these raise
    // "No query window is available here.".
    void ViewSourceTableData(const QString &sql) override;
    void ViewTargetTableData(const QString &sql) override;
    void RunSqlWindowModal(TDBObjectFactory *side, const QString &sql) override;
    void ShowDataView(TDBObjectFactory *side, const QString &sql) override;
};

// Publishes the shell's viewer to the wizard pages.
void ShellDataViewsInit();

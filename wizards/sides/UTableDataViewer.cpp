/*
 * Routes requests for data windows to one program-wide viewer. With no viewer published, the free
 * functions raise the same errors as the base class methods, so callers meet one message per
 * window in both cases.
 */
#include "wizards/sides/UTableDataViewer.h"

#include "platform/rtl/Exception.h"

namespace {

// Borrowed: whoever publishes a viewer must publish null before destroying it, or later calls
// would use a dead pointer.
TTableDataViewer *publishedViewer = nullptr;

[[noreturn]] void RaiseNoSqlWindow()
{
    throw Exception(QStringLiteral("The SQL window is not available."));
}

[[noreturn]] void RaiseNoDataView()
{
    throw Exception(QStringLiteral("The data view is not available."));
}

} // namespace

void TTableDataViewer::RunSqlWindowModal(TDBObjectFactory *, const QString &)
{
    RaiseNoSqlWindow();
}

void TTableDataViewer::ShowDataView(TDBObjectFactory *, const QString &)
{
    RaiseNoDataView();
}

TTableDataViewer *TableDataViewer()
{
    return publishedViewer;
}

void SetTableDataViewer(TTableDataViewer *viewer)
{
    publishedViewer = viewer;
}

void OpenSqlWindowModal(TDBObjectFactory *side, const QString &sql)
{
    if (!publishedViewer)
        RaiseNoSqlWindow();
    publishedViewer->RunSqlWindowModal(side, sql);
}

void ShowTableDataView(TDBObjectFactory *side, const QString &sql)
{
    if (!publishedViewer)
        RaiseNoDataView();
    publishedViewer->ShowDataView(side, sql);
}

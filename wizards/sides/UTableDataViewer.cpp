#include "UTableDataViewer.h"

namespace {
TTableDataViewer *publishedViewer = nullptr;
}

TTableDataViewer *TableDataViewer()
{
    return publishedViewer;
}

void SetTableDataViewer(TTableDataViewer *Viewer)
{
    publishedViewer = Viewer;
}

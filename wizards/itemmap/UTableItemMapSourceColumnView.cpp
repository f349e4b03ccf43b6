#include "UTableItemMapSourceColumnView.h"

void TTableItemMapSourceColumnView::InitColumns()
{
    HideIncludeColumn();
}

// The source tables of the "Map Items" page. Every chosen table takes part
// (the include column and the select buttons are hidden); leaving a table
// out is done on the page that chooses them.
#pragma once

#include "UItemMapSourceColumnView.h"

class TTableItemMapSourceColumnView : public TItemMapSourceColumnView
{
public:
    using TItemMapSourceColumnView::TItemMapSourceColumnView;

protected:
    void InitColumns() override;
};

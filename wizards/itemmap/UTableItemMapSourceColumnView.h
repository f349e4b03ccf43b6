// The source tables of the "Map Items" page. Every chosen table takes part
// (the include column and the select buttons are hidden); leaving a table
// out is done on the page that chooses them. The button of a source cell
// shows that table's rows in the data view.
#pragma once

#include "wizards/itemmap/UItemMapSourceColumnView.h"

#include <memory>

class TGridButtonColumn;

class TTableItemMapSourceColumnView : public TItemMapSourceColumnView
{
public:
    explicit TTableItemMapSourceColumnView(TItemMapUIPackage *package);
    ~TTableItemMapSourceColumnView() override;

    // The rows of the row's source table, on the source side.
    void ShowSourceTableData(int row);

protected:
    void InitColumns() override;

private:
    std::unique_ptr<TGridButtonColumn> FButtons;
};

// The fields column of the many-tables item map: one field map per source
// table, kept as that table's field-map text in the table map. A click on a
// row's fields cell edits it in the "Map Fields" dialog; a row with an
// existing target table and no map gets the automatic one; the page may be
// left only when every such row has a complete map.
#pragma once

#include "wizards/itemmap/UItemMapDestColumnController.h"

#include <memory>

class TFieldsMapper;
class TItemMapFiledsConfigColumnView;
class TNToNItemMapOptions;
class TTableFieldMapController;
class TTableItemMapDestColumnOptions;

class TTableItemMapFiledsConfigColumnController : public TItemMapFiledsConfigColumnController
{
public:
    TTableItemMapFiledsConfigColumnController();
    ~TTableItemMapFiledsConfigColumnController() override;

    void SetModel(TDataConvertModel *model) override;
    void InitUI() override;
    void LoadSessionOptions() override;
    void SaveSessionOptions() override;
    bool Validate() override;
    // Every row with an existing destination gets the automatic map again.
    void Refresh() override;

    // Points both sides at the row's tables and edits the row's map.
    void ConfigRowFields(int row);
    void DefaultRowFieldMap(int row);

    TFieldsMapper *Mapper() const { return FMapper.get(); }
    TItemMapFiledsConfigColumnView *FieldsView() const;

private:
    void SelectRowItems(int row);
    void StoreRowFieldMap(int row);
    void MarkFieldsCells();
    bool HasOwnTable(int row) const;

    TNToNItemMapOptions *FItemMapOptions = nullptr;
    TTableItemMapDestColumnOptions *FDestColumnOptions = nullptr;
    std::unique_ptr<TTableFieldMapController> FFieldMapController;
    std::unique_ptr<TFieldsMapper> FMapper;
};

// The field map of a table destination: the rows are the source's columns,
// each may pick a field of the target table, a new source or target maps the
// columns to fields by name (or by position when nothing matches and the
// counts agree), and leaving the page checks that the update key is mapped.
#pragma once

#include "wizards/fieldmap/UFieldMapController.h"
#include "wizards/fieldmap/UTableFieldMapView.h"

class TTableDestOptions;

class TTableFieldMapController : public TFieldMapController
{
public:
    TTableFieldMapController();
    ~TTableFieldMapController() override;

    void InitUI() override;
    bool Validate() override;
    void FillSourceFields() override;
    void FillDestFields() override;
    // Keeps the options; the format choices wait for InitUI.
    void SetDestOptions(TDestOptions *options) override;
    void SourceChanged() override;
    void DestChanged() override;

    // A field picked in a row: the row gets the format that matches it.
    void OnDestFieldChange(QObject *sender);
    void AutoMap();
    bool CheckUpdateKey();

    TTableFieldMapView *TableFieldMapView() const { return FTableView; }
    TTableDestOptions *TableDestOptions() const { return FTableDestOptions; }

    // Told when a cell of the grid becomes current; empty unless its owner sets it.
    TTableFieldMapView::TCellSelectEvent OnSelectCell;

private:
    void AutoMapRows();

    TTableFieldMapView *FTableView = nullptr;
    TTableDestOptions *FTableDestOptions = nullptr;
};

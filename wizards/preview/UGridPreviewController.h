// The preview of the Summary page: the sample rows of the source under the
// destination field names of the field map, with the columns that are not
// copied narrowed to nothing. It has no view and saves nothing.
#pragma once

#include "wizards/fieldmap/UPreviewController.h"

class QTableWidget;

class TGridPreviewController : public TPreviewController
{
public:
    TGridPreviewController();
    ~TGridPreviewController() override;

    void InitUI() override;
    void LoadSessionOptions() override;
    void SourceChanged() override;
    void FieldMapChanged() override;
    // Selects the column over all rows and scrolls it to the left edge.
    void SelectColumn(int index) override;

    void ShowRows();
    void ShowHeader();
    void HideUnusedColumns();

    QTableWidget *Grid() const { return FGrid; }

private:
    QString DestNameOfColumn(int column) const;

    QTableWidget *FGrid = nullptr;
};

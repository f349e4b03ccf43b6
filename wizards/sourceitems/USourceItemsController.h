// Moves the chosen item names between the include boxes of the grid and the
// chosen-items options. The grid's rows come from whoever owns this part
// (the schema choice fills it with the tables of the chosen schema).
#pragma once

#include "wizards/frame/UDataConvertController.h"

#include <QStringList>

class TSourceItemsOptions;
class TSourceItemsView;

class TSourceItemsController : public TDataConvertController
{
public:
    // The model must be chosen-items options.
    void SetModel(TDataConvertModel *model) override;
    // The package must be a chosen-items part.
    void InitUI() override;
    // Ticks the stored names among the rows there are.
    void LoadSessionOptions() override;
    void SaveSessionOptions() override;

    // Every name as a ticked row.
    void FillRows(const QStringList &names);

    TSourceItemsOptions *ItemsOptions() const { return FItemsOptions; }
    TSourceItemsView *ItemsView() const;

private:
    TSourceItemsOptions *FItemsOptions = nullptr;
};

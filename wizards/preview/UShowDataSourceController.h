// The source page controller of a table or query source with its data grid:
// the real controller of the type does the work; every change it reports
// redraws the grid from the source options' sample rows before it goes on to
// the source side.
#pragma once

#include "wizards/sides/USourceController.h"
#include "wizards/tablesource/USourceDataGridMapper.h"

#include <memory>

class TShowDataSourceController : public TSourceController
{
public:
    explicit TShowDataSourceController(const QString &originType);
    ~TShowDataSourceController() override;

    void SetSetType(const QString &setType) override;
    void SetModel(TDataConvertModel *model) override;
    void InitUIForSubControllers() override;
    void SelectItem(const QString &name) override;

    TSourceController *SourcePart() const { return FSourceController.get(); }
    const QString &OriginType() const { return FOriginType; }
    TSourceDataGridMapper *GridMapper() const { return FGridMapper.get(); }

private:
    void OnDataChange(QObject *sender);

    std::unique_ptr<TSourceController> FSourceController;
    QString FOriginType;
    std::unique_ptr<TSourceDataGridMapper> FGridMapper;
};

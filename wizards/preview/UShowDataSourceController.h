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
    explicit TShowDataSourceController(const QString &OriginType);
    ~TShowDataSourceController() override;

    void SetSetType(const QString &SetType) override;
    void SetModel(TDataConvertModel *Model) override;
    void InitUIForSubControllers() override;
    void SelectItem(const QString &Name) override;

    TSourceController *SourcePart() const { return FSourceController.get(); }
    const QString &OriginType() const { return FOriginType; }
    TSourceDataGridMapper *GridMapper() const { return FGridMapper.get(); }

private:
    void OnDataChange(QObject *Sender);

    std::unique_ptr<TSourceController> FSourceController;
    QString FOriginType;
    std::unique_ptr<TSourceDataGridMapper> FGridMapper;
};

// The source controller of a query: the SQL editor part is its only child.
// "Show Data" on the page saves the text into the query and then has the
// query source read its column names and first rows, which only happens for
// a statement that returns rows and changes nothing.
#pragma once

#include "wizards/sides/USourceController.h"

#include <memory>

class TQuerySourceOptions;
class TSourceQueryController;

class TQuerySourceController : public TSourceController
{
public:
    TQuerySourceController();
    ~TQuerySourceController() override;

    // The model must be query source options.
    void SetModel(TDataConvertModel *model) override;
    // The package must be a query source package.
    void InitUIForSubControllers() override;
    // A query has no named items to choose from.
    void SelectItem(const QString &name) override;

    TQuerySourceOptions *QuerySourceOptions() const { return FQuerySourceOptions; }
    TSourceQueryController *QueryController() const { return FQueryController.get(); }

private:
    TQuerySourceOptions *FQuerySourceOptions = nullptr;
    std::unique_ptr<TSourceQueryController> FQueryController;
};

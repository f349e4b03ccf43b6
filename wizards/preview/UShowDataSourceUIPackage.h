// The source page part of a table or query source with its data grid: the
// real part of the type (registered under its origin type) and the grid
// "grdData" that shows the first rows the source options have read.
#pragma once

#include "wizards/sides/USourceUIPackage.h"

#include <memory>

class QTableWidget;

class TShowDataSourceUIPackage : public TSourceUIPackage
{
public:
    explicit TShowDataSourceUIPackage(const QString &originType);
    ~TShowDataSourceUIPackage() override;

    // The wrapped part first; the grid is optional.
    void Bind(QObject *owner) override;

    TSourceUIPackage *SourcePart() const { return FSourcePackage.get(); }
    QTableWidget *DataGrid() const { return FDataGrid; }
    const QString &OriginType() const { return FOriginType; }

private:
    std::unique_ptr<TSourceUIPackage> FSourcePackage;
    QTableWidget *FDataGrid = nullptr;
    QString FOriginType;
};

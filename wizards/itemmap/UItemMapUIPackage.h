// The controls of the "Map Items" page: the grid of source-to-destination
// rows and its two select buttons, and the grid's column configuration that
// the Convert page's per-item results use. The null package (sessions of one
// destination) finds nothing.
#pragma once

#include "wizards/frame/USessionControllerIntf.h"
#include "wizards/frame/UUIPackage.h"

#include <memory>

class QPushButton;
class QTableWidget;

class TItemMapUIPackage : public TPartUIPackage, public TItemMapColumnConfigHolderIntf
{
public:
    TItemMapUIPackage();
    ~TItemMapUIPackage() override;

    void Bind(QObject *owner) override;
    TItemMapColumnConfig *ColumnConfig() const override { return FColumnConfig.get(); }

    QTableWidget *grdTables = nullptr;
    QPushButton *btnSelectAll = nullptr;
    QPushButton *btnSelectNone = nullptr;

private:
    std::unique_ptr<TItemMapColumnConfig> FColumnConfig;
};

class TNullItemMapUIPackage : public TItemMapUIPackage
{
public:
    void Bind(QObject *owner) override;
};

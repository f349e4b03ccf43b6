// The table source page part: its schema controls and its table controls.
// In the many-item wizards the item map picks the table, so the package
// locks both choices there.
#pragma once

#include "wizards/sides/USourceUIPackage.h"

#include <memory>

class TSourceSchemaUIPackage;
class TSourceTableUIPackage;

class TTableSourceUIPackage : public TSourceUIPackage
{
public:
    TTableSourceUIPackage();
    ~TTableSourceUIPackage() override;

    void Bind(QObject *owner) override;

    TSourceSchemaUIPackage *SchemaPart() const { return FSchemaPackage.get(); }
    TSourceTableUIPackage *TablePart() const { return FTablePackage.get(); }

private:
    std::unique_ptr<TSourceSchemaUIPackage> FSchemaPackage;
    std::unique_ptr<TSourceTableUIPackage> FTablePackage;
};

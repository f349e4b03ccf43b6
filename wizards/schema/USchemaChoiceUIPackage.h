// The controls of the source set page of the many-tables copies: the schema
// part and the list of the schema's tables to include.
#pragma once

#include "wizards/frame/UUIPackage.h"

#include <memory>

class TSourceItemsUIPackage;
class TSourceSchemaUIPackage;

class TSchemaChoiceUIPackage : public TPartUIPackage
{
public:
    TSchemaChoiceUIPackage();
    ~TSchemaChoiceUIPackage() override;

    // The schema part, then the list.
    void Bind(QObject *owner) override;

    TSourceSchemaUIPackage *SchemaPart() const { return FSchemaPart.get(); }
    TSourceItemsUIPackage *ItemsPart() const { return FItemsPart.get(); }

private:
    std::unique_ptr<TSourceSchemaUIPackage> FSchemaPart;
    std::unique_ptr<TSourceItemsUIPackage> FItemsPart;
};

// The controls of the target set page of the many-tables copy: the target
// schema part and the import-type choice.
#pragma once

#include "wizards/frame/UUIPackage.h"

#include <memory>

class TDestBatchDBUIPackage;
class TDestSchemaUIPackage;

class TSchemaContainUIPackage : public TPartUIPackage
{
public:
    TSchemaContainUIPackage();
    ~TSchemaContainUIPackage() override;

    // The schema part, then the import type.
    void Bind(QObject *owner) override;

    TDestSchemaUIPackage *SchemaPart() const { return FSchemaPart.get(); }
    TDestBatchDBUIPackage *BatchPart() const { return FBatchPart.get(); }

private:
    std::unique_ptr<TDestSchemaUIPackage> FSchemaPart;
    std::unique_ptr<TDestBatchDBUIPackage> FBatchPart;
};

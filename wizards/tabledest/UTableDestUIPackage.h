// The destination of a copy into one table: the target schema part and the
// target table part, bound to the same page in that order.
#pragma once

#include "wizards/frame/UUIPackage.h"

#include <memory>

class TDestSchemaUIPackage;
class TDestTableUIPackage;

class TTableDestUIPackage : public TPartUIPackage
{
public:
    TTableDestUIPackage();
    ~TTableDestUIPackage() override;

    void Bind(QObject *owner) override;

    TDestSchemaUIPackage *SchemaPart() const { return FSchemaPart.get(); }
    TDestTableUIPackage *TablePart() const { return FTablePart.get(); }

private:
    std::unique_ptr<TDestSchemaUIPackage> FSchemaPart;
    std::unique_ptr<TDestTableUIPackage> FTablePart;
};

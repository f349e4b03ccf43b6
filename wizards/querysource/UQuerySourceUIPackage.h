// The source part of a query page: the SQL editor part.
#pragma once

#include "wizards/sides/USourceUIPackage.h"

#include <memory>

class TSourceQueryUIPackage;

class TQuerySourceUIPackage : public TSourceUIPackage
{
public:
    TQuerySourceUIPackage();
    ~TQuerySourceUIPackage() override;

    void Bind(QObject *owner) override;

    TSourceQueryUIPackage *QueryPart() const { return FQueryPart.get(); }

private:
    std::unique_ptr<TSourceQueryUIPackage> FQueryPart;
};

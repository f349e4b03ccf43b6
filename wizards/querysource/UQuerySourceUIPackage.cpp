#include "UQuerySourceUIPackage.h"

#include "USourceQueryUIPackage.h"

TQuerySourceUIPackage::TQuerySourceUIPackage() : FQueryPart(std::make_unique<TSourceQueryUIPackage>()) {}

TQuerySourceUIPackage::~TQuerySourceUIPackage() = default;

void TQuerySourceUIPackage::Bind(QObject *Owner)
{
    FQueryPart->Bind(Owner);
}

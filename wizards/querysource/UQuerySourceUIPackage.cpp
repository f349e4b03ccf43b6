/*
 * Owns the SQL editor part of a query page and forwards Bind to it with the same owner.
 */
#include "wizards/querysource/UQuerySourceUIPackage.h"

#include "wizards/querysource/USourceQueryUIPackage.h"

TQuerySourceUIPackage::TQuerySourceUIPackage() : FQueryPart(std::make_unique<TSourceQueryUIPackage>()) {}

TQuerySourceUIPackage::~TQuerySourceUIPackage() = default;

void TQuerySourceUIPackage::Bind(QObject *owner)
{
    FQueryPart->Bind(owner);
}

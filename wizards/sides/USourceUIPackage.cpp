/*
 * Starts a source item's package as SetType1To1; its maker may change that.
 */
#include "wizards/sides/USourceUIPackage.h"

TSourceUIPackage::TSourceUIPackage()
    : SetType(QStringLiteral("SetType1To1"))
{
}

TSourceUIPackage::~TSourceUIPackage() = default;

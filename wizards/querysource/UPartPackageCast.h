// The checked conversion a controller makes of the part package it was bound
// to: a package of another class (or none) fails with the cast error that
// names the part base, the class wanted and the one found.
#pragma once

#include "foundation/URttiUtil.h"
#include "wizards/frame/UUIPackage.h"

template <class T>
T *CastPartPackage(TUIPackage *package)
{
    if (T *typed = dynamic_cast<T *>(package))
        return typed;
    TRttiUtil::RaiseCastError(QStringLiteral("TPartUIPackage"), TRttiUtil::TypeName<T>(),
                              package ? package->ClassName() : QStringLiteral("nil"));
}

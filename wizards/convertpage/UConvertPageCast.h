// The checked casts of the Summary and Convert page parts: a page part bound
// to a package or model of another class fails at bind time with the cast
// error naming the base, the wanted class and the real one.
#pragma once

#include "platform/rtl/RtlObject.h"
#include "foundation/URttiUtil.h"
#include "wizards/frame/UUIPackage.h"

template <class Package>
Package *CastPartUIPackage(TUIPackage *uiPackage)
{
    if (auto *package = dynamic_cast<Package *>(uiPackage))
        return package;
    TRttiUtil::RaiseCastError(QStringLiteral("TPartUIPackage"), TRttiUtil::TypeName<Package>(),
                              uiPackage ? uiPackage->ClassName() : QStringLiteral("nil"));
}

// The checked conversions of the side parts: a part made by the factory, or a
// UI package handed to a controller, converted to the class the caller needs.
// A UI package of another class fails with the cast error naming the part
// base, the expected class and the real one.
#pragma once

#include "convert/UConvertSessionObjectFactory.h"
#include "foundation/URttiUtil.h"
#include "wizards/frame/UUIPackage.h"

#include <memory>

template <class T>
T *CastPartUIPackage(TUIPackage *package)
{
    if (!package)
        return nullptr;
    if (auto *typed = dynamic_cast<T *>(package))
        return typed;
    TRttiUtil::RaiseCastError(QStringLiteral("TPartUIPackage"), TRttiUtil::TypeName<T>(), package->ClassName());
}

template <class T>
std::unique_ptr<T> MadePartAs(std::unique_ptr<TObject> part)
{
    return TConvertSessionObjectFactory::As<T>(std::move(part));
}

/*
 * Registers the field map's two classes with the runtime type registry, passing over a class that
 * is already there.
 */
#include "wizards/fieldmap/UFieldMapClassInit.h"

#include "wizards/fieldmap/UFieldMapUIPackage.h"
#include "foundation/URttiUtil.h"
#include "wizards/fieldmap/UTableFieldMapController.h"

namespace {

template <class T>
void RegisterOnce()
{
    // The key is unit, dot, class: "TFieldMapUIPackage" gives
    // "UFieldMapUIPackage.TFieldMapUIPackage".
    const QString name = TRttiUtil::TypeName<T>();
    if (!TRttiUtil::IsRegistered(QStringLiteral("U") + name.mid(1) + QLatin1Char('.') + name))
        TRttiUtil::RegisterType<T>();
}

} // namespace

void FieldMapClassInit()
{
    RegisterOnce<TFieldMapUIPackage>();
    RegisterOnce<TTableFieldMapController>();
}

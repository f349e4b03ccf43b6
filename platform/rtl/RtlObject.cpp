/*
 * Turns a C++ type_info into a bare class name, reading the dynamic type for objects.
 */
#include "platform/rtl/RtlObject.h"

#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

QString ClassNameOf(const std::type_info &type)
{
    int status = 0;
    char *demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled : type.name());
    // The demangler allocates with malloc, so free must follow the copy.
    std::free(demangled);
    const qsizetype scope = name.lastIndexOf(QStringLiteral("::"));
    return scope >= 0 ? name.mid(scope + 2) : name;
}

QString TObject::ClassName() const
{
    return ClassNameOf(typeid(*this));
}

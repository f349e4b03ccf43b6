// Root of the program's class tree: a virtual destructor and the class name
// that checked casts and the class registry report.
#pragma once

#include <QString>

class TObject
{
public:
    TObject() = default;
    TObject(const TObject &) = default;
    TObject &operator=(const TObject &) = default;
    virtual ~TObject() = default;

    // The plain class name of the object's dynamic type, e.g. "TAccessWriter".
    QString ClassName() const;
};

// The plain class name of a C++ type_info (namespaces dropped).
QString ClassNameOf(const std::type_info &type);

// Where the program keeps its settings in the current user's registry. One
// spelling for every unit, so a reader finds all of them from here.
#pragma once

#include <QString>

// "Software\Quorvale": the company's key; the database kinds' logon lists and
// the office paths live right under it.
inline QString CompanyRegistryKey()
{
    return QStringLiteral("Software\\Quorvale");
}

// "Software\Quorvale\Tarnwick": the program's own settings and lists.
inline QString ProgramRegistryKey()
{
    return CompanyRegistryKey() + QStringLiteral("\\Tarnwick");
}

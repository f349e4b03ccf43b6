// Value names under the local machine's registry (the ODBC driver list).
#pragma once

#include <QString>
#include <QStringList>

class TStringList;

// Clears the list and fills it with the key's value names; empty when the
// key cannot be opened for reading.
void ReadMachineRegValueNames(const QString &keyPath, TStringList &list);
QStringList ReadMachineRegValueNames(const QString &keyPath);

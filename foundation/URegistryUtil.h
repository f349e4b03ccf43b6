// String values of the current user's registry, for settings that should
// exist once asked for. Never raises: a key that cannot be opened gives "".
#pragma once

#include <QString>

// The value; a missing value is written as "" (and stays) and gives "".
QString ReadUserRegString(const QString &keyPath, const QString &valueName);
void WriteUserRegString(const QString &keyPath, const QString &valueName, const QString &text);

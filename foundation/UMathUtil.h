// Number-text tests.
#pragma once

#include <QString>

// True when every character is 0-9 or an upper-case A-F and at least one
// A-F occurs ("1F"); false for "", "19", "1f" and anything else.
bool IsHexNotDecimal(const QString &text);

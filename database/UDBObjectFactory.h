// Name utilities of the database layer's object factory unit.
#pragma once

#include <QString>

// A unique variant of a name that must stay within maxLength characters:
// "_" and a counter of width - 1 digits are appended to the name cut to
// maxLength - width characters. A name that already ends in such a counter
// ("_" and at least width - 1 digits) gets the next number instead of a second
// counter, so "p_a_0" gives "p_a_0_001" and that gives "p_a_0_002". The result
// never exceeds maxLength: past the counter's width the name is cut further.
QString MakeNumberedName(const QString &name, int maxLength, int width);

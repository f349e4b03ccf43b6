// Splitting a line into blank-separated parameters the way a command line is
// split: double quotes group characters (blanks included) and are dropped.
// The substitution parser reads "DEFINE name=value" lines with it.
#pragma once

#include <QString>

// The parameter starting at or after pos; pos moves past it. Blanks and
// control characters, and empty "" pairs, before the parameter are skipped.
// A quote left open runs to the end of the text. Empty at the end.
QString NextParam(const QString &text, int &pos);
// The number of parameters after the first one.
int ParamCount(const QString &text);
// The parameter at index (0 is the first), empty when there are fewer.
QString GetParam(const QString &text, int index);

// Captions as the windows show them and as they are read out. A caption may
// mark its mnemonic with "&" ("&&" is a plain "&"); the text a caption stands
// for (a load type, a help topic) and the name a screen reader says are the
// caption without that mark. A caption keeps its blanks as given ("Load Type
// "); its accessible name does not.
#pragma once

#include <QString>

// The caption without its mnemonic mark: "Load &Type " is "Load Type ".
QString PlainCaption(const QString &caption);
// The name a screen reader says for a caption: plain, its line breaks as
// blanks, without blanks at either end.
QString AccessibleCaption(const QString &caption);
// The same for a text that marks no mnemonic (a message, whose "&" is
// shown as it is).
QString AccessibleText(const QString &text);

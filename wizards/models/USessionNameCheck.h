// Table and column names that come from a session file go into SQL text
// between "[" and "]". Access names cannot hold either bracket, so a name from
// a file that does is refused before it reaches any statement: it would end
// the quoted name early and let the rest of the text become SQL.
#pragma once

#include "convert/USessionKeys.h"

#include <QString>
#include <QStringList>

// True when the name holds "[" or "]".
bool HasNameBracket(const QString &name);
// Raises: The session file "<file>" names the <what> "<name>" in "<key>": a
// table or column name can not contain "[" or "]".
void CheckSessionName(const QString &name, const QString &what, const QString &key, const QString &fileName);
// A key's form that refuses a name holding a bracket, as CheckSessionName.
TKeyForm<QString> NameCheckedKeyForm(TKeyForm<QString> form, const QString &what);
void CheckSessionNames(const QStringList &names, const QString &what, const QString &key,
                       const QString &fileName);

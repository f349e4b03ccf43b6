// The rules on set types: a type holding "Set" stands for many items of the
// type before it ("TableSet" = many "Table" items).
#pragma once

#include <QString>

// True when the type contains "Set" (case-sensitive, anywhere).
bool IsSetType(const QString &type);
// The text before the first "Set"; empty when there is none.
QString SetTypeToItemType(const QString &type);
// "tables" for "TableSet", "collections" for "MongoCollectionSet", "files" otherwise.
QString ItemsWordOfSetType(const QString &type);

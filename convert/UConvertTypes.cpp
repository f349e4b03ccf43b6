/*
 * Answers questions on set types by plain text search: "TableSet" gives the item type "Table", and
 * a set type not named here gets the word "files".
 */
#include "convert/UConvertTypes.h"

#include "foundation/UStringUtil.h"

bool IsSetType(const QString &type)
{
    return type.contains(QStringLiteral("Set"));
}

QString SetTypeToItemType(const QString &type)
{
    return TextBefore(type, QStringLiteral("Set"));
}

QString ItemsWordOfSetType(const QString &type)
{
    if (type == QStringLiteral("TableSet"))
        return QStringLiteral("tables");
    if (type == QStringLiteral("MongoCollectionSet"))
        return QStringLiteral("collections");
    return QStringLiteral("files");
}

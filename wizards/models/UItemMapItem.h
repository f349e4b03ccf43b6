// One row of a many-to-many item map: whether it takes part, the source item
// and the destination item ("To Be Created" in any letter case: a destination
// that does not exist yet and is made when the copy reaches the row). The rows
// are kept in the session under "TableMaps": "include;source;destination"
// entries joined by "|", include written "-1" or "0".
#pragma once

#include <QList>
#include <QString>

struct TItemMapItem
{
    bool Include = false;
    QString SourceItemName;
    QString DestItemName;

    // All three fields equal, texts compared exactly.
    bool SameAs(const TItemMapItem &other) const;

    static QString ToBeCreated();
    static bool IsToBeCreated(const QString &destName);

    // The "TableMaps" text of the rows (excluded rows too).
    static QString ListText(const QList<TItemMapItem> &items);
    // A "TableMaps" text: when it holds no ";" at all every "#" counts as ";"
    // (older files); split at "|" (the rest after the last "|" is always an
    // entry) and each entry at ";": the include Boolean, the source, the
    // destination. minParts is 3 for the item map and 2 where only the source
    // names are wanted. Raises for a short entry or a bad Boolean.
    static QList<TItemMapItem> ParseList(const QString &text, int minParts = 3);
};

using TItemMapItemList = QList<TItemMapItem>;

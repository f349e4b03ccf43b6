/*
 * Converts the rows of an item map to the "TableMaps" text and back, and knows the words that mark
 * a destination still to be made. ListText and ParseList share the Boolean form of TFieldMapText,
 * and ParseList also accepts the older separator.
 */
#include "wizards/models/UItemMapItem.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "wizards/models/UFieldMapText.h"
#include "foundation/UStringUtil.h"

bool TItemMapItem::SameAs(const TItemMapItem &other) const
{
    return Include == other.Include && SourceItemName == other.SourceItemName && DestItemName == other.DestItemName;
}

QString TItemMapItem::ToBeCreated()
{
    return QStringLiteral("To Be Created");
}

bool TItemMapItem::IsToBeCreated(const QString &destName)
{
    // Letter case is ignored here, but SameAs still sees "to be created" and "To Be Created" as
    // different destinations.
    return SameText(destName, ToBeCreated());
}

QString TItemMapItem::ListText(const QList<TItemMapItem> &items)
{
    QStringList entries;
    entries.reserve(items.size());
    for (const TItemMapItem &item : items)
        entries << TFieldMapText::BooleanText(item.Include) + QLatin1Char(';') + item.SourceItemName
                       + QLatin1Char(';') + item.DestItemName;
    return entries.join(QLatin1Char('|'));
}

QList<TItemMapItem> TItemMapItem::ParseList(const QString &text, int minParts)
{
    QString source = text;
    // Decided once for the whole text: "-1#A#B" is read as "-1;A;B", but in "-1;A#1;B" the "#"
    // belongs to a name and stays.
    if (!source.contains(QLatin1Char(';')))
        source.replace(QLatin1Char('#'), QLatin1Char(';'));
    QList<TItemMapItem> items;
    const QStringList entries = SplitText(source, QLatin1Char('|'));
    for (int i = 0; i < entries.size(); ++i) {
        const QStringList parts = entries.at(i).split(QLatin1Char(';'));
        // minParts must be at least 2, since the source name is read below without a further
        // check. An empty text is one entry with one part and so raises here.
        if (parts.size() < minParts)
            throw Exception(QStringLiteral("Item map entry ") + QString::number(i + 1) + QStringLiteral(" \"")
                            + entries.at(i) + QStringLiteral("\" needs at least ") + QString::number(minParts)
                            + QStringLiteral(" parts separated by \";\"."));
        TItemMapItem item;
        item.Include = TFieldMapText::ReadBoolean(parts.at(0));
        item.SourceItemName = parts.at(1);
        // With minParts 2 an entry such as "-1;Orders" is accepted and its destination stays
        // empty.
        if (parts.size() > 2)
            item.DestItemName = parts.at(2);
        items << item;
    }
    return items;
}

/*
 * Stores named handlers in a plain vector searched from the front, so order of adding decides
 * which entry of a repeated name is answered.
 */
#include "wizards/frame/UNotifyEventMap.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

void TNotifyEventMap::Add(const QString &name, TNotifyEvent event)
{
    // A name already present is not replaced; the new entry stays behind the older one.
    FItems.emplace_back(name, std::make_unique<TNotifyEventWrapper>(std::move(event)));
}

int TNotifyEventMap::IndexOf(const QString &name) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (SameText(FItems[i].first, name))
            return static_cast<int>(i);
    return -1;
}

TNotifyEvent TNotifyEventMap::Get(const QString &name) const
{
    const int i = IndexOf(name);
    if (i < 0) // the string list's error for the object of index -1
        throw Exception(QStringLiteral("List index out of bounds (-1)"));
    // Returns a copy; the entry stays until Remove is called.
    return FItems[static_cast<size_t>(i)].second->Event;
}

bool TNotifyEventMap::Contains(const QString &name) const
{
    return IndexOf(name) >= 0;
}

void TNotifyEventMap::Remove(const QString &name)
{
    // Entries of other names keep their order.
    FItems.erase(std::remove_if(FItems.begin(), FItems.end(),
                                [&](const auto &item) { return SameText(item.first, name); }),
                 FItems.end());
}

#include "wizards/frame/UNotifyEventMap.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

void TNotifyEventMap::Add(const QString &Name, TNotifyEvent Event)
{
    FItems.emplace_back(Name, std::make_unique<TNotifyEventWrapper>(std::move(Event)));
}

int TNotifyEventMap::IndexOf(const QString &Name) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (SameText(FItems[i].first, Name))
            return static_cast<int>(i);
    return -1;
}

TNotifyEvent TNotifyEventMap::Get(const QString &Name) const
{
    const int i = IndexOf(Name);
    if (i < 0) // the string list's error for the object of index -1
        throw Exception(QStringLiteral("List index out of bounds (-1)"));
    return FItems[static_cast<size_t>(i)].second->Event;
}

bool TNotifyEventMap::Contains(const QString &Name) const
{
    return IndexOf(Name) >= 0;
}

void TNotifyEventMap::Remove(const QString &Name)
{
    FItems.erase(std::remove_if(FItems.begin(), FItems.end(),
                                [&](const auto &item) { return SameText(item.first, Name); }),
                 FItems.end());
}

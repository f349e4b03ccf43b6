// Handlers parked while a controller fills a view's controls: an ordered list
// name -> handler whose lookup ignores letter case and answers the earliest
// entry of a name, so that a second parking before the first restore never
// replaces the real handler with the empty one it left behind.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// An event handler bound to its receiver; empty when the event has none.
using TNotifyEvent = std::function<void(QObject *sender)>;

class TNotifyEventWrapper
{
public:
    explicit TNotifyEventWrapper(TNotifyEvent event) : Event(std::move(event)) {}
    TNotifyEvent Event;
};

class TNotifyEventMap
{
public:
    // Appends Name -> a new wrapper of the handler.
    void Add(const QString &name, TNotifyEvent event);
    // The handler of the earliest entry of that name; an unknown name raises.
    TNotifyEvent Get(const QString &name) const;
    bool Contains(const QString &name) const;
    // Drops every entry of that name.
    void Remove(const QString &name);
    int Count() const { return static_cast<int>(FItems.size()); }

private:
    int IndexOf(const QString &name) const;
    std::vector<std::pair<QString, std::unique_ptr<TNotifyEventWrapper>>> FItems;
};

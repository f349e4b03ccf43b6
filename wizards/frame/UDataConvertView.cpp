/*
 * Keeps two separate lists of control events. Those registered by AddEvent are silenced and given
 * back by DisableEvents and EnableEvents, with the handlers waiting in FEventMap in between; those
 * set by HookEvent are cleared when the view is destroyed. TViewEventsParked ties the first pair
 * to a scope.
 */
#include "wizards/frame/UDataConvertView.h"

#include "wizards/frame/UControlEvents.h"

#include <QObject>

TDataConvertView::TDataConvertView() = default;

TDataConvertView::~TDataConvertView()
{
    // Only handlers set through HookEvent are cleared. A control destroyed before the view reads
    // as null here and is skipped.
    for (const THookedEvent &hooked : FOwnHandlers) {
        if (!hooked.Control)
            continue;
        try {
            SetControlEvent(hooked.Control, hooked.EventName, TNotifyEvent());
        } catch (const std::exception &) {
            // The event existed when it was set; nothing to undo otherwise.
        }
    }
}

bool TDataConvertView::Validate()
{
    return true;
}

void TDataConvertView::AddEvent(QObject *control, const QString &eventName)
{
    // The text is built once and is the key under which the handler is parked, so renaming the
    // control later does not lose it.
    FHookedEvents.push_back({control->objectName() + QLatin1Char('.') + eventName, control, eventName});
}

void TDataConvertView::DisableEvents()
{
    for (const THookedEvent &hooked : FHookedEvents) {
        if (!hooked.Control)
            continue;
        // Only the first parked handler counts (a second parking finds the
        // empty event it left); keeping one entry per name bounds the map.
        if (!FEventMap.Contains(hooked.Text))
            FEventMap.Add(hooked.Text, GetControlEvent(hooked.Control, hooked.EventName));
        SetControlEvent(hooked.Control, hooked.EventName, TNotifyEvent());
    }
}

void TDataConvertView::EnableEvents()
{
    // Entries are removed in a second loop, so registrations that share a text all get the handler
    // before it is dropped. Calling this with nothing parked leaves the events untouched.
    for (const THookedEvent &hooked : FHookedEvents) {
        if (!hooked.Control || !FEventMap.Contains(hooked.Text))
            continue;
        SetControlEvent(hooked.Control, hooked.EventName, FEventMap.Get(hooked.Text));
    }
    for (const THookedEvent &hooked : FHookedEvents)
        FEventMap.Remove(hooked.Text);
}

void TDataConvertView::DoChange(QObject *sender)
{
    if (OnChange)
        OnChange(sender);
}

QStringList TDataConvertView::HookedEventNames() const
{
    QStringList names;
    for (const THookedEvent &hooked : FHookedEvents)
        names << hooked.Text;
    return names;
}

void TDataConvertView::HookEvent(QObject *control, const QString &eventName, TNotifyEvent handler)
{
    SetControlEvent(control, eventName, std::move(handler));
    FOwnHandlers.push_back({QString(), control, eventName});
}

TViewEventsParked::TViewEventsParked(TDataConvertView *view) : FView(view)
{
    // A null view is accepted and makes the guard do nothing.
    if (FView)
        FView->DisableEvents();
}

TViewEventsParked::~TViewEventsParked()
{
    if (FView)
        FView->EnableEvents();
}

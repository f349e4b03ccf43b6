// Base of every view of a wizard page part. A view listens to the controls
// its UI package found, reports user changes through OnChange (set by its
// controller) and can silence the events it registered while a controller
// writes values into the controls. Views never own controls: the page form
// does. The handlers a view sets on controls are taken off again when the
// view goes, so a signal from a page that outlives its view reaches nobody.
#pragma once

#include "platform/rtl/RtlObject.h"
#include "wizards/frame/UNotifyEventMap.h"

#include <QPointer>
#include <QString>

#include <vector>

class TDataConvertView : public TObject
{
public:
    TDataConvertView();
    TDataConvertView(const TDataConvertView &) = delete;
    TDataConvertView &operator=(const TDataConvertView &) = delete;
    ~TDataConvertView() override;

    // True in the base; views check what the user entered.
    virtual bool Validate();

    // Registers an event that must stay silent while a controller fills the
    // controls; its text is the control's name, a point and the event name.
    void AddEvent(QObject *control, const QString &eventName);
    // Parks the handler of every registered event and leaves the event empty.
    void DisableEvents();
    // Gives every registered event back the handler parked first.
    void EnableEvents();
    // Calls OnChange when it is set.
    void DoChange(QObject *sender);

    // The texts of the registered events, in registration order.
    QStringList HookedEventNames() const;

    TNotifyEvent OnChange;

protected:
    // Sets a control's event handler on behalf of this view; the view clears
    // it when it is destroyed.
    void HookEvent(QObject *control, const QString &eventName, TNotifyEvent handler);

private:
    struct THookedEvent
    {
        QString Text;
        QPointer<QObject> Control;
        QString EventName;
    };
    std::vector<THookedEvent> FHookedEvents;
    TNotifyEventMap FEventMap;
    std::vector<THookedEvent> FOwnHandlers;
};

// Writes values into a view's controls with its registered events parked;
// restores them also when the writing throws.
class TViewEventsParked
{
public:
    explicit TViewEventsParked(TDataConvertView *view);
    ~TViewEventsParked();
    TViewEventsParked(const TViewEventsParked &) = delete;
    TViewEventsParked &operator=(const TViewEventsParked &) = delete;

private:
    TDataConvertView *FView;
};

// The named events of controls ("OnChange", "OnClick" ...) as replaceable
// handlers. Each (control, event) has one handler slot; the slot is connected
// to the control's Qt signal exactly once and the signal calls whatever the
// slot holds at that moment, so a view can park a handler (take it out,
// leave the slot empty) and restore it without touching the signal itself.
// blockSignals would mute every signal of the control, including the events
// a view deliberately leaves live and Qt's own internal connections.
//
// A handler that throws never lets the exception reach Qt's event loop: it
// goes to the application-wide handler.
//
// Events by control kind (the event name a controller registers -> the Qt
// signal behind it):
//   combo box OnChange -> activated (user only), editable also its edit's textEdited
//   check box OnClick -> toggled (also from code); other buttons OnClick -> clicked
//   spin edit, edit, memo OnChange -> valueChanged / textChanged
//   action OnExecute, OnClick -> triggered; button group, radio group OnClick -> idClicked
//   grid OnClick -> cellClicked; grid OnSelectCell -> currentCellChanged
#pragma once

#include "wizards/frame/UNotifyEventMap.h"

#include <QString>

class QObject;

// The names of the two events most controllers have.
inline const QString ChangeEvent = QStringLiteral("OnChange");
inline const QString ClickEvent = QStringLiteral("OnClick");

// Sets the handler of the control's event (empty: the event does nothing).
// An event the control's kind does not have raises an Exception naming both.
void SetControlEvent(QObject *control, const QString &eventName, TNotifyEvent handler);
// The handler the control's event holds now; empty when none was set.
TNotifyEvent GetControlEvent(QObject *control, const QString &eventName);
// Whether the control's kind has the named event.
bool HasControlEvent(QObject *control, const QString &eventName);

// Calls a handler the way a control event does: an exception goes to the
// application-wide handler instead of further up.
void CallGuarded(const std::function<void()> &action);

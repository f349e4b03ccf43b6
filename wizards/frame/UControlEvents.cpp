/*
 * Maps an event name and a control's class to one Qt signal and routes that signal through a table
 * of handlers kept as a child object of the control. SetControlEvent looks the table up first and
 * connects only when the event's key is new; from then on it just replaces the table entry. The
 * connected lambda fetches the handler by key at every signal, so a swap takes effect at the next
 * one. Keys are never removed, and that is what keeps the signal from being connected twice.
 */
#include "wizards/frame/UControlEvents.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "convert/UApp.h"
#include "wizards/forms/URadioGroup.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>

namespace {

// The handler eventSlots of one control, a child of the control so that the
// connections end with it.
class TControlEventSlots : public QObject
{
public:
    explicit TControlEventSlots(QObject *control) : QObject(control) {}
    QHash<QString, TNotifyEvent> Handlers; // key: lower-case event name
};

// Searches the direct children only, which is where the constructor puts the object. The class has
// no Q_OBJECT macro, so dynamic_cast identifies it and qobject_cast could not. A newly made object
// belongs to the control and must not be deleted by the caller.
TControlEventSlots *SlotsOf(QObject *control, bool create)
{
    for (QObject *child : control->children())
        if (auto *eventSlots = dynamic_cast<TControlEventSlots *>(child))
            return eventSlots;
    return create ? new TControlEventSlots(control) : nullptr;
}

// Connects the control's signal of the event to Fire; false when the kind has
// no such event. Context ends the connection.
bool Connect(QObject *control, const QString &event, QObject *context, const std::function<void()> &fire)
{
    const auto is = [&](const char *name) { return SameText(event, QLatin1String(name)); };
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        if (!is("OnChange"))
            return false;
        QObject::connect(combo, &QComboBox::activated, context, [fire](int) { fire(); });
        // Typing in the edit does not emit activated, so the edit needs its own connection.
        // Whether the combo is editable is read here, once, so that property has to be set before
        // the first handler.
        if (combo->isEditable() && combo->lineEdit())
            QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, context,
                             [fire](const QString &) { fire(); });
        return true;
    }
    // Must stand before the QAbstractButton branch, because a check box is one too. There it would
    // get clicked, which setChecked does not emit, and changes made from code would go unnoticed.
    if (auto *check = qobject_cast<QCheckBox *>(control)) {
        if (!is("OnClick"))
            return false;
        QObject::connect(check, &QCheckBox::toggled, context, [fire](bool) { fire(); });
        return true;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        if (!is("OnClick"))
            return false;
        QObject::connect(button, &QAbstractButton::clicked, context, [fire](bool) { fire(); });
        return true;
    }
    if (auto *spin = qobject_cast<QSpinBox *>(control)) {
        if (!is("OnChange"))
            return false;
        // Fires for setValue from code as well as for user input; a view that fills the control
        // parks the handler first if it must not react.
        QObject::connect(spin, &QSpinBox::valueChanged, context, [fire](int) { fire(); });
        return true;
    }
    if (auto *spin = qobject_cast<QDoubleSpinBox *>(control)) {
        if (!is("OnChange"))
            return false;
        QObject::connect(spin, &QDoubleSpinBox::valueChanged, context, [fire](double) { fire(); });
        return true;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        if (!is("OnChange"))
            return false;
        QObject::connect(edit, &QLineEdit::textChanged, context, [fire](const QString &) { fire(); });
        return true;
    }
    if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
        if (!is("OnChange"))
            return false;
        QObject::connect(memo, &QPlainTextEdit::textChanged, context, fire);
        return true;
    }
    if (auto *memo = qobject_cast<QTextEdit *>(control)) {
        if (!is("OnChange"))
            return false;
        QObject::connect(memo, &QTextEdit::textChanged, context, fire);
        return true;
    }
    if (auto *action = qobject_cast<QAction *>(control)) {
        // Both names lead to triggered but have separate keys, so an action with a handler under
        // each runs both at one trigger.
        if (!is("OnExecute") && !is("OnClick"))
            return false;
        QObject::connect(action, &QAction::triggered, context, [fire](bool) { fire(); });
        return true;
    }
    if (auto *group = qobject_cast<QButtonGroup *>(control)) {
        if (!is("OnClick"))
            return false;
        QObject::connect(group, &QButtonGroup::idClicked, context, [fire](int) { fire(); });
        return true;
    }
    if (auto *radios = qobject_cast<TRadioGroup *>(control)) {
        if (!is("OnClick"))
            return false;
        QObject::connect(radios, &TRadioGroup::Clicked, context, [fire](int) { fire(); });
        return true;
    }
    if (auto *grid = qobject_cast<QTableWidget *>(control)) {
        if (is("OnClick")) {
            QObject::connect(grid, &QTableWidget::cellClicked, context, [fire](int, int) { fire(); });
            return true;
        }
        if (is("OnSelectCell")) {
            // Emitted for keyboard moves and setCurrentCell too, after the current cell has
            // changed, so a handler can read the new cell but not refuse it.
            QObject::connect(grid, &QTableWidget::currentCellChanged, context,
                             [fire](int, int, int, int) { fire(); });
            return true;
        }
        return false;
    }
    // Reached by a control of none of the kinds above.
    return false;
}

bool KindHasEvent(QObject *control, const QString &event)
{
    // A throw-away connection answers the question without keeping anything.
    QObject probe;
    // Asking Connect itself keeps the answer in step with what can really be connected. The probe
    // is the context, so its destruction on return removes the connection.
    return Connect(control, event, &probe, [] {});
}

} // namespace

void CallGuarded(const std::function<void()> &action)
{
    // Caught by reference, so the application-wide handler gets the thrown object and not a sliced
    // copy.
    try {
        action();
    } catch (const std::exception &e) {
        TApp::AppException(e);
    }
}

bool HasControlEvent(QObject *control, const QString &eventName)
{
    return control && KindHasEvent(control, eventName);
}

void SetControlEvent(QObject *control, const QString &eventName, TNotifyEvent handler)
{
    if (!control)
        throw Exception(QStringLiteral("No control for the event ") + eventName);
    // Looked up without creating, so that a call that raises for an unknown event leaves no empty
    // table behind.
    TControlEventSlots *eventSlots = SlotsOf(control, false);
    const QString key = LowerCase(eventName);
    // The presence of the key, not of a handler, means "connected". Setting OnChange to a handler,
    // then to empty, then to a handler again connects once: the key "onchange" stays after the
    // first call and one signal still makes one call.
    if (!eventSlots || !eventSlots->Handlers.contains(key)) {
        if (!KindHasEvent(control, eventName))
            throw Exception(QStringLiteral("Control '") + control->objectName()
                            + QStringLiteral("' has no event ") + eventName);
        if (!eventSlots)
            eventSlots = SlotsOf(control, true);
        QObject *sender = control;
        // The table is the context as well as a captured pointer, so the connection ends before
        // the lambda could use a deleted table.
        Connect(control, eventName, eventSlots, [eventSlots, key, sender] {
            // A copy: the handler may replace itself while it runs.
            const TNotifyEvent handler = eventSlots->Handlers.value(key);
            if (handler)
                CallGuarded([&] { handler(sender); });
        });
    }
    eventSlots->Handlers.insert(key, std::move(handler));
}

// Reading creates no table. An empty result can mean no control, an event never set or a parked
// handler; the three look the same to the caller.
TNotifyEvent GetControlEvent(QObject *control, const QString &eventName)
{
    if (!control)
        return {};
    TControlEventSlots *eventSlots = SlotsOf(control, false);
    return eventSlots ? eventSlots->Handlers.value(LowerCase(eventName)) : TNotifyEvent();
}

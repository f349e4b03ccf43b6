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
    explicit TControlEventSlots(QObject *Control) : QObject(Control) {}
    QHash<QString, TNotifyEvent> Handlers; // key: lower-case event name
};

TControlEventSlots *SlotsOf(QObject *Control, bool Create)
{
    for (QObject *child : Control->children())
        if (auto *eventSlots = dynamic_cast<TControlEventSlots *>(child))
            return eventSlots;
    return Create ? new TControlEventSlots(Control) : nullptr;
}

// Connects the control's signal of the event to Fire; false when the kind has
// no such event. Context ends the connection.
bool Connect(QObject *Control, const QString &Event, QObject *Context, const std::function<void()> &Fire)
{
    const auto is = [&](const char *name) { return SameText(Event, QLatin1String(name)); };
    if (auto *combo = qobject_cast<QComboBox *>(Control)) {
        if (!is("OnChange"))
            return false;
        QObject::connect(combo, &QComboBox::activated, Context, [Fire](int) { Fire(); });
        if (combo->isEditable() && combo->lineEdit())
            QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, Context,
                             [Fire](const QString &) { Fire(); });
        return true;
    }
    if (auto *check = qobject_cast<QCheckBox *>(Control)) {
        if (!is("OnClick"))
            return false;
        QObject::connect(check, &QCheckBox::toggled, Context, [Fire](bool) { Fire(); });
        return true;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(Control)) {
        if (!is("OnClick"))
            return false;
        QObject::connect(button, &QAbstractButton::clicked, Context, [Fire](bool) { Fire(); });
        return true;
    }
    if (auto *spin = qobject_cast<QSpinBox *>(Control)) {
        if (!is("OnChange"))
            return false;
        QObject::connect(spin, &QSpinBox::valueChanged, Context, [Fire](int) { Fire(); });
        return true;
    }
    if (auto *spin = qobject_cast<QDoubleSpinBox *>(Control)) {
        if (!is("OnChange"))
            return false;
        QObject::connect(spin, &QDoubleSpinBox::valueChanged, Context, [Fire](double) { Fire(); });
        return true;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(Control)) {
        if (!is("OnChange"))
            return false;
        QObject::connect(edit, &QLineEdit::textChanged, Context, [Fire](const QString &) { Fire(); });
        return true;
    }
    if (auto *memo = qobject_cast<QPlainTextEdit *>(Control)) {
        if (!is("OnChange"))
            return false;
        QObject::connect(memo, &QPlainTextEdit::textChanged, Context, Fire);
        return true;
    }
    if (auto *memo = qobject_cast<QTextEdit *>(Control)) {
        if (!is("OnChange"))
            return false;
        QObject::connect(memo, &QTextEdit::textChanged, Context, Fire);
        return true;
    }
    if (auto *action = qobject_cast<QAction *>(Control)) {
        if (!is("OnExecute") && !is("OnClick"))
            return false;
        QObject::connect(action, &QAction::triggered, Context, [Fire](bool) { Fire(); });
        return true;
    }
    if (auto *group = qobject_cast<QButtonGroup *>(Control)) {
        if (!is("OnClick"))
            return false;
        QObject::connect(group, &QButtonGroup::idClicked, Context, [Fire](int) { Fire(); });
        return true;
    }
    if (auto *radios = qobject_cast<TRadioGroup *>(Control)) {
        if (!is("OnClick"))
            return false;
        QObject::connect(radios, &TRadioGroup::Clicked, Context, [Fire](int) { Fire(); });
        return true;
    }
    if (auto *grid = qobject_cast<QTableWidget *>(Control)) {
        if (is("OnClick")) {
            QObject::connect(grid, &QTableWidget::cellClicked, Context, [Fire](int, int) { Fire(); });
            return true;
        }
        if (is("OnSelectCell")) {
            QObject::connect(grid, &QTableWidget::currentCellChanged, Context,
                             [Fire](int, int, int, int) { Fire(); });
            return true;
        }
        return false;
    }
    return false;
}

bool KindHasEvent(QObject *Control, const QString &Event)
{
    // A throw-away connection answers the question without keeping anything.
    QObject probe;
    return Connect(Control, Event, &probe, [] {});
}

} // namespace

void CallGuarded(const std::function<void()> &Action)
{
    try {
        Action();
    } catch (const std::exception &e) {
        TApp::AppException(e);
    }
}

bool HasControlEvent(QObject *Control, const QString &EventName)
{
    return Control && KindHasEvent(Control, EventName);
}

void SetControlEvent(QObject *Control, const QString &EventName, TNotifyEvent Handler)
{
    if (!Control)
        throw Exception(QStringLiteral("No control for the event ") + EventName);
    TControlEventSlots *eventSlots = SlotsOf(Control, false);
    const QString key = LowerCase(EventName);
    if (!eventSlots || !eventSlots->Handlers.contains(key)) {
        if (!KindHasEvent(Control, EventName))
            throw Exception(QStringLiteral("Control '") + Control->objectName()
                            + QStringLiteral("' has no event ") + EventName);
        if (!eventSlots)
            eventSlots = SlotsOf(Control, true);
        QObject *sender = Control;
        Connect(Control, EventName, eventSlots, [eventSlots, key, sender] {
            // A copy: the handler may replace itself while it runs.
            const TNotifyEvent handler = eventSlots->Handlers.value(key);
            if (handler)
                CallGuarded([&] { handler(sender); });
        });
    }
    eventSlots->Handlers.insert(key, std::move(Handler));
}

TNotifyEvent GetControlEvent(QObject *Control, const QString &EventName)
{
    if (!Control)
        return {};
    TControlEventSlots *eventSlots = SlotsOf(Control, false);
    return eventSlots ? eventSlots->Handlers.value(LowerCase(EventName)) : TNotifyEvent();
}

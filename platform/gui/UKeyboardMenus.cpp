#include "platform/gui/UKeyboardMenus.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>

namespace {

bool IsContextMenuKey(const QKeyEvent *key)
{
    return key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
}

bool IsDropDownKey(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Down && (modifiers == Qt::NoModifier || modifiers == Qt::AltModifier)) ||
           (key->key() == Qt::Key_F4 && modifiers == Qt::NoModifier);
}

// The context menu the Menu key would open: at the control's cursor (the
// current item of a list or tree, the caret of an edit, the current tab of
// a tab bar), for the keyboard.
void SendContextMenu(QWidget *widget)
{
    const auto *tabs = qobject_cast<const QTabBar *>(widget);
    const QPoint at = tabs && tabs->currentIndex() >= 0
                          ? tabs->tabRect(tabs->currentIndex()).center()
                          : widget->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, widget->mapToGlobal(at), Qt::NoModifier);
    QApplication::sendEvent(widget, &menu);
}

class TKeyboardMenus : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return OpenMenuByKey(watched, event) || QObject::eventFilter(watched, event);
    }
};

} // namespace

bool OpenMenuByKey(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    // Only where the key first arrives: the focused control, before its
    // parents see it; and never inside an open menu.
    QWidget *focus = QApplication::focusWidget();
    if (watched != focus || QApplication::activePopupWidget() || !focus->isEnabled())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (IsContextMenuKey(key)) {
        if (focus->contextMenuPolicy() == Qt::NoContextMenu || focus->contextMenuPolicy() == Qt::PreventContextMenu)
            return false;
        SendContextMenu(focus);
        return true;
    }
    auto *button = qobject_cast<QToolButton *>(focus);
    if (button && button->menu() && button->popupMode() == QToolButton::MenuButtonPopup && IsDropDownKey(key)) {
        button->showMenu();
        return true;
    }
    return false;
}

void InstallKeyboardMenus()
{
    static TKeyboardMenus *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new TKeyboardMenus(qApp);  // owned by the application
    qApp->installEventFilter(filter);
}

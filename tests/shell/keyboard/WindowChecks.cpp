#include "tests/shell/keyboard/WindowChecks.h"

#include "platform/gui/DialogServices.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <map>

namespace keyboardtest {

namespace {

QString NameOf(const QWidget *w)
{
    QString name = w->objectName();
    if (name.isEmpty())
        name = QStringLiteral("(unnamed)");
    return name + QStringLiteral(" [") + QLatin1String(w->metaObject()->className()) + QLatin1Char(']');
}

bool Shown(const QWidget *w, const QWidget *window)
{
    return w->window() == window && w->isVisible();
}

// A part of a compound control (the edit of a combo box or spin box, a cell
// editor, a view's scroll bars and headers) is reached and named with it.
bool IsPartOfAControl(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p))
            return true;
        if (qobject_cast<const QAbstractItemView *>(p) && !qobject_cast<const QAbstractItemView *>(w))
            return true;
        if (qobject_cast<const QTabBar *>(p))
            return true;
        if (p->isWindow())
            break;
    }
    return qobject_cast<const QScrollBar *>(w) || qobject_cast<const QHeaderView *>(w);
}

// What a user types into or picks from, which a caption label names.
bool IsInputControl(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QAbstractItemView *>(w) ||
           qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w);
}

bool IsControl(const QWidget *w)
{
    return IsInputControl(w) || qobject_cast<const QAbstractButton *>(w) ||
           (qobject_cast<const QAbstractSlider *>(w) && !qobject_cast<const QScrollBar *>(w));
}

// Controls the Tab key must reach: shown, enabled, taking focus by Tab.
QList<QWidget *> TabStops(QWidget *window)
{
    QList<QWidget *> stops;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!Shown(w, window) || !w->isEnabled() || w->focusProxy())
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
            continue;
        if (qobject_cast<QScrollBar *>(w) || qobject_cast<QHeaderView *>(w) || qobject_cast<QMdiSubWindow *>(w))
            continue;
        stops << w;
    }
    return stops;
}

// Radio buttons of one exclusive group are one stop: Tab reaches the
// checked one, the arrow keys the others.
bool SameRadioGroup(const QWidget *a, const QWidget *b)
{
    const auto *ra = qobject_cast<const QRadioButton *>(a);
    const auto *rb = qobject_cast<const QRadioButton *>(b);
    return ra && rb && ra->autoExclusive() && rb->autoExclusive() && ra->parentWidget() == rb->parentWidget();
}

bool Reached(QWidget *stop, const QList<QWidget *> &visited)
{
    for (QWidget *v : visited) {
        if (v == stop || SameRadioGroup(v, stop))
            return true;
        // A compound control holds the focus in its own edit.
        if ((qobject_cast<QComboBox *>(stop) || qobject_cast<QAbstractSpinBox *>(stop)) && stop->isAncestorOf(v))
            return true;
    }
    return false;
}

bool Activate(QWidget *window)
{
    window->raise();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window, 2000))
        return false;
    // The widgets learn of the activation a moment after the window system.
    (void)QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 2000);
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != window) {
        window->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Tab);
    }
    focus = QApplication::focusWidget();
    return focus && focus->window() == window;
}

void WalkOneWay(QWidget *window, bool forward, const QList<QWidget *> &stops, QStringList &faults)
{
    const QString way = forward ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab");
    QWidget *start = QApplication::focusWidget();
    QList<QWidget *> visited{start};
    QWidget *before = start;
    bool back = false;
    for (int press = 0; press < 4 * stops.size() + 8; ++press) {
        QTest::keyClick(before, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
        QWidget *now = QApplication::focusWidget();
        // Tab walks the links of a label and the sections of a time edit
        // before it leaves them.
        const auto *label = qobject_cast<const QLabel *>(now);
        const bool parts = (label && (label->textInteractionFlags() & Qt::LinksAccessibleByKeyboard)) ||
                           qobject_cast<const QDateTimeEdit *>(now);
        if (now == before && stops.size() > 1) {
            if (parts)
                continue;
            faults << way + QStringLiteral(" stays in ") + NameOf(now);
            return;
        }
        if (now == start) {
            back = true;
            break;
        }
        if (!now || now->window() != window) {
            faults << way + QStringLiteral(" leaves the window from ") + NameOf(before);
            return;
        }
        if (now != before)
            visited << now;
        before = now;
    }
    if (!back)
        faults << way + QStringLiteral(" does not come back to ") + NameOf(start);
    for (QWidget *stop : stops)
        if (!Reached(stop, visited))
            faults << way + QStringLiteral(" never reaches ") + NameOf(stop);
}

// The control a caption label stands before in its layout: the field of its
// form row, the next cell of its grid row, the next item of its box.
QWidget *FirstWidget(QLayoutItem *item)
{
    if (!item)
        return nullptr;
    if (item->widget())
        return item->widget();
    if (QLayout *inner = item->layout())
        for (int i = 0; i < inner->count(); ++i)
            if (QWidget *w = FirstWidget(inner->itemAt(i)))
                return w;
    return nullptr;
}

QWidget *FollowingIn(QLayout *layout, QWidget *label)
{
    const int index = layout->indexOf(label);
    if (index >= 0) {
        if (auto *form = qobject_cast<QFormLayout *>(layout)) {
            int row = 0;
            QFormLayout::ItemRole role;
            form->getItemPosition(index, &row, &role);
            return role == QFormLayout::LabelRole ? FirstWidget(form->itemAt(row, QFormLayout::FieldRole)) : nullptr;
        }
        if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(index, &row, &column, &rows, &columns);
            return FirstWidget(grid->itemAtPosition(row, column + columns));
        }
        if (qobject_cast<QBoxLayout *>(layout))
            return FirstWidget(layout->itemAt(index + 1));
        return nullptr;
    }
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout *inner = layout->itemAt(i)->layout())
            if (QWidget *w = FollowingIn(inner, label))
                return w;
    return nullptr;
}

QWidget *ControlAfter(QLabel *label)
{
    QWidget *parent = label->parentWidget();
    return parent && parent->layout() ? FollowingIn(parent->layout(), label) : nullptr;
}

void CheckUnique(const QString &where, const QList<QPair<QString, QString>> &captions, bool everyOneNeedsIt,
                 QStringList &faults)
{
    std::map<QChar, QString> taken;
    for (const auto &[who, caption] : captions) {
        const QChar key = MnemonicOf(caption);
        if (key.isNull()) {
            if (everyOneNeedsIt)
                faults << where + QStringLiteral(": \"") + caption + QStringLiteral("\" has no mnemonic (") + who +
                              QLatin1Char(')');
            continue;
        }
        const auto [it, fresh] = taken.emplace(key, caption);
        if (!fresh)
            faults << where + QStringLiteral(": &") + key + QStringLiteral(" both in \"") + it->second +
                          QStringLiteral("\" and \"") + caption + QLatin1Char('"');
    }
}

void CheckMenu(QMenu *menu, QStringList &faults)
{
    QList<QPair<QString, QString>> items;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        items.append({action->objectName(), action->text()});
        if (action->menu())
            CheckMenu(action->menu(), faults);
    }
    const QString where = QStringLiteral("menu ") +
                          (menu->title().isEmpty() ? menu->objectName() : menu->title());
    CheckUnique(where, items, true, faults);
}

} // namespace

QChar MnemonicOf(const QString &caption)
{
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) != QLatin1Char('&'))
            return caption.at(i + 1).toLower();
        ++i;
    }
    return QChar();
}

QStringList TabFaults(QWidget *window)
{
    QStringList faults;
    if (!Activate(window))
        return {QStringLiteral("the window takes no focus")};
    const QList<QWidget *> stops = TabStops(window);
    QWidget *start = QApplication::focusWidget();
    WalkOneWay(window, true, stops, faults);
    if (start && QApplication::focusWidget() != start)
        start->setFocus(Qt::TabFocusReason);
    WalkOneWay(window, false, stops, faults);
    return faults;
}

QStringList NameFaults(QWidget *window)
{
    QStringList faults;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!Shown(w, window))
            continue;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->text().isEmpty() || label->buddy())
                continue;
            // A label before a control with a name of its own is a message,
            // not its caption.
            QWidget *after = ControlAfter(label);
            if (after && after->isVisible() && IsInputControl(after) && after->accessibleName().isEmpty())
                faults << QStringLiteral("label \"") + label->text() + QStringLiteral("\" is not the buddy of ") +
                              NameOf(after);
            continue;
        }
        if (!IsControl(w) || IsPartOfAControl(w))
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
        if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
            faults << NameOf(w) + QStringLiteral(" has no name");
    }
    return faults;
}

namespace {

// Counts the file dialogs asked for and cancels each; the service that was
// in force comes back afterwards.
class TFileDialogCounter : public TDialogServices
{
public:
    TFileDialogCounter() : FBefore(&DialogServices()) { SetDialogServices(this); }
    ~TFileDialogCounter() override { SetDialogServices(FBefore); }
    TFileDialogCounter(const TFileDialogCounter &) = delete;
    TFileDialogCounter &operator=(const TFileDialogCounter &) = delete;

    bool ChooseFile(QWidget *, const TFileDialogRequest &, QStringList &) override
    {
        ++Count;
        return false;
    }
    int Count = 0;

private:
    TDialogServices *FBefore;
};

// The actions inside the edit other than Qt's own clear button.
bool HasChooser(const QLineEdit *edit)
{
    for (const QAction *action : edit->actions())
        if (action->objectName() != QLatin1String("_q_qlineeditclearaction"))
            return true;
    return false;
}

} // namespace

QStringList ChooserKeyFaults(QWidget *window)
{
    QList<QLineEdit *> edits;
    for (QLineEdit *edit : window->findChildren<QLineEdit *>())
        if (Shown(edit, window) && edit->isEnabled() && !IsPartOfAControl(edit) && HasChooser(edit))
            edits << edit;
    if (edits.isEmpty())
        return {};
    if (!Activate(window))
        return {QStringLiteral("the window takes no focus")};
    QStringList faults;
    TFileDialogCounter dialogs;
    const QList<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys{{Qt::Key_Down, Qt::AltModifier},
                                                                  {Qt::Key_F4, Qt::NoModifier}};
    for (QLineEdit *edit : edits) {
        edit->setFocus(Qt::TabFocusReason);
        for (const auto &[key, modifiers] : keys) {
            const int before = dialogs.Count;
            QTest::keyClick(edit, key, modifiers);
            if (dialogs.Count != before + 1)
                faults << NameOf(edit) + QStringLiteral(": ") + QKeySequence(int(modifiers) | key).toString() +
                              QStringLiteral(" opens no file dialog");
        }
        if (!edit->toolTip().contains(QStringLiteral("Alt+Down")))
            faults << NameOf(edit) + QStringLiteral(": the tooltip does not name the keys: ") + edit->toolTip();
        if (!edit->accessibleDescription().contains(QStringLiteral("Alt+Down")))
            faults << NameOf(edit) + QStringLiteral(": the description does not name the keys");
    }
    return faults;
}

QStringList MnemonicFaults(QWidget *window)
{
    QStringList faults;
    // Within the window: push buttons need one; every control whose caption
    // has one (check boxes, labels of edits, group boxes) must not share it.
    QList<QPair<QString, QString>> buttons;
    QList<QPair<QString, QString>> others;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!Shown(w, window))
            continue;
        if (auto *push = qobject_cast<QPushButton *>(w))
            buttons.append({push->objectName(), push->text()});
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            others.append({button->objectName(), button->text()});
        else if (auto *label = qobject_cast<QLabel *>(w); label && label->buddy())
            others.append({label->objectName(), label->text()});
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            others.append({group->objectName(), group->title()});
    }
    CheckUnique(QStringLiteral("buttons"), buttons, true, faults);
    CheckUnique(QStringLiteral("window"), buttons + others, false, faults);

    if (auto *bar = window->findChild<QMenuBar *>()) {
        QList<QPair<QString, QString>> titles;
        for (QAction *action : bar->actions())
            if (action->isVisible() && !action->isSeparator())
                titles.append({action->objectName(), action->text()});
        CheckUnique(QStringLiteral("menu bar"), titles, true, faults);
    }
    for (QMenu *menu : window->findChildren<QMenu *>())
        if (!menu->actions().isEmpty())
            CheckMenu(menu, faults);
    faults.removeDuplicates();
    return faults;
}

} // namespace keyboardtest

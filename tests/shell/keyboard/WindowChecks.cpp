/*
 * Drives a live window with key presses and accessibility queries and returns what it finds as
 * readable strings, so an empty list means that nothing was found. Each check walks the window's
 * child widgets, keeps those the small predicates let through, and appends a sentence for each
 * fault. The checks that press keys need the window active, because the application reports no
 * focus widget otherwise; they move the focus and leave it where the last press took it. Checks
 * that find nothing to press return before they activate the window. File dialogs and menus that
 * the presses open are cancelled or closed here, so no modal loop holds up the test.
 */
#include "tests/shell/keyboard/WindowChecks.h"

#include "platform/gui/DialogServices.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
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
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <QMap>

#include <functional>
#include <map>

namespace keyboardtest {

namespace {

// Needs a widget that is not null. A push button with the object name OkBtn gives "OkBtn
// [QPushButton]", and a label without one gives "(unnamed) [QLabel]".
QString NameOf(const QWidget *w)
{
    QString name = w->objectName();
    if (name.isEmpty())
        name = QStringLiteral("(unnamed)");
    return name + QStringLiteral(" [") + QLatin1String(w->metaObject()->className()) + QLatin1Char(']');
}

bool Shown(const QWidget *w, const QWidget *window)
{
    // findChildren also returns the contents of dialogs and popups owned by the window; comparing
    // window() drops them. isVisible is false for a widget on a tab page that is not in front, so
    // the checks cover the current page alone.
    return w->window() == window && w->isVisible();
}

// A part of a compound control (the edit of a combo box or spin box, a cell
// editor, a view's scroll bars and headers) is reached and named with it.
bool IsPartOfAControl(const QWidget *w)
{
    // Starts at the parent, so a combo box is not a part of itself, and ends at the first window,
    // so the owner of a dialog does not count.
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p))
            return true;
        // A view inside a view is a control of its own. A header is an item view too and gets past
        // this test, which is why the last line names it.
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
    // A scroll bar is a slider by class, so it has to be taken out by hand.
    return IsInputControl(w) || qobject_cast<const QAbstractButton *>(w) ||
           (qobject_cast<const QAbstractSlider *>(w) && !qobject_cast<const QScrollBar *>(w));
}

// Controls the Tab key must reach: shown, enabled, taking focus by Tab.
QList<QWidget *> TabStops(QWidget *window)
{
    QList<QWidget *> stops;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // A widget with a focus proxy hands the focus on and never shows up as the focus widget,
        // so waiting for it would give a false fault.
        if (!Shown(w, window) || !w->isEnabled() || w->focusProxy())
            continue;
        // Compares with the whole mask: StrongFocus and WheelFocus contain TabFocus and pass,
        // ClickFocus does not.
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
    // Follows Qt's automatic grouping, which goes by the parent widget. Buttons joined only by a
    // QButtonGroup under different parents do not match here.
    return ra && rb && ra->autoExclusive() && rb->autoExclusive() && ra->parentWidget() == rb->parentWidget();
}

bool Reached(QWidget *stop, const QList<QWidget *> &visited)
{
    // A stop counts as reached if the walk met it, another radio button of its group, or, for a
    // combo or spin box, something inside it.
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
    // Returns true only when the focus is on a widget of this window, which the walks rely on as
    // their starting point.
    window->raise();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window, 2000))
        return false;
    // The widgets learn of the activation a moment after the window system.
    (void)QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 2000);
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != window) {
        // Nothing in the window holds the focus yet, so the window takes it and one Tab moves it
        // on to the first stop.
        window->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Tab);
    }
    focus = QApplication::focusWidget();
    return focus && focus->window() == window;
}

void WalkOneWay(QWidget *window, bool forward, const QList<QWidget *> &stops, QStringList &faults)
{
    const QString way = forward ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab");
    // The walk is a circle from the control that has the focus now, which must not be null. It
    // succeeds by coming back to that control.
    QWidget *start = QApplication::focusWidget();
    QList<QWidget *> visited{start};
    QWidget *before = start;
    bool back = false;
    // The limit ends a walk caught in a loop that misses the start. With 5 stops it allows 28
    // presses, which leaves room for presses spent on links and date sections.
    for (int press = 0; press < 4 * stops.size() + 8; ++press) {
        QTest::keyClick(before, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
        QWidget *now = QApplication::focusWidget();
        // Tab walks the links of a label and the sections of a time edit
        // before it leaves them.
        const auto *label = qobject_cast<const QLabel *>(now);
        const bool parts = (label && (label->textInteractionFlags() & Qt::LinksAccessibleByKeyboard)) ||
                           qobject_cast<const QDateTimeEdit *>(now);
        // Must come before the test for the start: a first press that leaves the focus on the
        // start would otherwise pass for a full circle. With a single stop, staying put is the
        // right outcome and falls through to that test.
        if (now == before && stops.size() > 1) {
            // The press counts towards the limit, so a label or date edit that never lets go ends
            // the loop and is reported as not coming back.
            if (parts)
                continue;
            faults << way + QStringLiteral(" stays in ") + NameOf(now);
            return;
        }
        if (now == start) {
            back = true;
            break;
        }
        // No focus widget at all counts as leaving the window.
        if (!now || now->window() != window) {
            faults << way + QStringLiteral(" leaves the window from ") + NameOf(before);
            return;
        }
        if (now != before)
            visited << now;
        before = now;
    }
    // Reached after a full circle or when the presses ran out. The early returns above skip this
    // part, so one trap does not also report each stop behind it as never reached.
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
    // Layouts return null for an empty cell or an index past the end, and the callers pass that
    // straight in.
    if (!item)
        return nullptr;
    if (item->widget())
        return item->widget();
    // Searches a nested layout depth first and takes its first widget. A spacer has neither widget
    // nor layout and yields nullptr.
    if (QLayout *inner = item->layout())
        for (int i = 0; i < inner->count(); ++i)
            if (QWidget *w = FirstWidget(inner->itemAt(i)))
                return w;
    return nullptr;
}

QWidget *FollowingIn(QLayout *layout, QWidget *label)
{
    // indexOf sees only the layout's direct items; a label in a nested layout is found by the
    // recursion at the end.
    const int index = layout->indexOf(label);
    if (index >= 0) {
        if (auto *form = qobject_cast<QFormLayout *>(layout)) {
            int row = 0;
            QFormLayout::ItemRole role;
            form->getItemPosition(index, &row, &role);
            // A label in the field column or across the whole row stands before nothing, so it
            // names no control.
            return role == QFormLayout::LabelRole ? FirstWidget(form->itemAt(row, QFormLayout::FieldRole)) : nullptr;
        }
        if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(index, &row, &column, &rows, &columns);
            // Skips the columns the label spans: a label at column 0 spanning 2 looks at column 2.
            // An empty cell gives nullptr.
            return FirstWidget(grid->itemAtPosition(row, column + columns));
        }
        // Only the very next item counts, so a spacer between label and control means that the
        // label names nothing.
        if (qobject_cast<QBoxLayout *>(layout))
            return FirstWidget(layout->itemAt(index + 1));
        return nullptr;
    }
    // The answer stays within the layout that holds the label: one that comes last in a nested box
    // gets nullptr, not the item after that box.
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
    // Keyed by the lower-case letter, and emplace keeps the first caption. "&Save", "&Send" and
    // "Re&set" give two faults, both naming "&Save" as the first holder of s.
    std::map<QChar, QString> taken;
    for (const auto &[who, caption] : captions) {
        const QChar key = MnemonicOf(caption);
        if (key.isNull()) {
            // With everyOneNeedsIt false, a caption without a mnemonic is passed over and only
            // clashes are reported.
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
        // A submenu is a scope of its own: its items may reuse letters of the parent menu, while
        // its caption competes with the parent's other items.
        if (action->menu())
            CheckMenu(action->menu(), faults);
    }
    const QString where = QStringLiteral("menu ") +
                          (menu->title().isEmpty() ? menu->objectName() : menu->title());
    CheckUnique(where, items, true, faults);
}

} // namespace

// Gives the letter after the first single ampersand in lower case, or a null QChar if there is
// none. "Save && &Close" gives c, "R&&D" gives null, and an ampersand at the very end is ignored.
QChar MnemonicOf(const QString &caption)
{
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) != QLatin1Char('&'))
            return caption.at(i + 1).toLower();
        // Steps over the second half of "&&", which stands for a literal ampersand; without this
        // it would be read as the start of a mnemonic.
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
    // A forward walk that ended on a fault leaves the focus elsewhere. Setting it back lets both
    // directions start from the same control.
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
            // A label with a buddy already names its control, and an empty one has nothing to say.
            if (label->text().isEmpty() || label->buddy())
                continue;
            // A label before a control with a name of its own is a message,
            // not its caption.
            QWidget *after = ControlAfter(label);
            // Only input controls need a caption; a label before a button is taken as plain text.
            if (after && after->isVisible() && IsInputControl(after) && after->accessibleName().isEmpty())
                faults << QStringLiteral("label \"") + label->text() + QStringLiteral("\" is not the buddy of ") +
                              NameOf(after);
            continue;
        }
        if (!IsControl(w) || IsPartOfAControl(w))
            continue;
        // Qt can take this name from the accessible name or from the label whose buddy the widget
        // is, so a missing buddy often shows up here as well.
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
    // Takes over the process-wide dialog service for its own lifetime. FBefore is borrowed, not
    // owned, and must outlive this object; nested counters have to end in reverse order for the
    // right service to come back.
    TFileDialogCounter() : FBefore(&DialogServices()) { SetDialogServices(this); }
    ~TFileDialogCounter() override { SetDialogServices(FBefore); }
    // A copy would put the earlier service back when it is destroyed, while this object is still
    // counting.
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
    // Relies on the object name Qt gives its internal clear action. If that name changed, each
    // edit with a clear button would count as having a file chooser.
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
    // Has to be in force before the first key press, or a working chooser would open a real dialog
    // and block the test.
    TFileDialogCounter dialogs;
    const QList<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys{{Qt::Key_Down, Qt::AltModifier},
                                                                  {Qt::Key_F4, Qt::NoModifier}};
    for (QLineEdit *edit : edits) {
        edit->setFocus(Qt::TabFocusReason);
        for (const auto &[key, modifiers] : keys) {
            const int before = dialogs.Count;
            QTest::keyClick(edit, key, modifiers);
            // The press must have asked for exactly one dialog by the time keyClick returns; a
            // request that is only queued for later is not counted.
            if (dialogs.Count != before + 1)
                faults << NameOf(edit) + QStringLiteral(": ") + QKeySequence(int(modifiers) | key).toString() +
                              QStringLiteral(" opens no file dialog");
        }
        // The text must contain "Alt+Down" literally; F4 is tried above but need not be mentioned.
        if (!edit->toolTip().contains(QStringLiteral("Alt+Down")))
            faults << NameOf(edit) + QStringLiteral(": the tooltip does not name the keys: ") + edit->toolTip();
        if (!edit->accessibleDescription().contains(QStringLiteral("Alt+Down")))
            faults << NameOf(edit) + QStringLiteral(": the description does not name the keys");
    }
    return faults;
}

namespace {

// A tool button whose face shows a word (not only an icon or a sign such as
// "..." or "+"), outside a tool bar, whose buttons the menus repeat.
bool IsWordToolButton(const QToolButton *button)
{
    // Looks at the direct parent only, so a button nested deeper inside a tool bar widget is still
    // checked.
    if (qobject_cast<const QToolBar *>(button->parentWidget()))
        return false;
    // An icon-only button without an icon shows its text, so it goes on to the test for letters.
    if (button->toolButtonStyle() == Qt::ToolButtonIconOnly && !button->icon().isNull())
        return false;
    for (const QChar c : button->text())
        if (c.isLetter())
            return true;
    return false;
}

// The document of a main window's workspace the control lies in, or nullptr:
// Qt gives a mnemonic to the document that holds the focus alone.
QWidget *DocumentOf(QWidget *w, const QWidget *window)
{
    // Starts with the widget itself and returns the nearest subwindow above it. The window under
    // test ends the search and never counts as a document.
    for (QWidget *p = w; p && p != window; p = p->parentWidget())
        if (p->windowType() == Qt::SubWindow)
            return p;
    return nullptr;
}

// Whether Alt and the label's key take the focus to its buddy (or into it:
// the edit of a spin box, the checked button of a radio group).
bool KeyLeadsToBuddy(QWidget *window, QLabel *label)
{
    QWidget *buddy = label->buddy();
    const QChar key = MnemonicOf(label->text());
    // Nothing to try here: a caption without a mnemonic is reported by CheckUnique, and a disabled
    // or hidden buddy cannot take the focus.
    if (!buddy || key.isNull() || !buddy->isEnabled() || !buddy->isVisible())
        return true;
    // From elsewhere: the key must bring the focus there.
    if (QWidget *focus = QApplication::focusWidget(); focus && (focus == buddy || buddy->isAncestorOf(focus)))
        focus->clearFocus();
    // After clearFocus there may be no focus widget, and the press then goes to the window itself.
    QWidget *start = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(start, key.toLatin1(), Qt::AltModifier);
    QWidget *now = QApplication::focusWidget();
    return now && (now == buddy || buddy->isAncestorOf(now) || now == buddy->focusProxy());
}

} // namespace

QStringList MnemonicFaults(QWidget *window)
{
    QStringList faults;
    // Within the window: every control with a caption of its own needs one;
    // none may share it with another, nor with a title of the menu bar. A
    // document of the window's workspace shares its keys only with what lies
    // around the documents, not with the other documents.
    using TCaptions = QList<QPair<QString, QString>>;
    // The key is the document a control lies in, with nullptr for what lies around the documents.
    // Captions in needing must have a mnemonic; those in others may go without but must not clash.
    QMap<QWidget *, TCaptions> needing;
    QMap<QWidget *, TCaptions> others;
    QList<QLabel *> captionLabels;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!Shown(w, window))
            continue;
        QWidget *document = DocumentOf(w, window);
        if (auto *pages = qobject_cast<QTabWidget *>(w))
            for (int i = 0; i < pages->count(); ++i)
                if (pages->isTabVisible(i))
                    needing[document].append(
                        {pages->objectName() + QStringLiteral(" tab ") + QString::number(i), pages->tabText(i)});
        // The order of the branches matters: push buttons, check boxes, radio buttons and tool
        // buttons are all QAbstractButton. A tool button showing only an icon or a sign drops
        // through to that general case and lands in others.
        if (auto *push = qobject_cast<QPushButton *>(w))
            needing[document].append({push->objectName(), push->text()});
        else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w))
            needing[document].append({w->objectName(), static_cast<QAbstractButton *>(w)->text()});
        else if (auto *tool = qobject_cast<QToolButton *>(w); tool && IsWordToolButton(tool))
            needing[document].append({tool->objectName(), tool->text()});
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            others[document].append({button->objectName(), button->text()});
        else if (auto *label = qobject_cast<QLabel *>(w); label && label->buddy()) {
            needing[document].append({label->objectName(), label->text()});
            captionLabels << label;
        } else if (label && label->textFormat() != Qt::RichText && !MnemonicOf(label->text()).isNull())
            faults << QStringLiteral("the mnemonic of \"") + label->text() + QStringLiteral("\" leads nowhere (") +
                          label->objectName() + QStringLiteral(" has no buddy)");
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            others[document].append({group->objectName(), group->title()});
    }
    TCaptions titles;
    if (auto *bar = window->findChild<QMenuBar *>()) {
        for (QAction *action : bar->actions())
            if (action->isVisible() && !action->isSeparator())
                titles.append({action->objectName(), action->text()});
        CheckUnique(QStringLiteral("menu bar"), titles, true, faults);
    }
    // A document with captions in both maps comes up twice, and so may nullptr. The repeated
    // faults are removed at the end.
    QList<QWidget *> documents = needing.keys() + others.keys();
    documents << nullptr;
    for (QWidget *document : documents) {
        // Each document is checked together with the captions around it. "&Open" in one document
        // and "&Order" in another never meet, but "&Options" outside them clashes with both.
        const TCaptions need = needing.value(document) + (document ? needing.value(nullptr) : TCaptions());
        const TCaptions rest = others.value(document) + (document ? others.value(nullptr) : TCaptions());
        // The first call demands a mnemonic of each caption in need. The second adds the menu
        // titles and the optional captions and looks for clashes only.
        CheckUnique(QStringLiteral("window"), need, true, faults);
        CheckUnique(QStringLiteral("window"), titles + need + rest, false, faults);
    }
    for (QMenu *menu : window->findChildren<QMenu *>())
        if (!menu->actions().isEmpty())
            CheckMenu(menu, faults);
    // The presses come after the checks that only read captions, since they move the focus and may
    // bring another document to the front.
    if (!captionLabels.isEmpty() && Activate(window))
        for (QLabel *label : captionLabels)
            if (!KeyLeadsToBuddy(window, label))
                faults << QStringLiteral("Alt+") + MnemonicOf(label->text()) + QStringLiteral(" of \"") +
                              label->text() + QStringLiteral("\" does not reach ") + NameOf(label->buddy());
    // Needed because submenus are checked both by recursion and as children of the window, and
    // because documents and clashes can come up more than once above.
    faults.removeDuplicates();
    return faults;
}

namespace {

bool Clean(const QString &name)
{
    // An empty name passes; missing names are the business of NameFaults.
    return !name.contains(QLatin1Char('\r')) && !name.contains(QLatin1Char('\n')) && name == name.trimmed();
}

QString Quoted(const QString &text)
{
    QString shown = text;
    // Writes line breaks as visible \r and \n, so the fault shows what is wrong with the name and
    // stays on one line.
    shown.replace(QLatin1String("\r"), QLatin1String("\\r")).replace(QLatin1String("\n"), QLatin1String("\\n"));
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// The grid's children in the numbering of the view's events: the header
// row, then per row its header and its cells; each part with its row and
// column of the model (-1 for a header's own).
void GridFaults(QTableView *view, QStringList &faults)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface *table = face ? face->tableInterface() : nullptr;
    if (!table) {
        faults << NameOf(view) + QStringLiteral(" is no table to a screen reader");
        return;
    }
    const QAbstractItemModel *model = view->model();
    QStringList shown;
    // What the user sees: captions of the columns not hidden, in model order and trimmed. The list
    // told to the screen reader must match it in number, order and text.
    for (int c = 0; c < model->columnCount(view->rootIndex()); ++c)
        if (!view->isColumnHidden(c))
            shown << model->headerData(c, Qt::Horizontal).toString().trimmed();
    QStringList told;
    for (int c = 0; c < table->columnCount(); ++c)
        told << table->columnDescription(c);
    if (told != shown)
        faults << NameOf(view) + QStringLiteral(" tells the columns ") + Quoted(told.join(QLatin1Char('|'))) +
                      QStringLiteral(", shows ") + Quoted(shown.join(QLatin1Char('|')));
    for (const QString &name : told)
        if (!Clean(name))
            faults << NameOf(view) + QStringLiteral(" names a column ") + Quoted(name);
    // Counts the hidden columns too, because the child numbers below run over all columns of the
    // model.
    const int columns = model->columnCount(view->rootIndex());
    // Looks at no more than the first 20 rows, so a fault further down a long table is not seen.
    const int rows = qMin(model->rowCount(view->rootIndex()), 20);
    for (int row = -1; row < rows; ++row)
        for (int column = -1; column < columns; ++column) {
            // With 4 columns a row takes 5 numbers: the corner is 0, the header of column 0 is 1,
            // the header of row 0 is 5 and its first cell is 6.
            QAccessibleInterface *part = face->child((row + 1) * (columns + 1) + column + 1);
            // No interface is an accepted answer, and the way a hidden part stays out of the
            // report.
            if (!part)
                continue;
            const bool hidden = (column >= 0 && view->isColumnHidden(column)) || (row >= 0 && view->isRowHidden(row));
            if (hidden)
                faults << NameOf(view) + QStringLiteral(" tells of the hidden ") +
                              (row < 0 ? QStringLiteral("header ") + Quoted(part->text(QAccessible::Name))
                                       : QStringLiteral("cell %1,%2").arg(row).arg(column));
            // A cell may call itself focused only while its view holds the focus; otherwise a
            // screen reader would be told of two places at once.
            if (part->state().focused && !view->hasFocus())
                faults << NameOf(view) + QStringLiteral(": cell %1,%2 is focused, the focus is elsewhere").arg(row).arg(column);
        }
}

} // namespace

QStringList AccessibleFaults(QWidget *window)
{
    QStringList faults;
    QMap<QString, QString> buttonNames;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!Shown(w, window))
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
        if (!face)
            continue;
        const QString name = face->text(QAccessible::Name);
        if (!Clean(name))
            faults << NameOf(w) + QStringLiteral(" is named ") + Quoted(name);
        if (qobject_cast<QPushButton *>(w)) {
            // Two push buttons with the same name cannot be told apart by ear. The map keeps the
            // latest one, so three equal names give two faults: first with second, second with
            // third.
            if (buttonNames.contains(name))
                faults << QStringLiteral("two buttons are named ") + Quoted(name) + QStringLiteral(": ") +
                              buttonNames.value(name) + QStringLiteral(" and ") + w->objectName();
            buttonNames.insert(name, w->objectName());
        }
        if (auto *tabs = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < face->childCount(); ++i)
                if (QAccessibleInterface *tab = face->child(i); tab && !Clean(tab->text(QAccessible::Name)))
                    faults << NameOf(tabs) + QStringLiteral(" names a tab ") + Quoted(tab->text(QAccessible::Name));
        // A label takes Tab when it holds links, for example; a plain text role would hide from
        // the listener that there is something to press.
        if (qobject_cast<QLabel *>(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            face->role() == QAccessible::StaticText)
            faults << NameOf(w) + QStringLiteral(" takes the focus but is told as mere text");
        if (auto *view = qobject_cast<QTableView *>(w))
            GridFaults(view, faults);
    }
    // The focus the window holds once the window system has made it active
    // (a window opening takes its first control then).
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window, 2000);
    (void)QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 2000);
    // Asks the window for its own focus child, not the application for the current one, so the
    // answer does not hang on the window being active.
    QWidget *first = window->focusWidget();
    // A tab bar as the first focus counts as a fault, as does a control on a page that is not in
    // front.
    if (!first || !Shown(first, window) || qobject_cast<QTabBar *>(first))
        faults << QStringLiteral("the focus is on ") + (first ? NameOf(first) + (first->isVisible() ? QString() : QStringLiteral(", not shown"))
                                                               : QStringLiteral("nothing"));
    else if (QAccessibleInterface *face = QAccessible::queryAccessibleInterface(first);
             !IsPartOfAControl(first) && (!face || face->text(QAccessible::Name).trimmed().isEmpty()))
        faults << QStringLiteral("the focus is on ") + NameOf(first) + QStringLiteral(", which has no name");
    return faults;
}

namespace {

// Whether the press opens a menu (shown at once, or run by its own loop
// until it is closed, which this does).
bool OpensMenu(const std::function<void()> &press)
{
    bool opened = false;
    // A menu run by its own event loop keeps press() from returning. The timer still fires inside
    // that loop and closes the menu, so it has to be started before the press.
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, &closer, [&opened] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            opened = true;
            menu->close();
        }
    });
    closer.start();
    press();
    // A menu shown without a loop of its own may appear only after press() is back; waiting here
    // lets the timer find and close it.
    if (!opened)
        (void)QTest::qWaitFor([&opened] { return opened; }, 300);
    return opened;
}

// Gives the control the focus: a closed menu may leave its window inactive
// a moment (the window system's doing), and a document of a workspace that
// comes to the front gives the focus to the control it last had first, so
// this asks again.
bool FocusOn(QWidget *w)
{
    for (int attempt = 0; attempt < 3 && QApplication::focusWidget() != w; ++attempt) {
        if (!w->window()->isActiveWindow()) {
            w->window()->activateWindow();
            (void)QTest::qWaitForWindowActive(w->window(), 1000);
        }
        w->setFocus(Qt::TabFocusReason);
        // Lets pending activation and focus changes arrive before the loop looks at the focus
        // again.
        QApplication::processEvents();
    }
    return QApplication::focusWidget() == w;
}

bool HasContextMenu(const QWidget *w)
{
    switch (w->contextMenuPolicy()) {
    case Qt::CustomContextMenu:
        return true;
    case Qt::ActionsContextMenu:
        // Under this policy the menu is made of the widget's actions, so without any there is
        // nothing to open.
        return !w->actions().isEmpty();
    case Qt::DefaultContextMenu:
        // With the default policy only these two text editors are taken to have a menu. A widget
        // that handles the event in its own class is not recognised, and so not tested.
        return qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w);
    default:
        return false;
    }
}

} // namespace

QStringList MenuKeyFaults(QWidget *window)
{
    QList<QWidget *> menus;
    QList<QToolButton *> dropDowns;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!Shown(w, window) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || IsPartOfAControl(w))
            continue;
        // Such a button has a separate arrow for its menu, which the keyboard must be able to open
        // as well. It is tried with the drop-down keys only, even if it also has a context menu.
        if (auto *button = qobject_cast<QToolButton *>(w);
            button && button->menu() && button->popupMode() == QToolButton::MenuButtonPopup)
            dropDowns << button;
        else if (HasContextMenu(w))
            menus << w;
    }
    if (menus.isEmpty() && dropDowns.isEmpty())
        return {};
    if (!Activate(window))
        return {QStringLiteral("the window takes no focus")};
    QStringList faults;
    for (QWidget *w : menus) {
        if (!FocusOn(w)) {
            faults << NameOf(w) + QStringLiteral(" takes no focus");
            continue;
        }
        if (!OpensMenu([w] { QTest::keyClick(w, Qt::Key_F10, Qt::ShiftModifier); }))
            faults << QStringLiteral("Shift+F10 opens no menu in ") + NameOf(w);
    }
    const QList<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys{
        {Qt::Key_Down, Qt::NoModifier}, {Qt::Key_F4, Qt::NoModifier}, {Qt::Key_Down, Qt::AltModifier}};
    for (QToolButton *button : dropDowns)
        for (const auto &[key, modifiers] : keys) {
            // Asked again before each key, because the menu closed after the previous one may have
            // taken the focus away.
            if (!FocusOn(button)) {
                faults << NameOf(button) + QStringLiteral(" takes no focus");
                continue;
            }
            // The captures are spelled key = key because C++17 does not let a lambda capture a
            // structured binding directly.
            if (!OpensMenu([button, key = key, modifiers = modifiers] { QTest::keyClick(button, key, modifiers); }))
                faults << QKeySequence(int(modifiers) | key).toString() + QStringLiteral(" opens no menu on ") +
                              NameOf(button);
        }
    return faults;
}

} // namespace keyboardtest

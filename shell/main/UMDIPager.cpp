/*
 * Keeps a tab bar and an MDI area in step, matching each tab to its child by an integer id stored
 * on both. AddForm makes the pair and ChildClosed takes the tab away after an accepted close; in
 * between, a change on one side is carried to the other through BringToFront or FollowActiveChild.
 * FChanging is the shared guard: it is set while the pager itself moves a tab or child, so that
 * the signals this raises are not taken for user actions.
 */
#include "shell/main/UMDIPager.h"

#include "platform/gui/DialogServices.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "foundation/ULog.h"
#include "shell/main/UShellSettings.h"
#include "shell/main/UShellUtil.h"
#include "shell/main/UTabRenameDlg.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>
#include <QTabBar>
#include <QTimer>
#include <QVariant>

namespace {

const char *const TagProperty = "pagerTag";

// A tab shows "&" as a mnemonic; the title is kept as given.
QString DisplayText(const QString &title)
{
    QString text = title;
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return text;
}

} // namespace

TMDIChildWindow::TMDIChildWindow(TMDIPager *pager, int tag) : FPager(pager), FTag(tag)
{
    setProperty(TagProperty, tag);
    // An accepted close deletes the frame later, from the event loop; until then the pager tracks
    // it in FClosed.
    setAttribute(Qt::WA_DeleteOnClose);
}

bool FocusAlongMainWindow(QWidget *window, bool next)
{
    QWidget *from = QApplication::focusWidget();
    // The walk starts at the focused control. With the focus nowhere or in another window there is
    // no place to start from, and the caller falls back to Qt's own handling.
    if (!from || from->window() != window)
        return false;
    for (QWidget *w = from;;) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        // The focus chain is a ring, so coming back to the start means that no other control can
        // take the focus.
        if (w == from)
            return false;
        // Hidden or disabled controls, those that hand their focus to a proxy, those not reached
        // by Tab and the MDI frames themselves are passed over; a control inside a frame is still
        // considered in its own turn.
        if (w->window() != window || !w->isVisible() || !w->isEnabled() || w->focusProxy() ||
            (w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || qobject_cast<QMdiSubWindow *>(w))
            continue;
        // A child brought to the front gives the focus back to its last
        // control: first to the front, then the focus to the control.
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (auto *child = qobject_cast<QMdiSubWindow *>(p)) {
                if (child->mdiArea() && child->mdiArea()->activeSubWindow() != child)
                    child->mdiArea()->setActiveSubWindow(child);
                break;
            }
        w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
}

bool TMDIChildWindow::focusNextPrevChild(bool next)
{
    return FocusAlongMainWindow(window(), next) || QMdiSubWindow::focusNextPrevChild(next);
}

void TMDIChildWindow::closeEvent(QCloseEvent *event)
{
    QMdiSubWindow::closeEvent(event);
    // The inner window may have refused; only an accepted close loses the tab.
    if (event->isAccepted() && FPager)
        FPager->ChildClosed(this);
}

TMDIPager::TMDIPager(QWidget *owner, QMdiArea *area, QTabBar *pages) : FOwner(owner), FArea(area), FPages(pages)
{
    FPages->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(FPages, &QTabBar::currentChanged, FPages, [this](int index) { TabChanged(index); });
    QObject::connect(FPages, &QWidget::customContextMenuRequested, FPages,
                     [this](const QPoint &pos) { CallGuarded([&] { TabContextPopup(pos); }); });
    // A child brought to the front another way (its frame, the Window menu)
    // takes its tab along.
    QObject::connect(FArea, &QMdiArea::subWindowActivated, FPages,
                     [this](QMdiSubWindow *child) { FollowActiveChild(child); });
    FPopup = new QMenu(FOwner);
    FPopup->setObjectName(QStringLiteral("pmTabs"));
    FCloseItem = FPopup->addAction(QStringLiteral("&Close"));
    FCloseItem->setObjectName(QStringLiteral("CloseItem"));
    FRenameItem = FPopup->addAction(QStringLiteral("&Rename"));
    FRenameItem->setObjectName(QStringLiteral("RenameItem"));
    QObject::connect(FCloseItem, &QAction::triggered, FPages, [this] { CallGuarded([this] { CloseItemClick(); }); });
    QObject::connect(FRenameItem, &QAction::triggered, FPages, [this] { CallGuarded([this] { RenameItemClick(); }); });
    FRenameDlg = std::make_unique<TTabRenameDlg>(FOwner);
    FPages->setVisible(false);
}

TMDIPager::~TMDIPager()
{
    // The children go with the main window; none may call back into a freed
    // pager while it does.
    if (FArea)
        for (QMdiSubWindow *child : FArea->subWindowList())
            if (auto *ours = qobject_cast<TMDIChildWindow *>(child))
                ours->setProperty(TagProperty, QVariant());
    FRenameDlg.reset();
}

QWidget *TMDIPager::AddForm(const TFormMaker &maker, const QString &title)
{
    try {
        // The unique_ptr owns the form until release() hands it to the frame, so a failure before
        // that frees it.
        std::unique_ptr<QWidget> form = maker();
        if (!form)
            throw Exception(QStringLiteral("No window was made for ") + title);
        // Ids count up from 1 and are not reused, so a late lookup by an old id finds nothing
        // rather than another child.
        const int tag = ++FNextTag;
        auto *child = new TMDIChildWindow(this, tag);
        QWidget *inner = form.release();
        child->setWidget(inner);
        child->setWindowTitle(title);
        inner->setProperty(TagProperty, tag);
        FArea->addSubWindow(child);
        {
            // Adding the first tab and selecting a new one both emit currentChanged. It is masked
            // here, because the child is not shown yet and is brought to the front below.
            FChanging = true;
            const int index = FPages->addTab(DisplayText(title));
            FPages->setTabData(index, tag);
            FPages->setCurrentIndex(index);
            FChanging = false;
        }
        child->showMaximized();
        FArea->setActiveSubWindow(child);
        if (!FPages->isVisible())
            FPages->setVisible(true);
        return inner;
    } catch (const std::exception &e) {
        // The throw may have come between setting and clearing the flag; left set, it would stop
        // tabs and children from following each other.
        FChanging = false;
        // The user is asked to report it; the log keeps the cause.
        TLog::Global()->Error(ExceptionMessage(e));
        TMessageRequest request;
        request.Caption = QStringLiteral("System Error");
        request.Text = QStringLiteral("Form create error, please send mail to ") + SupportEmailAddress() +
                       QStringLiteral("!");
        request.Type = TMsgDlgType::mtError;
        DialogServices().Message(FOwner, request);
        return nullptr;
    }
}

int TMDIPager::TabOfTag(int tag) const
{
    for (int i = 0; i < FPages->count(); ++i)
        if (FPages->tabData(i).toInt() == tag)
            return i;
    return -1;
}

QMdiSubWindow *TMDIPager::ChildOfTab(int index) const
{
    if (index < 0 || index >= FPages->count())
        return nullptr;
    const int tag = FPages->tabData(index).toInt();
    for (QMdiSubWindow *child : FArea->subWindowList())
        if (child->property(TagProperty).toInt() == tag)
            return child;
    return nullptr;
}

QString TMDIPager::TabTitle(int index) const
{
    QMdiSubWindow *child = ChildOfTab(index);
    return child ? child->windowTitle() : QString();
}

void TMDIPager::SetTabTitle(int index, const QString &title)
{
    FPages->setTabText(index, DisplayText(title));
}

void TMDIPager::BringToFront(int index)
{
    if (QMdiSubWindow *child = ChildOfTab(index)) {
        FChanging = true;
        FArea->setActiveSubWindow(child);
        FChanging = false;
    }
}

void TMDIPager::FollowActiveChild(QMdiSubWindow *child)
{
    // Qt reports a null child when no subwindow is active any more; the current tab then stays.
    if (FChanging || !child)
        return;
    const int index = TabOfTag(child->property(TagProperty).toInt());
    if (index >= 0 && index != FPages->currentIndex()) {
        FChanging = true;
        FPages->setCurrentIndex(index);
        FChanging = false;
    }
}

void TMDIPager::TabChanged(int index)
{
    if (FChanging)
        return;
    BringToFront(index);
}

void TMDIPager::ActivatePage(int index)
{
    // Masked and then brought to the front by hand, so that it also works when the tab is already
    // current and currentChanged would not be emitted.
    FChanging = true;
    FPages->setCurrentIndex(index);
    FChanging = false;
    BringToFront(index);
}

int TMDIPager::PageCount() const
{
    return FPages->count();
}

void TMDIPager::TabContextPopup(const QPoint &pos, bool openMenu)
{
    // tabAt gives -1 off the tabs, which also disables both items below.
    FLastIndex = FPages->tabAt(pos);
    if (FLastIndex >= 0)
        ActivatePage(FLastIndex);
    // Off a tab there is nothing to close or rename.
    FCloseItem->setEnabled(FLastIndex >= 0);
    FRenameItem->setEnabled(FLastIndex >= 0);
    if (openMenu)
        FPopup->popup(FPages->mapToGlobal(pos));
}

void TMDIPager::CloseItemClick()
{
    if (QMdiSubWindow *child = ChildOfTab(FLastIndex))
        child->close();
}

void TMDIPager::RenameItemClick()
{
    QMdiSubWindow *child = ChildOfTab(FLastIndex);
    if (!child)
        return;
    // Kept in a local: the dialog runs its own event loop, in which FLastIndex may change.
    const int index = FLastIndex;
    FRenameDlg->SetCurrentName(TabTitle(index));
    FRenameDlg->exec();
    if (!FRenameDlg->Accepted() || Trim(FRenameDlg->NewName()).isEmpty())
        return;
    // The name as typed: blanks around it stay.
    const QString name = FRenameDlg->NewName();
    SetTabTitle(index, name);
    child->setWindowTitle(name);
}

void TMDIPager::ChildClosed(TMDIChildWindow *child)
{
    FClosed.append(child);
    const int index = TabOfTag(child->Tag());
    if (index >= 0) {
        // removeTab may select a neighbour by itself; the choice is made below instead.
        FChanging = true;
        FPages->removeTab(index);
        FChanging = false;
        if (FPages->count() > 0) {
            // The count is already one lower. Of three tabs, closing index 2 gives 1, the tab
            // before it; closing index 0 has none before it and gives 2 - 1 = 1, the last.
            const int next = index > 0 ? index - 1 : FPages->count() - 1;
            ActivatePage(next);
            // The MDI client activates a window of its own choosing once the
            // closed one has gone; the tab's window is brought back after it.
            const int tag = FPages->tabData(next).toInt();
            // The id is captured, not the index, which may shift before the timer runs. If the
            // user has gone to another tab by then, nothing is done.
            QTimer::singleShot(0, FPages, [this, tag] {
                const int again = TabOfTag(tag);
                if (again >= 0 && again == FPages->currentIndex())
                    BringToFront(again);
            });
        }
        if (FLastIndex >= FPages->count())
            FLastIndex = -1;
    }
    if (FPages->count() == 0)
        FPages->setVisible(false);
}

bool TMDIPager::CloseAll()
{
    // Works on a copy, as closing takes children out of the area's list. A refusal does not stop
    // the loop, so the others are still asked.
    const QList<QMdiSubWindow *> children = FArea->subWindowList();
    for (int i = children.size() - 1; i >= 0; --i)
        children.at(i)->close();
    return FArea->subWindowList().isEmpty();
}

void TMDIPager::FreeClosedChildren()
{
    // The list is taken and cleared first. A child that Qt has deleted meanwhile reads as null
    // here, and deleting null does nothing.
    const QList<QPointer<QMdiSubWindow>> closed = FClosed;
    FClosed.clear();
    for (const QPointer<QMdiSubWindow> &child : closed)
        delete child.data();
}

// Mirrors the MDI children of the main window in a tab strip: one tab per
// child, matched by a counter id kept on both (a window handle would turn the
// subwindow native). Clicking a tab brings its child to the front, closing a
// child removes its tab and activates the one before it, and the tab's popup
// closes or renames it. The strip is visible exactly while a child exists.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QList>
#include <QMdiSubWindow>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QMdiArea;
class QMenu;
class QTabBar;
class QWidget;
class TMDIPager;
class TTabRenameDlg;

// The frame of a child added by the pager: it tells the pager once a close
// was accepted (the inner window may refuse it).
// Qt makes an MDI child a focus root of its own, so Tab would circle its
// controls for ever and the main window's trees, tabs and buttons could not
// be reached from it. The main window and its children move the focus with
// this instead: along the window's whole focus chain, through the children
// and the window's own controls. False when there is nowhere to go.
bool FocusAlongMainWindow(QWidget *window, bool next);

class TMDIChildWindow : public QMdiSubWindow
{
    Q_OBJECT

public:
    TMDIChildWindow(TMDIPager *pager, int tag);
    int Tag() const { return FTag; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    TMDIPager *FPager;
    int FTag;
};

class TMDIPager : public TObject
{
public:
    using TFormMaker = std::function<std::unique_ptr<QWidget>()>;

    // owner: the main window (parent of messages and of the popup menu);
    // area: its MDI client; pages: the tab strip. None is owned.
    TMDIPager(QWidget *owner, QMdiArea *area, QTabBar *pages);
    ~TMDIPager() override;

    // A new maximised child made by the maker, with its tab; null when making
    // it failed (the user has been told, and the caller must stop).
    QWidget *AddForm(const TFormMaker &maker, const QString &title);

    void ActivatePage(int index);
    // Closes every child from the last to the first; false when one refused.
    bool CloseAll();
    int PageCount() const;
    // Frees the children that were closed but whose deletion is still
    // pending, so that nothing of theirs outlives this call.
    void FreeClosedChildren();

    // The tab's child; null when none.
    QMdiSubWindow *ChildOfTab(int index) const;
    // The title as given (tabs show "&" doubled).
    QString TabTitle(int index) const;

    void TabChanged(int index);
    // The tab under the point becomes the right-clicked and active one; the
    // popup opens there unless asked not to (tests).
    void TabContextPopup(const QPoint &pos, bool openMenu = true);
    void CloseItemClick();
    void RenameItemClick();
    void ChildClosed(TMDIChildWindow *child);

    int LastRightClickedIndex() const { return FLastIndex; }
    QMenu *Popup() const { return FPopup; }
    TTabRenameDlg *RenameDialog() const { return FRenameDlg.get(); }

private:
    int TabOfTag(int tag) const;
    void SetTabTitle(int index, const QString &title);
    void BringToFront(int index);
    void FollowActiveChild(QMdiSubWindow *child);

    QWidget *FOwner;
    QMdiArea *FArea;
    QTabBar *FPages;
    QMenu *FPopup;  // owned by the owner window
    QAction *FCloseItem;
    QAction *FRenameItem;
    std::unique_ptr<TTabRenameDlg> FRenameDlg;
    int FLastIndex = -1;
    int FNextTag = 0;
    bool FChanging = false;
    QList<QPointer<QMdiSubWindow>> FClosed;
};

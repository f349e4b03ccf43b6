// The update check: at the start of a GUI run at most once a day, and on
// demand from the Help menu. The settings are read and written on the GUI
// thread; only the request to the web service runs on a worker thread, which
// hands its answer back to the GUI thread, where the "Upgrade Notify" dialog
// is shown. At shut-down a running request is cancelled and its thread
// joined within a bounded wait, so a stalled service never holds the exit.
#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class NotifyUpdateDlg;
}
class QCheckBox;
class QLabel;
class QPushButton;
class THyperLink;

class TNotifyUpdateDlg : public QDialog
{
public:
    explicit TNotifyUpdateDlg(QWidget *parent = nullptr);
    ~TNotifyUpdateDlg() override;

    // The automatic check of a GUI start (returns at once).
    static void NotifyUpdate();
    // The Help menu's "Check Update" (returns at once).
    static void CheckUpdate();

    // The version texts: "major.minor" of the program, and the full four parts
    // that the service is told.
    static QString CurrentVersion();
    static QString FullVersion();
    // The service's answer trimmed and read with "." as decimal separator;
    // 0 or no number means no update, otherwise any difference from the
    // current text is one.
    static bool NewVersionAvailable(const QString &current, const QString &answer);
    // "CheckUpdateDate" as the automatic check reads it: missing stores
    // today and is not due; a day more than 24 hours before now is due; a
    // text that is not a "yyyymmdd" date is due.
    static bool IsCheckDue();
    static void StoreCheckDate();

    // While held (the main window's first logon and start dialogs), an
    // answer waits; the last release shows what waited (or drops it, when
    // the window goes without having been shown). Holds count.
    static void HoldNotices();
    static void ReleaseNotices(bool showHeld = true);

    // Cancels every running request and waits at most waitMs for their
    // threads. True when they all ended.
    static bool Shutdown(int waitMs = 1500);
    // Requests still on their way.
    static int RunningChecks();

    // Fill the dialog for an update or for the current version.
    void SetUpdate(const QString &latest);
    void SetLatest(const QString &current);
    void ShowUpdate(const QString &latest);
    void ShowLatest(const QString &current);

    QLabel *Header() const;
    QLabel *Notify() const;
    THyperLink *Link() const;
    QCheckBox *NotShow() const;
    QPushButton *CloseButton() const;

private:
    void chkNotShowClick(bool checked);
    // The line before the link.
    void SetNotice(const QString &text);

    std::unique_ptr<Ui::NotifyUpdateDlg> ui;
};

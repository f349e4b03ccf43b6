// The start dialog: the four copy wizards, and the saved sessions of each kind
// with their recent files. What a link does is the main window's; the dialog
// is told through TStartTaskActions and closes after any of them. Close, Esc
// and the close box all just close it.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace Ui {
class StartTaskDlg;
}
class QCheckBox;
class QMenu;
class QPushButton;
class QToolButton;
class TRecentFileList;
class THyperLink;

// The main window's handlers, by convert type ("TableToTable",
// "QueryToTable", "TableSetToTableSet", "TableSetToTable").
struct TStartTaskActions
{
    // The wizard of that kind (runs modally over the dialog).
    std::function<void(const QString &convertType)> RunWizard;
    // The open-session handler of that kind: file dialog, then the wizard.
    std::function<void(const QString &convertType)> OpenSession;
    // A recent session file of that kind, reopened in its wizard.
    std::function<void(const QString &convertType, const QString &fileName)> OpenSessionFile;
};

class TStartTaskDlg : public QDialog
{
public:
    explicit TStartTaskDlg(TStartTaskActions actions, QWidget *parent = nullptr);
    ~TStartTaskDlg() override;

    // The four kinds in the order of the dialog's rows.
    static const QStringList &ConvertTypes();
    // The recent-file key of each kind, in the same order.
    static QString SessionsKey(int kind);

    QMenu *SessionMenu(int kind) const;
    QToolButton *SessionButton(int kind) const;
    THyperLink *WizardLink(int kind) const;
    THyperLink *SessionLink(int kind) const;
    QCheckBox *NotShow() const;
    QPushButton *CloseButton() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void FillSessions(int kind);
    void WizardClick(int kind);
    void SessionClick(int kind);
    void RecentClick(int kind, const QString &fileName);
    void chkNotShowClick(bool checked);

    std::unique_ptr<Ui::StartTaskDlg> ui;
    TStartTaskActions FActions;
    std::vector<std::unique_ptr<TRecentFileList>> FLists;
    std::vector<QMenu *> FMenus;  // children of the dialog
};

// The start dialog, modal.
void ShowStartTask(const TStartTaskActions &actions, QWidget *parent = nullptr);
// The start dialog once per run: when ShowLaunch is on and shown is false;
// shown is then set.
void ShowStartTaskOnce(bool &shown, const TStartTaskActions &actions, QWidget *parent = nullptr);

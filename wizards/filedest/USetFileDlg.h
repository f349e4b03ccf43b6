// The page forms of a file and of a folder destination: the data file (or
// folder) and its encoding in the common wizard frame. A format's export
// part adds its own controls through its UI package.
#pragma once

#include "wizards/forms/UWizardDlg.h"

#include <memory>

namespace Ui {
class SetFileDlg;
class SetFolderDlg;
}

class TSetFileDlg : public TWizardDlg
{
    Q_OBJECT
public:
    explicit TSetFileDlg(QWidget *parent = nullptr);
    ~TSetFileDlg() override;

private:
    std::unique_ptr<Ui::SetFileDlg> ui;
};

class TSetFolderDlg : public TWizardDlg
{
    Q_OBJECT
public:
    explicit TSetFolderDlg(QWidget *parent = nullptr);
    ~TSetFolderDlg() override;

private:
    std::unique_ptr<Ui::SetFolderDlg> ui;
};

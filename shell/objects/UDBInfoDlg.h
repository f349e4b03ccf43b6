// The kind and server version of both connected database sides, with a
// button that copies the text to the clipboard.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class DBInfoDlg;
}

class TDBInfoDlg : public QDialog
{
public:
    explicit TDBInfoDlg(QWidget *parent = nullptr);
    ~TDBInfoDlg() override;

    // Where the two texts come from: the application's sides unless set
    // ("" means the side is not connected).
    void SetInfoSources(std::function<QString()> source, std::function<QString()> target);

    void FormShow();
    void btnCloseClick();
    void btnCopyClick();

    Ui::DBInfoDlg &ui() { return *FUi; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::DBInfoDlg> FUi;
    std::function<QString()> FSourceInfo;
    std::function<QString()> FTargetInfo;
};

// The entry of the main window's "Database Information": shows the dialog modally.
void ShowDBInfo(QWidget *parent);

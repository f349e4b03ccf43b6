// Asks for a tab's new name.
#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class TabRenameDlg;
}

class TTabRenameDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TTabRenameDlg(QWidget *parent = nullptr);
    ~TTabRenameDlg() override;

    // Shows the current name in the label and the edit and clears the flag.
    void SetCurrentName(const QString &name);
    QString NewName() const;
    bool Accepted() const { return FAccepted; }

    void OKBtnClick();
    void CancelBtnClick();

private:
    std::unique_ptr<Ui::TabRenameDlg> ui;
    bool FAccepted = false;
};

// Map page of the tables-to-tables wizard: which source item goes into which destination item.
#pragma once

#include "wizards/forms/UWizardDlg.h"

#include <memory>

namespace Ui {
class ItemMapDlg;
}

class TItemMapDlg : public TWizardDlg
{
    Q_OBJECT
public:
    explicit TItemMapDlg(QWidget *parent = nullptr);
    ~TItemMapDlg() override;

    Ui::ItemMapDlg *Form() const { return ui.get(); }

private:
    std::unique_ptr<Ui::ItemMapDlg> ui;
};

// Destination page of a table: schema, table, load type with its update key, and the columns map.
#pragma once

#include "wizards/forms/UWizardDlg.h"

#include <memory>

namespace Ui {
class SetTableDlg;
}

class TSetTableDlg : public TWizardDlg
{
    Q_OBJECT
public:
    explicit TSetTableDlg(QWidget *parent = nullptr);
    ~TSetTableDlg() override;

    Ui::SetTableDlg *Form() const { return ui.get(); }

private:
    std::unique_ptr<Ui::SetTableDlg> ui;
};

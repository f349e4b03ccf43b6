// Source page of a query: the SQL text with its edit menu and word-wrap switch, and a grid of the first rows.
#pragma once

#include "wizards/forms/UWizardDlg.h"

#include <memory>

namespace Ui {
class OpenQueryDlg;
}

class TOpenQueryDlg : public TWizardDlg
{
    Q_OBJECT
public:
    explicit TOpenQueryDlg(QWidget *parent = nullptr);
    ~TOpenQueryDlg() override;

    Ui::OpenQueryDlg *Form() const { return ui.get(); }

private:
    std::unique_ptr<Ui::OpenQueryDlg> ui;
};

// Source page of a table: schema and table choice, and a grid of the first rows.
#pragma once

#include "wizards/forms/UWizardDlg.h"

#include <memory>

namespace Ui {
class OpenTableDlg;
}

class TOpenTableDlg : public TWizardDlg
{
    Q_OBJECT
public:
    explicit TOpenTableDlg(QWidget *parent = nullptr);
    ~TOpenTableDlg() override;

    Ui::OpenTableDlg *Form() const { return ui.get(); }

private:
    std::unique_ptr<Ui::OpenTableDlg> ui;
};

// Convert page of many items: the item's progress, the progress over the items and the run's output.
#pragma once

#include "wizards/forms/UConvertDlg.h"

#include <memory>

namespace Ui {
class OutputAllDlg;
}

class TOutputAllDlg : public TConvertDlg
{
    Q_OBJECT
public:
    explicit TOutputAllDlg(QWidget *parent = nullptr);
    ~TOutputAllDlg() override;

    Ui::OutputAllDlg *Form() const { return ui.get(); }

private:
    std::unique_ptr<Ui::OutputAllDlg> ui;
};

// Convert page of one item: its progress and the run's output.
#pragma once

#include "wizards/forms/UConvertDlg.h"

#include <memory>

namespace Ui {
class OutputDlg;
}

class TOutputDlg : public TConvertDlg
{
    Q_OBJECT
public:
    explicit TOutputDlg(QWidget *parent = nullptr);
    ~TOutputDlg() override;

    Ui::OutputDlg *Form() const { return ui.get(); }

private:
    std::unique_ptr<Ui::OutputDlg> ui;
};

// Summary page for other destinations: as the preview summary without the preview.
#pragma once

#include "wizards/forms/USummaryDlg.h"

#include <memory>

namespace Ui {
class SimpleSummaryDlg;
}

class TSimpleSummaryDlg : public TSummaryDlg
{
    Q_OBJECT
public:
    explicit TSimpleSummaryDlg(QWidget *parent = nullptr);
    ~TSimpleSummaryDlg() override;
    // The memo shows the session's description.
    void SetSession(TConvertSession *session) override;

    Ui::SimpleSummaryDlg *Form() const { return ui.get(); }

private:
    std::unique_ptr<Ui::SimpleSummaryDlg> ui;
};

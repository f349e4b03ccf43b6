// Summary page for a table destination: the session's description, a preview of the rows, the rows to copy and the run options.
#pragma once

#include "wizards/forms/USummaryDlg.h"

#include <memory>

namespace Ui {
class PreviewSummaryDlg;
}

class TPreviewSummaryDlg : public TSummaryDlg
{
    Q_OBJECT
public:
    explicit TPreviewSummaryDlg(QWidget *parent = nullptr);
    ~TPreviewSummaryDlg() override;
    // The memo shows the session's description.
    void SetSession(TConvertSession *session) override;

    Ui::PreviewSummaryDlg *Form() const { return ui.get(); }

private:
    std::unique_ptr<Ui::PreviewSummaryDlg> ui;
};

// The web-address page that the one-item wizard puts in front of its source
// page when the source is a file to be downloaded first (source store type
// "Url"). The database sources of this program never have that store type.
// This is the form and its input check; downloading the file belongs to the
// file sources.
#pragma once

#include "UWizardDlg.h"

#include <memory>

namespace Ui {
class OpenUrlDlg;
}

class TOpenUrlDlg : public TWizardDlg
{
    Q_OBJECT
public:
    explicit TOpenUrlDlg(QWidget *Parent = nullptr);
    ~TOpenUrlDlg() override;

    // The convert type's source type ("Csv" ...).
    QString ItemSourceType;

    QString Url() const;
    void SetUrl(const QString &Url);
    QString SaveToFileName() const;
    void SetSaveToFileName(const QString &FileName);

    // An empty URL or "Save To" file is refused with a message, the
    // offending edit focused.
    bool InputCheck();
    // What Next asks before the source page is shown.
    bool DownloadCheck();

    Ui::OpenUrlDlg *Form() const { return ui.get(); }

private:
    std::unique_ptr<Ui::OpenUrlDlg> ui;
};

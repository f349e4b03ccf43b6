// The web-address page that the one-item wizard puts in front of its source
// page when the source is a file to be downloaded first (source store type
// "Url"). The database sources of this program never have that store type.
//
// The download runs on the window thread and keeps the window's events
// going, so that Stop can be clicked. While it runs the page refuses a second
// download, Next, Cancel and the close box: each of them would free or reuse
// the downloader under the running download.
#pragma once

#include "wizards/forms/UWizardDlg.h"

#include <memory>

namespace Ui {
class OpenUrlDlg;
}

class TFileDownloader;
class TGUIProgressMonitor;

class TOpenUrlDlg : public TWizardDlg
{
    Q_OBJECT
public:
    explicit TOpenUrlDlg(QWidget *parent = nullptr);
    ~TOpenUrlDlg() override;

    // The convert type's source type ("Csv" ...).
    QString ItemSourceType;

    QString Url() const;
    void SetUrl(const QString &url);
    QString SaveToFileName() const;
    void SetSaveToFileName(const QString &fileName);

    // The file proposed for a URL: the program's folder under the user's
    // application data, the URL's last segment without query and extension
    // ("a" when nothing is left), and the extension of the item source type.
    QString ProposedFileName(const QString &url) const;

    // An empty URL or "Save To" file is refused with a message, the
    // offending edit focused.
    bool InputCheck();
    // What Next asks before the source page is shown: the file must exist
    // and have been downloaded completely from the URL now shown; an
    // incomplete one is downloaded again.
    bool DownloadCheck();

    // "Save File": downloads the URL into the "Save To" file. A failure
    // raises with the downloader's message after the page is usable again.
    void SaveFile();
    // "Stop": ends the download under way.
    void StopSave();
    bool Downloading() const { return FDownloading; }
    // Whether the last download from the URL shown ran to its end.
    bool Downloaded() const;

    TFileDownloader *Downloader() const { return FDownloader.get(); }
    TGUIProgressMonitor *Monitor() const { return FMonitor.get(); }
    Ui::OpenUrlDlg *Form() const { return ui.get(); }

private:
    void Download();
    // Forgets what was downloaded: the bar starts again from 0.
    void ResetDownloaded();
    void SetDownloadControls(bool running);

    std::unique_ptr<Ui::OpenUrlDlg> ui;
    std::unique_ptr<TFileDownloader> FDownloader;
    std::unique_ptr<TGUIProgressMonitor> FMonitor;
    bool FDownloading = false;
};

// Fetches a file from an http or https address into a local file, drawing
// the progress on a monitor. Download blocks its caller but keeps the
// caller's events running, so a Stop button clicked meanwhile reaches Stop.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QSslConfiguration>
#include <QString>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class TProgressMonitor;

class TFileDownloader : public TObject
{
public:
    TFileDownloader();
    ~TFileDownloader() override;
    TFileDownloader(const TFileDownloader &) = delete;
    TFileDownloader &operator=(const TFileDownloader &) = delete;

    // Not owned; must outlive the downloads.
    void SetProgressMonitor(TProgressMonitor *monitor) { FMonitor = monitor; }
    // Ends a download under way; Download then raises.
    void Stop();
    // Replaces the file at path only when the whole body arrived; raises with
    // the transfer's error otherwise and leaves that file as it was.
    void Download(const QString &url, const QString &path);

    // Redirections followed for one download at most.
    static constexpr int MaxRedirects = 5;

private:
    void WorkBegin(QNetworkReply *reply);
    void Work(qint64 count);
    void WorkEnd();
    void Fail(const QString &message);
    static bool IsRedirectAllowed(const QUrl &from, const QUrl &to);

    std::unique_ptr<QNetworkAccessManager> FClient;
    QSslConfiguration FTls;
    TProgressMonitor *FMonitor = nullptr;
    QNetworkReply *FReply = nullptr;
    qint64 FExpectedSize = 0;
    int FPseudoProgress = 0;
    bool FStopped = false;
};

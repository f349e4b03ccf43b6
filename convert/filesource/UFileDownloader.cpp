#include "convert/filesource/UFileDownloader.h"

#include "platform/rtl/Exception.h"
#include "convert/UProgressMonitor.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSslSocket>
#include <QUrl>

namespace {
const char kUserAgent[] = "Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:60.0) Gecko/20100101 Firefox/60.0";

}  // namespace

TFileDownloader::TFileDownloader()
    : FClient(std::make_unique<QNetworkAccessManager>())
    , FTls(QSslConfiguration::defaultConfiguration())
{
    // Older protocol versions are broken; the server's certificate is checked.
    FTls.setProtocol(QSsl::TlsV1_2OrLater);
    FTls.setPeerVerifyMode(QSslSocket::VerifyPeer);
}

TFileDownloader::~TFileDownloader() = default;

void TFileDownloader::Stop()
{
    FStopped = true;
    if (FReply)
        FReply->abort();
}

bool TFileDownloader::IsRedirectAllowed(const QUrl &from, const QUrl &to)
{
    if (to.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        return true;
    return to.scheme().compare(from.scheme(), Qt::CaseInsensitive) == 0
           && to.host().compare(from.host(), Qt::CaseInsensitive) == 0;
}

void TFileDownloader::Download(const QString &url, const QString &path)
{
    FStopped = false;
    FPseudoProgress = 0;
    FExpectedSize = 0;
    if (FMonitor)
        FMonitor->Reset();

    const QUrl address(url);
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(kUserAgent));
    // A compressed body would be unpacked silently and hide its length, and
    // the progress would no longer follow the bytes that arrive.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(MaxRedirects);
    if (url.toLower().startsWith(QLatin1String("https://")))
        request.setSslConfiguration(FTls);

    QEventLoop loop;
    QNetworkReply *reply = FClient->get(request);
    FReply = reply;
    QString refusedRedirect;
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [this, reply] { WorkBegin(reply); });
    // Every block of data as it arrives: the reply's own progress signal is
    // held back between blocks, so a transfer that stalls would show none.
    // The body stays unread until the end, so what is available is what came.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [this, reply] { Work(reply->bytesAvailable()); });
    // The hop the download stands on and the redirections taken so far are
    // kept here: the reply already reports the new address when it asks.
    QUrl current = address;
    int redirects = 0;
    QObject::connect(reply, &QNetworkReply::redirected, reply,
                     [reply, &refusedRedirect, &current, &redirects](const QUrl &target) {
        // A redirection may not take the download from a secure address to
        // a plain one, nor to another host over plain http, nor go round.
        if (IsRedirectAllowed(current, target) && redirects < MaxRedirects) {
            ++redirects;
            current = target;
            emit reply->redirectAllowed();
        } else {
            refusedRedirect = target.toString();
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    FReply = nullptr;
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owner(reply, [](QNetworkReply *r) { r->deleteLater(); });

    if (FStopped) {
        WorkEnd();
        throw Exception(reply->errorString());
    }
    if (!refusedRedirect.isEmpty())
        Fail(QStringLiteral("Redirection refused: ") + refusedRedirect);
    if (reply->error() != QNetworkReply::NoError)
        Fail(reply->errorString());
    // Only a successful answer carries the file. Past the last redirection
    // allowed the client hands back the redirecting answer itself, and an
    // answer cut short may leave no final status at all.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300 && status < 400)
        Fail(QStringLiteral("Too many redirections: HTTP %1").arg(status));
    if (status < 200 || status >= 300)
        Fail(QStringLiteral("No complete answer from %1: HTTP %2").arg(reply->url().toString()).arg(status));

    const QByteArray body = reply->readAll();
    // Written beside the target and renamed over it at the end, so that a
    // failure leaves the file there untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        Fail(QStringLiteral("Cannot create file \"") + path + QStringLiteral("\": ") + file.errorString());
    if (file.write(body) != body.size() || !file.commit())
        Fail(QStringLiteral("Cannot write file \"") + path + QStringLiteral("\": ") + file.errorString());
    WorkEnd();
}

void TFileDownloader::Fail(const QString &message)
{
    if (FMonitor) {
        FMonitor->Progress(0);
        FMonitor->SetMessage(QStringLiteral("Download Failed."));
    }
    throw Exception(message);
}

void TFileDownloader::WorkBegin(QNetworkReply *reply)
{
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    FExpectedSize = length.isValid() ? length.toLongLong() : 0;
    const bool chunked = QString::fromLatin1(reply->rawHeader("Transfer-Encoding")).toLower().contains(QLatin1String("chunked"));
    if (chunked)
        FExpectedSize = 0;
    if (!FMonitor)
        return;
    FMonitor->SetTotal(FExpectedSize > 0 ? int(qMin<qint64>(FExpectedSize, INT_MAX)) : 100);
    FMonitor->StartTick = FMonitor->Now();
}

void TFileDownloader::Work(qint64 count)
{
    if (!FMonitor)
        return;
    if (FExpectedSize > 0) {
        FMonitor->Progress(int(qMin<qint64>(count, INT_MAX)));
        return;
    }
    // No length to measure against: a bar that keeps moving near its end.
    if (FPseudoProgress > 90)
        FPseudoProgress = 80;
    FPseudoProgress += 5;
    FMonitor->Progress(FPseudoProgress);
}

void TFileDownloader::WorkEnd()
{
    if (!FMonitor)
        return;
    if (FStopped) {
        FMonitor->Progress(0);
        FMonitor->SetMessage(QStringLiteral("Download Stopped."));
        return;
    }
    FMonitor->Progress(FExpectedSize > 0 ? int(qMin<qint64>(FExpectedSize, INT_MAX)) : 100);
    FMonitor->SetMessage(QStringLiteral("Download Complete."));
}

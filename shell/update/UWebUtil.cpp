/*
 * Sends GET and multipart POST requests through Qt's network classes and blocks the caller until
 * each is over. Both build their request with makeRequest, start it on a manager local to the
 * call, and pass the reply to finish, which runs an event loop and either returns status and body
 * or throws EHttpError. The manager owns the reply, so finish copies out what the caller needs
 * before the manager goes.
 */
#include "shell/update/UWebUtil.h"

#include <QEventLoop>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

QNetworkRequest makeRequest(const QString &address, const THttpOptions &options)
{
    const QUrl url(address);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        throw EHttpError(QStringLiteral("Not a web address: \"") + address + QLatin1Char('"'));
    QNetworkRequest request(url);
    // A 302 thus reaches the callers as a status: HttpGetText answers "" to it and HttpPostForm
    // throws.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(options.TransferTimeout);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Tarnwick"));
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setProtocol(QSsl::TlsV1_2OrLater);
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(ssl);
    return request;
}

// Waits for the reply in a local loop, polling the cancel flag, and turns
// every failure into EHttpError.
THttpResponse finish(QNetworkReply *reply, const THttpOptions &options)
{
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer poll;
    bool cancelled = false;
    if (options.Cancel) {
        // The slot runs in this thread's loop, so abort() is called on the reply's own thread; the
        // other thread only raises the flag. The abort makes the reply emit finished, which ends
        // the loop.
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (options.Cancel->load()) {
                cancelled = true;
                reply->abort();
            }
        });
        poll.start(20);
    }
    // A reply that is already finished will not emit the signal again, so entering the loop for it
    // would wait forever. User input is held back so that clicks cannot re-enter the program
    // during the wait.
    if (!reply->isFinished() && !(options.Cancel && options.Cancel->load()))
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Catches a flag raised before the loop was entered. A reply that finished first keeps its
    // answer, even if the flag goes up afterwards.
    if (options.Cancel && options.Cancel->load() && !reply->isFinished()) {
        cancelled = true;
        reply->abort();
    }
    poll.stop();

    // Must come before the error check: an aborted reply carries an error as well, and its text
    // would hide the cancel.
    if (cancelled)
        throw EHttpError(QStringLiteral("The request was cancelled."));
    THttpResponse response;
    // Without an HTTP answer the attribute is missing and the status becomes 0.
    response.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An abort, such as the one a transfer time-out causes, closes the reply, and the body then
    // stays empty.
    if (reply->isOpen())
        response.Body = reply->readAll();
    // Qt reports a status of 400 and above as an error, so a 404 leaves here as an exception with
    // status 404 and the server's page.
    if (reply->error() != QNetworkReply::NoError)
        throw EHttpError(reply->errorString(), response.Status, response.Body);
    return response;
}

} // namespace

THttpResponse HttpGet(const QString &url, const THttpOptions &options)
{
    QNetworkAccessManager manager;
    // The reply belongs to the manager.
    QNetworkReply *reply = manager.get(makeRequest(url, options));
    return finish(reply, options);
}

QString HttpGetText(const QString &url, const THttpOptions &options)
{
    const THttpResponse response = HttpGet(url, options);
    return response.Status == 200 ? QString::fromUtf8(response.Body) : QString();
}

QString HttpPostForm(const QString &url, const QList<TFormPart> &parts, const THttpOptions &options)
{
    QNetworkRequest request = makeRequest(url, options);
    // The multipart owns its files and goes with the reply.
    auto multipart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    for (const TFormPart &field : parts) {
        QHttpPart part;
        if (field.IsFile) {
            // An unopened file would be sent as an empty body that the server
            // still acknowledges: open it first and fail here instead.
            auto *file = new QFile(field.Value, multipart.get());
            if (!file->open(QIODevice::ReadOnly))
                throw EHttpError(QStringLiteral("Cannot open file \"") + field.Value + QStringLiteral("\": ")
                                 + file->errorString());
            // "/tmp/run.log" gives "run.log"; without a slash lastIndexOf is -1, and mid(0) keeps
            // the whole name.
            const QString fileName = field.Value.mid(field.Value.lastIndexOf(QLatin1Char('/')) + 1);
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"").arg(field.Name, fileName));
            if (!field.ContentType.isEmpty())
                part.setHeader(QNetworkRequest::ContentTypeHeader, field.ContentType);
            // The part reads from the file during the transfer and does not own it; as a child of
            // the multipart the file lives long enough.
            part.setBodyDevice(file);
        } else {
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=\"%1\"").arg(field.Name));
            part.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/plain; charset=UTF-8"));
            part.setRawHeader("Content-Transfer-Encoding", "8bit");
            part.setBody(field.Value.toUtf8());
        }
        multipart->append(part);
    }
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.post(request, multipart.get());
    // Ownership moves only once post() has returned; until then an exception frees the multipart
    // and its files. From here the chain is manager, reply, multipart, files.
    multipart.release()->setParent(reply);
    const THttpResponse response = finish(reply, options);
    // A redirect or an empty success is not the service taking the form: a
    // proxy's or a moved host's answer says nothing about the upload.
    if (response.Status != 200)
        throw EHttpError(QStringLiteral("The server answered with status %1 instead of 200.").arg(response.Status),
                         response.Status, response.Body);
    return QString::fromUtf8(response.Body);
}

QString UrlLastSegment(const QString &url)
{
    const qsizetype slash = url.lastIndexOf(QLatin1Char('/'));
    // "a/b.php" gives "b.php", and a text ending in "/" gives "".
    return slash < 0 ? url : url.mid(slash + 1);
}

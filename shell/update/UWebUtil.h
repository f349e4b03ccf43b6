// The program's HTTP client: one blocking request at a time on the calling
// thread (a local event loop runs while it waits), TLS 1.2 or later with the
// peer's certificate checked, a transfer time-out, and a cancel flag that a
// worker's owner can raise from another thread.
#pragma once

#include "platform/rtl/Exception.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>

// A request that did not come back: no connection, a refused certificate,
// a time-out, a cancel, or an error status (the server's answer text, when
// any, is kept).
class EHttpError : public Exception
{
public:
    EHttpError(const QString &message, int status = 0, QByteArray body = QByteArray())
        : Exception(message), Status(status), Body(std::move(body))
    {
    }
    int Status;
    QByteArray Body;
};

struct THttpOptions
{
    // Longest pause in the transfer before it is given up, in milliseconds.
    int TransferTimeout = 15000;
    // Checked while waiting; when raised the request is aborted and raises.
    const std::atomic_bool *Cancel = nullptr;
};

struct THttpResponse
{
    int Status = 0;
    QByteArray Body;
};

// A GET. Raises EHttpError when no answer came or the status is an error
// (400 and above); redirects are not followed (a 302 comes back as it is).
THttpResponse HttpGet(const QString &url, const THttpOptions &options = THttpOptions());
// The body as UTF-8 text when the status is 200, else ""; EHttpError passes.
QString HttpGetText(const QString &url, const THttpOptions &options = THttpOptions());

// One part of a multipart form, in the order given.
struct TFormPart
{
    QString Name;
    QString Value;          // a text part's value, or a file part's path
    bool IsFile = false;
    QString ContentType;    // a file part's type; empty sends none
};

// Posts a multipart form ("form-data"): text parts in UTF-8 with 8-bit
// transfer encoding, file parts with the file's content. A file that cannot
// be opened raises before anything is sent. Returns the answer as UTF-8 text;
// raises EHttpError on a failed request or any status but 200 (a redirect
// is not followed and counts as not received).
QString HttpPostForm(const QString &url, const QList<TFormPart> &parts,
                     const THttpOptions &options = THttpOptions());

// The text after the last "/"; the whole text when it has none.
QString UrlLastSegment(const QString &url);

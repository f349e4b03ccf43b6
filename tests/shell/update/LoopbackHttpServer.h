// A web server for the tests of the program's HTTP client: it listens on
// 127.0.0.1 only (a free port), over plain HTTP or TLS with a certificate it
// makes itself, records every request as it came and answers as the test
// scripts it. It runs on the thread that made it; the client's waiting (a
// local event loop or a QTRY_ loop) serves it.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTcpSocket>
#include <QtEndian>

#include "foundation/USystemUtil.h"
#include "shell/update/UWebSettings.h"

#include <memory>
#include <stdexcept>

namespace loopback {

// One received request, filled by the readyRead handler of TServer once head and body are
// complete. Headers holds neither the request line nor the closing blank line.
struct TRequest
{
    QByteArray Method;
    QByteArray Target;
    QByteArray Headers;  // the header lines as received
    QByteArray Body;

    // Ignores the case of the name and takes the first line that matches. An absent header and an
    // empty value both come back empty.
    QByteArray Header(const QByteArray &name) const
    {
        for (const QByteArray &line : Headers.split('\n')) {
            const int colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
                return line.mid(colon + 1).trimmed();
        }
        return QByteArray();
    }
};

// One part of a multipart/form-data body.
struct TPart
{
    QByteArray Headers;
    QByteArray Name;
    QByteArray FileName;
    QByteArray ContentType;
    QByteArray Body;

    QByteArray Header(const QByteArray &name) const { return TRequest{{}, {}, Headers, {}}.Header(name); }
};

// Finds a quoted parameter, or gives an empty array when it is absent. The "; " in the search
// keeps the key name from matching inside filename.
inline QByteArray dispositionParam(const QByteArray &disposition, const QByteArray &key)
{
    const QByteArray marker = key + "=\"";
    const int at = disposition.indexOf("; " + marker);
    if (at < 0)
        return QByteArray();
    const int start = at + 2 + marker.size();
    return disposition.mid(start, disposition.indexOf('"', start) - start);
}

// Splits a multipart body by the boundary its Content-Type names.
inline QList<TPart> ParseMultipart(const TRequest &request)
{
    const QByteArray type = request.Header("Content-Type");
    // Takes the rest of the header after the 9 characters of "boundary=", so boundary has to be
    // the last parameter.
    QByteArray boundary = type.mid(type.indexOf("boundary=") + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "--" + boundary;
    QList<TPart> parts;
    // At the top of the loop pos stands on a delimiter; two dashes right behind it mark the
    // closing one.
    int pos = request.Body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        if (request.Body.mid(pos, 2) == "--")
            break;
        pos += 2;  // CR LF
        // The CR LF before a delimiter belongs to the delimiter, so searching for both keeps it
        // out of the part's body. A part with no delimiter after it is dropped.
        const int next = request.Body.indexOf("\r\n" + delimiter, pos);
        if (next < 0)
            break;
        const QByteArray chunk = request.Body.mid(pos, next - pos);
        const int split = chunk.indexOf("\r\n\r\n");
        TPart part;
        part.Headers = chunk.left(split);
        part.Body = chunk.mid(split + 4);
        const QByteArray disposition = part.Header("Content-Disposition");
        part.Name = dispositionParam(disposition, "name");
        part.FileName = dispositionParam(disposition, "filename");
        part.ContentType = part.Header("Content-Type");
        parts << part;
        // Skips just the CR LF, so that pos stands on the next delimiter again.
        pos = next + 2;
    }
    return parts;
}

inline quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char c : data) {
        crc ^= quint8(c);
        // 0 - (crc & 1) is all ones when the low bit is set and 0 otherwise, so the polynomial is
        // mixed in just for a set bit.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A gzip member around Qt's deflate stream.
inline QByteArray Gzip(const QByteArray &data)
{
    const QByteArray z = qCompress(data);           // 4-byte length + zlib stream
    const QByteArray deflate = z.mid(6, z.size() - 6 - 4);  // without zlib header and Adler-32
    // The length is given because the header contains zero bytes, at which a plain C string would
    // end.
    QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
    out += deflate;
    char tail[8];
    // The gzip trailer: checksum and length of the uncompressed data, both low byte first.
    qToLittleEndian<quint32>(crc32(data), tail);
    qToLittleEndian<quint32>(quint32(data.size()), tail + 4);
    out.append(tail, 8);
    return out;
}

// A self-signed certificate for 127.0.0.1, made with openssl.
struct TTestCertificate
{
    QSslCertificate Certificate;
    QSslKey Key;

    static TTestCertificate Make()
    {
        QTemporaryDir dir;
        QProcess openssl;
        // -nodes leaves the key without a passphrase, so QSslKey can read it as is. The IP entry
        // in subjectAltName is there because the client connects by address, not by host name.
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
                       dir.filePath(QStringLiteral("key.pem")), QStringLiteral("-out"),
                       dir.filePath(QStringLiteral("cert.pem")), QStringLiteral("-days"), QStringLiteral("2"),
                       QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1")});
        // Also false when openssl cannot be started, so a machine without it gets the exception
        // rather than an empty certificate.
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
            throw std::runtime_error("openssl could not make the test certificate");
        QFile cert(dir.filePath(QStringLiteral("cert.pem")));
        QFile key(dir.filePath(QStringLiteral("key.pem")));
        cert.open(QIODevice::ReadOnly);
        key.open(QIODevice::ReadOnly);
        TTestCertificate made;
        made.Certificate = QSslCertificate(cert.readAll(), QSsl::Pem);
        made.Key = QSslKey(key.readAll(), QSsl::Rsa, QSsl::Pem);
        return made;
    }

    // Trusted by this test process only, on top of the system's authorities.
    void Trust() const
    {
        // Changes a copy, so nothing happens until the last call sets it as the default for
        // sockets made afterwards.
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.addCaCertificate(Certificate);
        QSslConfiguration::setDefaultConfiguration(config);
    }
};

class TServer : public QTcpServer
{
public:
    enum TReply { Text, Error500, Redirect302, NoContent204, Chunked, GzipText, Stall, Drop };

    // Plain HTTP without a certificate, TLS with one.
    explicit TServer(const TTestCertificate *certificate = nullptr) : m_certificate(certificate)
    {
        // Port 0 lets the system pick a free one; Url() reports it.
        if (!listen(QHostAddress::LocalHost, 0))
            throw std::runtime_error("the loopback server cannot listen");
    }

    // Takes effect for requests answered from now on, since Answer() reads both fields at that
    // moment. Redirect302, NoContent204, Stall and Drop ignore the body.
    void Reply(TReply kind, const QByteArray &body = QByteArray())
    {
        m_kind = kind;
        m_body = body;
    }

    QString Url() const
    {
        return QStringLiteral("%1://127.0.0.1:%2/").arg(m_certificate ? "https" : "http").arg(serverPort());
    }

    const QList<TRequest> &Requests() const { return m_requests; }
    int Connections() const { return m_connections; }

protected:
    // Counts the connection before any TLS handshake or request, so Connections() can exceed the
    // number of Requests().
    void incomingConnection(qintptr handle) override
    {
        ++m_connections;
        QTcpSocket *socket = nullptr;
        if (m_certificate) {
            auto *ssl = new QSslSocket(this);
            ssl->setSocketDescriptor(handle);
            // Certificate and key have to be in place before the handshake starts.
            ssl->setLocalCertificate(m_certificate->Certificate);
            ssl->setPrivateKey(m_certificate->Key);
            ssl->startServerEncryption();
            socket = ssl;
        } else {
            socket = new QTcpSocket(this);
            socket->setSocketDescriptor(handle);
        }
        // One buffer per connection, kept alive by the handler's copy of the pointer. A request
        // may arrive in pieces, so the handler returns until the whole of it is there.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            const int end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            TRequest request;
            const QByteArray head = buffer->left(end);
            const QByteArray first = head.left(head.indexOf("\r\n"));
            const QList<QByteArray> words = first.split(' ');
            request.Method = words.value(0);
            request.Target = words.value(1);
            request.Headers = head.mid(first.size() + 2);
            // A missing Content-Length reads as 0, so a GET is complete at its blank line. With
            // end = 100 and a length of 20, 124 bytes are needed.
            const int length = request.Header("Content-Length").toInt();
            if (buffer->size() < end + 4 + length)
                return;
            request.Body = buffer->mid(end + 4, length);
            buffer->clear();
            // Recorded before the answer, so that stalled and dropped requests are counted too.
            m_requests << request;
            Answer(socket);
        });
        // Deletion waits for the event loop because the socket is still emitting its own signal
        // here.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    void Answer(QTcpSocket *socket)
    {
        QByteArray out;
        switch (m_kind) {
        case Text:
            out = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=UTF-8\r\nContent-Length: "
                  + QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body;
            break;
        case Error500:
            out = "HTTP/1.1 500 Internal Server Error\r\nContent-Type: text/plain\r\nContent-Length: "
                  + QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body;
            break;
        case Redirect302:
            out = "HTTP/1.1 302 Found\r\nLocation: /moved\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            break;
        case NoContent204:
            out = "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n";
            break;
        case Chunked: {
            // "3.10" goes out as "3." and "10". An empty half is left out, because a chunk of size
            // 0 would end the body early.
            const int half = int(m_body.size() / 2);
            const QByteArray a = m_body.left(half), b = m_body.mid(half);
            out = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
            for (const QByteArray &piece : {a, b})
                if (!piece.isEmpty())
                    out += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
            out += "0\r\n\r\n";
            break;
        }
        case GzipText: {
            const QByteArray zipped = Gzip(m_body);
            out = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Encoding: gzip\r\nContent-Length: "
                  + QByteArray::number(zipped.size()) + "\r\nConnection: close\r\n\r\n" + zipped;
            break;
        }
        case Stall:
            return;  // the connection stays open, nothing comes
        case Drop:
            socket->abort();
            return;
        }
        // The disconnect waits until the written bytes have gone out, unlike the abort() of Drop.
        socket->write(out);
        socket->disconnectFromHost();
    }

    // Not owned: the certificate has to outlive the server, which reads it at each TLS connection.
    const TTestCertificate *m_certificate;
    TReply m_kind = Text;
    QByteArray m_body;
    QList<TRequest> m_requests;
    int m_connections = 0;
};

// Points the program's web service at the server through the settings file,
// as an installation would.
inline void PointServiceAt(const QString &url, const QByteArray &more = QByteArray())
{
    // The folder and the file name are joined without a separator, so the folder has to end in
    // one. The text in more lands in the [Web] section unless it opens another.
    QFile ini(AppDataSubFolder(QStringLiteral("Tarnwick")) + QStringLiteral("config.ini"));
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write config.ini");
    ini.write("[Web]\nServiceUrl=" + url.toUtf8() + "\n" + more);
    // Closed before Load() so that the text is in the file, not in the buffer of ini.
    ini.close();
    TWebSettings::Load();
}

} // namespace loopback

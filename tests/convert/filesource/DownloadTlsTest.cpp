/*
 * Checks that a download is refused when the server's certificate is vouched for by nobody, and
 * that the file already at the target survives. A local TLS server uses a key and certificate made
 * on the spot by the openssl program. The refusal is then seen from several sides: the exception,
 * the server's count of completed handshakes, the monitor's last message and the file's contents.
 * Without TLS support or a working openssl program the test is skipped.
 */
#include "platform/rtl/Exception.h"
#include "RecordingMonitor.h"
#include "tests/support/TestSupport.h"
#include "convert/filesource/UFileDownloader.h"

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <gtest/gtest.h>

using testsupport::freshDir;

namespace {

// A TLS server on 127.0.0.1 with a certificate nobody vouches for.
class SelfSignedServer : public QTcpServer
{
public:
    SelfSignedServer(QSslCertificate certificate, QSslKey key)
        : FCertificate(std::move(certificate)), FKey(std::move(key))
    {
        // Port 0 lets the system pick a free port, which the test reads back through serverPort.
        listen(QHostAddress::LocalHost, 0);
    }
    int Handshakes = 0;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor))
            return;
        socket->setLocalCertificate(FCertificate);
        socket->setPrivateKey(FKey);
        // The signal comes only after a completed handshake. A client that accepted the
        // certificate would raise the count and receive "no" in place of the file's text.
        QObject::connect(socket, &QSslSocket::encrypted, socket, [this, socket] {
            ++Handshakes;
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nno");
            socket->disconnectFromHost();
        });
        socket->startServerEncryption();
    }

private:
    QSslCertificate FCertificate;
    QSslKey FKey;
};

TEST(DownloadTlsTest, AnUntrustedCertificateFailsTheDownloadAndKeepsTheFile)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend";
    const QString dir = freshDir(QStringLiteral("tls"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
                   "-keyout", dir + "/key.pem", "-out", dir + "/cert.pem"});
    // This covers a program that can't be started, one that takes over 30 seconds and one that
    // reports an error.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        GTEST_SKIP() << "openssl could not make a certificate";
    QFile certFile(dir + "/cert.pem");
    QFile keyFile(dir + "/key.pem");
    ASSERT_TRUE(certFile.open(QIODevice::ReadOnly));
    ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly));
    SelfSignedServer server(QSslCertificate(&certFile), QSslKey(&keyFile, QSsl::Rsa));
    ASSERT_TRUE(server.isListening());

    const QString target = dir + "/data.txt";
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    RecordingMonitor monitor;
    TFileDownloader downloader;
    downloader.SetProgressMonitor(&monitor);
    QString error;
    try {
        // The server lives in this same thread, so it can answer only while Download lets events
        // run.
        downloader.Download(QStringLiteral("https://127.0.0.1:%1/data.txt").arg(server.serverPort()), target);
    } catch (const Exception &e) {
        error = e.Message;
    }

    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(server.Handshakes, 0);
    ASSERT_FALSE(monitor.Messages.isEmpty());
    EXPECT_EQ(monitor.Messages.last(), QStringLiteral("Download Failed."));
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep me"));
}

}  // namespace

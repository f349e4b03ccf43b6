/*
 * Drives the downloader against a small HTTP server on the loopback address and checks what ends
 * up on disk and what the progress monitor is told. A test registers handlers by path, downloads
 * to one target in a fresh directory, then compares the file, the recorded steps and messages or
 * the request heads the server saw. Failures come as exceptions, which a helper turns into text so
 * that they can be compared as values. The rule behind many of the checks is that a failed or
 * stopped download leaves the earlier file as it was.
 */
#include "platform/rtl/Exception.h"
#include "LoopbackHttpServer.h"
#include "RecordingMonitor.h"
#include "tests/support/TestSupport.h"
#include "convert/filesource/UFileDownloader.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

using testsupport::freshDir;

namespace {

// A file that can't be opened gives a marker text, so it can't be mistaken for an empty one.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

void WriteAll(const QString &path, const QByteArray &data)
{
    QFile file(path);
    // A failed assertion here returns from this helper only; the calling test is marked as failed
    // but runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// The error text of a download, empty when it succeeded.
QString DownloadError(TFileDownloader &downloader, const QString &url, const QString &path)
{
    try {
        downloader.Download(url, path);
    } catch (const Exception &e) {
        return e.Message.isEmpty() ? QStringLiteral("<empty message>") : e.Message;
    }
    return QString();
}

class FileDownloaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // If this fails, the test body is not run.
        ASSERT_TRUE(Server.IsListening());
        Dir = freshDir(QStringLiteral("download"));
        Target = Dir + QStringLiteral("/data.txt");
        Downloader.SetProgressMonitor(&Monitor);
    }

    // Hidden files are listed too, so a temporary file left behind shows up even when its name
    // starts with a dot.
    QStringList FilesInDir() const { return QDir(Dir).entryList(QDir::Files | QDir::Hidden); }

    LoopbackHttpServer Server;
    RecordingMonitor Monitor;
    // Declared after the monitor and so destroyed before it, which keeps the monitor pointer valid
    // for the downloader's whole life.
    TFileDownloader Downloader;
    QString Dir;
    QString Target;
};

TEST_F(FileDownloaderTest, BodyWithLengthIsSavedAndProgressReachesTheLength)
{
    const QByteArray body(200000, 'x');
    Server.On("/data.txt", [body](QTcpSocket *socket, const QByteArray &) {
        LoopbackHttpServer::Reply(socket, "200 OK", body);
    });
    WriteAll(Target, "older file");

    EXPECT_EQ(DownloadError(Downloader, Server.Url(QStringLiteral("/data.txt")), Target), QString());

    EXPECT_EQ(ReadAll(Target), body);
    EXPECT_EQ(Monitor.Resets, 1);
    EXPECT_EQ(Monitor.Totals, QList<int>{int(body.size())});
    ASSERT_FALSE(Monitor.Steps.isEmpty());
    EXPECT_EQ(Monitor.Steps.last(), body.size());
    for (int step : Monitor.Steps)
        EXPECT_LE(step, body.size());
    EXPECT_EQ(Monitor.Messages, QStringList{QStringLiteral("Download Complete.")});
    // Only the target may remain; a partial or temporary file beside it would make the list
    // longer.
    EXPECT_EQ(FilesInDir(), QStringList{QStringLiteral("data.txt")});
}

TEST_F(FileDownloaderTest, RequestCarriesTheUserAgentAndAsksForAnUnencodedBody)
{
    Server.On("/a.txt", [](QTcpSocket *socket, const QByteArray &head) {
        // Answers compressed only to a client that asks for it.
        if (head.toLower().contains("accept-encoding: gzip") || head.toLower().contains(", gzip"))
            LoopbackHttpServer::Reply(socket, "200 OK", "compressed?", "Content-Encoding: gzip\r\n");
        else
            LoopbackHttpServer::Reply(socket, "200 OK", "plain");
    });

    EXPECT_EQ(DownloadError(Downloader, Server.Url(QStringLiteral("/a.txt")), Target), QString());

    ASSERT_EQ(Server.Heads().size(), 1);
    const QByteArray head = Server.Heads().first();
    // The line breaks on both sides make sure that the complete header line matches, not just a
    // part of it.
    EXPECT_TRUE(head.contains("\r\nUser-Agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:60.0) "
                              "Gecko/20100101 Firefox/60.0\r\n"))
        << head.toStdString();
    EXPECT_TRUE(head.contains("\r\nAccept-Encoding: identity\r\n")) << head.toStdString();
    EXPECT_EQ(ReadAll(Target), QByteArray("plain"));
}

TEST_F(FileDownloaderTest, ChunkedBodyWithoutLengthShowsPseudoProgressAndEndsAt100)
{
    QList<QByteArray> parts;
    for (int i = 0; i < 24; ++i)
        parts << QByteArray(1000, char('a' + i));
    Server.On("/chunked.txt", [parts](QTcpSocket *socket, const QByteArray &) {
        LoopbackHttpServer::ReplyChunked(socket, parts, 15);
    });

    EXPECT_EQ(DownloadError(Downloader, Server.Url(QStringLiteral("/chunked.txt")), Target), QString());

    EXPECT_EQ(ReadAll(Target), parts.join());
    // Without a length the monitor gets a made-up total of 100 in place of a byte count.
    EXPECT_EQ(Monitor.Totals, QList<int>{100});
    ASSERT_GE(Monitor.Steps.size(), 4);
    EXPECT_EQ(Monitor.Steps.last(), 100);
    // Each step before the end grows by 5, falling back from above 90 to 85.
    int expected = 0;
    // The steps run 5, 10 and so on to 95; as 95 is above 90, expected drops to 80 and the next
    // step is 85, then 90, 95 and 85 again. The last step is left out because it is the final 100.
    for (int i = 0; i + 1 < Monitor.Steps.size(); ++i) {
        if (expected > 90)
            expected = 80;
        expected += 5;
        EXPECT_EQ(Monitor.Steps.at(i), expected) << "step " << i;
    }
    EXPECT_EQ(Monitor.Messages, QStringList{QStringLiteral("Download Complete.")});
}

TEST_F(FileDownloaderTest, ServerErrorsFailAndLeaveTheExistingFileUntouched)
{
    const struct {
        QByteArray path;
        QByteArray status;
    } cases[] = {{"/missing.txt", "404 Not Found"}, {"/broken.txt", "500 Internal Server Error"}};
    for (const auto &c : cases) {
        // The case is captured by value, so the handler has its own copy of the status and doesn't
        // depend on the loop variable.
        Server.On(c.path, [c](QTcpSocket *socket, const QByteArray &) {
            LoopbackHttpServer::Reply(socket, c.status, "error page");
        });
        WriteAll(Target, "keep me");
        // The recordings are cleared by assigning to the same object, so the pointer the
        // downloader holds stays valid.
        Monitor = RecordingMonitor();

        const QString error = DownloadError(Downloader, Server.Url(QString::fromLatin1(c.path)), Target);

        EXPECT_FALSE(error.isEmpty()) << c.status.toStdString();
        EXPECT_EQ(ReadAll(Target), QByteArray("keep me")) << c.status.toStdString();
        ASSERT_FALSE(Monitor.Messages.isEmpty());
        EXPECT_EQ(Monitor.Messages.last(), QStringLiteral("Download Failed."));
        ASSERT_FALSE(Monitor.Steps.isEmpty());
        EXPECT_EQ(Monitor.Steps.last(), 0);
        EXPECT_EQ(FilesInDir(), QStringList{QStringLiteral("data.txt")});
    }
}

TEST_F(FileDownloaderTest, FailedDownloadCreatesNoFile)
{
    Server.On("/broken.txt", [](QTcpSocket *socket, const QByteArray &) {
        LoopbackHttpServer::Reply(socket, "500 Internal Server Error", "error page");
    });
    EXPECT_FALSE(DownloadError(Downloader, Server.Url(QStringLiteral("/broken.txt")), Target).isEmpty());
    // There was no file before, so the directory must stay empty: neither the error page nor a
    // temporary file may be left.
    EXPECT_TRUE(FilesInDir().isEmpty());
}

TEST_F(FileDownloaderTest, StopEndsAStalledDownloadAndKeepsTheFile)
{
    Server.On("/stall.txt", [](QTcpSocket *socket, const QByteArray &) {
        // A part of the promised length, then nothing more.
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + QByteArray(5000, 's'));
        socket->flush();
    });
    WriteAll(Target, "keep me");
    // As a Stop button would: clicked while Download is still under way.
    Monitor.OnProgress = [this](int done) {
        // The zero timer puts Stop off until the event loop runs again, so it isn't called from
        // inside the downloader's own progress report. A step of 0 is ignored, so the stop comes
        // only after some of the body has arrived.
        if (done > 0)
            QTimer::singleShot(0, [this] { Downloader.Stop(); });
    };
    QElapsedTimer clock;
    clock.start();

    const QString error = DownloadError(Downloader, Server.Url(QStringLiteral("/stall.txt")), Target);

    // The server never sends the remaining 95000 bytes, so the time limit shows that the stop
    // itself ended the wait.
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadAll(Target), QByteArray("keep me"));
    EXPECT_TRUE(Monitor.Messages.contains(QStringLiteral("Download Stopped."))) << Monitor.Messages.join('|').toStdString();
    EXPECT_FALSE(Monitor.Messages.contains(QStringLiteral("Download Complete.")));
    EXPECT_EQ(Monitor.Steps.last(), 0);
    EXPECT_EQ(FilesInDir(), QStringList{QStringLiteral("data.txt")});
}

TEST_F(FileDownloaderTest, RedirectsAreFollowedOnlyOnTheSameHostOrToHttps)
{
    Server.On("/final.txt", [](QTcpSocket *socket, const QByteArray &) {
        LoopbackHttpServer::Reply(socket, "200 OK", "final");
    });
    const QByteArray sameHost = Server.Url(QStringLiteral("/final.txt")).toLatin1();
    QByteArray otherHost = sameHost;
    // Only the host name changes; port and path stay the same, so the host is the one thing that
    // sets this redirect apart from the one that is followed.
    otherHost.replace("127.0.0.1", "localhost");
    Server.On("/same.txt", [sameHost](QTcpSocket *socket, const QByteArray &) {
        LoopbackHttpServer::Reply(socket, "302 Found", "", "Location: " + sameHost + "\r\n");
    });
    Server.On("/other.txt", [otherHost](QTcpSocket *socket, const QByteArray &) {
        LoopbackHttpServer::Reply(socket, "302 Found", "", "Location: " + otherHost + "\r\n");
    });
    // An endless chain of hops, each to the next page.
    for (int hop = 0; hop < 20; ++hop)
        Server.On("/hop" + QByteArray::number(hop), [hop](QTcpSocket *socket, const QByteArray &) {
            // The location has no host, so each hop stays on the same server and only the limit on
            // redirects can end the chain.
            LoopbackHttpServer::Reply(socket, "302 Found", "", "Location: /hop" + QByteArray::number(hop + 1) + "\r\n");
        });

    EXPECT_EQ(DownloadError(Downloader, Server.Url(QStringLiteral("/same.txt")), Target), QString());
    EXPECT_EQ(ReadAll(Target), QByteArray("final"));

    WriteAll(Target, "keep me");
    const int before = int(Server.Heads().size());
    EXPECT_FALSE(DownloadError(Downloader, Server.Url(QStringLiteral("/other.txt")), Target).isEmpty());
    EXPECT_EQ(Server.Heads().size(), before + 1);  // the other host was never asked
    EXPECT_EQ(ReadAll(Target), QByteArray("keep me"));

    EXPECT_FALSE(DownloadError(Downloader, Server.Url(QStringLiteral("/hop0")), Target).isEmpty());
    // The pages asked for (the client may ask one again on a closed connection).
    QSet<QByteArray> asked;
    // Skips the heads from before the refused redirect and the one request it made, leaving those
    // of the chain. The second word of a request line is the path, and the set counts a repeated
    // page once.
    for (const QByteArray &head : Server.Heads().mid(before + 1))
        asked << head.split(' ').value(1);
    EXPECT_GE(asked.size(), 2);
    // The first page is not a redirect itself, hence one more than the number of redirects
    // allowed.
    EXPECT_LE(asked.size(), 1 + TFileDownloader::MaxRedirects);
    EXPECT_EQ(ReadAll(Target), QByteArray("keep me"));
}

}  // namespace

// A small HTTP server on 127.0.0.1 for the download tests: it answers by
// hand, so the tests control lengths, chunking, failures and stalls, and it
// keeps every request head it received.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>

class LoopbackHttpServer : public QObject
{
public:
    // How one path is answered: the socket to write to and the request head.
    using Handler = std::function<void(QTcpSocket *socket, const QByteArray &head)>;

    LoopbackHttpServer()
    {
        QObject::connect(&FServer, &QTcpServer::newConnection, this, [this] { Accept(); });
        FServer.listen(QHostAddress::LocalHost, 0);
    }

    bool IsListening() const { return FServer.isListening(); }
    quint16 Port() const { return FServer.serverPort(); }
    QString Url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(Port()).arg(path);
    }
    void On(const QByteArray &path, Handler handler) { FHandlers.insert(path, std::move(handler)); }
    const QList<QByteArray> &Heads() const { return FHeads; }

    // Answers with a whole body and its length.
    static void Reply(QTcpSocket *socket, const QByteArray &status, const QByteArray &body,
                      const QByteArray &extraHeaders = QByteArray())
    {
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body);
        socket->disconnectFromHost();
    }

    // Answers with the parts as chunks of a chunked body, one part per timer
    // tick, so that the client receives them one at a time.
    static void ReplyChunked(QTcpSocket *socket, const QList<QByteArray> &parts, int intervalMs)
    {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n"
                      "Connection: close\r\n\r\n");
        auto *timer = new QTimer(socket);
        auto remaining = std::make_shared<QList<QByteArray>>(parts);
        QPointer<QTcpSocket> guarded(socket);
        QObject::connect(timer, &QTimer::timeout, socket, [guarded, timer, remaining] {
            if (!guarded)
                return;
            if (remaining->isEmpty()) {
                timer->stop();
                guarded->write("0\r\n\r\n");
                guarded->disconnectFromHost();
                return;
            }
            const QByteArray part = remaining->takeFirst();
            guarded->write(QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n");
            guarded->flush();
        });
        timer->start(intervalMs);
    }

private:
    void Accept()
    {
        while (QTcpSocket *socket = FServer.nextPendingConnection()) {
            socket->setParent(this);
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                if (buffer->contains("\r\n\r\n"))
                    return;  // one request per connection
                buffer->append(socket->readAll());
                const int end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const QByteArray head = buffer->left(end + 2);
                FHeads << head;
                const QByteArray path = head.split(' ').value(1);
                const auto handler = FHandlers.find(path);
                if (handler == FHandlers.end())
                    Reply(socket, "404 Not Found", "no such page");
                else
                    (*handler)(socket, head);
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    QTcpServer FServer;
    QHash<QByteArray, Handler> FHandlers;
    QList<QByteArray> FHeads;
};

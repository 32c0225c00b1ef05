#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>

// A web server on the loopback address for one test: it answers GET requests for the pages it was
// given, leaves "silent" pages unanswered (a page that never comes), answers 404 for the rest, and
// remembers the paths asked for. It runs in the test's own thread, on the events the fetch lets run.
class TestHttpServer
{
public:
    TestHttpServer()
    {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket *socket = server_.nextPendingConnection())
                Accept(socket);
        });
    }

    void Serve(const QString &path, const QByteArray &body, const QByteArray &contentType = "text/html")
    {
        pages_.insert(path, {body, contentType, -1, {}, {}});
    }
    void Silent(const QString &path) { silent_.append(path); }
    // Announces a longer body than it sends, then closes the connection: a transfer cut short.
    void ServeCut(const QString &path, const QByteArray &body, qsizetype announcedLength)
    {
        pages_.insert(path, {body, "application/octet-stream", announcedLength, {}, {}});
    }
    // Answers with the status line's status, the header lines as given ("Location: /x\r\n") and the body.
    void ServeRaw(const QString &path, const QByteArray &status, const QByteArray &headers,
                  const QByteArray &body)
    {
        pages_.insert(path, {body, QByteArray(), -1, status, headers});
    }

    // How a flood tells where its body ends.
    enum class TFraming
    {
        Length,  // a Content-Length header
        Chunked, // chunked transfer coding
        Close,   // neither: the end of the connection
    };
    // Answers with a body of bodyBytes bytes, or one without end for -1, as fast as the client takes
    // it. With TFraming::Length the header names announced bytes (-1: the body's own length).
    void ServeFlood(const QString &path, qint64 bodyBytes, TFraming framing, qint64 announced = -1)
    {
        floods_.insert(path, {bodyBytes, framing, announced});
    }
    // The body bytes the floods have sent so far.
    qint64 FloodSent() const { return floodSent_; }

    // Called with the path of every request as it arrives, before the answer.
    void OnRequest(std::function<void(const QString &)> hook) { hook_ = std::move(hook); }

    QUrl Url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }
    const QStringList &Requested() const { return requested_; }

private:
    struct Page
    {
        QByteArray body;
        QByteArray contentType;
        qsizetype announcedLength = -1; // -1: the body's own length
        QByteArray status;              // empty: "200 OK"
        QByteArray headers;             // given whole instead of the type and length
    };
    struct Flood
    {
        qint64 bodyBytes = -1;
        TFraming framing = TFraming::Length;
        qint64 announced = -1;
    };

    // Keeps the socket's outgoing buffer filled with the flood's body until it is all sent or the
    // client has gone.
    void StartFlood(QTcpSocket *socket, const Flood &flood)
    {
        QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n";
        if (flood.framing == TFraming::Length)
            head += "Content-Length: " +
                    QByteArray::number(flood.announced >= 0 ? flood.announced : flood.bodyBytes) + "\r\n";
        else if (flood.framing == TFraming::Chunked)
            head += "Transfer-Encoding: chunked\r\n";
        socket->write(head + "\r\n");
        auto left = std::make_shared<qint64>(flood.bodyBytes);
        const auto pump = [this, socket, flood, left] {
            constexpr qint64 kBlock = 64 * 1024;
            while (socket->state() == QAbstractSocket::ConnectedState &&
                   socket->bytesToWrite() < 4 * kBlock) {
                if (*left == 0) {
                    if (flood.framing == TFraming::Chunked)
                        socket->write("0\r\n\r\n");
                    socket->disconnectFromHost();
                    return;
                }
                const qint64 size = *left < 0 ? kBlock : std::min(kBlock, *left);
                const QByteArray block(size, 'x');
                if (flood.framing == TFraming::Chunked)
                    socket->write(QByteArray::number(size, 16) + "\r\n" + block + "\r\n");
                else
                    socket->write(block);
                floodSent_ += size;
                if (*left > 0)
                    *left -= size;
            }
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, pump);
        pump();
    }

    void Accept(QTcpSocket *socket)
    {
        auto received = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
            received->append(socket->readAll());
            if (!received->contains("\r\n\r\n"))
                return;
            const QList<QByteArray> words = received->left(received->indexOf("\r\n")).split(' ');
            const QString path = words.size() > 1 ? QString::fromLatin1(words[1]) : QString();
            received->clear();
            requested_.append(path);
            if (hook_)
                hook_(path);
            if (silent_.contains(path))
                return;
            if (floods_.contains(path)) {
                StartFlood(socket, floods_.value(path));
                return;
            }
            const auto page = pages_.constFind(path);
            if (page != pages_.cend() && !page->status.isEmpty()) {
                socket->write("HTTP/1.1 " + page->status + "\r\n" + page->headers +
                              "Content-Length: " + QByteArray::number(page->body.size()) +
                              "\r\nConnection: close\r\n\r\n" + page->body);
                socket->disconnectFromHost();
                return;
            }
            const QByteArray status = page == pages_.cend() ? "404 Not Found" : "200 OK";
            const QByteArray body = page == pages_.cend() ? QByteArray("missing") : page->body;
            const QByteArray type = page == pages_.cend() ? QByteArray("text/plain") : page->contentType;
            const qsizetype length =
                page == pages_.cend() || page->announcedLength < 0 ? body.size() : page->announcedLength;
            socket->write("HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " +
                          QByteArray::number(length) + "\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    }

    QTcpServer server_;
    QHash<QString, Page> pages_;
    QStringList silent_;
    QHash<QString, Flood> floods_;
    qint64 floodSent_ = 0;
    QStringList requested_;
    std::function<void(const QString &)> hook_;
};

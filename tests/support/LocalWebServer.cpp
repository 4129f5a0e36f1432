/*
 * Serves scripted HTTP answers on a loopback port. Each accepted connection gathers bytes until a
 * blank line ends the request head, records that head in requests, and picks the answer by the
 * path in answers. Body and Redirect answers are written and the connection is closed. Silence
 * leaves it open, and Slow keeps the socket until FinishSlowAnswers writes the body.
 */
#include "tests/support/LocalWebServer.h"

#include <QTcpSocket>

#include <utility>

namespace tandrel::test {

LocalWebServer::LocalWebServer()
{
    // Without a port, listen picks a free one; BaseUrl reads it back through serverPort.
    listen(QHostAddress::LocalHost);
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = nextPendingConnection()) {
            ++connections;
            // The socket is the context object, so this connection goes away with the socket when
            // it is deleted after disconnecting.
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString LocalWebServer::BaseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(serverPort());
}

void LocalWebServer::Serve(QTcpSocket* socket)
{
    // The head builds up in a dynamic property across readyRead calls, because a request can
    // arrive in several pieces; "answered" makes later bytes on the same connection be collected
    // but never served.
    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    socket->setProperty("head", head);
    const qsizetype end = head.indexOf("\r\n\r\n");
    if (end < 0 || socket->property("answered").toBool())
        return;
    head.truncate(end);
    socket->setProperty("answered", true);
    requests.append(head);

    // The second space-separated word of the request line, so "GET /a?b HTTP/1.1" looks up "/a?b";
    // a query string has to be part of the key in answers.
    const QByteArray path = head.split(' ').value(1);
    const auto found = answers.constFind(path);
    if (found == answers.constEnd()) {
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    const WebAnswer& answer = *found;
    switch (answer.kind) {
    case WebAnswer::Kind::Silence:
        return;
    case WebAnswer::Kind::Slow:
        slowAnswers_.append({socket, answer});
        return;
    case WebAnswer::Kind::Redirect:
        socket->write("HTTP/1.1 302 Found\r\nLocation: " + answer.location
                      + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        break;
    case WebAnswer::Kind::Body:
        SendBody(socket, answer);
        break;
    }
    socket->disconnectFromHost();
}

void LocalWebServer::SendBody(QTcpSocket* socket, const WebAnswer& answer)
{
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n");
    if (answer.sendLength)
        socket->write("Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n");
    socket->write("\r\n" + answer.body);
}

void LocalWebServer::FinishSlowAnswers()
{
    // The list is emptied before sending, so a Slow request that arrives meanwhile waits for the
    // next call; a QPointer that has become null means that client already left.
    for (const auto& [socket, answer] : std::exchange(slowAnswers_, {})) {
        if (!socket)
            continue;
        SendBody(socket, answer);
        socket->disconnectFromHost();
    }
}

QString UnreachableSiteUrl()
{
    // Binds a free port and closes it again, so nothing listens on the port whose address is
    // returned.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const quint16 port = closed.serverPort();
    closed.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

} // namespace tandrel::test

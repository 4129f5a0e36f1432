#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

namespace tandrel::test {

// How the server answers one path.
struct WebAnswer {
    enum class Kind { Body, Redirect, Silence, Slow };
    Kind kind = Kind::Body;
    QByteArray body; // Body, Slow: sent as a 200 answer
    bool sendLength = true; // Body: with a Content-Length, else the connection's end marks the end
    QByteArray location; // Redirect: a 302 to this address

    static WebAnswer Text(QByteArray body) { return {Kind::Body, std::move(body), true, {}}; }
    static WebAnswer RedirectTo(QByteArray location) { return {Kind::Redirect, {}, true, std::move(location)}; }
    // Reads the request and never answers.
    static WebAnswer Never() { return {Kind::Silence, {}, true, {}}; }
    // Sends the body only once the test calls FinishSlowAnswers.
    static WebAnswer Slow(QByteArray body) { return {Kind::Slow, std::move(body), true, {}}; }
};

// A small HTTP/1.1 server on 127.0.0.1 for the web requests of the tests. It
// runs on the test's thread, so it answers while the test waits in an event
// loop (QTest::qWaitFor). A path without an answer gets a 404.
class LocalWebServer : public QTcpServer {
    Q_OBJECT
public:
    LocalWebServer();

    // "http://127.0.0.1:port", without a trailing slash.
    QString BaseUrl() const;

    QHash<QByteArray, WebAnswer> answers;
    // Each request's head as received: the request line and the header lines.
    QList<QByteArray> requests;
    // Connections accepted, answered or not.
    int connections = 0;

    // Answers every request that waits for a Slow answer.
    void FinishSlowAnswers();

private:
    void Serve(QTcpSocket* socket);
    static void SendBody(QTcpSocket* socket, const WebAnswer& answer);

    QList<QPair<QPointer<QTcpSocket>, WebAnswer>> slowAnswers_;
};

// "http://127.0.0.1:port" of a port where nothing listens.
QString UnreachableSiteUrl();

} // namespace tandrel::test

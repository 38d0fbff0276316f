// A small HTTP server on 127.0.0.1 inside the test process, for the tests
// of the HTTP client and the update check. It serves on the thread's event
// loop, which runs while the client waits. Header only: it needs Qt
// Network, which not every test program links.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

class HttpServer {
public:
    // What the server does with one request.
    struct Answer {
        enum class Kind {
            Reply,   // sends Raw, then closes the connection
            Silent,  // keeps the connection open and never answers
            Drop,    // closes the connection without a word
            Partial, // sends Raw and keeps the connection open
        };
        Kind kind = Kind::Reply;
        QByteArray raw;
    };

    // A complete response with status and body, closing the connection;
    // extraHeaders are whole header lines, each ended by CR LF.
    static Answer Reply(int status, const QByteArray& body, const QByteArray& extraHeaders = {})
    {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + " Status\r\n";
        head += "Content-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size()) +
                "\r\nConnection: close\r\n" + extraHeaders + "\r\n";
        return Answer{Answer::Kind::Reply, head + body};
    }
    static Answer Redirect(int status, const QByteArray& location)
    {
        return Reply(status, "moved", "Location: " + location + "\r\n");
    }
    static Answer Silent() { return Answer{Answer::Kind::Silent, {}}; }
    static Answer Drop() { return Answer{Answer::Kind::Drop, {}}; }

    // Serves plain HTTP, or HTTPS with tls (certificate and key) when given.
    explicit HttpServer(const QSslConfiguration* tls = nullptr)
    {
        if (tls != nullptr) {
            auto* server = new QSslServer();
            server->setSslConfiguration(*tls);
            m_server.reset(server);
            m_scheme = "https";
        } else {
            m_server = std::make_unique<QTcpServer>();
        }
        m_server->listen(QHostAddress::LocalHost, 0);
        QObject::connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, m_server.get(),
                         [this] { Accept(); });
    }

    ~HttpServer()
    {
        for (const QPointer<QTcpSocket>& socket : m_sockets)
            if (socket)
                socket->abort();
    }

    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    bool Listening() const { return m_server->isListening(); }
    quint16 Port() const { return m_server->serverPort(); }
    // "http://127.0.0.1:<port>" (or https), with no closing "/".
    std::string Base() const { return m_scheme + "://127.0.0.1:" + std::to_string(Port()); }

    // The answers to the coming requests, one per request in this order; the
    // last one stands for every request after it.
    void Answers(std::vector<Answer> answers)
    {
        m_answers = std::move(answers);
        m_next = 0;
    }

    // The connections accepted so far, and the first line of each request
    // received ("GET /path?query HTTP/1.1"), in order.
    int Connections() const { return m_connections; }
    const std::vector<std::string>& RequestLines() const { return m_requestLines; }

    // A port on 127.0.0.1 where nothing listens: connections are refused.
    static quint16 RefusingPort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        const quint16 port = probe.serverPort();
        probe.close();
        return port;
    }

private:
    void Accept()
    {
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            ++m_connections;
            m_sockets << socket;
            auto head = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, head] {
                if (head->contains("\r\n\r\n"))
                    return;
                *head += socket->readAll();
                if (head->contains("\r\n\r\n"))
                    Respond(socket, *head);
            });
        }
    }

    void Respond(QTcpSocket* socket, const QByteArray& head)
    {
        m_requestLines.push_back(head.left(head.indexOf("\r\n")).toStdString());
        Answer answer = Reply(200, "OK: 1.1");
        if (!m_answers.empty()) {
            answer = m_answers[std::min(m_next, m_answers.size() - 1)];
            ++m_next;
        }
        switch (answer.kind) {
        case Answer::Kind::Reply:
            socket->write(answer.raw);
            socket->disconnectFromHost();
            break;
        case Answer::Kind::Partial:
            socket->write(answer.raw);
            break;
        case Answer::Kind::Drop:
            socket->abort();
            break;
        case Answer::Kind::Silent:
            break;
        }
    }

    std::unique_ptr<QTcpServer> m_server;
    std::string m_scheme = "http";
    QList<QPointer<QTcpSocket>> m_sockets;
    std::vector<Answer> m_answers;
    size_t m_next = 0;
    int m_connections = 0;
    std::vector<std::string> m_requestLines;
};

} // namespace testsupport

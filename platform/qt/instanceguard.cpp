#include "platform/qt/instanceguard.h"

#include "platform/core/sharedblock.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

namespace platform {

namespace {

const QByteArray kRequest = "raise\n";
const QByteArray kAnswer = "ok\n";

} // namespace

QString RaiseSocketName(const std::string& blockName)
{
    const std::string folder = RuntimeFolder();
    if (folder.empty()) return QString();
    // Socket paths are short (108 bytes): the stem's hash part names it.
    const std::string stem = SafeFileStem(blockName);
    return QString::fromStdString(folder + "/raise-" + stem.substr(stem.size() - 16) + ".sock");
}

bool RequestRaise(const std::string& blockName, int timeoutMs)
{
    const QString name = RaiseSocketName(blockName);
    if (name.isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(kRequest);
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    QByteArray answer;
    while (!answer.contains('\n')) {
        if (!socket.waitForReadyRead(timeoutMs)) return false;
        answer += socket.readAll();
    }
    return answer.startsWith(kAnswer);
}

RaiseServer::RaiseServer(QObject* parent) : QObject(parent), m_server(new QLocalServer(this))
{
    connect(m_server, &QLocalServer::newConnection, this, &RaiseServer::OnConnection);
}

RaiseServer::~RaiseServer() = default;

bool RaiseServer::Listen(const std::string& blockName)
{
    const QString name = RaiseSocketName(blockName);
    if (name.isEmpty()) return false;
    m_server->close();
    // Only the copy registered in the block listens, so a socket found here
    // belongs to a copy that is gone.
    QLocalServer::removeServer(name);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    return m_server->listen(name);
}

void RaiseServer::OnConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) return;
            const QByteArray request = socket->readLine();
            if (request == kRequest) {
                BringToFront();
                socket->write(kAnswer);
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}

void RaiseServer::BringToFront()
{
    if (QWidget* window = m_window.data()) {
        // Restored to the state it had before it was minimised, maximised
        // included; a window not yet shown stays hidden.
        if (window->isMinimized())
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->raise();
        window->activateWindow();
    }
    emit Raised();
}

} // namespace platform

// Bringing the running copy of the program to the front, in place of
// restoring and raising another process's window by its handle. The running
// copy listens on a local socket named after its shared block; a copy that
// must not run connects to it and asks.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <string>

class QLocalServer;

namespace platform {

// Returns the local socket's full path for the block called blockName: a
// file in RuntimeFolder() named by the hash of blockName, or "" when the
// runtime folder cannot be had.
QString RaiseSocketName(const std::string& blockName);

// Asks the copy listening for blockName to come to the front and waits up to
// timeoutMs for its answer. Returns true when it answered. Needs no event
// loop.
bool RequestRaise(const std::string& blockName, int timeoutMs = 2000);

// The running copy's side: listens for raise requests and answers each. The
// window set with SetWindow, when minimised, is shown restored; then, in
// either case, it is raised and activated.
class RaiseServer : public QObject {
    Q_OBJECT
public:
    explicit RaiseServer(QObject* parent = nullptr);
    ~RaiseServer() override;

    // Starts listening for blockName; a socket left behind by a copy that
    // crashed is removed first. Returns false when it cannot listen.
    bool Listen(const std::string& blockName);

    // The window to bring to the front (the main window); may change.
    void SetWindow(QWidget* window) { m_window = window; }

signals:
    // A request came and the window, if any, has been brought forward.
    void Raised();

private:
    void OnConnection();
    void BringToFront();

    QLocalServer* m_server;
    QPointer<QWidget> m_window;
};

} // namespace platform

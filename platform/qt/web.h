// The HTTP client of the update check, over Qt Network, and opening an
// address in the default browser.
#pragma once

#include <QObject>

#include <stdexcept>
#include <string>

class QDeadlineTimer;
class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

namespace platform {

// Raised when an HTTP GET does not end in a reply from the server. The
// message names the address and the cause.
class HttpError : public std::runtime_error {
public:
    explicit HttpError(const std::string& message) : std::runtime_error(message) {}
};

// Raised by a Get that Cancel ended, or that the application's quitting
// cut short: nobody waits for its reply any more.
class HttpCancelled : public HttpError {
public:
    using HttpError::HttpError;
};

// An HTTP client with one blocking operation, Get. While Get waits, the
// window messages run (windows repaint, buttons can be pressed); a handler
// that runs meanwhile may call Cancel.
//
// Every Get is bounded: it gives up after TimeoutMs, reads at most BodyLimit
// bytes of the body and drops the rest, and follows at most MaxRedirects
// redirects, each only to an https address or, from http, to http on the
// same host.
class TNMHTTP : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = 15000;
    static constexpr qint64 BodyLimit = 64 * 1024;
    static constexpr int MaxRedirects = 5;

    // The client must not be destroyed while its Get waits.
    explicit TNMHTTP(QObject* parent = nullptr);

    // The server port: 0 keeps the port of the address given to Get, any
    // other number replaces it.
    int Port() const { return m_port; }
    void SetPort(int port) { m_port = port; }
    // The HTTP proxy's host and port: an empty Proxy connects directly,
    // whatever the environment or the system names.
    const std::string& Proxy() const { return m_proxy; }
    void SetProxy(const std::string& proxy) { m_proxy = proxy; }
    int ProxyPort() const { return m_proxyPort; }
    void SetProxyPort(int port) { m_proxyPort = port; }
    // How much the client reports while it works; kept for its users, as
    // this client reports nothing.
    int ReportLevel() const { return m_reportLevel; }
    void SetReportLevel(int level) { m_reportLevel = level; }
    // Sending from and receiving into files: only both off (the body as
    // text in Body) is supported, and Get refuses to run otherwise.
    bool InputFileMode() const { return m_inputFileMode; }
    void SetInputFileMode(bool on) { m_inputFileMode = on; }
    bool OutputFileMode() const { return m_outputFileMode; }
    void SetOutputFileMode(bool on) { m_outputFileMode = on; }
    // How long one Get may take in all, redirects included, in milliseconds
    // (more than 0).
    int TimeoutMs() const { return m_timeoutMs; }
    void SetTimeoutMs(int ms) { m_timeoutMs = ms; }

    // Fetches url (http or https, percent-encoded where it needs it) and
    // returns once the exchange is over: Body then holds the response body
    // as bytes, whatever the HTTP status (an error page is a reply too).
    // Raises HttpError when no reply comes: an address that is not http or
    // https, no connection, a TLS failure, the time limit, a redirect
    // refused or one too many, a Get while another waits, or a file mode
    // switched on; HttpCancelled after Cancel or when the application
    // quits. Body is empty after a failure.
    void Get(const std::string& url);

    // The body of the last Get, at most BodyLimit bytes.
    const std::string& Body() const { return m_body; }

    // True while a Get waits.
    bool Busy() const { return m_reply != nullptr; }

    // Ends a Get that waits, which then raises HttpCancelled; does nothing
    // otherwise.
    void Cancel();

private:
    enum class Ending { None, Finished, TimedOut, Cancelled, BodyFull };

    // One request of a Get, ended at deadline; returns the HTTP status of
    // its reply and sets location to the reply's Location header (empty
    // when it has none). Raises HttpError as Get does.
    int Exchange(const QUrl& url, const QDeadlineTimer& deadline, QUrl& location);
    void ReadBody();
    void End(Ending ending);

    QNetworkAccessManager* m_manager = nullptr;
    QNetworkReply* m_reply = nullptr;
    Ending m_ending = Ending::None;
    std::string m_body;

    int m_port = 0;
    std::string m_proxy;
    int m_proxyPort = 0;
    int m_reportLevel = 0;
    bool m_inputFileMode = false;
    bool m_outputFileMode = false;
    int m_timeoutMs = DefaultTimeoutMs;
};

// Opens url (percent-encoded where it needs it) in the default browser;
// whether a browser could be started is not reported.
void OpenUrl(const std::string& url);

// Percent-encodes text for a query value: A-Z, a-z, 0-9, "-", ".", "_" and
// "~" stay, every other byte becomes "%" and two capital hexadecimal digits.
std::string UrlEncode(const std::string& text);

} // namespace platform

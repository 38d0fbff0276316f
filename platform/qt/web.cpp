#include "platform/qt/web.h"

#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace platform {

namespace {

bool IsHttp(const QUrl& url)
{
    return (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty();
}

bool IsRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A redirect may not lead the request somewhere less safe than the address
// it was given: it goes to https, or from http to http on the same host
// (never from https down to http).
bool RedirectAllowed(const QUrl& from, const QUrl& to)
{
    if (!IsHttp(to))
        return false;
    if (to.scheme() == "https")
        return true;
    return from.scheme() == "http" && to.host().compare(from.host(), Qt::CaseInsensitive) == 0;
}

// Qt reports an HTTP status of 400 and above as an error of the reply; the
// server has answered all the same, and its page is the body.
bool IsStatusError(QNetworkReply::NetworkError error)
{
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
           (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

std::string Shown(const QUrl& url)
{
    return url.toString(QUrl::FullyEncoded).toStdString();
}

std::string Duration(int ms)
{
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " seconds" : std::to_string(ms) + " ms";
}

struct LaterDelete {
    void operator()(QObject* o) const { o->deleteLater(); }
};

} // namespace

TNMHTTP::TNMHTTP(QObject* parent) : QObject(parent), m_manager(new QNetworkAccessManager(this)) {}

void TNMHTTP::Get(const std::string& url)
{
    if (Busy())
        throw HttpError("HTTP GET of " + url + " refused: another GET is waiting");
    m_body.clear();
    if (m_inputFileMode || m_outputFileMode)
        throw HttpError("HTTP GET of " + url + " refused: sending from or receiving into files is not supported");
    QUrl target = QUrl::fromEncoded(QByteArray::fromStdString(url));
    if (!target.isValid() || !IsHttp(target))
        throw HttpError("HTTP GET of " + url + " refused: not an http or https address");
    if (m_port != 0)
        target.setPort(m_port);
    // No proxy means none: neither the environment nor the system settings
    // send the request elsewhere.
    m_manager->setProxy(m_proxy.empty() ? QNetworkProxy(QNetworkProxy::NoProxy)
                                        : QNetworkProxy(QNetworkProxy::HttpProxy, QString::fromStdString(m_proxy),
                                                        static_cast<quint16>(m_proxyPort)));

    const QDeadlineTimer deadline(m_timeoutMs);
    for (int redirects = 0;; ++redirects) {
        QUrl location;
        const int status = Exchange(target, deadline, location);
        if (!IsRedirect(status) || location.isEmpty())
            return;
        const QUrl next = target.resolved(location);
        m_body.clear();
        if (redirects == MaxRedirects)
            throw HttpError("HTTP GET of " + Shown(target) + " failed: more than " + std::to_string(MaxRedirects) +
                            " redirects");
        if (!RedirectAllowed(target, next))
            throw HttpError("HTTP GET of " + Shown(target) + " failed: redirect to " + Shown(next) +
                            " refused (only https, or from http the same host by http, is followed)");
        target = next;
    }
}

int TNMHTTP::Exchange(const QUrl& url, const QDeadlineTimer& deadline, QUrl& location)
{
    m_body.clear();
    const std::string shown = Shown(url);
    const auto timeLimit = [this, &shown] {
        return HttpError("HTTP GET of " + shown + " failed: no answer within " + Duration(m_timeoutMs));
    };
    if (deadline.hasExpired())
        throw timeLimit();

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    m_ending = Ending::None;
    const std::unique_ptr<QNetworkReply, LaterDelete> reply(m_manager->get(request));
    m_reply = reply.get();
    connect(m_reply, &QNetworkReply::readyRead, &loop, [this] { ReadBody(); });
    connect(m_reply, &QNetworkReply::finished, &loop, [this, &loop] {
        if (m_ending == Ending::None) {
            m_ending = Ending::Finished;
            ReadBody();
        }
        loop.quit();
    });
    connect(&timer, &QTimer::timeout, &loop, [this] { End(Ending::TimedOut); });
    timer.start(std::max<qint64>(1, deadline.remainingTime()));
    if (!m_reply->isFinished())
        loop.exec();
    // The loop also ends when the application quits.
    if (m_ending == Ending::None)
        End(Ending::Cancelled);
    m_reply = nullptr;

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    location = QUrl::fromEncoded(reply->rawHeader("Location"));
    switch (m_ending) {
    case Ending::TimedOut:
        m_body.clear();
        throw timeLimit();
    case Ending::Cancelled:
        m_body.clear();
        throw HttpCancelled("HTTP GET of " + shown + " cancelled");
    case Ending::BodyFull:
        return status;
    default:
        break;
    }
    if (status == 0 || (reply->error() != QNetworkReply::NoError && !IsStatusError(reply->error()))) {
        m_body.clear();
        throw HttpError("HTTP GET of " + shown + " failed: " + reply->errorString().toStdString());
    }
    return status;
}

void TNMHTTP::ReadBody()
{
    if (m_reply == nullptr || (m_ending != Ending::None && m_ending != Ending::Finished))
        return;
    const qint64 room = BodyLimit - static_cast<qint64>(m_body.size());
    if (room > 0)
        m_body += m_reply->read(room).toStdString();
    // Only the beginning of a reply is wanted; the rest is not waited for.
    if (static_cast<qint64>(m_body.size()) >= BodyLimit && !m_reply->isFinished())
        End(Ending::BodyFull);
}

void TNMHTTP::End(Ending ending)
{
    if (m_reply == nullptr || m_ending != Ending::None)
        return;
    m_ending = ending;
    m_reply->abort();
}

void TNMHTTP::Cancel()
{
    End(Ending::Cancelled);
}

void OpenUrl(const std::string& url)
{
    QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(url)));
}

std::string UrlEncode(const std::string& text)
{
    // Qt keeps exactly A-Z, a-z, 0-9, "-", ".", "_" and "~", and writes
    // capital hexadecimal digits.
    return QByteArray::fromStdString(text).toPercentEncoding().toStdString();
}

} // namespace platform

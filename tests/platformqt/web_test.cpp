// The HTTP client against a server on 127.0.0.1 in this process: replies of
// every shape, failures, the time limit, the body limit, redirects, port and
// proxy, and the browser hand-over.
#include "platform/qt/web.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/httpserver.h"
#include "tests/support/testsupport.h"

namespace {

using platform::HttpError;
using platform::TNMHTTP;
using testsupport::HttpServer;

// The message of the HttpError that fn raises, or "" when it raises none.
std::string Failure(const std::function<void()>& fn)
{
    // Other exception types pass through to the caller. An HttpError with an empty message would
    // look like success here.
    try {
        fn();
    } catch (const HttpError& e) {
        return e.what();
    }
    return "";
}

// Runs action once, after ms milliseconds of the event loop.
void After(int ms, std::function<void()> action)
{
    // The action runs from the event loop, in these tests while Get waits. Whatever it captures by
    // reference must live until then.
    QTimer::singleShot(ms, QCoreApplication::instance(), std::move(action));
}

TEST(Http, TheBodyComesBackByteForByteWhateverItHolds)
{
    // The bodies differ in small ways around "OK:" because Get must hand them over without judging
    // them. The 404 and 500 rows show that an error status with a page is a reply and raises
    // nothing.
    struct Case {
        const char* what;
        int status;
        QByteArray body;
    } cases[] = {
        {"a download offered", 200, "OK: 1.1 more words"},
        {"exactly OK:", 200, "OK:"},
        {"a leading blank", 200, " OK:"},
        {"small letters", 200, "ok:"},
        {"a line break after OK:", 200, "OK:\r\nmore"},
        {"an empty body", 200, ""},
        {"8-bit bytes", 200, "OK: \xE9\xFF\x01"},
        {"a not-found page", 404, "<html><body>Not Found</body></html>"},
        {"a server error page", 500, "Internal error"},
    };
    HttpServer server;
    ASSERT_TRUE(server.Listening());
    TNMHTTP http;
    for (const Case& c : cases) {
        // Answers starts its list anew, so each case gets its own reply although the server is
        // shared.
        server.Answers({HttpServer::Reply(c.status, c.body)});
        EXPECT_EQ(Failure([&] { http.Get(server.Base() + "/CheckProdVersion.php?app=x&ver=1.0"); }), "") << c.what;
        EXPECT_EQ(http.Body(), c.body.toStdString()) << c.what;
        EXPECT_FALSE(http.Busy()) << c.what;
    }
    EXPECT_EQ(server.RequestLines().back(), "GET /CheckProdVersion.php?app=x&ver=1.0 HTTP/1.1");
}

TEST(Http, AHugeBodyIsCutAtTheLimitWithoutWaitingForTheRest)
{
    HttpServer server;
    QByteArray body(10 * 1024 * 1024, 'x');
    // Four bytes replace four, so the size stays 10 MiB. The mark at the front shows that the cut
    // keeps the start of the body.
    body.replace(0, 4, "OK: ");
    server.Answers({HttpServer::Reply(200, body)});
    TNMHTTP http;
    EXPECT_EQ(Failure([&] { http.Get(server.Base() + "/big"); }), "");
    // The length is checked first and ends the test when wrong, before the long contents are
    // compared.
    ASSERT_EQ(http.Body().size(), static_cast<size_t>(TNMHTTP::BodyLimit));
    EXPECT_EQ(http.Body(), body.left(TNMHTTP::BodyLimit).toStdString());

    // A server that sends more than the limit and then holds the connection
    // open: the client stops at the limit and does not wait for the rest.
    const QByteArray endless =
        "HTTP/1.1 200 OK\r\nContent-Length: 1000000000\r\n\r\n" + QByteArray(TNMHTTP::BodyLimit + 10, 'y');
    // The header promises 1000000000 bytes but just ten more than the limit are sent, so the end
    // of the body does not come. A client that waited for it would fail at the 20 second limit set
    // below; stopping at the body limit counts as success.
    server.Answers({HttpServer::Answer{HttpServer::Answer::Kind::Partial, endless}});
    http.SetTimeoutMs(20000);
    EXPECT_EQ(Failure([&] { http.Get(server.Base() + "/endless"); }), "");
    EXPECT_EQ(http.Body(), std::string(TNMHTTP::BodyLimit, 'y'));
}

TEST(Http, NoReplyRaisesWithTheAddressAndTheCause)
{
    HttpServer server;
    TNMHTTP http;
    // RefusingPort lets the system pick a free port and closes it again, so the connection is
    // refused at once instead of running into the time limit.
    const std::string refusing = "http://127.0.0.1:" + std::to_string(HttpServer::RefusingPort()) + "/x";
    std::string message = Failure([&] { http.Get(refusing); });
    EXPECT_NE(message.find("HTTP GET of " + refusing + " failed: "), std::string::npos) << message;
    EXPECT_NE(message.find("refused"), std::string::npos) << message;

    // Here the connection is made and the request read before the server cuts it, a later failure
    // than the refused port above.
    server.Answers({HttpServer::Drop()});
    message = Failure([&] { http.Get(server.Base() + "/dropped"); });
    EXPECT_NE(message.find("failed"), std::string::npos) << message;
    EXPECT_EQ(http.Body(), "");

    // The last two rows have no scheme at all and must give the same message as a wrong one.
    struct Case {
        const char* url;
        const char* cause;
    } refused[] = {
        {"file:///etc/passwd", "not an http or https address"},
        {"ftp://127.0.0.1/x", "not an http or https address"},
        {"/CheckProdVersion.php", "not an http or https address"},
        {"", "not an http or https address"},
    };
    for (const Case& c : refused) {
        message = Failure([&] { http.Get(c.url); });
        EXPECT_NE(message.find(c.cause), std::string::npos) << c.url << ": " << message;
    }

    http.SetOutputFileMode(true);
    message = Failure([&] { http.Get(server.Base() + "/x"); });
    EXPECT_NE(message.find("files is not supported"), std::string::npos) << message;
    // Output mode is switched off first, so that input mode is the one file mode set for the last
    // Get.
    http.SetOutputFileMode(false);
    http.SetInputFileMode(true);
    EXPECT_NE(Failure([&] { http.Get(server.Base() + "/x"); }), "");
}

TEST(Http, ASilentServerFailsAtTheTimeLimitWhileWindowMessagesRun)
{
    // The default limit is read from an untouched client, as the one below gets a short limit to
    // keep the test quick.
    EXPECT_EQ(TNMHTTP().TimeoutMs(), 15000);
    HttpServer server;
    server.Answers({HttpServer::Silent()});
    TNMHTTP http;
    http.SetTimeoutMs(400);
    int ticks = 0;
    QTimer tick;
    // The timer lives on the same thread as Get, so ticks grows just when Get runs the event loop.
    // At 20 ms a tick, 400 ms gives about 20; asking for 5 leaves room for a slow machine.
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(20);
    QElapsedTimer clock;
    clock.start();
    const std::string message = Failure([&] { http.Get(server.Base() + "/silent"); });
    const qint64 took = clock.elapsed();
    EXPECT_NE(message.find("no answer within 400 ms"), std::string::npos) << message;
    EXPECT_GE(took, 300) << "gave up before the time limit";
    EXPECT_GE(ticks, 5) << "the event loop did not run while waiting";
    EXPECT_FALSE(http.Busy());
    // One connection means that the client did not try again after the time limit.
    EXPECT_EQ(server.Connections(), 1);
}

TEST(Http, CancelAndASecondGetWhileOneWaits)
{
    HttpServer server;
    server.Answers({HttpServer::Silent()});
    TNMHTTP http;
    std::string inner;
    bool innerCancelled = false;
    // This action runs inside the first Get, from the event loop that Get keeps going while it
    // waits. It starts a second Get on the same object, which must be refused, and then cancels
    // the first.
    After(50, [&] {
        EXPECT_TRUE(http.Busy());
        inner = Failure([&] {
            // The inner try notes the exception's type and throws it on, so that Failure still
            // sees it.
            try {
                http.Get(server.Base() + "/second");
            } catch (const platform::HttpCancelled&) {
                innerCancelled = true;
                throw;
            }
        });
        // The first Get is still on the stack at this point; the cancellation is expected to come
        // out of that Get, in the try block below.
        http.Cancel();
    });
    std::string outer;
    try {
        http.Get(server.Base() + "/first");
    } catch (const platform::HttpCancelled& e) {
        outer = e.what();
    }
    EXPECT_NE(inner.find("another GET is waiting"), std::string::npos) << inner;
    EXPECT_FALSE(innerCancelled); // refused, not cancelled: the first one still waits
    EXPECT_NE(outer.find("cancelled"), std::string::npos) << outer;
    // The refused second Get must not have reached the server.
    EXPECT_EQ(server.Connections(), 1);
    EXPECT_FALSE(http.Busy());
    http.Cancel(); // nothing waits: nothing happens

    // A cancelled client must be usable again, so the silent answer is replaced and the same
    // object asks once more.
    server.Answers({HttpServer::Reply(200, "OK: again")});
    EXPECT_EQ(Failure([&] { http.Get(server.Base() + "/third"); }), "");
    EXPECT_EQ(http.Body(), "OK: again");
}

TEST(Http, APortOtherThanZeroReplacesTheAddressesPort)
{
    HttpServer server;
    TNMHTTP http;
    http.SetPort(server.Port());
    server.Answers({HttpServer::Reply(200, "OK: port")});
    // The address names port 1, so the request reaches this server just when SetPort wins. The
    // path and query must stay as they are.
    EXPECT_EQ(Failure([&] { http.Get("http://127.0.0.1:1/p?q=1"); }), "");
    EXPECT_EQ(http.Body(), "OK: port");
    ASSERT_EQ(server.RequestLines().size(), 1u);
    EXPECT_EQ(server.RequestLines()[0], "GET /p?q=1 HTTP/1.1");
}

TEST(Http, AProxyNamedCarriesTheRequest)
{
    HttpServer proxy;
    TNMHTTP http;
    http.SetProxy("127.0.0.1");
    http.SetProxyPort(proxy.Port());
    proxy.Answers({HttpServer::Reply(200, "OK: by proxy")});
    // A proxy gets the full address in the request line, and the client need not look up the host
    // itself. The %26 must arrive still encoded; decoded to an ampersand it would split the value
    // in two.
    EXPECT_EQ(Failure([&] { http.Get("http://update.zentorax.example/CheckProdVersion.php?app=a%26b"); }), "");
    EXPECT_EQ(http.Body(), "OK: by proxy");
    ASSERT_EQ(proxy.RequestLines().size(), 1u);
    EXPECT_EQ(proxy.RequestLines()[0], "GET http://update.zentorax.example/CheckProdVersion.php?app=a%26b HTTP/1.1");
}

TEST(Http, RedirectsAreFollowedOnlyToHttpsOrTheSameHost)
{
    // Through a proxy every host name reaches the server on 127.0.0.1, and
    // the server sees where each request goes.
    HttpServer proxy;
    TNMHTTP http;
    http.SetProxy("127.0.0.1");
    http.SetProxyPort(proxy.Port());
    struct Case {
        const char* what;
        QByteArray location;
        const char* failure;         // "" when the redirect is followed
        const char* secondRequest;   // what the server sees next ("" for nothing)
    } cases[] = {
        {"same host, relative path", "/moved?x=1", "", "GET http://a.example/moved?x=1 HTTP/1.1"},
        {"same host, full address", "http://a.example/other", "", "GET http://a.example/other HTTP/1.1"},
        {"another host by https", "https://b.example/secure", "", "CONNECT b.example:443 HTTP/1.1"},
        {"another host by http", "http://b.example/plain", "redirect to http://b.example/plain refused", ""},
        {"another scheme", "file:///etc/passwd", "redirect to file:///etc/passwd refused", ""},
    };
    for (const Case& c : cases) {
        // The first request gets the redirect and the next one the final reply. Refused cases
        // leave the second answer unused until the next case replaces the list.
        proxy.Answers({HttpServer::Redirect(302, c.location), HttpServer::Reply(200, "OK: moved")});
        // The server keeps the lines of all cases, so this count marks where the present case
        // begins.
        const size_t before = proxy.RequestLines().size();
        const std::string message = Failure([&] { http.Get("http://a.example/start"); });
        const std::vector<std::string>& lines = proxy.RequestLines();
        ASSERT_GT(lines.size(), before) << c.what;
        EXPECT_EQ(lines[before], "GET http://a.example/start HTTP/1.1") << c.what;
        // The https row passes both branches: this server answers CONNECT with an ordinary reply
        // instead of opening a tunnel, so the outcome of that Get says nothing, and the CONNECT
        // line checked below is what counts.
        if (*c.failure != '\0') {
            EXPECT_NE(message.find(c.failure), std::string::npos) << c.what << ": " << message;
        } else if (std::string(c.secondRequest).rfind("GET", 0) == 0) {
            EXPECT_EQ(message, "") << c.what;
            EXPECT_EQ(http.Body(), "OK: moved") << c.what;
        }
        if (*c.secondRequest != '\0') {
            // The ASSERT also guards the index on the next line.
            ASSERT_EQ(lines.size(), before + 2) << c.what;
            EXPECT_EQ(lines[before + 1], c.secondRequest) << c.what;
        } else {
            EXPECT_EQ(lines.size(), before + 1) << c.what;
        }
    }

    // A chain of redirects ends after a few.
    proxy.Answers({HttpServer::Redirect(301, "/again")});
    // The single answer above stands for every request, so each redirect leads to another one.
    const size_t before = proxy.RequestLines().size();
    const std::string message = Failure([&] { http.Get("http://a.example/loop"); });
    EXPECT_NE(message.find("more than 5 redirects"), std::string::npos) << message;
    // The first request is not a redirect, so it comes on top: with the 5 named in the message the
    // server sees six requests, and the sixth reply's redirect raises.
    EXPECT_EQ(proxy.RequestLines().size(), before + 1 + TNMHTTP::MaxRedirects);
    EXPECT_EQ(http.Body(), "");
}

// The server's certificate and key (tests/data/tls, for these tests only):
// self-signed for 127.0.0.1.
QSslConfiguration TestTls()
{
    QFile cert(QString::fromStdString(testsupport::Fixture("tls/localhost-test.crt")));
    QFile key(QString::fromStdString(testsupport::Fixture("tls/localhost-test.key")));
    // ASSERT cannot be used in a function that returns a value. A missing file is recorded as a
    // failure and the function goes on with an empty certificate or key.
    EXPECT_TRUE(cert.open(QIODevice::ReadOnly));
    EXPECT_TRUE(key.open(QIODevice::ReadOnly));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(&cert, QSsl::Pem));
    tls.setPrivateKey(QSslKey(&key, QSsl::Rsa, QSsl::Pem));
    return tls;
}

TEST(Http, HttpsChecksTheServersCertificate)
{
    const QSslConfiguration tls = TestTls();
    HttpServer server(&tls);
    ASSERT_TRUE(server.Listening());
    TNMHTTP http;

    // A certificate no known authority signed: no exchange.
    std::string message = Failure([&] { http.Get(server.Base() + "/secure"); });
    EXPECT_NE(message.find("failed: SSL handshake failed"), std::string::npos) << message;
    // The certificate is checked in the handshake, before any HTTP is sent, so the server has no
    // request line.
    EXPECT_TRUE(server.RequestLines().empty());

    // Once the system trusts it, the same server answers a client made
    // after the change.
    const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = saved;
    trusting.addCaCertificate(tls.localCertificate());
    QSslConfiguration::setDefaultConfiguration(trusting);
    server.Answers({HttpServer::Reply(200, "OK: secure")});
    TNMHTTP fresh;
    message = Failure([&] { fresh.Get(server.Base() + "/secure?x=1"); });
    // The default configuration belongs to the whole process. It is put back before the checks,
    // because a failed ASSERT leaves the test at once and later tests would go on trusting this
    // certificate.
    QSslConfiguration::setDefaultConfiguration(saved);
    EXPECT_EQ(message, "");
    EXPECT_EQ(fresh.Body(), "OK: secure");
    ASSERT_EQ(server.RequestLines().size(), 1u);
    EXPECT_EQ(server.RequestLines()[0], "GET /secure?x=1 HTTP/1.1");
}

TEST(Http, ARedirectFromHttpsDownToHttpIsRefusedOnTheSameHostToo)
{
    const QSslConfiguration tls = TestTls();
    HttpServer secure(&tls);
    HttpServer plain;
    ASSERT_TRUE(secure.Listening());
    const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = saved;
    // Without this trust the handshake would fail and the redirect would not be reached.
    trusting.addCaCertificate(tls.localCertificate());
    QSslConfiguration::setDefaultConfiguration(trusting);
    const std::string downgrade = plain.Base() + "/plain";
    secure.Answers({HttpServer::Redirect(302, QByteArray::fromStdString(downgrade))});
    // The plain server has a good reply ready, so a client that followed the redirect would
    // succeed and show it in the body and the connection count.
    plain.Answers({HttpServer::Reply(200, "OK: in the clear")});
    TNMHTTP http;
    const std::string message = Failure([&] { http.Get(secure.Base() + "/start"); });
    QSslConfiguration::setDefaultConfiguration(saved);
    EXPECT_NE(message.find("redirect to " + downgrade + " refused"), std::string::npos) << message;
    ASSERT_EQ(secure.RequestLines().size(), 1u);
    EXPECT_EQ(secure.RequestLines()[0], "GET /start HTTP/1.1");
    EXPECT_EQ(plain.Connections(), 0);
    EXPECT_EQ(http.Body(), "");
}

TEST(Http, QueryValuesArePercentEncoded)
{
    // Letters, digits and the marks - . _ ~ stay; other bytes become % and two capital hex digits.
    // A space gives %20 and not a plus sign, and the byte E9 gives %E9, with no conversion to
    // UTF-8 first.
    struct Case {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"Zentoquennl", "Zentoquennl"},
        {"1.0", "1.0"},
        {"a-b_c~d", "a-b_c~d"},
        {"zen&to qu", "zen%26to%20qu"},
        {"#?%/+=", "%23%3F%25%2F%2B%3D"},
        {"caf\xE9", "caf%E9"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::UrlEncode(c.text), c.encoded) << testsupport::Show(c.text);

    // The encoded text reaches the server unchanged.
    HttpServer server;
    TNMHTTP http;
    // Left bare, the # would start a fragment, which is not sent, and the & would start another
    // parameter. Encoding the text a second time on the way would show as %2526 in place of %26.
    // No answers are set, so the server gives its default 200 reply.
    const std::string query = "?app=" + platform::UrlEncode("zen&to qu#x?y%z\xE9") + "&ver=1.0";
    EXPECT_EQ(Failure([&] { http.Get(server.Base() + "/CheckProdVersion.php" + query); }), "");
    ASSERT_EQ(server.RequestLines().size(), 1u);
    EXPECT_EQ(server.RequestLines()[0], "GET /CheckProdVersion.php?app=zen%26to%20qu%23x%3Fy%25z%E9&ver=1.0 HTTP/1.1");
}

} // namespace

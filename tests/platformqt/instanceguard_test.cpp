/*
 * Checks how a second copy of the program asks the running one to show its window. The server
 * listens on a local socket whose name comes from the block's name, restores the window it was
 * given and answers the request. Both sides run in this one process, so the request is made from a
 * second thread while the test's thread serves events; on one thread the two would block each
 * other.
 */
#include "platform/qt/instanceguard.h"

#include "platform/core/sharedblock.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <future>
#include <thread>

namespace {

// Asks for a raise from another thread, as a second copy would from its own
// process, while this thread's event loop serves the request. An answer comes
// at once; the wait is long for a busy machine, not for the server.
bool RaiseFromElsewhere(const std::string& blockName, int timeoutMs = 10000)
{
    // launch::async is needed: a deferred task never reports ready, and the loop below would not
    // end.
    std::future<bool> answer =
        std::async(std::launch::async, [blockName, timeoutMs] { return platform::RequestRaise(blockName, timeoutMs); });
    // Waits up to 5 ms for the answer, then serves events for up to 5 ms, until the other thread
    // is done.
    while (answer.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return answer.get();
}

// Leaves a socket file as a copy that crashed would: bound, then abandoned.
void LeaveStaleSocket(const QString& path)
{
    // Bound but never set to listen, and closing does not delete the file, so later connections to
    // the path are refused.
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    // Strictly less leaves room for the closing zero, which the zeroed address already holds.
    ASSERT_LT(static_cast<size_t>(bytes.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, bytes.constData(), static_cast<size_t>(bytes.size()));
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
    ASSERT_TRUE(QFile::exists(path));
}

const std::string kBlock = "workmainbinzentolisennl";

TEST(RaiseServer, TheRunningCopyIsRestoredAndComesToTheFront)
{
    struct Case {
        const char* what;
        bool minimise;
    } cases[] = {{"minimised", true}, {"behind other windows", false}};
    for (const Case& c : cases) {
        QWidget window;
        window.resize(200, 100);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        if (c.minimise) {
            window.showMinimized();
            QCoreApplication::processEvents();
            // Makes sure of the starting state, or the check after the request would pass without
            // any restoring.
            ASSERT_TRUE(window.isMinimized()) << c.what;
        }
        platform::RaiseServer server;
        server.SetWindow(&window);
        ASSERT_TRUE(server.Listen(kBlock)) << c.what;
        // Set up before the request, as a spy records only signals sent after it exists.
        QSignalSpy raised(&server, &platform::RaiseServer::Raised);

        EXPECT_TRUE(RaiseFromElsewhere(kBlock)) << c.what;
        EXPECT_EQ(raised.count(), 1) << c.what;
        EXPECT_FALSE(window.isMinimized()) << c.what;
        EXPECT_TRUE(window.isVisible()) << c.what;
    }
}

TEST(RaiseServer, AMaximisedWindowComesBackMaximised)
{
    QWidget window;
    window.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Adds the minimised flag beside the maximised one. Restoring must clear only the first; a
    // plain showNormal() would lose both.
    window.setWindowState(window.windowState() | Qt::WindowMinimized);
    platform::RaiseServer server;
    server.SetWindow(&window);
    ASSERT_TRUE(server.Listen(kBlock));
    EXPECT_TRUE(RaiseFromElsewhere(kBlock));
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isMaximized());
}

TEST(RaiseServer, NobodyListeningMeansNoAnswer)
{
    // No answer is expected, so the short limit keeps the test from waiting the usual ten seconds.
    EXPECT_FALSE(RaiseFromElsewhere("nobodyrunsthis", 300));
    // A copy that crashed left its socket behind: nobody answers either.
    const QString stale = platform::RaiseSocketName("crashedcopy");
    // A file left by an earlier run would make the bind fail.
    QFile::remove(stale);
    LeaveStaleSocket(stale);
    EXPECT_FALSE(RaiseFromElsewhere("crashedcopy", 300));
    QFile::remove(stale);
}

TEST(RaiseServer, ASocketLeftByACrashedCopyDoesNotStopTheNextCopyListening)
{
    const QString stale = platform::RaiseSocketName("crashedcopy");
    QFile::remove(stale);
    // Binding to a path that exists fails, so Listen has to deal with the old file first.
    LeaveStaleSocket(stale);
    QWidget window;
    platform::RaiseServer server;
    server.SetWindow(&window);
    ASSERT_TRUE(server.Listen("crashedcopy"));
    // Shows that the new socket can be reached, not merely that Listen reported success.
    EXPECT_TRUE(RaiseFromElsewhere("crashedcopy"));
}

// Both servers listen at once and only the second is asked, so a shared socket would show in the
// counts. Neither has a window, yet the request is still answered.
TEST(RaiseServer, EachBlockHasItsOwnSocket)
{
    platform::RaiseServer first;
    platform::RaiseServer second;
    ASSERT_TRUE(first.Listen("workmainbinzentolisennl"));
    ASSERT_TRUE(second.Listen("workotherbinzentolisennl"));
    QSignalSpy firstRaised(&first, &platform::RaiseServer::Raised);
    QSignalSpy secondRaised(&second, &platform::RaiseServer::Raised);
    EXPECT_TRUE(RaiseFromElsewhere("workotherbinzentolisennl"));
    EXPECT_EQ(firstRaised.count(), 0);
    EXPECT_EQ(secondRaised.count(), 1);
    EXPECT_NE(platform::RaiseSocketName("workmainbinzentolisennl"),
              platform::RaiseSocketName("workotherbinzentolisennl"));
}

TEST(RaiseServer, TheSocketLivesInThePrivateRuntimeFolder)
{
    // The 400 characters of this name could not fit in a socket path, which on Linux holds 108
    // bytes, so the name must be shortened. The size is taken after encoding because the limit
    // counts bytes.
    const QString name = platform::RaiseSocketName(std::string(400, 'z'));
    EXPECT_TRUE(name.startsWith(QString::fromStdString(platform::RuntimeFolder() + "/"))) << name.toStdString();
    // Unix socket paths are short.
    EXPECT_LT(QFile::encodeName(name).size(), 100) << name.toStdString();
}

} // namespace

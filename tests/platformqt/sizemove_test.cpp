/*
 * Counts the EnterSizeMove signals that a watcher sends for changes to a window's geometry. A
 * change is expected to count when the window is shown, the watcher is armed, its settling time is
 * over and no ProgramPlacement is alive; after one report the watcher stays quiet until it is
 * armed again. The tests change the geometry, let the event loop run for late answers, and then
 * read the spy.
 */
#include "platform/qt/sizemove.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using platform::ProgramPlacement;
using platform::SizeMoveWatcher;

// A shown top-level window with a watcher, its start-up placement done.
struct Shown {
    Shown() : watcher(&window), spy(&watcher, &SizeMoveWatcher::EnterSizeMove)
    {
        window.resize(300, 200);
        window.move(100, 100);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
    }
    // Lets late geometry answers of the window system arrive.
    void Settle() { QTest::qWait(20); }

    // The order of these members matters: the watcher is built on the window and the spy on the
    // watcher, and they are destroyed in reverse.
    QWidget window;
    SizeMoveWatcher watcher;
    QSignalSpy spy;
};

TEST(SizeMoveWatcher, StartUpPlacementNeverCounts)
{
    Shown s;
    s.window.move(150, 120);
    s.window.resize(320, 220);
    s.Settle();
    EXPECT_EQ(s.spy.count(), 0);
    // Arming must not bring up the changes made before it.
    s.watcher.Arm();
    s.Settle();
    EXPECT_EQ(s.spy.count(), 0);
}

TEST(SizeMoveWatcher, TheProgramsOwnMovesDoNotCount)
{
    Shown s;
    s.watcher.Arm();
    {
        // The scope ends before Settle runs, so geometry events that arrive after the
        // ProgramPlacement is gone must not count either.
        ProgramPlacement own(s.watcher);
        s.window.move(200, 150);
        s.window.resize(310, 210);
    }
    s.Settle();
    {
        ProgramPlacement own(s.watcher);
        s.window.setGeometry(50, 60, 280, 190);
    }
    s.Settle();
    EXPECT_EQ(s.spy.count(), 0);
    EXPECT_FALSE(s.watcher.Reported());
}

TEST(SizeMoveWatcher, TheFirstMoveOrSizeByTheUserIsReportedOnce)
{
    struct Case {
        const char* what;
        // The changes are relative to the present geometry, so a repeated call is a real change
        // again; a fixed target would leave the later counts proving nothing.
        std::function<void(QWidget&)> change;
    } cases[] = {
        {"move", [](QWidget& w) { w.move(w.x() + 40, w.y() + 30); }},
        {"resize", [](QWidget& w) { w.resize(w.width() + 25, w.height()); }},
    };
    for (const Case& c : cases) {
        Shown s;
        s.watcher.Arm();
        c.change(s.window); // outside any ProgramPlacement: the user
        s.Settle();
        EXPECT_EQ(s.spy.count(), 1) << c.what;
        EXPECT_TRUE(s.watcher.Reported()) << c.what;
        c.change(s.window);
        s.Settle();
        EXPECT_EQ(s.spy.count(), 1) << c.what << ": only the first is reported";
        s.watcher.Arm();
        c.change(s.window);
        s.Settle();
        EXPECT_EQ(s.spy.count(), 2) << c.what << ": armed anew";
    }
}

TEST(SizeMoveWatcher, AMoveTheWindowSystemMakesWhileSettlingDoesNotCount)
{
    Shown s;
    // The settling time is 500 ms. The first move and its 20 ms wait fall inside it, and the 600
    // ms wait below goes past it.
    s.watcher.Arm(500);
    s.window.move(110, 130); // the window manager placing the window
    s.Settle();
    EXPECT_EQ(s.spy.count(), 0);
    QTest::qWait(600);
    // The settling time is over; let its timer fire even if the wait above
    // ended before the event loop got to it.
    QCoreApplication::processEvents();
    s.window.move(300, 130);
    s.Settle();
    EXPECT_EQ(s.spy.count(), 1);
}

TEST(SizeMoveWatcher, AHiddenWindowsChangesDoNotCount)
{
    QWidget window;
    SizeMoveWatcher watcher(&window);
    QSignalSpy spy(&watcher, &SizeMoveWatcher::EnterSizeMove);
    watcher.Arm();
    window.move(10, 10);
    window.resize(100, 80);
    QTest::qWait(20);
    EXPECT_EQ(spy.count(), 0);
}

} // namespace

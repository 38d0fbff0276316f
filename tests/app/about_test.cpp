// The About window opened from the main window's Help menu: its first place
// and text, one window at a time, the title's screen language, and the
// bounds it reopens at during a run.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "app/about.h"
#include "app/listmenu.h"
#include "engine/appstate.h"
#include "tests/app/apptest.h"
#include "ui_about.h"
#include "ui_listmenu.h"

namespace {

// Rebuilds the state of a just started program for each test: a main window and a hidden About
// window held in the global frmAbout. AboutCreated and AboutRect outlive a test, so SetUp and
// TearDown both put them back; otherwise the bounds one test closed with would carry over to the
// next.
class AboutWindow : public apptest::AppTest {
protected:
    void SetUp() override
    {
        // The base clears the globals and installs the error and question recorders, and the
        // fixtures are in the folder, before TfrmListMenu is made with its program path there.
        AppTest::SetUp();
        apptest::CopyFixtures(m_dir.Path());
        AboutRect = common::TWinPos{};
        AboutCreated = false;
        m_main = std::make_unique<TfrmListMenu>(QExePath());
        // As at start-up: the About window made hidden after the main window.
        frmAbout = new TfrmAbout();
    }

    void TearDown() override
    {
        delete frmAbout;
        // Windows closed by a test go once their queued messages are handled.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The main window goes while the base's hooks and globals are still in place, since
        // AppTest::TearDown takes them away.
        m_main.reset();
        AboutCreated = false;
        AboutRect = common::TWinPos{};
        AppTest::TearDown();
    }

    void ChooseAbout() { m_main->Form()->AboutApp1->trigger(); }

    // Closes the open About window as its close box does and lets it go.
    void CloseAbout()
    {
        ASSERT_NE(frmAbout, nullptr);
        frmAbout->close();
        // No event loop runs here, and a window waiting for deferred deletion stays a top-level
        // widget until that event is delivered.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    int AboutWindows() const
    {
        int n = 0;
        // topLevelWidgets lists hidden windows too, so a window closed but not yet deleted still
        // counts.
        for (QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<TfrmAbout*>(w) != nullptr;
        return n;
    }

    std::unique_ptr<TfrmListMenu> m_main;
};

TEST_F(AboutWindow, TheFirstOpeningShowsTheWindowMadeAtStartUp)
{
    EXPECT_TRUE(AboutCreated);
    EXPECT_FALSE(frmAbout->isVisible());
    TfrmAbout* startUp = frmAbout;

    ChooseAbout();
    ASSERT_EQ(frmAbout, startUp);
    EXPECT_TRUE(frmAbout->isVisible());
    // AboutRect is all zero here, so the window keeps its design bounds: left 247, top 127, 265 by
    // 284.
    EXPECT_EQ(frmAbout->pos(), QPoint(247, 127));
    EXPECT_EQ(frmAbout->size(), QSize(265, 284));
    EXPECT_EQ(frmAbout->windowTitle(), "Zentolisennl About");
    EXPECT_EQ(frmAbout->Form()->Memo1->toPlainText(),
              "---------- Electronic Vocabulary List ----------\n \nVersion 1.0");
    EXPECT_EQ(common::VersionText, "1.0");
    EXPECT_EQ(frmAbout->Form()->Copyright->text(), QString::fromUtf8("\u00A9 Zentorax"));
    EXPECT_EQ(frmAbout->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_TRUE(frmAbout->Form()->Memo1->isReadOnly());
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join("\n").toStdString();
}

TEST_F(AboutWindow, ChoosingAboutAgainBringsTheOpenWindowForward)
{
    ChooseAbout();
    TfrmAbout* open = frmAbout;
    ChooseAbout();
    ChooseAbout();
    EXPECT_EQ(frmAbout, open);
    EXPECT_EQ(AboutWindows(), 1);
    EXPECT_TRUE(open->isVisible());
}

TEST_F(AboutWindow, TheTitleKeepsTheStartUpLanguageUntilTheWindowIsMadeAgain)
{
    m_main->btnLangClick(); // the screen language becomes Dutch
    ASSERT_EQ(common::ScreenLang, 2);
    ChooseAbout();
    // The window made in SetUp took its title while the screen language was still English, and
    // showing it does not set the title anew.
    EXPECT_EQ(frmAbout->windowTitle(), "Zentolisennl About");
    CloseAbout();
    EXPECT_FALSE(AboutCreated);
    EXPECT_EQ(frmAbout, nullptr);
    EXPECT_EQ(AboutWindows(), 0);

    ChooseAbout();
    ASSERT_NE(frmAbout, nullptr);
    EXPECT_EQ(frmAbout->windowTitle(), "Zentolisennl Over");
    EXPECT_EQ(AboutWindows(), 1);
}

TEST_F(AboutWindow, ItReopensAtTheBoundsItWasClosedWithAndAZeroPartIsNotApplied)
{
    struct Case {
        const char* what;
        QRect closedAt;
        QRect reopensAt;
    } cases[] = {
        {"moved and resized", QRect(300, 200, 400, 350), QRect(300, 200, 400, 350)},
        {"left edge 0", QRect(0, 60, 265, 284), QRect(247, 60, 265, 284)},
        {"top edge 0", QRect(90, 0, 300, 284), QRect(90, 127, 300, 284)},
        {"negative left and top", QRect(-40, -10, 265, 284), QRect(-40, -10, 265, 284)},
    };
    for (const Case& c : cases) {
        // The first round shows the start-up window; later rounds open a new one at the bounds the
        // previous round left, which move and resize then replace.
        ChooseAbout();
        frmAbout->move(c.closedAt.topLeft());
        frmAbout->resize(c.closedAt.size());
        CloseAbout();
        // Closing stores the bounds as they are, zeros included; a zero is passed over only on
        // reopening. Closed at left 0, top 60, AboutRect.Left is 0 and the new window opens at
        // left 247, top 60.
        EXPECT_EQ(AboutRect.Left, c.closedAt.x()) << c.what;
        EXPECT_EQ(AboutRect.Top, c.closedAt.y()) << c.what;
        EXPECT_EQ(AboutRect.Width, c.closedAt.width()) << c.what;
        EXPECT_EQ(AboutRect.Height, c.closedAt.height()) << c.what;

        ChooseAbout();
        EXPECT_EQ(QRect(frmAbout->pos(), frmAbout->size()), c.reopensAt) << c.what;
        // Copyright stays in the top right corner.
        const QLabel* copyright = frmAbout->Form()->Copyright;
        EXPECT_EQ(copyright->x() + copyright->width(), frmAbout->width()) << c.what;
        CloseAbout();
    }
}

TEST_F(AboutWindow, RememberedBoundsOutOfReachGiveTheDesignPlaceAndSize)
{
    // Here one unusable part discards all four: 100, 90 with size 100 by 100 opens at 247, 127 and
    // not at 100, 90. With the largest values, Left plus Width overflows a 32-bit int, so that
    // case catches a bounds check built on the plain sum.
    const QRect design(247, 127, 265, 284);
    struct Case {
        const char* what;
        common::TWinPos remembered;
        QRect opensAt;
    } cases[] = {
        {"within bounds", {100, 90, 300, 400}, QRect(100, 90, 300, 400)},
        {"off every screen", {5000, 5000, 265, 284}, design},
        {"above the screen", {100, -600, 265, 284}, design},
        {"smaller than the design", {100, 90, 100, 100}, design},
        {"negative size", {100, 90, -5, -5}, design},
        {"wider than the screen", {0, 0, 1281, 284}, design},
        {"the largest values", {2147483647, 2147483647, 2147483647, 2147483647}, design},
        {"the smallest values", {-2147483647 - 1, -2147483647 - 1, -2147483647 - 1, -2147483647 - 1}, design},
    };
    CloseAbout(); // the window made at start-up
    for (const Case& c : cases) {
        // Set only after the previous window is closed, because closing overwrites AboutRect with
        // that window's bounds.
        AboutRect = c.remembered;
        ChooseAbout();
        ASSERT_NE(frmAbout, nullptr) << c.what;
        EXPECT_EQ(QRect(frmAbout->pos(), frmAbout->size()), c.opensAt) << c.what;
        CloseAbout();
    }
}

} // namespace

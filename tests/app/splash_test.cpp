// The splash window: its first picture and the progress the loader writes.
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/app/apptest.h"
#include "engine/common.h"
#include "texts/messtext.h"
#include "app/pictures.h"
#include "app/shape.h"
#include "app/splash.h"
#include "ui_splash.h"

namespace {

// Each override stores its argument and then calls the base method, so the widgets change as usual
// while a test can compare the whole sequence of calls with the final picture. The loader reaches
// these overrides through the LoadProgress interface once frmSplash points at the object.
class RecordingSplash : public TfrmSplash {
public:
    void SetProgress2(const std::string& text) override
    {
        Counters.push_back(text);
        TfrmSplash::SetProgress2(text);
    }
    void SetBarPosition(int32_t position) override
    {
        // This is the position as asked for, noted before TfrmSplash limits it to the bar's range.
        Positions.push_back(position);
        TfrmSplash::SetBarPosition(position);
    }
    std::vector<std::string> Counters;
    std::vector<int32_t> Positions;
};

class Splash : public apptest::AppTest {
protected:
    // The control files of folder loaded, and the run's edition, product
    // and languages (screen 1, pair 1 and 2) set, as start-up leaves
    // them before the data loads.
    static void StartRun(const std::string& folder)
    {
        // LoadControlFiles takes no argument, so the folder reaches it through ExeDir, which is
        // therefore set first.
        messtext::ExeDir = folder;
        messtext::LoadControlFiles();
        common::EditionName = "Zentolisennl";
        common::ProductCode = "Zentoquennl";
        common::ScreenLang = 1;
        common::LangA = 1;
        common::LangB = 2;
    }
};

// Records the text of a label each time it is painted.
class PaintedTexts : public QObject {
public:
    // The recorder does not own the label. Texts belongs to the recorder, so it can still be read
    // after RemoveSplash.
    explicit PaintedTexts(QLabel* label) : m_label(label) { label->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The text is read at paint time, so several changes between two paints leave one entry.
        // That tells counts that were drawn from counts that were only set.
        if (watched == m_label && event->type() == QEvent::Paint)
            Texts.push_back(m_label->text().toStdString());
        // Returning false passes the event on; true would stop the label from painting itself.
        return false;
    }
    std::vector<std::string> Texts;

private:
    QLabel* m_label;
};

// A list language of count records in record-key order, each with a
// translation into language 2.
std::string LargeListFile(int count)
{
    std::vector<std::string> lines{"#R:" + std::to_string(count)};
    for (int i = 0; i < count; ++i) {
        std::string word;
        // Writes i as four base-26 digits, the lowest first and each put in front. For 27 this
        // gives b, b, a, a, so "aabb". The fixed width makes alphabetical order equal to number
        // order.
        for (int n = i, k = 0; k < 4; ++k, n /= 26)
            word.insert(word.begin(), static_cast<char>('a' + n % 26));
        // The part after # is the translation. Without one the pair filter would drop the record
        // and the final count would fall short of count.
        lines.push_back(word + "`1`1````````#" + word + "s");
    }
    return testsupport::CrLf(lines);
}

TEST_F(Splash, FirstPicture)
{
    frmSplash = new TfrmSplash();
    Ui::TfrmSplash* ui = frmSplash->Form();
    EXPECT_TRUE(common::SplashShowing);
    // The cast gives the address of the LoadProgress part of the window, which is what
    // common::Progress() must refer to for the loader's calls to arrive here.
    EXPECT_EQ(&common::Progress(), static_cast<common::LoadProgress*>(frmSplash));

    EXPECT_EQ(ui->Label1->text(), "Zentolis List Words");
    EXPECT_EQ(ui->Progress1->text(), ".........");
    EXPECT_EQ(ui->Progress2->text(), "....");
    EXPECT_EQ(ui->ProgressBar1->minimum(), 0);
    EXPECT_EQ(ui->ProgressBar1->maximum(), 12000);
    EXPECT_EQ(ui->ProgressBar1->value(), 0);
    EXPECT_EQ(ui->Copyright->text(), QString::fromUtf8("\xC2\xA9 Zentorax"));
    EXPECT_EQ(ui->Copyright->palette().color(QPalette::WindowText), QColor(Qt::red));

    EXPECT_TRUE(frmSplash->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(frmSplash->size(), QSize(291, 333));
    // A margin of 5 pixels on each side: 281 + 10 is 291 and 323 + 10 is 333.
    EXPECT_EQ(ui->clientArea->geometry(), QRect(5, 5, 281, 323));
    EXPECT_EQ(ui->Logo->geometry(), QRect(15, 22, 253, 224));
    EXPECT_EQ(ui->Logo->pixmap().size(), QSize(198, 165));
    EXPECT_EQ(zapp::LogoPicture().format(), QImage::Format_RGB888);
    EXPECT_EQ(ui->ProgressBar1->geometry(), QRect(22, 275, 240, 16));
    EXPECT_EQ(ui->Progress1->pos(), QPoint(11, 256));
    EXPECT_EQ(ui->Progress2->pos(), QPoint(224, 256));

    // The corners are cut by a 60 x 60 ellipse; the green frame lies inside
    // the cut window and the title line below the frame.
    const QRegion mask = frmSplash->mask();
    EXPECT_FALSE(mask.contains(QPoint(0, 0)));
    // The corner ellipse has radius 30 and its centre at about (30, 30). The point (5, 5) is about
    // 35 away from it, so it is cut off too, not just the outermost pixel.
    EXPECT_FALSE(mask.contains(QPoint(5, 5)));
    EXPECT_FALSE(mask.contains(QPoint(290, 332)));
    EXPECT_TRUE(mask.contains(QPoint(145, 1)));
    EXPECT_TRUE(mask.contains(QPoint(0, 166)));
    EXPECT_EQ(ui->Shape1->PenColor(), QColor(0, 128, 0));
    EXPECT_EQ(ui->Shape1->PenWidth(), 3);
    const QImage frame = ui->Shape1->grab().toImage();
    // With a pen 3 wide, pixel 1 from the left or top edge lies within the line, while the middle
    // of the shape must not have the pen's colour.
    EXPECT_EQ(frame.pixelColor(1, 150), QColor(0, 128, 0));
    EXPECT_EQ(frame.pixelColor(140, 1), QColor(0, 128, 0));
    EXPECT_NE(frame.pixelColor(140, 150), QColor(0, 128, 0));
    EXPECT_GE(ui->Label1->y(), ui->Shape1->y() + ui->Shape1->height());
    EXPECT_EQ(ui->Label1->geometry(), QRect(0, 308, 281, 15));

    RemoveSplash();
    EXPECT_EQ(frmSplash, nullptr);
    EXPECT_NE(&common::Progress(), nullptr);
}

TEST_F(Splash, ShowsCentredOnTheDesktop)
{
    frmSplash = new TfrmSplash();
    frmSplash->ShowAndPaint();
    EXPECT_TRUE(frmSplash->isVisible());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The area's own origin is added because a desktop bar can move it away from 0. The halves are
    // whole-number divisions: an area of 800 x 600 at the origin gives (254, 133).
    EXPECT_EQ(frmSplash->pos(), QPoint(area.x() + (area.width() - 291) / 2, area.y() + (area.height() - 333) / 2));
}

TEST_F(Splash, ShowsTheProgressOfLoading)
{
    apptest::CopyFixtures(m_dir.Path());
    StartRun(m_dir.Path());
    auto* splash = new RecordingSplash();
    frmSplash = splash;
    Ui::TfrmSplash* ui = splash->Form();
    // The right edge is taken while the label still shows its first text; the check at the end
    // requires it to stay put when the text changes.
    const int progress2Right = ui->Progress2->x() + ui->Progress2->width();
    splash->Counters.clear();
    splash->Positions.clear();

    common::DataFile[1] = common::DataFileName(1);
    common::LoadLangData(1);

    EXPECT_EQ(ui->Label1->text(), "Zentolisennl List Words");
    EXPECT_EQ(ui->Progress1->text(), "Loading English words.....");
    EXPECT_EQ(ui->Progress1->font().families().value(0), "Arial");
    // The expected record count has replaced the 12000 of the first picture.
    EXPECT_EQ(splash->BarMax(), 6);
    EXPECT_EQ(ui->ProgressBar1->maximum(), 6);
    // "nothing" is dropped by the pair filter, so its number comes again.
    EXPECT_EQ(splash->Counters, (std::vector<std::string>{"", "1/6", "2/6", "3/6", "4/6", "5/6", "5/6"}));
    // There is one position per record read, so six, while Counters also holds the blank text
    // written before the first record. The dropped record took number 5 and the record after it
    // takes 5 again, so the bar ends at 5 of 6.
    EXPECT_EQ(splash->Positions, (std::vector<int32_t>{1, 2, 3, 4, 5, 5}));
    EXPECT_EQ(ui->ProgressBar1->value(), 5);
    EXPECT_EQ(ui->Progress2->x() + ui->Progress2->width(), progress2Right);
}

TEST_F(Splash, ALargeFileIsDrawnOncePerFrameAndEndsOnItsLastCount)
{
    constexpr int Records = 3000;
    struct Case {
        const char* name;
        int64_t msPerReading; // how far the clock moves each time it is read
        bool intermediate;    // counts between the first and the last are drawn
    };
    const Case cases[] = {
        {"a clock that moves", 1, true},
        {"a clock that stands still", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        apptest::CopyFixtures(dir.Path(), {"Zentorax.C01", "Zentorax.C02"});
        testsupport::WriteBytes(dir.File("Zentorax.D01"), LargeListFile(Records));
        StartRun(dir.Path());
        frmSplash = new TfrmSplash();
        int64_t now = 0;
        int64_t readings = 0;
        // The lambda holds references to now, readings and c, which live for one pass of the loop,
        // so RemoveSplash has to run before the pass ends.
        frmSplash->SetClock([&] {
            ++readings;
            return now += c.msPerReading;
        });
        frmSplash->ShowAndPaint();
        // Attached after the first picture is up, so that its "...." is not recorded: std::stoi
        // below would throw on it.
        PaintedTexts painted(frmSplash->Form()->Progress2);

        common::DataFile[1] = common::DataFileName(1);
        common::LoadLangData(1);
        ASSERT_EQ(common::RecCount[1], Records);
        RemoveSplash();

        const std::string last = std::to_string(Records) + "/" + std::to_string(Records);
        ASSERT_FALSE(painted.Texts.empty());
        EXPECT_EQ(painted.Texts.back(), last);
        // Each count is drawn at most once, in order, at most once a frame.
        std::vector<int> counts;
        // std::stoi stops at the slash, so "12/3000" gives 12. Blank texts are skipped because it
        // would throw on them.
        for (const std::string& text : painted.Texts)
            if (!text.empty())
                counts.push_back(std::stoi(text));
        EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
        EXPECT_EQ(std::adjacent_find(counts.begin(), counts.end()), counts.end());
        // The clock's total movement divided by the frame length gives the whole frames that
        // passed, and 2 more leave room for a drawing at either end. A clock that stands still
        // gives 0 + 2.
        const int64_t frames = c.msPerReading * readings / TfrmSplash::FrameMs + 2;
        EXPECT_LE(static_cast<int64_t>(counts.size()), frames);
        // 3000 / 64 is 46 in whole numbers, so the moving clock must yield at least 47 drawn
        // counts. With the still clock only the closing count may appear.
        if (c.intermediate)
            EXPECT_GT(counts.size(), Records / 64u);
        else
            EXPECT_EQ(counts, std::vector<int>{Records});
        // Both cases run inside one test, so the next one must not find this one's control files
        // or data file name.
        messtext::ResetControlFiles();
        common::DataFile[1].clear();
    }
}

TEST_F(Splash, ABarWithoutExpectedCountStaysEmpty)
{
    auto* splash = new TfrmSplash();
    frmSplash = splash;
    splash->SetBarMax(0);
    splash->SetBarPosition(40);
    EXPECT_EQ(splash->BarMax(), 0);
    EXPECT_EQ(splash->BarPosition(), 0);
    EXPECT_EQ(splash->Form()->ProgressBar1->value(), 0);
    // The widget keeps a range that is not empty, since a QProgressBar with minimum and maximum
    // both 0 shows a busy indicator instead of an empty bar.
    EXPECT_GT(splash->Form()->ProgressBar1->maximum(), splash->Form()->ProgressBar1->minimum());
    splash->SetBarMax(10);
    // A position above the maximum is cut to it: 12 of 10 shows as 10.
    splash->SetBarPosition(12);
    EXPECT_EQ(splash->Form()->ProgressBar1->value(), 10);
}

} // namespace

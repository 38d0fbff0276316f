// The main window started on the fixture dictionary: start-up, labels,
// fonts, list and first word, the screen-language button, shut-down and the
// start-up steps that fail.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tests/app/apptest.h"
#include "engine/common.h"
#include "platform/qt/fareast.h"
#include "platform/core/inifile.h"
#include "app/listmenu.h"
#include "texts/messtext.h"
#include "app/pictures.h"
#include "platform/qt/qtext.h"
#include "platform/qt/sizemove.h"
#include "app/splash.h"
#include "ui_listmenu.h"

namespace {

using common::LangA;
using common::LangB;
using common::ScreenLang;

QString Utf8(const char* s)
{
    return QString::fromUtf8(s);
}

// One past the last pixel, unlike QRect::right(), which is one less: a label at x 60 with width 37
// has its right edge at 97.
int RightEdge(const QWidget* w)
{
    return w->x() + w->width();
}

// Draws the icon at flag size and converts it to one fixed pixel format. FlagImage converts to the
// same format, so comparing the two results compares pixels and not the way each picture happens
// to be stored.
QImage IconImage(const QIcon& icon)
{
    return icon.pixmap(zapp::FlagWidth, zapp::FlagHeight).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage FlagImage(int lang)
{
    return zapp::FlagPicture(lang).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The item texts from top to bottom, so that one comparison checks number, order and wording
// together.
QStringList Items(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Each test works on its own copy of the fixture files in m_dir. What a test changes there, an INI
// or a damaged data file, must be in place before Start, because constructing the window already
// reads the settings and loads the dictionary.
class MainWindow : public apptest::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        apptest::CopyFixtures(m_dir.Path());
    }

    // Builds the window without showing it; tests that need it on screen call ShowFirst
    // afterwards. The caller owns the window, and m_ui is pointed at its controls, so a loop that
    // calls Start again also gets a new m_ui.
    std::unique_ptr<TfrmListMenu> Start()
    {
        auto form = std::make_unique<TfrmListMenu>(QExePath());
        m_ui = form->Form();
        return form;
    }

    // Not owned here: it belongs to the window last started and must not be used once that window
    // is destroyed. Tests that construct the window themselves set it by hand.
    Ui::TfrmListMenu* m_ui = nullptr;
};

TEST_F(MainWindow, StartsUpOnTheDictionary)
{
    // The splash has to exist before the window is built, because the constructor is what takes it
    // away and sets the pointer back to null.
    frmSplash = new TfrmSplash();
    auto form = Start();
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join("\n").toStdString();

    // Both names end in the pair of codes, en and nl, that LangCodeA and LangCodeB give back.
    EXPECT_EQ(common::EditionName, "Zentolisennl");
    EXPECT_EQ(common::ProductCode, "Zentoquennl");
    EXPECT_EQ(form->LangCodeA(), "en");
    EXPECT_EQ(form->LangCodeB(), "nl");
    EXPECT_EQ(messtext::ExeDir, m_dir.Path());
    EXPECT_EQ(common::IniFileName, m_dir.File("Zentoquennl.INI"));
    EXPECT_EQ(ScreenLang, 1);
    EXPECT_EQ(LangA, 1);
    EXPECT_EQ(LangB, 2);
    // The order is screen language, list language, other language: texts in 1, a list of 1,
    // translations in 2.
    EXPECT_EQ(form->StartLangs(), (zapp::LangSettings{1, 1, 2}));
    EXPECT_FALSE(form->Starting());
    EXPECT_FALSE(form->WindowMoved());

    // The splash is gone once the data is loaded.
    EXPECT_EQ(frmSplash, nullptr);
    EXPECT_FALSE(common::SplashShowing);

    EXPECT_EQ(form->CaptionText(), "Zentolisennl Dictionary English-words");
    EXPECT_EQ(form->windowTitle(), "Zentolisennl Dictionary English-words");
    EXPECT_FALSE(platform::FarEastLocale());

    EXPECT_EQ(m_ui->File1->title(), "&File");
    EXPECT_EQ(m_ui->Exit1->text(), "Exit");
    EXPECT_EQ(m_ui->Help->title(), "Help");
    EXPECT_EQ(m_ui->AboutApp1->text(), "About");
    EXPECT_EQ(m_ui->Settings1->text(), "Settings");

    // One row per label. A right value other than 0 means the label is right-aligned: its right
    // edge is fixed and x depends on the text. With right at 0 the left value is the expected x,
    // so a row ending in 0, 0 expects x to be 0.
    struct LabelCase {
        QLabel* label;
        const char* text;
        int right; // 0: left-aligned, keeps its left edge
        int left;
    } labels[] = {
        {m_ui->lblStart, "Starts with", 97, 0},   {m_ui->lblType, "Word type", 522, 0},
        {m_ui->lblCat, "Category", 522, 0},       {m_ui->lblLang, "Screen language", 781, 0},
        {m_ui->lblLangA, "English", 0, 0},        {m_ui->lblLangB, "Dutch", 0, 384},
        {m_ui->lblRecA, "Records:5", 0, 0},       {m_ui->lblRecB, "Records:6", 0, 386},
        {m_ui->lblSearch, "", 0, 0},              {m_ui->Copyright, "\xC2\xA9 Zentorax", 835, 0},
    };
    for (const LabelCase& c : labels) {
        const std::string name = c.label->objectName().toStdString();
        EXPECT_EQ(c.label->text(), Utf8(c.text)) << name;
        if (c.right != 0) {
            EXPECT_EQ(RightEdge(c.label), c.right) << name;
        } else {
            EXPECT_EQ(c.label->x(), c.left) << name;
        }
        // The label is exactly as wide as its text in its own font. Together with the fixed right
        // edge this settles x: a text 60 pixels wide that ends at 97 has to start at 37.
        EXPECT_EQ(c.label->width(), c.label->fontMetrics().horizontalAdvance(c.label->text())) << name;
    }

    EXPECT_EQ(m_ui->btnSearch->text(), "Search");
    EXPECT_EQ(m_ui->btnSearch->toolTip(), "Search the list\nwith a pattern\nor two");
    EXPECT_FALSE(m_ui->btnSearch->icon().isNull());
    EXPECT_FALSE(m_ui->btnSwitch->icon().isNull());
    EXPECT_EQ(m_ui->btnSwitch->text(), "");
    EXPECT_EQ(m_ui->lblStart->toolTip(), "Type the start of a word");
    EXPECT_EQ(m_ui->edStart->toolTip(), "Type the start of a word");
    EXPECT_EQ(m_ui->btnSwitch->toolTip(), "Switch to the Dutch list");
    // The button offers the language that a click would switch to. With screen language 1 and the
    // pair 1 and 2, both its tool tip and its flag are those of 2.
    EXPECT_EQ(m_ui->btnLang->toolTip(), "Show the texts in Dutch, then Dutch");
    EXPECT_EQ(IconImage(m_ui->btnLang->icon()), FlagImage(2));

    EXPECT_EQ(Items(m_ui->cbType), (QStringList{"", "noun", "verb"}));
    EXPECT_EQ(m_ui->cbType->currentIndex(), 0);
    EXPECT_EQ(m_ui->cbType->maxVisibleItems(), 3);
    EXPECT_EQ(Items(m_ui->cbCat), (QStringList{"", "animals", "informal", "home", "<none>"}));
    EXPECT_EQ(m_ui->cbCat->currentText(), "");
    // Five items but four visible rows, so the category box scrolls when it drops down, while the
    // type box shows its three items at once.
    EXPECT_EQ(m_ui->cbCat->maxVisibleItems(), 4);

    // The flag buttons count from 1. isHidden is asked instead of isVisible because the window has
    // not been shown: isVisible would be false for its children whether or not they were hidden
    // themselves.
    for (int n = 1; n <= 8; ++n) {
        EXPECT_TRUE(form->FlagButton(n)->isHidden()) << "BitBtn" << n;
        EXPECT_FALSE(form->FlagButton(n)->isEnabled()) << "BitBtn" << n;
    }

    // Fonts: the window's controls in the screen language's face, the list
    // in the list language's, each display line in its own language's.
    EXPECT_EQ(form->font().families().value(0), "Arial");
    // Just the first family is compared, since a font may carry fallback faces behind it. value(0)
    // gives an empty string for an empty list, so a font without families fails the check instead
    // of stopping the run.
    EXPECT_EQ(m_ui->lblStart->font().families().value(0), "Arial");
    EXPECT_TRUE(m_ui->lblStart->font().bold());
    EXPECT_EQ(m_ui->lblStart->font().pointSize(), 8);
    EXPECT_EQ(m_ui->sgLangA->font().families().value(0), "Arial");
    EXPECT_EQ(QToolTip::font().families().value(0), "Arial");
    EXPECT_EQ(m_ui->Copyright->font().pixelSize(), 7);

    // The list and the first word.
    QAbstractItemModel* model = m_ui->sgLangA->model();
    // Four rows from the five records counted in lblRecA: a record gets no row if its word repeats
    // the row before it or its first translation is blank. An ASSERT, because the lines below read
    // rows 0 and 3.
    ASSERT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->data(model->index(0, 0)).toString(), "cat");
    EXPECT_EQ(model->data(model->index(3, 0)).toString(), "zebra");
    EXPECT_EQ(m_ui->sgLangA->currentIndex().row(), 0);
    EXPECT_EQ(m_ui->sgLangA->columnWidth(0), 318);
    EXPECT_EQ(m_ui->sgLangA->rowHeight(0), 14);
    EXPECT_EQ(form->FirstTranslation(), "kat");
    EXPECT_EQ(form->DisplayLine(1)->text(), "English word:-");
    // Display lines count from 1. The word is indented by eight spaces and its translation by
    // twelve, and the comparison includes those spaces.
    EXPECT_EQ(form->DisplayLine(2)->text(), "        cat");
    EXPECT_EQ(form->DisplayLine(4)->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(form->DisplayLine(7)->text(), "            kat");
    EXPECT_EQ(form->DisplayLine(7)->font().families().value(0), "Arial");
    EXPECT_TRUE(form->DisplayLine(7)->font().fixedPitch());
    EXPECT_EQ(form->DisplayLine(20)->text(), "");
    EXPECT_TRUE(m_ui->sbLangB->isHidden());

    // Layout and outline.
    EXPECT_EQ(m_ui->clientArea->size(), QSize(839, 529));
    EXPECT_EQ(m_ui->clientArea->pos(), QPoint(5, 5));
    EXPECT_EQ(m_ui->StatusBar1->geometry(), QRect(0, 510, 839, 19));
    EXPECT_EQ(form->DisplayLine(33)->geometry(), QRect(384, 56 + 13 * 32, 441, 13));
    // The window manager's frame is the outline of a decorated window: no
    // mask cuts its corners, and a fixed size offers no maximise button.
    EXPECT_TRUE(form->mask().isEmpty());
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
}

TEST_F(MainWindow, ScreenLanguageButtonTogglesBetweenThePair)
{
    auto form = Start();
    // A real mouse click, so the connection from the button to its handler is tested too; other
    // tests call btnLangClick directly.
    QTest::mouseClick(m_ui->btnLang, Qt::LeftButton);
    EXPECT_EQ(ScreenLang, 2);
    EXPECT_EQ(form->windowTitle(), "Zentolisennl Woordenboek Engels-woorden");
    EXPECT_EQ(m_ui->lblStart->text(), "Begint met");
    // The Dutch text has another width, so the label must be moved as well as refilled to keep its
    // right edge at 97.
    EXPECT_EQ(RightEdge(m_ui->lblStart), 97);
    EXPECT_EQ(m_ui->lblLangA->text(), "Engels");
    EXPECT_EQ(m_ui->File1->title(), "&Bestand");
    EXPECT_EQ(IconImage(m_ui->btnLang->icon()), FlagImage(1));
    EXPECT_EQ(m_ui->btnLang->toolTip(), "Teksten in het Engels");
    // Dutch has no text 125 of its own: the English one with the Dutch name.
    EXPECT_EQ(m_ui->btnSwitch->toolTip(), "Switch to the Nederlands list");
    EXPECT_EQ(Items(m_ui->cbType), (QStringList{"", "zelfstandig naamwoord", "werkwoord"}));
    // The same word again, labelled in Dutch; the list stays as it was.
    EXPECT_EQ(form->DisplayLine(1)->text(), "Engels woord:-");
    EXPECT_EQ(form->DisplayLine(2)->text(), "        cat");
    EXPECT_EQ(m_ui->sgLangA->model()->rowCount(), 4);

    // The second click must bring back the state from start-up, flag and tool tip included, as the
    // pair has just two languages to go between.
    QTest::mouseClick(m_ui->btnLang, Qt::LeftButton);
    EXPECT_EQ(ScreenLang, 1);
    EXPECT_EQ(IconImage(m_ui->btnLang->icon()), FlagImage(2));
    EXPECT_EQ(m_ui->btnLang->toolTip(), "Show the texts in Dutch, then Dutch");
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join("\n").toStdString();
}

TEST_F(MainWindow, ShowsTheSelectedRowAgainInTheNewScreenLanguage)
{
    auto form = Start();
    m_ui->sgLangA->setCurrentIndex(m_ui->sgLangA->model()->index(2, 0));
    EXPECT_EQ(form->DisplayLine(2)->text(), "        house");
    form->btnLangClick();
    EXPECT_EQ(form->DisplayLine(1)->text(), "Engels woord:-");
    EXPECT_EQ(form->DisplayLine(2)->text(), "        house");
}

TEST_F(MainWindow, ThaiScreenLanguagePaintsItsTitleAndTogglesToTheListLanguage)
{
    // A screen language outside the pair is allowed: the texts are in 6 while the list stays
    // English with Dutch translations.
    WriteIni("[Zentoquennl]\r\nLang=6\r\nLangA=1\r\nLangB=2\r\n");
    auto form = Start();
    EXPECT_EQ(ScreenLang, 6);
    EXPECT_TRUE(platform::FarEastLocale());
    // CaptionText holds the title in the Thai code page, one byte per letter, and windowTitle
    // holds the same title as Unicode. Checking both covers the conversion between them.
    EXPECT_EQ(form->CaptionText(), "Zentolisennl \xBE\xA8\xB9\xD2\xB9\xD8\xA1\xC3\xC1 \xCD\xD1\xA7\xA1\xC4\xC9-\xA4\xD3");
    EXPECT_EQ(form->windowTitle(), Utf8("Zentolisennl พจนานุกรม อังกฤษ-คำ"));
    EXPECT_EQ(m_ui->lblStart->text(), Utf8("เริ่มด้วย"));
    EXPECT_EQ(m_ui->File1->title(), Utf8("&แฟ้ม"));
    EXPECT_EQ(m_ui->lblStart->font().families().value(0), "Tahoma");
    EXPECT_GE(m_ui->lblStart->font().families().size(), 2) << "a face with Thai letters behind Tahoma";
    // Neither language of the pair: the button shows the list language.
    EXPECT_EQ(IconImage(m_ui->btnLang->icon()), FlagImage(1));
    EXPECT_EQ(form->DisplayLine(1)->text(), Utf8("อังกฤษ คำ:-"));
    EXPECT_EQ(form->DisplayLine(1)->font().families().value(0), "Tahoma");
    EXPECT_EQ(form->DisplayLine(2)->font().families().value(0), "Arial");

    // From a screen language outside the pair the first click goes to the list language, here 1,
    // and not to the second language. The Far East setting has to be switched off along with it.
    form->btnLangClick();
    EXPECT_EQ(ScreenLang, 1);
    EXPECT_FALSE(platform::FarEastLocale());
    EXPECT_EQ(form->windowTitle(), "Zentolisennl Dictionary English-words");
    EXPECT_EQ(m_ui->lblStart->font().families().value(0), "Arial");
}

TEST_F(MainWindow, ThaiListTakesTypedTextInItsCodePage)
{
    WriteIni("[Zentoquennl]\r\nLangA=6\r\nLangB=1\r\n");
    auto form = Start();
    ASSERT_EQ(m_ui->sgLangA->model()->rowCount(), 3);
    EXPECT_GE(m_ui->sgLangA->font().families().size(), 2);
    EXPECT_EQ(m_ui->sgLangA->model()->data(m_ui->sgLangA->model()->index(1, 0)).toString(), Utf8("หมา"));
    // The event has key code 0 and carries the letter as text alone, so the box can go by nothing
    // else. The typed Unicode letter must be matched against words held in the Thai code page; row
    // 1 is the one found for it.
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, Utf8("ห"));
    QApplication::sendEvent(m_ui->edStart, &typed);
    EXPECT_EQ(m_ui->sgLangA->currentIndex().row(), 1);
    EXPECT_EQ(form->FirstTranslation(), "dog");
}

TEST_F(MainWindow, TypedStartLocatesAndActivationEmptiesTheBox)
{
    auto form = Start();
    // Locating works on the text so far: "ze" leads to zebra in row 3.
    QTest::keyClicks(m_ui->edStart, "ze");
    EXPECT_EQ(m_ui->sgLangA->currentIndex().row(), 3);
    EXPECT_EQ(form->DisplayLine(2)->text(), "        zebra");
    QTest::keyClicks(m_ui->edStart, "zz"); // beyond every headword: the row stays, row 0 is shown
    EXPECT_EQ(m_ui->sgLangA->currentIndex().row(), 3);
    EXPECT_EQ(form->DisplayLine(2)->text(), "        cat");
    // Setting the text without any key press locates as well, and the blanks around the word do
    // not count: "  dog " finds row 1.
    m_ui->edStart->setText("  dog ");
    EXPECT_EQ(m_ui->sgLangA->currentIndex().row(), 1);
    // Activation does more than empty the box: it also moves the list back to row 0 and shows that
    // word, so the selection on dog is lost.
    form->FormActivate();
    EXPECT_EQ(m_ui->edStart->text(), "");
    EXPECT_EQ(m_ui->sgLangA->currentIndex().row(), 0);
    EXPECT_EQ(form->DisplayLine(2)->text(), "        cat");
}

TEST_F(MainWindow, DestroyedWhileTheStartBoxHasTheFocus)
{
    // Destroying the window takes the focus from the box; no handler of the
    // window may run on what is already gone.
    auto form = Start();
    form->ShowFirst();
    // A control can have the keyboard focus only in the active window, so the window is shown and
    // activated first and the events are then processed.
    QApplication::setActiveWindow(form.get());
    m_ui->edStart->setFocus();
    QCoreApplication::processEvents();
    // Without the focus in the box, destroying the window would not take it away and the test
    // would prove nothing, hence ASSERT.
    ASSERT_TRUE(m_ui->edStart->hasFocus());
    QTest::keyClicks(m_ui->edStart, "do");
    ASSERT_EQ(m_ui->sgLangA->currentIndex().row(), 1);
    form.reset();
    // Handles events still queued by the destruction, so that a late call into the window would
    // show up here. m_ui is no longer valid at this point.
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join("\n").toStdString();
}

TEST_F(MainWindow, LanguagesOutsideTheTableAreTakenAsMissing)
{
    // A pair is taken whole or not at all: LangB=3 is dropped along with LangA=9, and LangA=2
    // without LangB gives 1 and 2. A screen language that is missing or out of range follows the
    // list language, so Lang=12 with the pair 2 and 1 gives {2, 2, 1}.
    struct Case {
        const char* ini;
        zapp::LangSettings want;
    } cases[] = {
        {"[Zentoquennl]\r\nLangA=9\r\nLangB=3\r\n", {1, 1, 2}},
        {"[Zentoquennl]\r\nLangA=2\r\n", {1, 1, 2}},
        {"[Zentoquennl]\r\nLang=0\r\nLangA=0\r\nLangB=5\r\n", {1, 1, 2}},
        {"[Zentoquennl]\r\nLang=12\r\nLangA=2\r\nLangB=1\r\n", {2, 2, 1}},
        {"[Zentoquennl]\r\nLangA=4\r\nLangB=1\r\n", {4, 4, 1}},
    };
    for (const Case& c : cases) {
        // The control-file state outlives a window, so it is reset before each round to let the
        // next window start as in a fresh program.
        messtext::ResetControlFiles();
        WriteIni(c.ini);
        auto form = Start();
        EXPECT_EQ(form->StartLangs(), c.want) << c.ini;
        EXPECT_TRUE(m_errors.isEmpty()) << c.ini << m_errors.join("\n").toStdString();
    }
}

TEST_F(MainWindow, ShutdownWritesWhatChanged)
{
    // lang is the Lang value expected in the INI and is looked at only if iniWritten is set;
    // position tells whether the window's place must be stored too. "toggled and back" expects no
    // file: what counts is the difference from the start, not that something happened.
    struct Case {
        const char* name;
        std::function<void(TfrmListMenu&)> act;
        bool iniWritten;
        const char* lang;
        bool position;
    } cases[] = {
        {"nothing changed", [](TfrmListMenu&) {}, false, "", false},
        {"shown, never moved", [](TfrmListMenu& f) { f.ShowFirst(); QTest::qWait(20); }, false, "", false},
        {"screen language toggled", [](TfrmListMenu& f) { f.btnLangClick(); }, true, "2", false},
        {"toggled and back", [](TfrmListMenu& f) { f.btnLangClick(); f.btnLangClick(); }, false, "", false},
        {"moved by the user",
         [](TfrmListMenu& f) {
             f.ShowFirst();
             // The move comes after ShowFirst and after arming the watcher. The placing done by
             // ShowFirst itself is not a move by the user, as "shown, never moved" checks.
             f.Watcher().Arm(0);
             f.move(f.x() + 30, f.y() + 40);
             QCoreApplication::processEvents();
         },
         true, "1", true},
    };
    for (const Case& c : cases) {
        messtext::ResetControlFiles();
        // The toggle case leaves an INI behind. If it stayed, the next case would find a file
        // where none is expected and would start with the stored languages.
        std::filesystem::remove(m_dir.File("Zentoquennl.INI"));
        auto form = Start();
        c.act(*form);
        // Taken before TermAppl, so the stored place is compared with where the window stood when
        // shut-down began.
        const QPoint place = form->pos();
        form->TermAppl();
        EXPECT_TRUE(form->Terminated()) << c.name;
        EXPECT_FALSE(form->Rows().RowRecordAllocated) << c.name;
        EXPECT_EQ(rtl::FileExists(m_dir.File("Zentoquennl.INI")), c.iniWritten) << c.name;
        if (!c.iniWritten)
            continue;
        // Opened after TermAppl so that it reads what has reached the disk. The languages are
        // written as a group: moving the window alone also stores Lang=1, LangA=1 and LangB=2.
        const platform::TIniFile ini(m_dir.File("Zentoquennl.INI"));
        EXPECT_EQ(ini.ReadString("Zentoquennl", "Lang", ""), c.lang) << c.name;
        EXPECT_EQ(ini.ReadString("Zentoquennl", "LangA", ""), "1") << c.name;
        EXPECT_EQ(ini.ReadString("Zentoquennl", "LangB", ""), "2") << c.name;
        const std::string stored = ini.ReadString("Zentolisennl", "ListMenu", "");
        // A missing key reads as the empty default, which is how a run that changed just the
        // language shows that it stored no position.
        if (c.position) {
            EXPECT_TRUE(form->WindowMoved()) << c.name;
            // The stored height is the window's below its menu bar.
            EXPECT_EQ(stored, std::to_string(place.x()) + "," + std::to_string(place.y()) + "," +
                                  std::to_string(form->width()) + "," +
                                  std::to_string(form->height() - form->menuBar()->height()))
                << c.name;
        } else {
            EXPECT_EQ(stored, "") << c.name;
        }
    }
}

TEST_F(MainWindow, FailedIniWriteIsShownAndTheRunStillEnds)
{
    // A directory with the INI's name makes the write fail whatever rights the user running the
    // test has.
    std::filesystem::create_directory(m_dir.File("Zentoquennl.INI"));
    auto form = Start();
    // Something must have changed, or shut-down would not try to write and there would be no error
    // to see.
    form->btnLangClick();
    EXPECT_TRUE(platform::FarEastLocale() == false);
    form->TermAppl();
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_EQ(m_errors[0].toStdString(), "Unable to write to " + m_dir.File("Zentoquennl.INI"));
    EXPECT_TRUE(form->Terminated());
}

TEST_F(MainWindow, ExitAsksFirst)
{
    auto form = Start();
    // m_answer is the reply the question box gets, and m_questions collects the boxes asked. With
    // No the window must go on as before, list included.
    m_answer = QMessageBox::No;
    form->Exit1Click();
    ASSERT_EQ(m_questions.size(), 1u);
    EXPECT_EQ(m_questions[0].title, "Exit the program?");
    EXPECT_EQ(m_questions[0].text, "Exit the program?");
    EXPECT_EQ(m_questions[0].buttons, static_cast<int>(QMessageBox::Yes | QMessageBox::No));
    EXPECT_FALSE(form->Terminated());
    EXPECT_EQ(m_ui->sgLangA->model()->rowCount(), 4);

    // Yes ends the message loop, as the close box does.
    m_answer = QMessageBox::Yes;
    // The action is queued because it has to run inside the message loop: ending a loop that has
    // not started yet has no effect.
    QTimer::singleShot(0, form.get(), [&] { m_ui->Exit1->trigger(); });
    // If the loop does not end by itself, this ends it after five seconds with code 7, so a
    // failure shows as a wrong result instead of a test that hangs.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    // Two in all: the question answered No above and the one just answered Yes.
    EXPECT_EQ(m_questions.size(), 2u);
    EXPECT_TRUE(form->Terminated());
}

TEST_F(MainWindow, CloseBoxEndsWithoutAsking)
{
    auto form = Start();
    form->ShowFirst();
    // close() sends the same close event as the box in the title bar. It takes a path of its own
    // past the question, so m_questions stays empty.
    QTimer::singleShot(0, form.get(), [&] { form->close(); });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(m_questions.empty());
    EXPECT_TRUE(form->Terminated());
}

TEST_F(MainWindow, StoredPositionAppliesItsNonZeroParts)
{
    // The stored numbers are left, top, width and height. A 0 or a missing number leaves that part
    // at its design value: "0,0,900,620" sets the size and centres the window. One number out of
    // bounds drops the others too: with "100,120,1281,620" the place 100, 120 is not used either.
    struct Case {
        const char* stored;
        QPoint place; // (-1, -1): centred, not stored
        QSize size;   // empty: the design size
    } cases[] = {
        {"", QPoint(-1, -1), QSize()},
        {"0,0,900,620", QPoint(-1, -1), QSize(900, 620)},
        {"100,120,0,0", QPoint(100, 120), QSize()},
        {"100,120", QPoint(100, 120), QSize()},
        {"-8,-8,1000,700", QPoint(-8, -8), QSize(1000, 700)},
        // Out of bounds: the design place and size, never a window out of
        // reach or too small to use.
        {"0,0,-5,-5", QPoint(-1, -1), QSize()},
        {"1,1,1,1", QPoint(-1, -1), QSize()},
        {"2147483647,2147483647,2147483647,2147483647", QPoint(-1, -1), QSize()},
        {"-2147483648,-2147483648,2147483647,2147483647", QPoint(-1, -1), QSize()},
        {"5000,100", QPoint(-1, -1), QSize()},
        {"-900,100", QPoint(-1, -1), QSize()},
        {"100,120,1281,620", QPoint(-1, -1), QSize()},
        {"100,120,900,1024", QPoint(-1, -1), QSize()},
    };
    // Taken from the first window started, so the case that stores nothing must stay first in the
    // table.
    QSize design;
    for (const Case& c : cases) {
        messtext::ResetControlFiles();
        WriteIni(std::string("[Zentolisennl]\r\nListMenu=") + c.stored + "\r\n");
        auto form = Start();
        if (design.isEmpty())
            design = form->size();
        EXPECT_EQ(design.width(), 849);
        // The stored height leaves out the menu bar, so 900 by 620 gives a window 900 wide and 620
        // plus the menu bar high. For an empty size this sum is meaningless, but then the design
        // size is compared instead.
        const QSize withMenu = c.size + QSize(0, form->menuBar()->sizeHint().height());
        EXPECT_EQ(form->size(), c.size.isEmpty() ? design : withMenu) << c.stored;
        form->ShowFirst();
        QCoreApplication::processEvents();
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        if (c.place != QPoint(-1, -1)) {
            EXPECT_EQ(form->pos(), c.place) << c.stored;
        } else {
            // Whole-number halves: in an area 1280 wide starting at 0, a window of 849 stands at
            // 431 / 2 = 215.
            EXPECT_EQ(form->pos().x(), area.x() + (area.width() - form->width()) / 2) << c.stored;
            EXPECT_EQ(form->pos().y(), area.y() + (area.height() - form->height()) / 2) << c.stored;
        }
        // Neither centring nor applying a stored place may count as a move by the user, or each
        // run would write the position back.
        EXPECT_FALSE(form->WindowMoved()) << c.stored;
        EXPECT_TRUE(m_errors.isEmpty()) << c.stored;
    }
}

TEST_F(MainWindow, MenuFontOfAnyHeightLeavesTheClientAreaWhole)
{
    // The menu bar's height follows the font of the screen language, so both starting in a
    // language and switching to it are covered, in both directions. The stored size 849 by 539 is
    // the client area of 839 by 529 with 5 pixels on each side.
    struct Case {
        const char* name;
        const char* ini;
        bool toggle; // then the screen-language button once
    } cases[] = {
        {"English", "", false},
        {"Thai", "[Zentoquennl]\r\nLang=6\r\nLangA=6\r\nLangB=1\r\n", false},
        {"Thai, stored size", "[Zentoquennl]\r\nLang=6\r\nLangA=6\r\nLangB=1\r\n[Zentolisennl]\r\nListMenu=0,0,849,539\r\n", false},
        {"Thai, then English", "[Zentoquennl]\r\nLang=6\r\nLangA=6\r\nLangB=1\r\n", true},
        {"English, then Thai", "[Zentoquennl]\r\nLang=1\r\nLangA=6\r\nLangB=1\r\n", true},
    };
    for (const Case& c : cases) {
        messtext::ResetControlFiles();
        WriteIni(c.ini);
        auto form = Start();
        if (c.toggle)
            form->btnLangClick();
        form->ShowFirst();
        QCoreApplication::processEvents();
        const QWidget* body = m_ui->centralwidget;
        // The body starts where the menu bar ends and reaches the bottom of the window. A menu bar
        // that grew without the window growing too would break one of these two checks.
        EXPECT_EQ(body->y(), form->menuBar()->height()) << c.name;
        EXPECT_EQ(body->y() + body->height(), form->height()) << c.name;
        EXPECT_EQ(form->width(), 849) << c.name;
        EXPECT_TRUE(form->mask().isEmpty()) << c.name;
        EXPECT_FALSE(form->WindowMoved()) << c.name;
        EXPECT_TRUE(m_errors.isEmpty()) << c.name;
    }
}

TEST_F(MainWindow, MalformedStoredPositionIsReportedAndIgnored)
{
    // The second number is the bad one. The valid 10 before it must not be kept, which is why Left
    // is expected to be 0.
    WriteIni("[Zentolisennl]\r\nListMenu=10,x,20,30\r\n");
    // The splash is created here to show that start-up goes on to its end after the error: the
    // splash goes, Starting turns false, and labels and list are filled.
    frmSplash = new TfrmSplash();
    auto form = Start();
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_EQ(m_errors[0], "'x' is not a valid integer value");
    EXPECT_EQ(form->ListMenuRect().Left, 0);
    EXPECT_EQ(form->size().width(), 849);
    EXPECT_EQ(frmSplash, nullptr);
    EXPECT_FALSE(form->Starting());
    EXPECT_EQ(m_ui->lblLangA->text(), "English");
    EXPECT_EQ(m_ui->sgLangA->model()->rowCount(), 4);
    EXPECT_EQ(form->DisplayLine(2)->text(), "        cat");
}

TEST_F(MainWindow, FailedDataLoadLeavesThatLanguageEmpty)
{
    std::string lines = testsupport::ReadBytes(m_dir.File("Zentorax.D02"));
    // Makes a number field of one Dutch record unreadable. If the fixture no longer held this
    // text, find would give npos and replace would throw, so the test cannot pass on an undamaged
    // file.
    lines.replace(lines.find("hond`1`"), 7, "hond`x`");
    testsupport::WriteBytes(m_dir.File("Zentorax.D02"), lines);
    frmSplash = new TfrmSplash();
    auto form = Start();
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_TRUE(m_errors[0].contains("Zentorax.D02")) << m_errors[0].toStdString();
    EXPECT_TRUE(m_errors[0].endsWith("'x' is not a valid integer value")) << m_errors[0].toStdString();
    // One bad record empties the whole language, so no half-loaded list is left.
    EXPECT_EQ(common::RecCount[2], 0);
    EXPECT_EQ(frmSplash, nullptr);
    EXPECT_FALSE(form->Starting());
    EXPECT_EQ(m_ui->lblRecB->text(), "Records:0");
    EXPECT_EQ(m_ui->sgLangA->model()->rowCount(), 4);
    // The translation still shows because it stands in the English record, which does not need the
    // Dutch data.
    EXPECT_EQ(form->DisplayLine(7)->text(), "            kat");
    EXPECT_EQ(form->windowTitle(), "Zentolisennl Dictionary English-words");
}

TEST_F(MainWindow, FailedControlFileIsReportedAndTheWindowStillWorks)
{
    std::string text = testsupport::ReadBytes(m_dir.File("Zentorax.C02"));
    // The damage is in the second language's control file; the checks below show that eight
    // languages are still counted and that the texts and the list are there.
    text.replace(text.find("FONTCHAR=0"), 10, "FONTCHAR=abc");
    testsupport::WriteBytes(m_dir.File("Zentorax.C02"), text);
    auto form = Start();
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_EQ(m_errors[0], "'abc' is not a valid integer value");
    EXPECT_EQ(messtext::NLang, 8);
    EXPECT_EQ(m_ui->lblLangA->text(), "English");
    EXPECT_EQ(m_ui->sgLangA->model()->rowCount(), 4);
    EXPECT_EQ(form->DisplayLine(7)->text(), "            kat");
}

TEST_F(MainWindow, MissingFilesGiveAnEmptyWorkingWindow)
{
    // A directory of its own, without the fixtures, so the window is built by hand here. It is
    // declared before the window and therefore outlives it.
    testsupport::TempDir empty;
    auto form = std::make_unique<TfrmListMenu>(QString::fromStdString(empty.File("zentolis")));
    m_ui = form->Form();
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join("\n").toStdString();
    // The program name carries no language codes here, and the names then end in thpo.
    EXPECT_EQ(common::ProductCode, "Zentoquthpo");
    EXPECT_EQ(common::IniFileName, empty.File("Zentoquthpo.INI"));
    EXPECT_EQ(m_ui->lblRecA->text(), "Records:0");
    EXPECT_EQ(m_ui->sgLangA->model()->rowCount(), 0);
    EXPECT_EQ(form->DisplayLine(1)->text(), "");
    EXPECT_EQ(Items(m_ui->cbType), QStringList{""});
    // The last item is the text for "none" in angle brackets; with no texts loaded the brackets
    // are left empty.
    EXPECT_EQ(Items(m_ui->cbCat), (QStringList{"", "<>"}));
    // The title keeps its fixed parts, two spaces and a hyphen, around the texts that are missing.
    EXPECT_EQ(form->windowTitle(), "Zentolisthpo  -");
    // Starting without data creates the data file, but the INI checked below is not written, since
    // nothing changed during the run.
    EXPECT_TRUE(rtl::FileExists(empty.File("Zentorax.D01")));
    form->TermAppl();
    EXPECT_FALSE(rtl::FileExists(empty.File("Zentoquthpo.INI")));
}

TEST_F(MainWindow, StartsUpOnTheSampleDictionary)
{
    testsupport::TempDir sample;
    // CopySampleData returns how much it copied; with fewer than 16 the test is skipped, not
    // failed.
    if (apptest::CopySampleData(sample.Path()) < 16)
        GTEST_SKIP() << "the sample dictionary is not in data/";
    auto form = std::make_unique<TfrmListMenu>(QString::fromStdString(sample.File("zentolisennl")));
    m_ui = form->Form();
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join("\n").toStdString();
    EXPECT_EQ(LangA, 1);
    EXPECT_EQ(LangB, 2);
    EXPECT_TRUE(form->windowTitle().startsWith("Zentolisennl ")) << form->windowTitle().toStdString();
    // Lower bounds instead of exact counts, so the sample dictionary can change without breaking
    // the test.
    EXPECT_GT(common::RecCount[1], 100);
    EXPECT_GT(common::RecCount[2], 100);
    EXPECT_GT(m_ui->sgLangA->model()->rowCount(), 100);
    EXPECT_EQ(m_ui->lblRecA->text().toStdString(), "Records:" + std::to_string(common::RecCount[1]));
    EXPECT_FALSE(form->DisplayLine(1)->text().isEmpty());
    // trimmed takes off the indent of the display line, which leaves the bare word to compare with
    // row 0 of the list.
    EXPECT_EQ(form->DisplayLine(2)->text().trimmed(), m_ui->sgLangA->model()->data(m_ui->sgLangA->model()->index(0, 0)).toString());
    EXPECT_FALSE(form->FirstTranslation().empty());
}

} // namespace

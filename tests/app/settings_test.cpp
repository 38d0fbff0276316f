// The settings dialog opened from the main window's Help menu: the screen
// language saved for the next start, the dialog made at start-up, and the
// update check against an HTTP server on 127.0.0.1 in this process.
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/listmenu.h"
#include "app/settings.h"
#include "engine/appstate.h"
#include "platform/core/inifile.h"
#include "platform/qt/web.h"
#include "tests/app/apptest.h"
#include "tests/support/httpserver.h"
#include "ui_listmenu.h"
#include "ui_settings.h"

namespace {

using testsupport::HttpServer;

// Takes the place of the default browser while it lives.
class BrowserCatcher : public QObject {
    Q_OBJECT
public:
    BrowserCatcher()
    {
        QDesktopServices::setUrlHandler("http", this, "Open");
        QDesktopServices::setUrlHandler("https", this, "Open");
    }
    ~BrowserCatcher() override
    {
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
    }
    QStringList opened;

public slots:
    void Open(const QUrl& url) { opened << url.toString(QUrl::FullyEncoded); }
};

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

QStringList Entries(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

class SettingsDialog : public apptest::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        DialogExists = false;
        m_answer = QMessageBox::Cancel;
    }

    void TearDown() override
    {
        delete frmSettings;
        m_main.reset();
        DialogExists = false;
        AppTest::TearDown();
    }

    // The fixture files, with screen texts 129 and 130 that name the product
    // in both spellings of the placeholder.
    void CopyControlFiles()
    {
        apptest::CopyFixtures(m_dir.Path());
        std::string text = testsupport::ReadBytes(m_dir.File("Zentorax.C01"));
        const auto replace = [&text](const std::string& from, const std::string& to) {
            const size_t at = text.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            text.replace(at, from.size(), to);
        };
        replace("M,E129\r\n", "M,Get <prodname> now? (<ProdName>)\r\n");
        replace("M,E130\r\n", "M,No newer <PRODNAME>.\r\n");
        testsupport::WriteBytes(m_dir.File("Zentorax.C01"), text);
    }

    // Starts the main window on program file exeName and makes the dialog
    // hidden, as start-up does; the INI file names webBase as the server.
    void Start(const std::string& exeName, const std::string& webBase)
    {
        const std::string productCode = zapp::NamesFromFileName(exeName).ProductCode;
        WriteIni("[" + productCode + "]\r\nWebBase=" + webBase + "\r\n", productCode + ".INI");
        m_main = std::make_unique<TfrmListMenu>(QExePath(exeName));
        frmSettings = new TfrmSettings();
        m_dialog = frmSettings;
        m_ui = m_dialog->Form();
    }

    // Starts as Start does and shows the dialog without its modal loop, for
    // the update check.
    void StartShown(const std::string& exeName = "zentolisennl")
    {
        CopyControlFiles();
        ASSERT_TRUE(m_server.Listening());
        Start(exeName, m_server.Base());
        m_dialog->show();
    }

    void Check() { m_ui->btnUpdateCheck->click(); }
    QString Status() const { return m_ui->StatusBar1->currentMessage(); }
    int IniValue(const std::string& key) const
    {
        return platform::TIniFile(common::IniFileName).ReadInteger(common::ProductCode, key, -1);
    }

    HttpServer m_server;
    std::unique_ptr<TfrmListMenu> m_main;
    TfrmSettings* m_dialog = nullptr;
    Ui::TfrmSettings* m_ui = nullptr;
};

TEST_F(SettingsDialog, IsBuiltFromTheLanguagesInUse)
{
    StartShown();
    EXPECT_TRUE(DialogExists);
    EXPECT_EQ(m_dialog->windowTitle(), "Zentolisennl Settings");
    EXPECT_TRUE(m_dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    // The window manager's frame is its outline; its size is fixed.
    EXPECT_TRUE(m_dialog->mask().isEmpty());
    EXPECT_EQ(m_dialog->minimumSize(), m_dialog->maximumSize());
    EXPECT_FALSE(m_dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(Entries(m_ui->ComboBox1), QStringList({"English", "Dutch"}));
    EXPECT_EQ(m_ui->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(m_ui->lblLang->text(), "E140");
    EXPECT_EQ(m_ui->btnUpdateCheck->text(), "Update Check");
    EXPECT_TRUE(m_ui->BitBtnOK->isDefault());
    EXPECT_EQ(m_ui->Copyright->text(), QString::fromUtf8("\u00A9 Zentorax"));
    EXPECT_EQ(WebBase, m_server.Base());
    EXPECT_EQ(m_dialog->NMHTTP1().Port(), 0);
    EXPECT_EQ(m_dialog->NMHTTP1().Proxy(), "");
    EXPECT_EQ(m_dialog->NMHTTP1().ProxyPort(), 0);
    EXPECT_EQ(m_dialog->NMHTTP1().TimeoutMs(), 15000);
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join("\n").toStdString();
}

TEST_F(SettingsDialog, WithoutAServerInTheIniFileTheCheckGoesToTheReservedTestDomain)
{
    CopyControlFiles();
    WriteIni("[Zentoquennl]\r\nLang=1\r\n");
    m_main = std::make_unique<TfrmListMenu>(QExePath());
    frmSettings = new TfrmSettings();
    EXPECT_EQ(WebBase, "https://update.zentorax.example");
    delete frmSettings;
    WriteIni("[Zentoquennl]\r\nWebBase=  \r\n");
    frmSettings = new TfrmSettings();
    EXPECT_EQ(WebBase, "https://update.zentorax.example");
}

TEST_F(SettingsDialog, TheReplysFirstWordDecidesWhetherADownloadIsOffered)
{
    StartShown();
    QByteArray huge(10 * 1024 * 1024, 'x');
    huge.replace(0, 4, "OK: ");
    struct Case {
        const char* what;
        int status;
        QByteArray body;
        bool offered;
    } cases[] = {
        {"OK: and more words", 200, "OK: 1.1 more words", true},
        {"exactly OK:", 200, "OK:", true},
        {"a blank before OK:", 200, " OK:", false},
        {"small letters", 200, "ok:", false},
        {"a line break after OK:", 200, "OK:\r\nmore", false},
        {"an empty body", 200, "", false},
        {"a not-found page", 404, "<html><body>Not Found</body></html>", false},
        {"a 10 MB body", 200, huge, true},
    };
    BrowserCatcher browser;
    for (const Case& c : cases) {
        m_server.Answers({HttpServer::Reply(c.status, c.body)});
        m_questions.clear();
        Check();
        EXPECT_TRUE(m_errors.isEmpty()) << c.what << ": " << m_errors.join("\n").toStdString();
        m_errors.clear();
        if (c.offered) {
            ASSERT_EQ(m_questions.size(), 1u) << c.what;
            EXPECT_EQ(m_questions[0].text, "Get Zentoquennl now? (Zentoquennl)") << c.what;
            EXPECT_EQ(m_questions[0].title, m_questions[0].text) << c.what;
            EXPECT_EQ(m_questions[0].buttons, static_cast<int>(QMessageBox::Ok | QMessageBox::Cancel)) << c.what;
            // The status bar shows the whole reply, as far as it was read.
            EXPECT_EQ(Status(), QString::fromLatin1(c.body.left(platform::TNMHTTP::BodyLimit))) << c.what;
        } else {
            EXPECT_TRUE(m_questions.empty()) << c.what;
            EXPECT_EQ(Status(), "No newer Zentoquennl.") << c.what;
        }
        EXPECT_TRUE(m_dialog->isVisible()) << c.what;
    }
    EXPECT_TRUE(browser.opened.isEmpty()); // every offer was cancelled
    EXPECT_EQ(m_server.RequestLines().front(), "GET /CheckProdVersion.php?app=Zentoquennl&ver=1.0 HTTP/1.1");
}

TEST_F(SettingsDialog, AProductCodeWithAmpersandAndBlankIsSentAndOpenedEncoded)
{
    StartShown("zen&to qu");
    ASSERT_EQ(common::ProductCode, "zen&to quthpo");
    m_answer = QMessageBox::Ok;
    BrowserCatcher browser;
    m_server.Answers({HttpServer::Reply(200, "OK: 2.0")});
    Check();
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join("\n").toStdString();
    ASSERT_EQ(m_server.RequestLines().size(), 1u);
    EXPECT_EQ(m_server.RequestLines()[0], "GET /CheckProdVersion.php?app=zen%26to%20quthpo&ver=1.0 HTTP/1.1");
    ASSERT_EQ(m_questions.size(), 1u);
    EXPECT_EQ(m_questions[0].text, "Get zen&to quthpo now? (zen&to quthpo)");
    EXPECT_EQ(browser.opened,
              QStringList({QString::fromStdString(m_server.Base() + "/DownloadFile.php?prod_code=zen%26to%20quthpo")}));
    EXPECT_EQ(Status(), "OK: 2.0");
}

TEST_F(SettingsDialog, ARefusingServerFailsAllThreeAttemptsWithOneErrorBox)
{
    CopyControlFiles();
    Start("zentolisennl", "http://127.0.0.1:" + std::to_string(HttpServer::RefusingPort()));
    m_dialog->show();
    m_ui->StatusBar1->showMessage("before");
    Check();
    ASSERT_EQ(m_errors.size(), 1) << m_errors.join("\n").toStdString();
    EXPECT_TRUE(m_errors[0].contains("refused")) << m_errors[0].toStdString();
    EXPECT_TRUE(m_errors[0].contains("/CheckProdVersion.php?app=Zentoquennl&ver=1.0")) << m_errors[0].toStdString();
    EXPECT_EQ(Status(), "before");
    EXPECT_TRUE(m_questions.empty());
    EXPECT_TRUE(m_dialog->isVisible());
    // The third attempt ran with port, proxy and proxy port cleared.
    EXPECT_EQ(m_dialog->NMHTTP1().ProxyPort(), 0);
}

TEST_F(SettingsDialog, ASilentServerTimesOutEachAttemptWhileTheDialogRepaints)
{
    StartShown();
    m_server.Answers({HttpServer::Silent()});
    m_dialog->NMHTTP1().SetTimeoutMs(300);
    m_ui->StatusBar1->showMessage("before");
    PaintCounter painted(m_dialog);
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, m_dialog, [this] { m_dialog->update(); });
    repaint.start(40);
    // A second press while the check waits does nothing.
    QTimer::singleShot(150, m_dialog, [this] { Check(); });
    Check();
    repaint.stop();
    EXPECT_EQ(m_server.Connections(), 3);
    ASSERT_EQ(m_errors.size(), 1) << m_errors.join("\n").toStdString();
    EXPECT_TRUE(m_errors[0].contains("no answer within 300 ms")) << m_errors[0].toStdString();
    EXPECT_GT(painted.paints, 0);
    EXPECT_EQ(Status(), "before");

    // Once the check is over, the button works again.
    m_dialog->NMHTTP1().SetTimeoutMs(platform::TNMHTTP::DefaultTimeoutMs);
    m_server.Answers({HttpServer::Reply(200, "none")});
    Check();
    EXPECT_EQ(m_server.Connections(), 4);
    EXPECT_EQ(Status(), "No newer Zentoquennl.");
}

TEST_F(SettingsDialog, TheSettingsThatAFailedAttemptChangedStayForTheNextCheck)
{
    StartShown();
    platform::TNMHTTP& http = m_dialog->NMHTTP1();

    // The first attempt fails, the second (proxy port 80) succeeds. The
    // failure is a redirect to another host over plain http, which the
    // client refuses at once; a dropped connection would not do, as Qt
    // sends the request again and the resend gets the reply.
    m_server.Answers({HttpServer::Redirect(302, "http://elsewhere.example/"), HttpServer::Reply(200, "none")});
    Check();
    EXPECT_EQ(m_server.Connections(), 2);
    EXPECT_EQ(http.ProxyPort(), 80);
    EXPECT_EQ(http.ReportLevel(), 2);
    m_server.Answers({HttpServer::Reply(200, "none")});
    Check();
    EXPECT_EQ(m_server.Connections(), 3);
    EXPECT_EQ(http.ProxyPort(), 80);
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join("\n").toStdString();

    // A dialog made anew starts from the component's first settings.
    delete frmSettings;
    m_dialog = frmSettings = new TfrmSettings();
    m_ui = m_dialog->Form();
    m_dialog->show();
    platform::TNMHTTP& fresh = m_dialog->NMHTTP1();
    EXPECT_EQ(fresh.ProxyPort(), 0);

    // Two attempts fail on a wrong port; the third clears port, proxy and
    // proxy port, and the next check starts from there.
    fresh.SetPort(HttpServer::RefusingPort());
    Check();
    EXPECT_EQ(m_server.Connections(), 4);
    EXPECT_EQ(fresh.Port(), 0);
    EXPECT_EQ(fresh.Proxy(), "");
    EXPECT_EQ(fresh.ProxyPort(), 0);
    Check();
    EXPECT_EQ(m_server.Connections(), 5);
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join("\n").toStdString();
}

TEST_F(SettingsDialog, OkSavesTheChosenLanguageForTheNextStartOnly)
{
    ASSERT_EQ(apptest::CopySampleData(m_dir.Path()), 16);
    WriteIni("[Zentoquennl]\r\nLang=3\r\nLangA=3\r\nLangB=4\r\nWebBase=" + m_server.Base() + "\r\n");
    m_main = std::make_unique<TfrmListMenu>(QExePath());
    frmSettings = new TfrmSettings();
    const QString title = m_main->windowTitle();
    QStringList entries;
    apptest::WhenModal<TfrmSettings>([this] { m_main->Form()->Settings1->trigger(); },
                                     [&](TfrmSettings& dialog) {
                                         entries = Entries(dialog.Form()->ComboBox1);
                                         dialog.Form()->ComboBox1->setCurrentIndex(1);
                                         dialog.Form()->BitBtnOK->click();
                                     });
    EXPECT_EQ(entries, QStringList({QString::fromUtf8("Deutsch"), QString::fromUtf8("Franz\u00F6sisch")}));
    EXPECT_EQ(IniValue("Lang"), 4);
    EXPECT_EQ(IniValue("LangA"), 3);
    EXPECT_EQ(IniValue("LangB"), 4);
    EXPECT_EQ(common::ScreenLang, 3);
    EXPECT_EQ(m_main->windowTitle(), title);
    EXPECT_EQ(frmSettings, nullptr);
    EXPECT_FALSE(DialogExists);
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join("\n").toStdString();
}

TEST_F(SettingsDialog, TextTypedOverTheChoiceSavesNoLanguage)
{
    CopyControlFiles();
    Start("zentolisennl", m_server.Base());
    apptest::WhenModal<TfrmSettings>([this] { m_main->Form()->Settings1->trigger(); }, [](TfrmSettings& dialog) {
        QLineEdit* edit = dialog.Form()->ComboBox1->lineEdit();
        edit->selectAll();
        QTest::keyClicks(edit, "Xyz");
        EXPECT_EQ(dialog.SelectedLang(), 0);
        // Enter in the edit field presses OK.
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(IniValue("Lang"), 0);
    EXPECT_EQ(IniValue("LangA"), 1);
    EXPECT_EQ(IniValue("LangB"), 2);
    EXPECT_FALSE(DialogExists);
}

TEST_F(SettingsDialog, TheFirstOpeningShowsTheStartUpInstanceAndLaterOnesAreNew)
{
    CopyControlFiles();
    Start("zentolisennl", m_server.Base());
    // The pair exchanged in the main window after start-up.
    common::LangA = 2;
    common::LangB = 1;
    TfrmSettings* shown = nullptr;
    QStringList entries;
    TfrmSettings* startUp = frmSettings;
    apptest::WhenModal<TfrmSettings>(ShowSettings, [&](TfrmSettings& dialog) {
        shown = &dialog;
        entries = Entries(dialog.Form()->ComboBox1);
        dialog.Form()->BitBtnOK->click();
    });
    EXPECT_EQ(shown, startUp);
    EXPECT_EQ(entries, QStringList({"English", "Dutch"}));
    EXPECT_EQ(IniValue("Lang"), 1);
    EXPECT_EQ(IniValue("LangA"), 2);
    EXPECT_EQ(IniValue("LangB"), 1);
    EXPECT_EQ(frmSettings, nullptr);

    // The next opening builds a dialog from the pair in use; Esc closes it
    // without a write.
    apptest::WhenModal<TfrmSettings>(ShowSettings, [&](TfrmSettings& dialog) {
        entries = Entries(dialog.Form()->ComboBox1);
        EXPECT_TRUE(DialogExists);
        dialog.Form()->ComboBox1->setCurrentIndex(0);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(entries, QStringList({"Dutch", "English"}));
    EXPECT_EQ(IniValue("Lang"), 1);
    EXPECT_FALSE(DialogExists);

    // Cancel and the close box write nothing either.
    WriteIni("[Zentoquennl]\r\n");
    apptest::WhenModal<TfrmSettings>(ShowSettings,
                                     [](TfrmSettings& dialog) { dialog.Form()->BitBtnCancel->click(); });
    apptest::WhenModal<TfrmSettings>(ShowSettings, [](TfrmSettings& dialog) { dialog.close(); });
    EXPECT_EQ(IniValue("Lang"), -1);
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join("\n").toStdString();
}

TEST_F(SettingsDialog, AFailedWriteShowsTheErrorAndTheDialogStillCloses)
{
    CopyControlFiles();
    Start("zentolisennl", m_server.Base());
    // A folder where the INI file should be: no write can reach it.
    std::filesystem::remove(common::IniFileName);
    std::filesystem::create_directory(common::IniFileName);
    apptest::WhenModal<TfrmSettings>(ShowSettings, [](TfrmSettings& dialog) { dialog.Form()->BitBtnOK->click(); });
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_EQ(m_errors[0], QString::fromStdString("Unable to write to " + common::IniFileName));
    EXPECT_EQ(frmSettings, nullptr);
    EXPECT_FALSE(DialogExists);
}

TEST_F(SettingsDialog, ClosingTheDialogWhileACheckWaitsEndsTheCheckAtOnce)
{
    CopyControlFiles();
    Start("zentolisennl", m_server.Base());
    // The server takes the request and never answers; the check keeps its
    // time limit of 15 seconds for each of three attempts.
    m_server.Answers({HttpServer::Silent()});
    struct Case {
        const char* how;
        std::function<void(TfrmSettings*)> close;
        bool writes;
    } cases[] = {
        {"OK", [](TfrmSettings* d) { d->Form()->BitBtnOK->click(); }, true},
        {"Cancel", [](TfrmSettings* d) { d->Form()->BitBtnCancel->click(); }, false},
        {"Esc", [](TfrmSettings* d) { QTest::keyClick(d, Qt::Key_Escape); }, false},
        {"the close box", [](TfrmSettings* d) { d->close(); }, false},
    };
    for (const Case& c : cases) {
        WriteIni("[Zentoquennl]\r\nWebBase=" + m_server.Base() + "\r\n");
        const size_t asked = m_server.RequestLines().size();
        bool checkEnded = false;
        QElapsedTimer clock;
        clock.start();
        apptest::WhenModal<TfrmSettings>(ShowSettings, [&](TfrmSettings& shown) {
            // Closed once the server holds the request; the check waits
            // meanwhile inside the press of its button.
            TfrmSettings* dialog = &shown;
            auto* poll = new QTimer(dialog);
            QObject::connect(poll, &QTimer::timeout, dialog, [&, dialog, poll] {
                if (m_server.RequestLines().size() > asked) {
                    poll->stop();
                    c.close(dialog);
                }
            });
            poll->start(10);
            dialog->Form()->btnUpdateCheck->click();
            checkEnded = true;
        });
        EXPECT_TRUE(checkEnded) << c.how;
        EXPECT_LT(clock.elapsed(), platform::TNMHTTP::DefaultTimeoutMs) << c.how;
        EXPECT_EQ(m_server.RequestLines().size(), asked + 1) << c.how; // no further attempt
        EXPECT_TRUE(m_errors.isEmpty()) << c.how << ": " << m_errors.join("\n").toStdString();
        EXPECT_TRUE(m_questions.empty()) << c.how;
        EXPECT_EQ(frmSettings, nullptr) << c.how;
        EXPECT_FALSE(DialogExists) << c.how;
        EXPECT_EQ(IniValue("Lang"), c.writes ? 1 : -1) << c.how;
        EXPECT_EQ(IniValue("LangA"), c.writes ? 1 : -1) << c.how;
        EXPECT_EQ(IniValue("LangB"), c.writes ? 2 : -1) << c.how;
        m_errors.clear();
    }
}

} // namespace

#include "settings_test.moc"

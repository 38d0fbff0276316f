// The settings dialog: the screen language for the next start, saved in the
// INI file, and the update check against the maker's web server.
#pragma once

#include <QDialog>

#include <array>
#include <memory>
#include <string>

namespace Ui {
class TfrmSettings;
}

namespace platform {
class TNMHTTP;
}

class TfrmSettings : public QDialog {
    Q_OBJECT
public:
    // Creates the dialog hidden and runs FormCreate.
    explicit TfrmSettings(QWidget* parent = nullptr);
    ~TfrmSettings() override;

    // Outline, DialogExists, caption, WebBase from the INI file, and the
    // choice of the two languages of the pair in use now, named in the
    // screen language of this moment.
    void FormCreate();
    // Writes "Lang", "LangA" and "LangB"; the OK button then ends the
    // dialog, also when a write failed.
    void BitBtnOKClick();
    void BitBtnCancelClick();
    // Asks the web server whether a download is offered and offers to open
    // its page. A press while a check waits does nothing; closing the dialog
    // cancels the check that waits, which then shows nothing.
    void btnUpdateCheckClick();

    // The language whose name the selected entry shows, or 0 when the text
    // shown is no entry's.
    int SelectedLang() const;

    Ui::TfrmSettings* Form() const { return m_ui.get(); }
    platform::TNMHTTP& NMHTTP1() const { return *m_http; }

    // Ends the modal showing; a check that waits is cancelled first.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmSettings> m_ui;
    platform::TNMHTTP* m_http = nullptr;
    std::array<int, 2> m_entryLang{};  // the language each entry names
    bool m_checking = false;
    bool m_checkCancelled = false;  // the dialog closed while this check waited
};

// True from a dialog's creation until it is closed by OK or Cancel, or shown
// and freed by ShowSettings: an instance waits to be shown.
extern bool DialogExists;
// The dialog of the moment; nullptr once the last one is freed.
extern TfrmSettings* frmSettings;
// The maker's web server: scheme and host, no closing "/". Read from the
// INI file (key "WebBase" in section [ProductCode]) when a dialog is built.
extern std::string WebBase;

namespace zapp {

// Where the update check goes when the INI file names no server: a reserved
// test domain, so that a machine without the maker's server fails the check
// with a clear message instead of sending traffic anywhere.
extern const std::string DefaultWebBase;

// The value of "WebBase" in section [productCode] of the INI file
// IniFileName, or DefaultWebBase when it is missing or blank.
std::string ReadWebBase(const std::string& productCode);

// The update query's path: "/CheckProdVersion.php?app=" + product code +
// "&ver=" + VersionText, both values percent-encoded.
std::string UpdateQueryPath(const std::string& productCode);
// The download page's path: "/DownloadFile.php?prod_code=" + product code,
// percent-encoded.
std::string DownloadPath(const std::string& productCode);

// True when the reply's text before its first blank is exactly "OK:".
bool OffersDownload(const std::string& reply);

// Screen text row in screenLang with every "<ProdName>", matched without
// regard to case, replaced by productCode.
std::string ProductText(int screenLang, int row, const std::string& productCode);

} // namespace zapp

// Shows the dialog modally (the one waiting, else a new one) and frees it
// afterwards.
void ShowSettings();

// Fetches WebBase + path with http into reply in up to three attempts: the
// component's settings as they stand, then with proxy port 80, then with
// port, proxy and proxy port cleared. The settings changed stay on the
// component. Raises the failure of the third attempt; an attempt cancelled
// (platform::HttpCancelled) is not followed by another and raises at once.
void WebGet(platform::TNMHTTP& http, const std::string& path, std::string& reply);

// Opens WebBase + path in the default browser; window is the dialog asking.
void WebOpen(QWidget* window, const std::string& path);

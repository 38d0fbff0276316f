#include "app/settings.h"

#include "ui_settings.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>

#include <vector>

#include "app/labels.h"
#include "app/listmenu.h"
#include "app/pictures.h"
#include "app/screentext.h"
#include "app/startup.h"
#include "app/winbounds.h"
#include "engine/appstate.h"
#include "engine/records.h"
#include "engine/winpos.h"
#include "platform/core/inifile.h"
#include "platform/core/rtl.h"
#include "platform/qt/guarded.h"
#include "platform/qt/qtext.h"
#include "platform/qt/regions.h"
#include "platform/qt/web.h"
#include "texts/messtext.h"

using common::LangA;
using common::LangB;
using common::ScreenLang;
using zapp::ToQ;

bool DialogExists = false;
TfrmSettings* frmSettings = nullptr;
std::string WebBase;

namespace zapp {

const std::string DefaultWebBase = "https://update.zentorax.example";

std::string ReadWebBase(const std::string& productCode)
{
    const std::string base = platform::TIniFile(common::IniFileName).ReadString(productCode, "WebBase", "");
    return rtl::IsBlank(base) ? DefaultWebBase : base;
}

std::string UpdateQueryPath(const std::string& productCode)
{
    return "/CheckProdVersion.php?app=" + platform::UrlEncode(productCode) +
           "&ver=" + platform::UrlEncode(common::VersionText);
}

std::string DownloadPath(const std::string& productCode)
{
    return "/DownloadFile.php?prod_code=" + platform::UrlEncode(productCode);
}

bool OffersDownload(const std::string& reply)
{
    std::vector<std::string> pieces(1000);
    common::SplitFields(reply, ' ', pieces.data(), 999);
    return pieces[0] == "OK:";
}

std::string ProductText(int screenLang, int row, const std::string& productCode)
{
    return ReplaceNoCase(messtext::Msg(screenLang, row), "<ProdName>", productCode);
}

} // namespace zapp

void ShowSettings()
{
    if (!DialogExists)
        frmSettings = new TfrmSettings();
    TfrmSettings* dialog = frmSettings;
    zapp::CentreOnPrimaryScreen(*dialog);
    dialog->exec();
    delete dialog;
    DialogExists = false;
}

void WebGet(platform::TNMHTTP& http, const std::string& path, std::string& reply)
{
    const std::string url = WebBase + path;
    http.SetInputFileMode(false);
    http.SetOutputFileMode(false);
    http.SetReportLevel(2);
    // A failed attempt is dropped for the next one; a cancelled one ends the
    // fetch, as nobody waits for its reply.
    const auto attempt = [&http, &url] {
        try {
            http.Get(url);
            return true;
        } catch (const platform::HttpCancelled&) {
            throw;
        } catch (...) {
            return false;
        }
    };
    if (!attempt()) {
        http.SetProxyPort(80);
        if (!attempt()) {
            http.SetPort(0);
            http.SetProxy("");
            http.SetProxyPort(0);
            http.Get(url);
        }
    }
    reply = http.Body();
    http.Cancel();
}

void WebOpen(QWidget*, const std::string& path)
{
    platform::OpenUrl(WebBase + path);
}

TfrmSettings::TfrmSettings(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::TfrmSettings>())
{
    m_ui->setupUi(this);
    // The outline is set once, at this size.
    setFixedSize(size());
    setWindowIcon(zapp::ProgramIcon());
    m_ui->BitBtnOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    m_ui->BitBtnCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

    zapp::StyleCopyright(m_ui->Copyright, 9);

    m_http = new platform::TNMHTTP(this);

    // The handler runs first; then OK and Cancel end the dialog whatever it
    // did, a failed write included.
    connect(m_ui->BitBtnOK, &QPushButton::clicked, this, platform::GuardedSlot([this](bool) { BitBtnOKClick(); }));
    connect(m_ui->BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->BitBtnCancel, &QPushButton::clicked, this,
            platform::GuardedSlot([this](bool) { BitBtnCancelClick(); }));
    connect(m_ui->BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->btnUpdateCheck, &QPushButton::clicked, this,
            platform::GuardedSlot([this](bool) { btnUpdateCheckClick(); }));

    platform::Guarded([this] { FormCreate(); });
}

TfrmSettings::~TfrmSettings()
{
    if (frmSettings == this)
        frmSettings = nullptr;
}

void TfrmSettings::FormCreate()
{
    platform::SetWindowOutline(this, width(), height(), TfrmListMenu::CornerW, TfrmListMenu::CornerH);
    DialogExists = true;
    zapp::SetLabelCaption(m_ui->Copyright, platform::CharsetToQ(0, zapp::OwnerCaption));

    const int l = ScreenLang;
    setWindowTitle(ToQ(l, common::EditionName + " " + messtext::Msg(l, 141)));
    WebBase = zapp::ReadWebBase(common::ProductCode);

    m_ui->ComboBox1->clear();
    m_ui->ComboBox1->clearEditText();
    zapp::ApplyLangFont(m_ui->ComboBox1, l);
    m_entryLang = {LangA, LangB};
    for (int lang : m_entryLang)
        m_ui->ComboBox1->addItem(ToQ(l, messtext::LangName(l, lang)));
    m_ui->ComboBox1->setCurrentIndex(0);

    zapp::ApplyLangFont(m_ui->lblLang, l);
    zapp::SetLabelCaption(m_ui->lblLang, ToQ(l, messtext::Msg(l, 140)));
    zapp::ApplyLangFont(m_ui->StatusBar1, l);
}

int TfrmSettings::SelectedLang() const
{
    // Text typed over the entry selects none, as in a drop-down list with
    // an edit field.
    const int entry = m_ui->ComboBox1->currentIndex();
    if (entry < 0 || entry >= static_cast<int>(m_entryLang.size()) ||
        m_ui->ComboBox1->currentText() != m_ui->ComboBox1->itemText(entry))
        return 0;
    return m_entryLang[static_cast<size_t>(entry)];
}

void TfrmSettings::BitBtnOKClick()
{
    platform::TIniFile ini(common::IniFileName);
    ini.WriteInteger(common::ProductCode, "Lang", SelectedLang());
    ini.WriteInteger(common::ProductCode, "LangA", LangA);
    ini.WriteInteger(common::ProductCode, "LangB", LangB);
    DialogExists = false;
}

void TfrmSettings::BitBtnCancelClick()
{
    DialogExists = false;
}

void TfrmSettings::btnUpdateCheckClick()
{
    // The window messages run while the check waits: a second press then
    // finds this one still at work.
    if (m_checking)
        return;
    m_checking = true;
    struct Done {
        bool& checking;
        ~Done() { checking = false; }
    } done{m_checking};

    m_checkCancelled = false;
    const std::string path = zapp::UpdateQueryPath(common::ProductCode);
    std::string reply;
    try {
        WebGet(*m_http, path, reply);
    } catch (const platform::HttpCancelled&) {
        return;
    }
    // The dialog closed while the reply came in: it has no window to show in.
    if (m_checkCancelled)
        return;

    const int l = ScreenLang;
    m_ui->StatusBar1->showMessage(ToQ(l, reply));
    if (zapp::OffersDownload(reply)) {
        const QString text = ToQ(l, zapp::ProductText(l, 129, common::ProductCode));
        const int answer =
            platform::AskQuestion(this, text, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
        if (answer == QMessageBox::Ok)
            WebOpen(this, zapp::DownloadPath(common::ProductCode));
    } else {
        m_ui->StatusBar1->showMessage(ToQ(l, zapp::ProductText(l, 130, common::ProductCode)));
    }
}

void TfrmSettings::done(int result)
{
    // OK, Cancel, Esc and the close box all end here. A check that waits
    // would hold the closing until its attempts are over and could then ask
    // its question over a dialog that is gone: it ends now.
    if (m_checking) {
        m_checkCancelled = true;
        m_http->Cancel();
    }
    QDialog::done(result);
}

void TfrmSettings::keyPressEvent(QKeyEvent* event)
{
    // Esc presses Cancel, so that its handler runs as for a click.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_ui->BitBtnCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

#include "app/listmenu.h"

#include "ui_listmenu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <optional>

#include "engine/common.h"
#include "platform/qt/fareast.h"
#include "platform/qt/guarded.h"
#include "app/labels.h"
#include "platform/qt/menufont.h"
#include "texts/messtext.h"
#include "app/pictures.h"
#include "app/screentext.h"
#include "platform/qt/qtext.h"
#include "platform/qt/regions.h"
#include "platform/core/rtl.h"
#include "platform/qt/sizemove.h"
#include "app/search.h"
#include "app/splash.h"
#include "app/winbounds.h"
#include "app/about.h"
#include "app/settings.h"

using common::LangA;
using common::LangB;
using common::ScreenLang;
using platform::Guarded;
using platform::GuardedSlot;
using zapp::ToQ;

namespace {

// Pixels of the fixed layout: with the border on both sides the central widget is 849 by 539.
constexpr int BorderWidth = 5;
constexpr int ClientWidth = 839;
constexpr int ClientHeight = 529;

// The user typed into the edit field of box: no item stays selected, and
// the box keeps the typed text.
void DeselectForTypedText(QComboBox* box)
{
    if (box->currentIndex() < 0)
        return;
    const QSignalBlocker block(box);
    const QString text = box->currentText();
    const int cursor = box->lineEdit()->cursorPosition();
    box->setCurrentIndex(-1);
    box->setEditText(text);
    box->lineEdit()->setCursorPosition(cursor);
}

// Keeps the grid's selection handler from showing a word while it lives,
// and then puts the handler back as it was.
class SuppressSelect {
public:
    explicit SuppressSelect(bool& suppressed) : m_suppressed(suppressed), m_was(suppressed) { suppressed = true; }
    ~SuppressSelect() { m_suppressed = m_was; }
    SuppressSelect(const SuppressSelect&) = delete;
    SuppressSelect& operator=(const SuppressSelect&) = delete;

private:
    bool& m_suppressed;
    bool m_was;
};

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

zapp::ScrollCode ScrollCodeOf(int action)
{
    switch (action) {
    case QAbstractSlider::SliderToMinimum: return zapp::ScrollCode::ToTop;
    case QAbstractSlider::SliderToMaximum: return zapp::ScrollCode::ToBottom;
    default: return zapp::ScrollCode::Other;
    }
}

} // namespace

void TCustHintWindow::Create()
{
    QToolTip::setFont(zapp::LangFont(QToolTip::font(), ScreenLang));
}

TfrmListMenu::TfrmListMenu(const QString& exePath, QWidget* parent)
    : QMainWindow(parent), m_ui(std::make_unique<Ui::TfrmListMenu>()), m_exePath(exePath)
{
    m_ui->setupUi(this);
    m_model = std::make_unique<zapp::WordListModel>(m_rows);
    m_ui->sgLangA->setModel(m_model.get());
    m_ui->sgLangA->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_ui->sgLangA->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_ui->sgLangA->setColumnWidth(0, 318);

    m_ui->btnSearch->setIcon(zapp::SearchIcon());
    m_ui->btnSwitch->setIcon(zapp::SwitchIcon());
    for (int n = 1; n <= 8; ++n)
        FlagButton(n)->setIcon(zapp::FlagPicture(n));

    zapp::StyleCopyright(m_ui->Copyright, 7);

    m_displayFont = m_ui->edLangB01->font();
    m_displayFont.setFixedPitch(true);
    m_displayFont.setStyleHint(QFont::TypeWriter);
    for (int i = 1; i <= DisplayLines; ++i) {
        QLineEdit* line = DisplayLine(i);
        line->setFont(m_displayFont);
        line->setTextMargins(0, 0, 0, 0);
    }
    m_ui->sbLangB->setVisible(false);
    // Only what the user types counts as a change of the filter boxes.
    m_ui->cbType->setCompleter(nullptr);
    m_ui->cbCat->setCompleter(nullptr);

    // The window has a fixed single border: its size is the client area, the
    // inner border around it and the menu bar above.
    m_ui->centralwidget->setFixedSize(ClientWidth + 2 * BorderWidth, ClientHeight + 2 * BorderWidth);
    m_menuHeight = menuBar()->sizeHint().height();
    setFixedSize(ClientWidth + 2 * BorderWidth, m_menuHeight + ClientHeight + 2 * BorderWidth);
    platform::SetFixedSizeFrame(this);

    m_watcher = new platform::SizeMoveWatcher(this, this);
    connect(m_watcher, &platform::SizeMoveWatcher::EnterSizeMove, this, GuardedSlot([this] { WMEnterSizeMove(); }));
    connect(m_ui->Exit1, &QAction::triggered, this, GuardedSlot([this](bool) { Exit1Click(); }));
    connect(m_ui->AboutApp1, &QAction::triggered, this, GuardedSlot([this](bool) { AboutApp1Click(); }));
    connect(m_ui->Settings1, &QAction::triggered, this, GuardedSlot([this](bool) { Settings1Click(); }));
    connect(m_ui->btnLang, &QPushButton::clicked, this, GuardedSlot([this](bool) { btnLangClick(); }));
    connect(m_ui->edStart, &QLineEdit::textChanged, this, GuardedSlot([this](const QString&) { edStartChange(); }));
    connect(m_ui->edStart, &QLineEdit::editingFinished, this, GuardedSlot([this] { edStartChange(); }));
    connect(m_ui->sgLangA->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            GuardedSlot([this](const QModelIndex& current, const QModelIndex&) {
                sgLangASelectCell(current.isValid() ? current.row() : -1);
            }));
    connect(m_ui->cbType, &QComboBox::activated, this, GuardedSlot([this](int) { cbTypeChange(); }));
    connect(m_ui->cbType->lineEdit(), &QLineEdit::textEdited, this, GuardedSlot([this](const QString&) {
                DeselectForTypedText(m_ui->cbType);
                cbTypeChange();
            }));
    connect(m_ui->cbCat, &QComboBox::activated, this, GuardedSlot([this](int) { cbCatChange(); }));
    connect(m_ui->cbCat->lineEdit(), &QLineEdit::textEdited, this, GuardedSlot([this](const QString&) {
                DeselectForTypedText(m_ui->cbCat);
                cbCatChange();
            }));
    connect(m_ui->btnSwitch, &QPushButton::clicked, this, GuardedSlot([this](bool) { BitBtnSwitchClick(); }));
    connect(m_ui->btnSearch, &QPushButton::clicked, this, GuardedSlot([this](bool) { btnSearchClick(); }));
    // The scroll bar's position has followed the action when it is reported.
    connect(m_ui->sbLangB, &QScrollBar::actionTriggered, this, GuardedSlot([this](int action) {
                sbLangBScroll(ScrollCodeOf(action), m_ui->sbLangB->sliderPosition());
            }));

    Guarded([this] { FormCreate(); });
}

TfrmListMenu::~TfrmListMenu()
{
    // The controls outlive this object's members and still send signals on
    // their way out (the start box loses the focus): none may reach a handler.
    platform::DisconnectHandlers(this);
    // The view lets go of the model before the model goes.
    m_ui->sgLangA->setModel(nullptr);
}

// Numbers count from 1 as the widget names do; outside 1 to 33 the answer is null, so loops over
// the display run from 1 to DisplayLines.
QLineEdit* TfrmListMenu::DisplayLine(int i) const
{
    QLineEdit* lines[DisplayLines] = {
        m_ui->edLangB01, m_ui->edLangB02, m_ui->edLangB03, m_ui->edLangB04, m_ui->edLangB05, m_ui->edLangB06,
        m_ui->edLangB07, m_ui->edLangB08, m_ui->edLangB09, m_ui->edLangB10, m_ui->edLangB11, m_ui->edLangB12,
        m_ui->edLangB13, m_ui->edLangB14, m_ui->edLangB15, m_ui->edLangB16, m_ui->edLangB17, m_ui->edLangB18,
        m_ui->edLangB19, m_ui->edLangB20, m_ui->edLangB21, m_ui->edLangB22, m_ui->edLangB23, m_ui->edLangB24,
        m_ui->edLangB25, m_ui->edLangB26, m_ui->edLangB27, m_ui->edLangB28, m_ui->edLangB29, m_ui->edLangB30,
        m_ui->edLangB31, m_ui->edLangB32, m_ui->edLangB33};
    return (i >= 1 && i <= DisplayLines) ? lines[i - 1] : nullptr;
}

// Null outside 1 to 8, which BuildForm tests for before it takes the icon.
QPushButton* TfrmListMenu::FlagButton(int lang) const
{
    QPushButton* buttons[8] = {m_ui->BitBtn1, m_ui->BitBtn2, m_ui->BitBtn3, m_ui->BitBtn4,
                               m_ui->BitBtn5, m_ui->BitBtn6, m_ui->BitBtn7, m_ui->BitBtn8};
    return (lang >= 1 && lang <= 8) ? buttons[lang - 1] : nullptr;
}

void TfrmListMenu::FormCreate()
{
    m_savedFarEast = platform::FarEastLocale();
    m_regionSize = size();
    platform::SetWindowOutline(this, m_regionSize.width(), m_regionSize.height(), CornerW, CornerH);

    m_starting = true;
    m_windowMoved = false;
    m_filter = zapp::ListFilter{};
    m_ui->lblSearch->clear();

    std::string folder;
    std::string fileName;
    zapp::SplitExePath(m_exePath.toStdString(), folder, fileName);
    messtext::ExeDir = folder;
    const zapp::ExeNames names = zapp::NamesFromFileName(fileName);
    common::EditionName = names.EditionName;
    common::ProductCode = names.ProductCode;
    m_langCodeA = names.LangCodeA;
    m_langCodeB = names.LangCodeB;
    m_model->BeginRebuild();
    m_rows.Release();
    m_model->EndRebuild();

    // Each step that can fail shows its error and start-up goes on, so that
    // the window always ends up labelled and working.
    Guarded([] { messtext::LoadControlFiles(); });
    if (messtext::NLang < messtext::MaxLang)
        messtext::NLang = messtext::MaxLang; // a control file that stopped the load still leaves eight languages
    zapp::SetLabelCaption(m_ui->Copyright, platform::CharsetToQ(0, zapp::OwnerCaption));

    common::IniFileName = folder + common::ProductCode + ".INI";
    common::IniFile = std::make_unique<platform::TIniFile>(common::IniFileName);

    const zapp::LangSettings langs = zapp::ReadLangSettings(*common::IniFile, common::ProductCode);
    ScreenLang = langs.ScreenLang;
    LangA = langs.LangA;
    LangB = langs.LangB;

    QApplication::setOverrideCursor(Qt::WaitCursor);

    Guarded([this] {
        common::TWinPos pos;
        common::ReadWinPos("ListMenu", pos);
        m_listMenuRect = pos;
        ApplyStoredPosition(pos);
    });

    for (int d : {LangA, LangB}) {
        common::DataFile[d] = common::DataFileName(d);
        common::DataChanged[d] = false;
        common::DataUnsorted[d] = false;
    }
    LoadLanguage(LangA);
    LoadLanguage(LangB);

    for (int n = 1; n <= 8; ++n) {
        FlagButton(n)->setVisible(false);
        FlagButton(n)->setEnabled(false);
    }

    if (common::SplashShowing) {
        common::SplashShowing = false;
        RemoveSplash();
    }

    m_startLangs = zapp::LangSettings{ScreenLang, LangA, LangB};

    TCustHintWindow::Create();

    Guarded([this] { edLangBClear(); });
    Guarded([this] { BuildForm(); });
    Guarded([this] { BuildList(); });
    m_firstTranslation.clear();
    Guarded([this] { ShowWord(0); });

    QApplication::restoreOverrideCursor();
    m_starting = false;
}

void TfrmListMenu::LoadLanguage(int d)
{
    Guarded([d] { common::LoadLangData(d); });
}

void TfrmListMenu::ApplyStoredPosition(const common::TWinPos& pos)
{
    platform::ProgramPlacement placing(*m_watcher);
    // The design place is the centre of the desktop, where ShowFirst puts a
    // window without a stored place.
    const QRect design = zapp::CentredOnPrimaryScreen(QRect(this->pos(), size()));
    // A stored height leaves out the menu bar, whose height follows the
    // screen language's menu font: the next run in another language keeps
    // the same room for the controls.
    bool taken = false;
    const QRect bounds = zapp::StoredBounds(pos, design, m_menuHeight, &taken);
    m_storedPlace = taken && (pos.Left != 0 || pos.Top != 0);
    if (!taken)
        return;
    move(bounds.topLeft());
    setFixedSize(bounds.size());
}

void TfrmListMenu::ShowFirst()
{
    {
        platform::ProgramPlacement placing(*m_watcher);
        if (!m_storedPlace)
            zapp::CentreOnPrimaryScreen(*this);
        show();
    }
    // The window manager frames and places a window just shown; that is no
    // move by the user.
    m_watcher->Arm(750);
}

// Clearing a field that held text emits textChanged, so edStartChange runs as if the user had
// emptied it.
void TfrmListMenu::FormActivate()
{
    m_ui->edStart->clear();
}

void TfrmListMenu::FormClose()
{
    TermAppl();
}

// Only this way out asks first; closing the window through its frame goes to closeEvent, which
// puts no question.
void TfrmListMenu::Exit1Click()
{
    const QString question = ToQ(ScreenLang, messtext::Msg(ScreenLang, 114));
    const int answer = platform::AskQuestion(this, question, question, QMessageBox::Yes | QMessageBox::No,
                                             QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        TermAppl();
}

void TfrmListMenu::AboutApp1Click()
{
    OpenAbout();
}

void TfrmListMenu::Settings1Click()
{
    ShowSettings();
}

void TfrmListMenu::TermAppl()
{
    if (m_terminated)
        return;
    m_terminated = true;
    if (m_rows.RowRecordAllocated) {
        m_model->BeginRebuild();
        m_rows.Release();
        m_model->EndRebuild();
    }
    const zapp::LangSettings now{ScreenLang, LangA, LangB};
    const zapp::ShutdownWriteKind what = zapp::ShutdownWrite(m_windowMoved, m_startLangs, now);
    if (what == zapp::ShutdownWriteKind::PositionAndLanguages)
        common::SetWinPos(m_listMenuRect, x(), y(), width(), height() - m_menuHeight);
    // A write that fails is reported, and the run still ends: a program that
    // cannot be closed would be worse than settings not kept.
    Guarded([&] { zapp::WriteShutdownSettings(what, m_listMenuRect, now, common::ProductCode); });
    platform::SetFarEastLocale(m_savedFarEast);
    QCoreApplication::quit();
}

void TfrmListMenu::WMEnterSizeMove()
{
    if (!m_starting)
        m_windowMoved = true;
}

void TfrmListMenu::closeEvent(QCloseEvent* event)
{
    Guarded([this] { FormClose(); });
    // Accepted even when FormClose has reported an error, so the window goes in any case.
    event->accept();
}

void TfrmListMenu::changeEvent(QEvent* event)
{
    // The same event arrives when the window loses activation; only gaining it clears the start
    // field.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Guarded([this] { FormActivate(); });
    QMainWindow::changeEvent(event);
}

void TfrmListMenu::SetMenuText()
{
    const int l = ScreenLang;
    zapp::ApplyLangFont(this, l);
    platform::SetMenuFont(messtext::FontName(l), messtext::FontChar(l));
    m_captionText = zapp::ComposeCaption(common::EditionName, l, LangA);
    if (messtext::FontChar(l) > 1) {
        platform::SetFarEastLocale(true);
        setWindowTitle(QString());
        zapp::DrawCaptionText(this, l, m_captionText);
    } else {
        platform::SetFarEastLocale(false);
        setWindowTitle(ToQ(l, m_captionText));
    }
    m_ui->File1->setTitle(ToQ(l, "&" + messtext::Msg(l, 1)));
    m_ui->Exit1->setText(ToQ(l, messtext::Msg(l, 28)));
    m_ui->AboutApp1->setText(ToQ(l, messtext::Msg(l, 74)));
    m_ui->Help->setTitle(ToQ(l, messtext::Msg(l, 73)));
    m_ui->Settings1->setText(ToQ(l, messtext::Msg(l, 141)));
    FitMenuBar();
}

void TfrmListMenu::FitMenuBar()
{
    // The menu bar stands outside the client area, as a window's menu does:
    // a menu font of another height moves the window's lower edge and leaves
    // the controls their room.
    const int menu = menuBar()->sizeHint().height();
    const int grown = menu - m_menuHeight;
    if (grown == 0)
        return;
    m_menuHeight = menu;
    platform::ProgramPlacement placing(*m_watcher);
    setFixedHeight(height() + grown);
    if (m_regionSize.isValid()) {
        m_regionSize.rheight() += grown;
        platform::SetWindowOutline(this, m_regionSize.width(), m_regionSize.height(), CornerW, CornerH);
    }
}

void TfrmListMenu::BuildForm()
{
    const int l = ScreenLang;
    SetMenuText();

    const int other = zapp::OtherLang(l, LangA, LangB);
    if (QPushButton* flag = FlagButton(other))
        m_ui->btnLang->setIcon(flag->icon());
    else
        m_ui->btnLang->setIcon(QIcon());

    const QString startHint = zapp::ToQLines(l, messtext::Msg(l, 127));
    m_ui->lblStart->setToolTip(startHint);
    m_ui->edStart->setToolTip(startHint);
    m_ui->btnSwitch->setToolTip(zapp::ToQLines(l, zapp::SwitchButtonHint(l, LangB)));
    m_ui->btnLang->setToolTip(zapp::ToQLines(l, zapp::LangButtonHint(l, other)));

    auto label = [l](QLabel* w, const std::string& text) {
        zapp::ApplyLangFont(w, l);
        zapp::SetLabelCaption(w, ToQ(l, text));
    };
    label(m_ui->lblStart, messtext::Msg(l, 68));
    zapp::ApplyLangFont(m_ui->edStart, l);
    label(m_ui->lblType, messtext::Msg(l, 22));
    label(m_ui->lblCat, messtext::Msg(l, 56));

    {
        // Filling the boxes is no choice of the user's: no filter handler runs.
        const QSignalBlocker block(m_ui->cbType);
        m_ui->cbType->clear();
        m_ui->cbType->clearEditText();
        m_ui->cbType->setMaxVisibleItems(messtext::WordTypeCount + 1);
        m_ui->cbType->addItem(QString());
        for (int k = 1; k <= messtext::WordTypeCount; ++k)
            m_ui->cbType->addItem(ToQ(l, messtext::WordTypeName(l, k)));
        m_ui->cbType->setCurrentIndex(m_filter.TypeFilter < m_ui->cbType->count() ? m_filter.TypeFilter : -1);
    }
    {
        const QSignalBlocker block(m_ui->cbCat);
        m_ui->cbCat->clear();
        m_ui->cbCat->clearEditText();
        m_ui->cbCat->setMaxVisibleItems(messtext::CatCount + 1);
        for (int k = 0; k <= messtext::CatCount; ++k)
            m_ui->cbCat->addItem(ToQ(l, messtext::CatName(l, k)));
        m_ui->cbCat->addItem(ToQ(l, "<" + messtext::Msg(l, 93) + ">"));
        m_ui->cbCat->setCurrentIndex(-1);
        m_ui->cbCat->setEditText(ToQ(l, m_filter.CatFilterText));
    }

    zapp::ApplyLangFont(m_ui->btnSearch, l);
    m_ui->btnSearch->setText(ToQ(l, messtext::Msg(l, 119)));
    m_ui->btnSearch->setToolTip(zapp::ToQLines(l, zapp::SearchButtonHint(l)));

    label(m_ui->lblLang, messtext::Msg(l, 9));
    label(m_ui->lblLangA, messtext::LangName(l, LangA));
    label(m_ui->lblLangB, messtext::LangName(l, LangB));
    label(m_ui->lblRecA, zapp::RecordsText(common::RecCount[LangA]));
    label(m_ui->lblRecB, zapp::RecordsText(common::RecCount[LangB]));
    zapp::ApplyLangFont(m_ui->lblSearch, l);
    zapp::SetLabelCaption(m_ui->lblSearch, zapp::SearchLabelCaption(l, LangA, m_filter.SearchText, false));
}

void TfrmListMenu::btnLangClick()
{
    ScreenLang = ScreenLang == LangA ? LangB : LangA;
    BuildForm();
    const QModelIndex current = m_ui->sgLangA->currentIndex();
    ShowWord(current.isValid() ? current.row() : -1);
}

void TfrmListMenu::BuildList()
{
    const SuppressSelect suppress(m_selectSuppressed);
    const WaitCursor wait;

    zapp::ApplyLangFont(m_ui->sgLangA, LangA);
    edLangBClear();
    m_model->BeginRebuild();
    try {
        zapp::BuildRows(m_filter, m_rows);
    } catch (...) {
        m_model->EndRebuild();
        throw;
    }
    m_model->EndRebuild();
    // A grid always has a current row: the first, after a rebuild, with the
    // list at its top.
    if (m_rows.Rows() > 0)
        m_ui->sgLangA->setCurrentIndex(m_model->index(0, 0));
    m_ui->sgLangA->scrollToTop();
}

int32_t TfrmListMenu::LocStart(const std::string& text)
{
    const int32_t row = zapp::FindStartRow(m_rows, text);
    if (row < 0)
        return 0;
    // The caller shows the word of the row found; the selection handler
    // must not compose it first.
    const SuppressSelect suppress(m_selectSuppressed);
    m_ui->sgLangA->setCurrentIndex(m_model->index(row, 0));
    m_ui->sgLangA->verticalScrollBar()->setValue(row > 5 ? row - 5 : 0);
    return row;
}

void TfrmListMenu::edStartChange()
{
    const std::string typed = zapp::FromQ(LangA, m_ui->edStart->text());
    ShowWord(LocStart(std::string(rtl::TrimBlanks(typed))));
}

void TfrmListMenu::cbTypeChange()
{
    m_filter.TypeFilter = m_ui->cbType->currentIndex();
    FilterChanged();
}

void TfrmListMenu::cbCatChange()
{
    m_filter.CatFilter = static_cast<int8_t>(m_ui->cbCat->currentIndex());
    m_filter.CatFilterText = zapp::FromQ(ScreenLang, m_ui->cbCat->currentText());
    FilterChanged();
}

void TfrmListMenu::FilterChanged()
{
    // Emptying a box that held text shows row 0 of the list as it stands.
    m_ui->edStart->clear();
    m_filter.SearchText.clear();
    zapp::SetLabelCaption(m_ui->lblSearch, QString());
    BuildList();
    // The rebuilt list shows its first row, selected, so that the display,
    // the selection and the first translation agree.
    ShowWord(0);
}

void TfrmListMenu::BitBtnSwitchClick()
{
    std::swap(LangA, LangB);
    edLangBClear();
    {
        const SuppressSelect suppress(m_selectSuppressed);
        BuildForm();
        BuildList();
    }
    ShowWord(rtl::IsBlank(m_firstTranslation) ? 0 : LocStart(m_firstTranslation));
}

TfrmSearch* TfrmListMenu::NewSearchDialog()
{
    return new TfrmSearch(m_filter.SearchText, m_ui->lblSearch, this);
}

void TfrmListMenu::btnSearchClick()
{
    {
        const std::unique_ptr<TfrmSearch> dialog(NewSearchDialog());
        dialog->exec();
    }
    // The window is active again as soon as the dialog has closed, before
    // the list is rebuilt; the window system reports the activation only
    // later, when its emptying of the start box would show a word after all.
    FormActivate();
    BuildList();
    // No word shows until the user selects a row: none stays selected, so
    // that choosing row 0 shows it too.
    const SuppressSelect suppress(m_selectSuppressed);
    m_ui->sgLangA->selectionModel()->clear();
}

void TfrmListMenu::sgLangASelectCell(int row)
{
    if (!m_selectSuppressed)
        ShowWord(row);
}

void TfrmListMenu::ShowWord(int32_t index)
{
    edLangBClear();
    std::vector<zapp::WordLine> lines;
    if (!zapp::ComposeWord(m_rows, index, lines, m_firstTranslation))
        return;
    m_wordLines = std::move(lines);
    const int count = static_cast<int>(m_wordLines.size());
    {
        const QSignalBlocker block(m_ui->sbLangB);
        m_ui->sbLangB->setRange(1, count > DisplayLines ? count - (DisplayLines - 1) : 1);
        m_ui->sbLangB->setPageStep(DisplayLines - 1);
        m_ui->sbLangB->setSingleStep(1);
        m_ui->sbLangB->setValue(1);
    }
    m_topLine = 1;
    ShowText(1);
}

void TfrmListMenu::ShowText(int32_t start)
{
    if (start < 1)
        start = 1;
    const int32_t count = static_cast<int32_t>(m_wordLines.size());
    m_ui->sbLangB->setVisible(count > DisplayLines);
    // A view holds lines of three languages at most; a font is worked out
    // once per language, not once per line at every scroll step.
    std::array<std::optional<QFont>, common::MaxLangs + 1> fonts;
    for (int32_t k = 0; k < DisplayLines && start + k <= count; ++k) {
        const zapp::WordLine& line = m_wordLines[static_cast<size_t>(start + k - 1)];
        QLineEdit* edit = DisplayLine(k + 1);
        std::optional<QFont>& font = fonts.at(static_cast<size_t>(line.lang));
        if (!font)
            font = zapp::LangFont(m_displayFont, line.lang);
        edit->setFont(*font);
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Text, QColor::fromRgb(line.color));
        edit->setPalette(palette);
        edit->setText(ToQ(line.lang, line.text));
        edit->setCursorPosition(0);
    }
}

void TfrmListMenu::edLangBClear()
{
    m_wordLines.clear();
    const QColor window = QApplication::palette().color(QPalette::Base);
    for (int i = 1; i <= DisplayLines; ++i) {
        QLineEdit* edit = DisplayLine(i);
        edit->clear();
        QPalette palette = edit->palette();
        // Only the background is reset here; the text colour is set by ShowText for each line it
        // writes.
        palette.setColor(QPalette::Base, window);
        edit->setPalette(palette);
    }
}

void TfrmListMenu::sbLangBScroll(zapp::ScrollCode code, int position)
{
    m_topLine = zapp::ScrollTopLine(code, position, static_cast<int32_t>(m_wordLines.size()));
    ShowText(m_topLine);
}

// The main window: the word list on the left, the word display on the
// right, the filters and the language buttons above. Its creation is the
// program's whole start-up; closing it ends the run.
#pragma once

#include <QMainWindow>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "engine/winpos.h"
#include "app/wordlist.h"

namespace Ui {
class TfrmListMenu;
}

namespace platform {
class SizeMoveWatcher;
}

class QLineEdit;
class QPushButton;
class TfrmSearch;

// The hint window of the program: hints take the font of the screen
// language current when it is made.
class TCustHintWindow {
public:
    static void Create();
};

class TfrmListMenu : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int CornerW = 15;
    static constexpr int CornerH = 15;
    static constexpr int DisplayLines = zapp::kDisplayLines;

    // Creates the window for the program file exePath and runs FormCreate:
    // names, control files, settings, data files, removal of the splash and
    // the first word. The window is not shown; ShowFirst does that.
    explicit TfrmListMenu(const QString& exePath, QWidget* parent = nullptr);
    ~TfrmListMenu() override;

    // Shows the window, at its stored place when start-up applied one (it
    // lies on a screen then), else centred on the desktop; from then on a
    // move or resize by the user counts.
    void ShowFirst();

    // Event handlers.
    void FormCreate();
    void FormActivate();
    void FormClose();
    void Exit1Click();
    void AboutApp1Click();
    void Settings1Click();
    void WMEnterSizeMove();
    void btnLangClick();
    void edStartChange();
    void cbTypeChange();
    void cbCatChange();
    void BitBtnSwitchClick();
    void btnSearchClick();
    void sgLangASelectCell(int row);
    void sbLangBScroll(zapp::ScrollCode code, int position);

    // Ends the run: the settings written back as needed, then the
    // application told to quit. Runs once; later calls do nothing.
    void TermAppl();

    // Labels the whole window for the current languages.
    void BuildForm();
    void SetMenuText();

    // The word list and the word display.
    void BuildList();
    int32_t LocStart(const std::string& text);
    void ShowWord(int32_t index);
    void ShowText(int32_t start);
    void edLangBClear();

    // A search dialog made for this window: it shows and sets the pattern
    // and writes the search label. Hidden, freed with the window unless the
    // caller frees it before.
    TfrmSearch* NewSearchDialog();

    // What the window holds, for tests and for the windows that use it.
    Ui::TfrmListMenu* Form() const { return m_ui.get(); }
    const std::string& CaptionText() const { return m_captionText; }
    bool Starting() const { return m_starting; }
    bool WindowMoved() const { return m_windowMoved; }
    bool Terminated() const { return m_terminated; }
    const zapp::LangSettings& StartLangs() const { return m_startLangs; }
    const zapp::ListFilter& Filter() const { return m_filter; }
    const zapp::RowTable& Rows() const { return m_rows; }
    const std::vector<zapp::WordLine>& WordLines() const { return m_wordLines; }
    int32_t TopLine() const { return m_topLine; }
    const std::string& FirstTranslation() const { return m_firstTranslation; }
    bool SelectSuppressed() const { return m_selectSuppressed; }
    const common::TWinPos& ListMenuRect() const { return m_listMenuRect; }
    const std::string& LangCodeA() const { return m_langCodeA; }
    const std::string& LangCodeB() const { return m_langCodeB; }
    platform::SizeMoveWatcher& Watcher() const { return *m_watcher; }
    QLineEdit* DisplayLine(int i) const;   // 1..33
    QPushButton* FlagButton(int lang) const; // BitBtn1..8

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void LoadLanguage(int d);
    void FitMenuBar();
    void ApplyStoredPosition(const common::TWinPos& pos);
    // A filter box changed: the start box and the search pattern are
    // emptied and the list rebuilt under the filters as they now stand.
    void FilterChanged();

    std::unique_ptr<Ui::TfrmListMenu> m_ui;
    std::unique_ptr<zapp::WordListModel> m_model;
    platform::SizeMoveWatcher* m_watcher = nullptr;
    QString m_exePath;
    QFont m_displayFont;

    std::string m_langCodeA;
    std::string m_langCodeB;
    std::string m_captionText;
    zapp::LangSettings m_startLangs;
    common::TWinPos m_listMenuRect;
    bool m_storedPlace = false;
    int m_menuHeight = 0;  // the menu bar's height as the window is sized for
    QSize m_regionSize;    // the outline's size
    bool m_starting = false;
    bool m_windowMoved = false;
    bool m_savedFarEast = false;
    bool m_terminated = false;

    zapp::ListFilter m_filter;
    zapp::RowTable m_rows;
    bool m_selectSuppressed = false;
    std::vector<zapp::WordLine> m_wordLines;
    int32_t m_topLine = 1;
    std::string m_firstTranslation;
};

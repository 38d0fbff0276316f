// The search dialog: the user enters the wildcard pattern by which the word
// list is filtered. It keeps no state of its own: the pattern lives with the
// main window's filters, and the dialog writes the main window's search
// label when it is made and when a pattern is accepted.
#pragma once

#include <QDialog>
#include <QString>

#include <memory>
#include <string>

namespace Ui {
class TfrmSearch;
}

class QLabel;

class TfrmSearch : public QDialog {
    Q_OBJECT
public:
    // Makes the dialog hidden and runs FormCreate. searchText is the pattern
    // the dialog shows and sets (bytes in the code page of the list
    // language); searchLabel is the main window's search label. Both must
    // outlive the dialog.
    TfrmSearch(std::string& searchText, QLabel* searchLabel, QWidget* parent = nullptr);
    ~TfrmSearch() override;

    // Labels the dialog in the screen language, presets the pattern field
    // and writes the search label for the present pattern (empty when it is
    // blank).
    void FormCreate();
    // Accepts: the pattern becomes the field's text exactly as typed, and
    // the search label shows it, also when it is blank; the dialog closes.
    void btnSearchClick();
    // Cancels: the dialog closes, the pattern and the label stay.
    void BitBtn1Click();

    Ui::TfrmSearch* Form() const { return m_ui.get(); }

private:
    std::unique_ptr<Ui::TfrmSearch> m_ui;
    std::string& m_searchText;
    QLabel* m_searchLabel;
};

// The search dialog made last, or nullptr once it is freed.
extern TfrmSearch* frmSearch;

namespace zapp {

// The main window's search label for pattern: screen text 119 + " " +
// screen text 118 + ": " + the pattern, the texts in the screen language and
// the pattern in the list language's code page. Empty for a blank pattern
// unless evenBlank.
QString SearchLabelCaption(int screenLang, int listLang, const std::string& pattern, bool evenBlank);

} // namespace zapp

// The word list and the word display without their widgets: which
// headwords the list holds, which row a typed start locates, and the lines
// that show a word. They read the engine's record tables and the control
// files' tables for the languages of the run (common::LangA, LangB,
// ScreenLang) and reuse the current-record slots and the save area.
#pragma once

#include <QAbstractTableModel>

#include <cstdint>
#include <string>
#include <vector>

namespace zapp {

// The three filters of the list and the search pattern.
struct ListFilter {
    int32_t TypeFilter = 0;     // > 0: the word type listed records must have
    int8_t CatFilter = 0;       // > 0: the category filter is on
    std::string CatFilterText;  // category name in the screen language
    std::string SearchText;     // wildcard pattern; blank for none
};

// The row table of one build: for each listed row (from 0) the record it
// stands for (counted from 1 in DataLine[LangA]) and its headword.
struct RowTable {
    std::vector<int32_t> RowRecord;   // RecCount[LangA] places, the first Rows() used
    std::vector<std::string> rowWord; // headword of each listed row
    int32_t FilteredCount = 0;        // records that passed the filters
    bool RowRecordAllocated = false;

    int32_t Rows() const { return static_cast<int32_t>(rowWord.size()); }
    // Empties the table and marks it as not sized.
    void Release();
};

// Rebuilds rows from the record lines of LangA under filter: a record that
// passes the filters is counted in FilteredCount and listed when its
// headword differs from the last listed one and its first translation into
// LangB is not blank.
void BuildRows(const ListFilter& filter, RowTable& rows);

// Returns the first listed row whose folded headword, cut to the length of
// the folded text, is not below it; -1 when there is none.
int32_t FindStartRow(const RowTable& rows, const std::string& text);

// One composed line of the word display.
struct WordLine {
    std::string text;   // indentation included, in the code page of lang
    uint32_t color = 0; // 0xRRGGBB
    int lang = 0;       // the language the line is written in (its font)
};

constexpr uint32_t ClBlack = 0x000000;
constexpr uint32_t ClBlue = 0x0000FF;
constexpr uint32_t ClGreen = 0x008000;
constexpr uint32_t ClRed = 0xFF0000;

// Appends a line written in lang: each leading blank of text adds three
// blanks of indentation in a language whose character set is 0 or 1, one
// blank in the others.
void BuildWordText(std::vector<WordLine>& lines, int lang, uint32_t color, const std::string& text);

// Composes the display of listed row index into lines (emptied first): the
// headword, then each sense from the row's record on with the same word,
// its categories, its translations into LangB and its synonyms and
// antonyms, each looked-up word followed by its flagged categories. Returns
// false, leaving lines empty and firstTranslation as it was, when index is
// not a listed row; otherwise sets firstTranslation to the first
// translation of the row's record.
bool ComposeWord(const RowTable& rows, int32_t index, std::vector<WordLine>& lines,
                 std::string& firstTranslation);

// The list of the grid: one column, one row per listed headword, shown in
// the code page of the list language. The model only reads the row table.
class WordListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit WordListModel(const RowTable& rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Brackets a change of the row table.
    void BeginRebuild() { beginResetModel(); }
    void EndRebuild() { endResetModel(); }

private:
    const RowTable& m_rows;
};

} // namespace zapp

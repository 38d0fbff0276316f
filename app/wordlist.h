// The word list and the word display without their widgets: which
// headwords the list holds, which row a typed start locates, and the lines
// that show a word. They read the engine's record tables and the control
// files' tables for the languages of the run (common::LangA, LangB,
// ScreenLang) and reuse the current-record slots and the save area.
#pragma once

#include <QAbstractTableModel>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/packedtexts.h"

namespace zapp {

// The three filters of the list and the search pattern.
struct ListFilter {
    int32_t TypeFilter = 0;     // > 0: the word type listed records must have
    int8_t CatFilter = 0;       // > 0: the category filter is on
    std::string CatFilterText;  // category name in the screen language
    std::string SearchText;     // wildcard pattern; blank for none
};

// Texts of rows 0..Size() - 1.
using RowTexts = platform::PackedTexts;

// The row table of one build: for each listed row (from 0) the record it
// stands for (counted from 1 in DataLine[LangA]), its headword and the
// headword's sort key.
struct RowTable {
    std::vector<int32_t> RowRecord; // RecCount[LangA] places, the first Rows() used
    RowTexts rowWord;               // headword of each listed row
    RowTexts rowKey;                // MakeSortKey(LangA, headword) of each listed row
    bool keysOrdered = true;          // rowKey is in non-decreasing byte order
    int32_t FilteredCount = 0;        // records that passed the filters
    bool RowRecordAllocated = false;

    int32_t Rows() const { return static_cast<int32_t>(rowWord.Size()); }
    // Empties the table and marks it as not sized.
    void Release();
};

// Rebuilds rows from the record lines of LangA under filter: a record that
// passes the filters is counted in FilteredCount and listed when its
// headword differs from the last listed one and its first translation into
// LangB is not blank. A word-type filter above 0 lets through the records
// of that type; a category filter above 0 those with the category that
// CatFilterText names in the screen language (0 when it names none) in one
// of their five places; a pattern that is not blank those whose headword it
// matches as a whole, both with a-z upper-cased.
void BuildRows(const ListFilter& filter, RowTable& rows);

// Returns the first listed row whose folded headword, cut to the length of
// the folded text, is not below it; -1 when there is none. An empty or
// wholly dropped text finds row 0 of a list that has rows.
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

// The word display holds this many lines at most; a word that needs more
// keeps its first kMaxWordLines - 1 lines and ends with kContinuationLine.
constexpr int kMaxWordLines = 500;
// The text of the line that says the word goes on past the buffer (before
// its indentation; in the screen language, the same in every language).
constexpr const char* kContinuationLine = "  ...";

// Composes the display of listed row index into lines (emptied first): the
// headword, then each sense from the row's record on with the same word,
// its categories, its translations into LangB and its synonyms and
// antonyms, each looked-up word followed by its flagged categories. Every
// look-up asks for the sense's own word type. Returns false, leaving lines
// empty and firstTranslation as it was, when index is not a listed row;
// otherwise sets firstTranslation to the first translation of the row's
// record. Never more than kMaxWordLines lines.
bool ComposeWord(const RowTable& rows, int32_t index, std::vector<WordLine>& lines,
                 std::string& firstTranslation);

// The visible lines of the word display.
constexpr int kDisplayLines = 33;

// What a move of the display's scroll bar asks for.
enum class ScrollCode {
    ToTop,    // jump to the top
    ToBottom, // jump to the bottom
    Other,    // a line or page step, or the thumb moved or let go
};

// The first shown line (from 1) after a scroll by code to position, in a
// display of lineCount lines: 1 for ToTop; lineCount - 32 for ToBottom when
// lineCount > 32, else 1; for Other the position, at most lineCount - 32 and
// at least 1.
int32_t ScrollTopLine(ScrollCode code, int32_t position, int32_t lineCount);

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

#include "app/wordlist.h"

#include "engine/common.h"
#include "texts/messtext.h"
#include "app/screentext.h"
#include "platform/core/rtl.h"

namespace zapp {

using common::LangA;
using common::LangB;
using common::ScreenLang;

void RowTable::Release()
{
    RowRecord.clear();
    RowRecord.shrink_to_fit();
    rowWord.clear();
    FilteredCount = 0;
    RowRecordAllocated = false;
}

void BuildRows(const ListFilter& filter, RowTable& rows)
{
    const int a = LangA;
    const int32_t count = common::ValidLang(a) ? common::RecCount[a] : 0;
    rows.FilteredCount = 0;
    rows.RowRecord.assign(static_cast<size_t>(count), 0);
    rows.rowWord.clear();
    std::string prev;
    const bool translated = common::ValidLang(LangB);
    const bool searching = !rtl::IsBlank(filter.SearchText);
    const std::string pattern = rtl::UpperAscii(filter.SearchText);
    const int8_t catNumber =
        filter.CatFilter > 0 ? common::FindCategory(ScreenLang, filter.CatFilterText) : int8_t{0};
    for (int32_t r = 1; r <= count; ++r) {
        common::RecLine[a] = common::DataLine[a][r];
        common::ParseRecord(a);
        if (filter.TypeFilter > 0 && common::RecType[a] != filter.TypeFilter)
            continue;
        if (filter.CatFilter > 0) {
            bool any = false;
            for (int k = 1; k <= common::MaxCats; ++k)
                any = any || common::RecCat[a][k] == catNumber;
            if (!any)
                continue;
        }
        if (searching && !common::WildMatch(rtl::UpperAscii(common::RecWord[a]), pattern))
            continue;
        ++rows.FilteredCount;
        const std::string& word = common::RecWord[a];
        if (word != prev && translated && !rtl::IsBlank(common::RecTrans[a][LangB][1])) {
            rows.RowRecord[rows.rowWord.size()] = r;
            rows.rowWord.push_back(word);
            prev = word;
        }
    }
    rows.RowRecordAllocated = true;
}

int32_t FindStartRow(const RowTable& rows, const std::string& text)
{
    // Runs at every keystroke over the whole list: one key buffer for all
    // rows, and each row's key compared by its first key.size() bytes in place.
    const std::string key = common::MakeSortKey(LangA, text);
    std::string k;
    for (int32_t row = 0; row < rows.Rows(); ++row) {
        common::MakeSortKey(LangA, rows.rowWord[static_cast<size_t>(row)], k);
        if (k.compare(0, key.size(), key) >= 0)
            return row;
    }
    return -1;
}

void BuildWordText(std::vector<WordLine>& lines, int lang, uint32_t color, const std::string& text)
{
    size_t blanks = 0;
    while (blanks < text.size() && text[blanks] == ' ')
        ++blanks;
    const std::string step = messtext::FontChar(lang) <= 1 ? "   " : " ";
    std::string indent;
    for (size_t i = 0; i < blanks; ++i)
        indent += step;
    lines.push_back(WordLine{indent + text, color, lang});
}

namespace {

// " (" + the names of the flagged categories of slot s, joined by "," + ")",
// or "" when none is flagged.
std::string FlaggedCategories(int s)
{
    std::string names;
    for (int k = 1; k <= common::MaxCats; ++k) {
        const int c = common::RecCat[s][k];
        if (c < 1)
            break;
        if (messtext::CatFlag(ScreenLang, c)) {
            if (!names.empty())
                names += ",";
            names += messtext::CatName(ScreenLang, c);
        }
    }
    return rtl::IsBlank(names) ? std::string() : " (" + names + ")";
}

// Looks up word in language d for the sense's type and categories and
// returns the flagged-category text of its record ("" when not found).
std::string LookUpFlags(const std::string& word, int32_t wantedType, int d, const common::CatList& s)
{
    int32_t found = 0;
    common::FindRecord("F", word, wantedType, 0, d, found, s[1], s[2], s[3], s[4], s[5]);
    if (found == 0)
        return std::string();
    common::RecLine[d] = common::DataLine[d][found];
    common::ParseRecord(d);
    return FlaggedCategories(d);
}

void RelatedWords(std::vector<WordLine>& lines, const common::WordList& words, int max, int headingRow,
                  uint32_t color, int32_t wantedType, const common::CatList& s)
{
    const int a = LangA;
    const int l = ScreenLang;
    if (rtl::IsBlank(words[1]))
        return;
    BuildWordText(lines, l, color,
                  "  " + messtext::LangName(l, a) + "-" + messtext::Msg(l, headingRow) + ":-");
    for (int j = 1; j <= max && !rtl::IsBlank(words[j]); ++j) {
        const std::string w = words[j];
        const std::string flags = LookUpFlags(w, wantedType, a, s);
        BuildWordText(lines, a, color, "    " + w);
        if (!rtl::IsBlank(flags))
            BuildWordText(lines, l, ClBlue, "    " + flags);
    }
}

} // namespace

bool ComposeWord(const RowTable& rows, int32_t index, std::vector<WordLine>& lines,
                 std::string& firstTranslation)
{
    lines.clear();
    const int a = LangA;
    const int b = LangB;
    const int l = ScreenLang;
    if (index < 0 || index >= rows.Rows())
        return false;
    const int32_t r0 = rows.RowRecord[index];
    common::RecLine[a] = common::DataLine[a][r0];
    common::ParseRecord(a);
    const std::string word = common::RecWord[a];
    firstTranslation = common::RecTrans[a][b][1];

    BuildWordText(lines, l, ClBlack, messtext::LangName(l, a) + " " + messtext::Msg(l, 10) + ":-");
    BuildWordText(lines, a, ClBlack, "  " + word);

    for (int32_t r = r0; r <= common::RecCount[a]; ++r) {
        common::RecLine[a] = common::DataLine[a][r];
        common::ParseRecord(a);
        common::SaveCurRecords();
        if (common::RecWord[a] != word)
            break;
        // The look-ups below reuse the slots; the sense stays in the save area.
        const int32_t senseType = common::SavedType[a];
        const common::CatList cats = common::SavedCat[a];

        BuildWordText(lines, l, ClBlack, " ");
        BuildWordText(lines, l, ClBlue, "  " + messtext::Msg(l, 56) + ":-");
        for (int k = 1; k <= common::MaxCats && cats[k] >= 1; ++k)
            BuildWordText(lines, l, ClBlue, "    " + messtext::CatName(l, cats[k]));

        common::CatList s = cats;
        common::SortNumList(&s[1], common::MaxCats - 1);

        BuildWordText(lines, l, ClBlack,
                      "  " + messtext::LangName(l, b) + " " + messtext::WordTypeName(l, senseType) + ":-");
        const common::WordList& trans = common::SavedTrans[a][b];
        for (int j = 1; j <= common::MaxTrans && !rtl::IsBlank(trans[j]); ++j) {
            const std::string t = trans[j];
            const std::string flags = LookUpFlags(t, senseType, b, s);
            BuildWordText(lines, b, ClBlack, "   " + t);
            if (!rtl::IsBlank(flags))
                BuildWordText(lines, l, ClBlue, "   " + flags);
        }
        RelatedWords(lines, common::SavedSyn[a], common::MaxSyn, 62, ClGreen, senseType, s);
        RelatedWords(lines, common::SavedAnt[a], common::MaxAnt, 65, ClRed, senseType, s);
    }
    return true;
}

WordListModel::WordListModel(const RowTable& rows, QObject* parent) : QAbstractTableModel(parent), m_rows(rows) {}

int WordListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.Rows();
}

int WordListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant WordListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows.Rows())
        return QVariant();
    return zapp::ToQ(LangA, m_rows.rowWord[static_cast<size_t>(index.row())]);
}

} // namespace zapp

#include "app/wordlist.h"

#include "engine/common.h"
#include "texts/messtext.h"
#include "app/screentext.h"
#include "platform/core/rtl.h"

#include <algorithm>

namespace zapp {

using common::LangA;
using common::LangB;
using common::ScreenLang;

void RowTable::Release()
{
    RowRecord.clear();
    RowRecord.shrink_to_fit();
    rowWord = RowTexts();
    rowKey = RowTexts();
    keysOrdered = true;
    FilteredCount = 0;
    RowRecordAllocated = false;
}

namespace {

// The three filters as one test of a record, with the pattern upper-cased
// and the category looked up once per build.
class RecordFilter {
public:
    explicit RecordFilter(const ListFilter& filter)
        : m_typeFilter(filter.TypeFilter), m_catOn(filter.CatFilter > 0),
          m_catNumber(m_catOn ? common::FindCategory(ScreenLang, filter.CatFilterText) : int8_t{0}),
          m_searching(!rtl::IsBlank(filter.SearchText)), m_pattern(rtl::UpperAscii(filter.SearchText))
    {
    }

    // Whether a record of this headword, word type and categories passes
    // all three filters.
    bool Passes(std::string_view word, int8_t type, const common::CatList& cats) const
    {
        if (m_typeFilter > 0 && type != m_typeFilter)
            return false;
        if (m_catOn) {
            bool any = false;
            for (int k = 1; k <= common::MaxCats; ++k)
                any = any || cats[k] == m_catNumber;
            if (!any)
                return false;
        }
        return !m_searching || common::WildMatch(rtl::UpperAscii(std::string(word)), m_pattern);
    }

private:
    int32_t m_typeFilter;
    bool m_catOn;
    int8_t m_catNumber;
    bool m_searching;
    std::string m_pattern;
};

// Fills a row table in listing order: a new row for each headword that
// differs from the last listed one and has a first translation.
class RowListing {
public:
    RowListing(RowTable& rows, int listLang, int32_t records) : m_rows(rows), m_listLang(listLang)
    {
        rows.FilteredCount = 0;
        rows.RowRecord.assign(static_cast<size_t>(records), 0);
        rows.rowWord.Clear();
        rows.rowKey.Clear();
        rows.keysOrdered = true;
    }

    // Record r passed the filters; word is its headword and firstTrans its
    // first translation into the translation language.
    void Take(int32_t r, std::string_view word, std::string_view firstTrans)
    {
        ++m_rows.FilteredCount;
        // Before the first row, the last listed headword counts as empty.
        const size_t n = m_rows.rowWord.Size();
        const std::string_view last = n > 0 ? m_rows.rowWord.Back() : std::string_view();
        if (word == last || rtl::IsBlank(firstTrans))
            return;
        m_rows.RowRecord[n] = r;
        m_rows.rowWord.Add(word);
        common::MakeSortKey(m_listLang, word, m_key);
        if (n > 0 && std::string_view(m_key) < m_rows.rowKey.Back())
            m_rows.keysOrdered = false;
        m_rows.rowKey.Add(m_key);
    }

    void Finish() { m_rows.RowRecordAllocated = true; }

private:
    RowTable& m_rows;
    int m_listLang;
    std::string m_key; // the key of the row being added, its room reused
};

} // namespace

void BuildRows(const ListFilter& filter, RowTable& rows)
{
    const int a = LangA;
    const int b = LangB;
    const int32_t count = common::ValidLang(a) ? common::RecCount[a] : 0;
    const bool translated = common::ValidLang(b);
    const RecordFilter test(filter);
    RowListing listing(rows, a, count);
    static const std::string none;
    common::ListFields fields;
    for (int32_t r = 1; r <= count; ++r) {
        // The listing and the filters read only what they need of a record;
        // a line that fails there goes through the full parse, which raises
        // the conversion error.
        if (common::ReadListFields(common::DataLine[a][r], b, fields)) {
            if (test.Passes(fields.word, fields.type, fields.cats))
                listing.Take(r, fields.word, fields.firstTrans);
            continue;
        }
        common::RecLine[a] = common::DataLine[a][r];
        common::ParseRecord(a);
        if (!test.Passes(common::RecWord[a], common::RecType[a], common::RecCat[a]))
            continue;
        listing.Take(r, common::RecWord[a], translated ? common::RecTrans[a][b][1] : none);
    }
    listing.Finish();
}

int32_t FindStartRow(const RowTable& rows, const std::string& text)
{
    // Runs at every keystroke: the rows' keys were made by the build, and
    // each is compared by its first key.size() bytes in place. Cutting keys
    // keeps their order, so over ordered keys the first row not below the
    // typed key is found by halving; a list whose keys are out of order
    // (headwords alike in their first 30 key characters) is scanned.
    const std::string key = common::MakeSortKey(LangA, text);
    auto below = [&rows, &key](int32_t row) {
        return rows.rowKey[static_cast<size_t>(row)].compare(0, key.size(), key) < 0;
    };
    if (rows.keysOrdered) {
        int32_t low = 0;
        int32_t high = rows.Rows();
        while (low < high) {
            const int32_t middle = low + (high - low) / 2;
            if (below(middle))
                low = middle + 1;
            else
                high = middle;
        }
        return low == rows.Rows() ? -1 : low;
    }
    for (int32_t row = 0; row < rows.Rows(); ++row) {
        if (!below(row))
            return row;
    }
    return -1;
}

int32_t ScrollTopLine(ScrollCode code, int32_t position, int32_t lineCount)
{
    const int32_t last = lineCount - (kDisplayLines - 1);
    switch (code) {
    case ScrollCode::ToTop:
        return 1;
    case ScrollCode::ToBottom:
        return last > 0 ? last : 1;
    case ScrollCode::Other:
        break;
    }
    return std::max(1, std::min(position, last));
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
        // Category lists are filled from slot 1, so the first number below 1 ends the list and is
        // not passed on as a category.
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
    // Parsing here overwrites the slot of language d. For synonyms and antonyms d is LangA itself,
    // so callers must not expect their own record to be in that slot afterwards.
    common::RecLine[d] = common::DataLine[d][found];
    common::ParseRecord(d);
    return FlaggedCategories(d);
}

// The lines of one word, at most kMaxWordLines: a line past them makes the
// last one the continuation line, and composing stops there.
class WordText {
public:
    explicit WordText(std::vector<WordLine>& lines) : m_lines(lines) { m_lines.clear(); }

    void Add(int lang, uint32_t color, const std::string& text)
    {
        if (m_full)
            return;
        if (m_lines.size() < static_cast<size_t>(kMaxWordLines)) {
            BuildWordText(m_lines, lang, color, text);
            return;
        }
        m_full = true;
        m_lines.pop_back();
        BuildWordText(m_lines, ScreenLang, ClBlack, kContinuationLine);
    }

    bool Full() const { return m_full; }

private:
    std::vector<WordLine>& m_lines;
    bool m_full = false;
};

void RelatedWords(WordText& out, const common::WordList& words, int max, int headingRow, uint32_t color,
                  int32_t wantedType, const common::CatList& s)
{
    const int a = LangA;
    const int l = ScreenLang;
    if (rtl::IsBlank(words[1]))
        return;
    out.Add(l, color, "  " + messtext::LangName(l, a) + "-" + messtext::Msg(l, headingRow) + ":-");
    for (int j = 1; j <= max && !rtl::IsBlank(words[j]) && !out.Full(); ++j) {
        const std::string& w = words[j];
        const std::string flags = LookUpFlags(w, wantedType, a, s);
        out.Add(a, color, "    " + w);
        if (!rtl::IsBlank(flags))
            out.Add(l, ClBlue, "    " + flags);
    }
}

// The lines of the sense in the save area of language a.
void Sense(WordText& out)
{
    const int a = LangA;
    const int b = LangB;
    const int l = ScreenLang;
    // The look-ups reuse the slots; the sense stays in the save area.
    const int32_t senseType = common::SavedType[a];
    const common::CatList& cats = common::SavedCat[a];

    out.Add(l, ClBlack, " ");
    out.Add(l, ClBlue, "  " + messtext::Msg(l, 56) + ":-");
    for (int k = 1; k <= common::MaxCats && cats[k] >= 1; ++k)
        out.Add(l, ClBlue, "    " + messtext::CatName(l, cats[k]));

    common::CatList s = cats;
    common::SortNumList(&s[1], common::MaxCats - 1);

    out.Add(l, ClBlack, "  " + messtext::LangName(l, b) + " " + messtext::WordTypeName(l, senseType) + ":-");
    const common::WordList& trans = common::SavedTrans[a][b];
    for (int j = 1; j <= common::MaxTrans && !rtl::IsBlank(trans[j]) && !out.Full(); ++j) {
        const std::string& t = trans[j];
        const std::string flags = LookUpFlags(t, senseType, b, s);
        out.Add(b, ClBlack, "   " + t);
        if (!rtl::IsBlank(flags))
            out.Add(l, ClBlue, "   " + flags);
    }
    RelatedWords(out, common::SavedSyn[a], common::MaxSyn, 62, ClGreen, senseType, s);
    RelatedWords(out, common::SavedAnt[a], common::MaxAnt, 65, ClRed, senseType, s);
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
    const int32_t r0 = rows.RowRecord[static_cast<size_t>(index)];
    common::RecLine[a] = common::DataLine[a][r0];
    common::ParseRecord(a);
    const std::string word = common::RecWord[a];
    firstTranslation = common::RecTrans[a][b][1];

    WordText out(lines);
    out.Add(l, ClBlack, messtext::LangName(l, a) + " " + messtext::Msg(l, 10) + ":-");
    out.Add(a, ClBlack, "  " + word);
    for (int32_t r = r0; r <= common::RecCount[a] && !out.Full(); ++r) {
        common::RecLine[a] = common::DataLine[a][r];
        common::ParseRecord(a);
        common::SaveCurRecords();
        if (common::RecWord[a] != word)
            break;
        Sense(out);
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
    return zapp::ToQ(LangA, std::string(m_rows.rowWord[static_cast<size_t>(index.row())]));
}

} // namespace zapp

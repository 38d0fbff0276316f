#include "texts/messtext.h"

#include "platform/core/rtl.h"

#include <array>
#include <string_view>

namespace messtext {

int NLang = 0;
int WordTypeCount = 0;
int CatCount = 0;
int MsgCount = 0;
std::string ExeDir;

namespace {

// Column 0 and the rows below a table's first row are never written; they
// only keep the indexing the same as the language and row numbers.
using Column = std::array<std::string, MaxLang + 1>;

std::array<Column, MsgRows + 1> MsgTable;
std::array<Column, LangNameRows + 1> LangNameTable;
std::array<Column, WordTypeRows + 1> WordTypeNameTable;
std::array<Column, CatRows + 1> CatNameTable;
std::array<std::array<bool, MaxLang + 1>, CatRows + 1> CatFlagTable{};
Column FontNameTable;
std::array<int, MaxLang + 1> FontCharTable{};

// Set before the first file is read and never cleared by the loader, so a
// failed load is not retried on a second call.
bool CtlLoaded = false;

const std::string EmptyText;

// Readers may pass any number (a word type or category from a data file, a
// screen language from the INI file); anything outside the table reads as
// empty rather than touching memory beyond it.
template <size_t Rows>
const std::string& Cell(const std::array<Column, Rows>& table, int lang, int row)
{
    if (!ValidLang(lang) || row < 0 || static_cast<size_t>(row) >= Rows)
        return EmptyText;
    return table[row][lang];
}

// True when line starts with key, the ASCII letters compared without case;
// bytes above 127 must match exactly. key is written in capitals.
bool StartsWithKey(std::string_view line, std::string_view key)
{
    if (line.size() < key.size())
        return false;
    for (size_t i = 0; i < key.size(); ++i)
        if (rtl::UpperAscii(line[i]) != key[i])
            return false;
    return true;
}

enum class Tag { None, LD, WT, ST, TL, G, A, C, M, TRL };

// No tag is the beginning of another ("TL" and "TRL" part at the second
// letter, and no longer tag starts with G, A, C or M), so at most one tag
// matches a line and the order of the table below does not decide anything.
Tag RecordTag(std::string_view line)
{
    struct Entry {
        std::string_view text;
        Tag tag;
    };
    static constexpr Entry entries[] = {
        {"TRL", Tag::TRL}, {"LD", Tag::LD}, {"WT", Tag::WT}, {"ST", Tag::ST}, {"TL", Tag::TL},
        {"G", Tag::G},     {"A", Tag::A},   {"C", Tag::C},   {"M", Tag::M},
    };
    for (const Entry& e : entries)
        if (line.starts_with(e.text))
            return e.tag;
    return Tag::None;
}

// Record numbers of one control file, each tag counted on its own. Records
// beyond a table's last row are dropped and not counted, so every count
// stays a valid row of its table.
struct FileCounts {
    int ld = 0;
    int wt = 0;
    int cat = 0;
    int msg = 0;
};

void ReadLine(std::string_view line, int n, FileCounts& counts)
{
    if (!line.empty() && line[0] == '#')
        return;

    if (StartsWithKey(line, "FONTCHAR=")) {
        FontCharTable[n] = rtl::StrToInt(line.substr(9));
        return;
    }
    if (StartsWithKey(line, "FONTNAME=")) {
        FontNameTable[n] = std::string(line.substr(9));
        return;
    }
    if (StartsWithKey(line, "TRANSLANG=")) {
        // Part of the format, of no use here; not even converted, so that a
        // value this program never reads cannot stop the load.
        return;
    }

    const size_t comma = line.find(',');
    if (comma == std::string_view::npos || comma + 1 >= line.size())
        return;
    const std::string_view text = line.substr(comma + 1);

    switch (RecordTag(line)) {
    case Tag::LD:
        if (counts.ld < LangNameRows)
            LangNameTable[++counts.ld][n] = std::string(text);
        break;
    case Tag::WT:
        if (counts.wt < WordTypeRows) {
            WordTypeNameTable[++counts.wt][n] = std::string(text);
            WordTypeCount = counts.wt;
        }
        break;
    case Tag::C:
        if (counts.cat < CatRows) {
            const int k = ++counts.cat;
            const bool marked = text[0] == '*';
            CatFlagTable[k][n] = marked;
            CatNameTable[k][n] = std::string(marked ? text.substr(1) : text);
        }
        break;
    case Tag::M:
        if (counts.msg < MsgRows)
            MsgTable[++counts.msg][n] = std::string(text);
        break;
    case Tag::ST:
    case Tag::TL:
    case Tag::G:
    case Tag::A:
    case Tag::TRL:
    case Tag::None:
        break;
    }
}

void ClearTables()
{
    for (auto& row : MsgTable)
        row.fill(std::string());
    for (auto& row : LangNameTable)
        row.fill(std::string());
    for (auto& row : WordTypeNameTable)
        row.fill(std::string());
    for (auto& row : CatNameTable)
        row.fill(std::string());
    for (auto& row : CatFlagTable)
        row.fill(false);
    FontNameTable.fill(std::string());
    FontCharTable.fill(0);
    NLang = 0;
    WordTypeCount = 0;
    CatCount = 0;
    MsgCount = 0;
}

void ApplyEnglishFallback()
{
    for (int n = 2; n <= MaxLang; ++n)
        for (int r = 1; r <= MsgCount; ++r)
            if (rtl::IsBlank(MsgTable[r][n]))
                MsgTable[r][n] = MsgTable[r][1];
}

} // namespace

const std::string& Msg(int lang, int row)
{
    // Row 0 does not exist in this table.
    if (row < 1)
        return EmptyText;
    return Cell(MsgTable, lang, row);
}

const std::string& LangName(int lang, int k)
{
    if (k < 1)
        return EmptyText;
    return Cell(LangNameTable, lang, k);
}

const std::string& WordTypeName(int lang, int t) { return Cell(WordTypeNameTable, lang, t); }

const std::string& CatName(int lang, int c) { return Cell(CatNameTable, lang, c); }

bool CatFlag(int lang, int c)
{
    if (!ValidLang(lang) || c < 0 || c > CatRows)
        return false;
    return CatFlagTable[c][lang];
}

const std::string& FontName(int lang)
{
    if (!ValidLang(lang))
        return EmptyText;
    return FontNameTable[lang];
}

int FontChar(int lang)
{
    if (!ValidLang(lang))
        return 0;
    return FontCharTable[lang];
}

void LoadControlFiles()
{
    if (CtlLoaded)
        return;
    CtlLoaded = true;

    ClearTables();
    for (int n = 1; n <= MaxLang; ++n) {
        FontNameTable[n] = "MS Sans Serif";
        FontCharTable[n] = 0;
    }

    for (int n = 1; n <= MaxLang; ++n) {
        NLang = n;
        const std::string path = ExeDir + "Zentorax.C0" + static_cast<char>('0' + n);
        if (!rtl::FileExists(path))
            continue;
        WordTypeCount = 0;
        FileCounts counts;
        rtl::TextReader reader(path);
        std::string_view line;
        while (reader.ReadLine(line))
            ReadLine(line, n, counts);
        if (counts.msg > MsgCount)
            MsgCount = counts.msg;
        if (counts.cat > CatCount)
            CatCount = counts.cat;
    }

    ApplyEnglishFallback();
}

void ResetControlFiles()
{
    ClearTables();
    CtlLoaded = false;
}

void SetFontChar(int lang, int value)
{
    if (ValidLang(lang))
        FontCharTable[lang] = value;
}

void SetCatFlag(int lang, int c, bool value)
{
    if (ValidLang(lang) && c >= 0 && c <= CatRows)
        CatFlagTable[c][lang] = value;
}

} // namespace messtext

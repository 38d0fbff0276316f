#include "sortkeys.h"

#include <array>

#include "messtext.h"
#include "records.h"
#include "rtl.h"

namespace common {

namespace {

constexpr int RecordKeyFields = 20;
// Character sets above this are not Western: their words are only upper-cased.
constexpr int WesternCharSetLimit = 100;

// Base capital of each byte for the Western folding; 0 drops the byte.
constexpr std::array<unsigned char, 256> MakeFoldTable()
{
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c] = c < 'A' ? 0 : static_cast<unsigned char>(c);
    auto fold = [&t](int from, int to, char base) {
        for (int c = from; c <= to; ++c)
            t[c] = static_cast<unsigned char>(base);
    };
    fold(0xC0, 0xC4, 'A');
    fold(0xE0, 0xE4, 'A');
    fold(0xC7, 0xC7, 'C');
    fold(0xE7, 0xE7, 'C');
    fold(0xC8, 0xCB, 'E');
    fold(0xE8, 0xEB, 'E');
    fold(0xCC, 0xCF, 'I');
    fold(0xEC, 0xEF, 'I');
    fold(0xD2, 0xD6, 'O');
    fold(0xF2, 0xF6, 'O');
    fold(0xDF, 0xDF, 'S');
    fold(0xD9, 0xDC, 'U');
    fold(0xF9, 0xFC, 'U');
    return t;
}

constexpr std::array<unsigned char, 256> FoldTable = MakeFoldTable();

bool AllDigits(const std::string& w)
{
    if (w.empty())
        return false;
    for (char c : w)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Length of the reflexive or verb prefix that language d skips at the start
// of the upper-cased word w; 0 when none applies. A prefix is skipped only
// when something follows it.
size_t PrefixLength(int d, const std::string& w)
{
    auto starts = [&w](const char* prefix, size_t minLength) {
        return w.size() >= minLength && w.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
    };
    switch (d) {
    case 1:
        return starts("BE ", 4) ? 3 : 0;
    case 2:
        return starts("ZICH ", 6) ? 5 : 0;
    case 3:
        return starts("SICH ", 6) ? 5 : 0;
    case 4:
        if (starts("SE ", 4))
            return 3;
        return starts("S'", 3) ? 2 : 0;
    default:
        return 0;
    }
}

// Characters at or below the space removed at both ends.
std::string TrimControls(const std::string& s)
{
    size_t b = 0;
    size_t e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return s.substr(b, e - b);
}

void PadLeft(std::string& s, size_t width, char fill)
{
    if (s.size() < width)
        s.insert(0, width - s.size(), fill);
}

// Category numbers outside the table's rows are never neutral.
bool IsNeutral(int d, int32_t c)
{
    return c >= 0 && c <= messtext::CatRows && messtext::CatFlag(d, c);
}

} // namespace

std::string MakeSortKey(int d, const std::string& text)
{
    size_t start = 0;
    if (!text.empty() && text[0] == '(') {
        const size_t close = text.find(')', 1);
        // The group is skipped only when at least two characters follow it.
        if (close != std::string::npos && text.size() > close + 2) {
            start = close + 1;
            if (text[start] == ' ')
                ++start;
        }
    }
    static const char cutChars[] = {FieldSep, ItemSep, LangSep, '\0'};
    const size_t cut = text.find_first_of(cutChars, start);
    std::string w = text.substr(start, cut == std::string::npos ? std::string::npos : cut - start);

    if (AllDigits(w)) {
        PadLeft(w, NumKeyWidth, '0');
        return w;
    }
    for (char& c : w)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');

    if (messtext::FontChar(d) > WesternCharSetLimit)
        return w;

    std::string key;
    key.reserve(w.size());
    for (size_t i = PrefixLength(d, w); i < w.size(); ++i) {
        const unsigned char f = FoldTable[static_cast<unsigned char>(w[i])];
        if (f != 0)
            key += static_cast<char>(f);
    }
    return key;
}

std::string MakeRecordKey(int d, const std::string& line)
{
    std::array<std::string, RecordKeyFields> f;
    SplitFields(line, FieldSep, f.data(), RecordKeyFields - 1);

    std::string key = TrimControls(MakeSortKey(d, f[0]));
    key.resize(WordKeyWidth, ' ');

    std::string type = f[1];
    PadLeft(type, 2, '0');
    key += type;

    key += f[3].compare(" ") >= 0 ? f[3] : std::string("0");

    std::array<std::string, MaxCats> places;
    if (!rtl::IsBlank(f[2])) {
        const std::string& field = f[2];
        int taken = 0;
        size_t pos = 0;
        while (taken < MaxCats && pos < field.size()) {
            size_t end = field.find(ItemSep, pos);
            if (end == std::string::npos)
                end = field.size();
            const std::string item = field.substr(pos, end - pos);
            pos = end + 1;
            if (rtl::IsBlank(item))
                ++taken;
            else if (!IsNeutral(d, rtl::StrToInt(item)))
                places[taken++] = item;
        }
    }
    for (auto& place : places) {
        PadLeft(place, 2, '0');
        key += place;
    }
    return key;
}

} // namespace common

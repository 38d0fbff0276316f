#include "engine/sortkeys.h"

#include <array>

#include "texts/messtext.h"
#include "engine/records.h"
#include "platform/core/rtl.h"

namespace common {

namespace {

// Character sets above this are not Western: their words are only upper-cased.
constexpr int WesternCharSetLimit = 100;

// Base capital of each byte for the Western folding, small letters upper-cased
// first; 0 drops the byte.
constexpr std::array<unsigned char, 256> MakeFoldTable()
{
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c] = c < 'A' ? 0 : static_cast<unsigned char>(rtl::UpperAscii(static_cast<char>(c)));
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

bool AllDigits(std::string_view w)
{
    if (w.empty())
        return false;
    for (char c : w)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Length of the reflexive or verb prefix that language d skips at the start
// of w, read upper-cased; 0 when none applies. A prefix is skipped only when
// something follows it.
size_t PrefixLength(int d, std::string_view w)
{
    auto starts = [w](std::string_view prefix, size_t minLength) {
        if (w.size() < minLength)
            return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (rtl::UpperAscii(w[i]) != prefix[i])
                return false;
        return true;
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

// The part of text that its key is made from: a leading bracketed group
// skipped (with one blank after it) when at least two characters follow its
// ")", then up to the first separator.
std::string_view KeyText(std::string_view text)
{
    size_t start = 0;
    if (!text.empty() && text[0] == '(') {
        const size_t close = text.find(')', 1);
        if (close != std::string_view::npos && text.size() > close + 2) {
            start = close + 1;
            if (text[start] == ' ')
                ++start;
        }
    }
    size_t end = start;
    while (end < text.size() && text[end] != FieldSep && text[end] != ItemSep && text[end] != LangSep)
        ++end;
    return text.substr(start, end - start);
}

// Characters at or below the space removed at both ends of key, in place.
void TrimControls(std::string& key)
{
    const std::string_view kept = rtl::TrimBlanks(key);
    const size_t from = static_cast<size_t>(kept.data() - key.data());
    key.resize(from + kept.size());
    if (from > 0)
        key.erase(0, from);
}

// Writes text at out, with "0"s put before it up to width characters, and
// returns the end of what it wrote.
char* PutPadded(char* out, std::string_view text, size_t width)
{
    for (size_t i = text.size(); i < width; ++i)
        *out++ = '0';
    for (char c : text)
        *out++ = c;
    return out;
}

size_t PaddedSize(std::string_view text, size_t width)
{
    return text.size() < width ? width : text.size();
}

// Category numbers outside the table's rows are never neutral.
bool IsNeutral(int d, int32_t c)
{
    return c >= 0 && c <= messtext::CatRows && messtext::CatFlag(d, c);
}

} // namespace

void MakeSortKey(int d, std::string_view text, std::string& key)
{
    std::string_view w = KeyText(text);
    if (AllDigits(w)) {
        const size_t width = NumKeyWidth;
        key.assign(w.size() < width ? width - w.size() : 0, '0');
        key.append(w);
        return;
    }
    if (messtext::FontChar(d) > WesternCharSetLimit) {
        key.assign(w);
        for (char& c : key)
            c = rtl::UpperAscii(c);
        return;
    }
    w.remove_prefix(PrefixLength(d, w));
    // Every byte is written, and the end moves on only past those kept.
    key.resize(w.size());
    char* out = key.data();
    for (char c : w) {
        const unsigned char f = FoldTable[static_cast<unsigned char>(c)];
        *out = static_cast<char>(f);
        out += f != 0;
    }
    key.resize(static_cast<size_t>(out - key.data()));
}

std::string MakeSortKey(int d, std::string_view text)
{
    std::string key;
    MakeSortKey(d, text, key);
    return key;
}

void MakeRecordKey(int d, std::string_view line, std::string& key, std::string* wordKey)
{
    // Fields 0 to 3 are all the key reads.
    std::string_view f[4];
    SplitFieldViews(line, FieldSep, f, 3);
    MakeRecordKey(d, f, key, wordKey);
}

void MakeRecordKey(int d, const std::string_view* f, std::string& key, std::string* wordKey)
{
    const std::string_view type = f[1];
    const std::string_view field3 = f[3].compare(" ") >= 0 ? f[3] : std::string_view("0");
    std::string_view places[MaxCats];
    const std::string_view cats = f[2];
    if (!rtl::IsBlank(cats)) {
        // Items end at "^" and at the end of the field, where a "^" just
        // before adds no empty item.
        int taken = 0;
        size_t start = 0;
        for (size_t k = 0; taken < MaxCats && k <= cats.size(); ++k) {
            if (k < cats.size() && cats[k] != ItemSep)
                continue;
            if (k == cats.size() && start == k)
                break;
            const std::string_view item = cats.substr(start, k - start);
            start = k + 1;
            if (rtl::IsBlank(item))
                ++taken;
            else if (!IsNeutral(d, rtl::StrToInt(item)))
                places[taken++] = item;
        }
    }

    MakeSortKey(d, f[0], key);
    if (wordKey)
        wordKey->assign(key);
    TrimControls(key);
    // The word part is cut or filled with spaces to its width; the parts
    // after it are written into room made for them in one step.
    size_t size = WordKeyWidth + PaddedSize(type, 2) + field3.size();
    for (std::string_view place : places)
        size += PaddedSize(place, 2);
    key.resize(size, ' ');
    char* out = key.data() + WordKeyWidth;
    out = PutPadded(out, type, 2);
    out = PutPadded(out, field3, 0);
    for (std::string_view place : places)
        out = PutPadded(out, place, 2);
}

std::string MakeRecordKey(int d, std::string_view line)
{
    std::string key;
    MakeRecordKey(d, line, key);
    return key;
}

} // namespace common

// A whole data file through the loader, the order check, the sort, the
// rewrite and the quick index, then a lookup of every headword. Input: one
// byte choosing the language d (1 + byte % 8) and whether it is the list
// language (byte & 8) or the translation language of the pair, then the
// file.
//
// Properties: whatever the load ends with, the records stand in record-key
// order; a record found carries the word looked up, and every headword is
// found where the index's design promises it (see EveryWordFindable);
// a rewritten file carries every record line of the old one, item for item
// (a line merged with others of its record key keeps each non-blank item and
// number it held), and a file that was kept is left byte for byte.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/common.h"
#include "tests/fuzz/fuzzsupport.h"

using namespace common;

namespace {

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    size_t at = 0;
    while (true) {
        const size_t next = text.find(separator, at);
        parts.push_back(text.substr(at, next == std::string_view::npos ? next : next - at));
        if (next == std::string_view::npos)
            return parts;
        at = next + 1;
    }
}

std::string_view Part(const std::vector<std::string_view>& parts, size_t i)
{
    return i < parts.size() ? parts[i] : std::string_view();
}

// A number field's value, as the slots read it (blank: 0), or false.
bool Number(std::string_view text, int32_t& value)
{
    value = 0;
    return rtl::IsBlank(text) || rtl::TryStrToInt(text, value);
}

bool Contains(const std::vector<std::string_view>& items, std::string_view item)
{
    for (std::string_view candidate : items) {
        if (candidate == item)
            return true;
    }
    return false;
}

// The variant (after a "^" that ends the word, up to a "#") and the mark
// (after that "#") of field 0.
void SplitHead(std::string_view field, std::string_view& variant, std::string_view& mark)
{
    variant = mark = std::string_view();
    size_t at = WordEnd(field);
    if (at < field.size() && field[at] == ItemSep) {
        const size_t hash = field.find(LangSep, at + 1);
        variant = field.substr(at + 1, hash == std::string_view::npos ? hash : hash - at - 1);
        at = hash;
    }
    if (at != std::string_view::npos && at < field.size())
        mark = field.substr(at + 1);
}

// Whether line carries everything that source holds, field by field.
bool Carries(std::string_view line, std::string_view source, std::string& why)
{
    const std::vector<std::string_view> have = Split(line, FieldSep);
    const std::vector<std::string_view> want = Split(source, FieldSep);
    for (size_t f = 0; f < want.size(); ++f) {
        const std::string_view w = want[f];
        const std::string_view h = Part(have, f);
        why = "field " + std::to_string(f);
        if (f == 0) {
            const size_t wEnd = WordEnd(w);
            const size_t hEnd = WordEnd(h);
            // A word blank by the program's rule (empty, or beginning below
            // a blank) carries nothing, as any blank item.
            if (!rtl::IsBlank(w.substr(0, wEnd)) && w.substr(0, wEnd) != h.substr(0, hEnd))
                return false;
            std::string_view wVariant, wMark, hVariant, hMark;
            SplitHead(w, wVariant, wMark);
            SplitHead(h, hVariant, hMark);
            if ((!rtl::IsBlank(wVariant) && wVariant != hVariant) || (!rtl::IsBlank(wMark) && wMark != hMark))
                return false;
        } else if (f == 1 || f == 3 || f == 4 || f == 7) {
            int32_t wv = 0;
            int32_t hv = 0;
            if (Number(w, wv) ? wv != 0 && (!Number(h, hv) || hv != wv) : h != w)
                return false;
        } else if (f == 2) {
            // Categories compare by value; an item past the fifth, which no
            // one reads, need not even be a number.
            const std::vector<std::string_view> items = Split(h, ItemSep);
            for (std::string_view item : Split(w, ItemSep)) {
                int32_t v = 0;
                if (rtl::IsBlank(item) || (Number(item, v) && v == 0))
                    continue;
                bool found = false;
                for (std::string_view have : items) {
                    int32_t hv = 0;
                    found = found || have == item || (Number(item, v) && Number(have, hv) && hv == v);
                }
                if (!found)
                    return false;
            }
        } else if (f == 8 || f == 9) {
            const std::vector<std::string_view> items = Split(h, ItemSep);
            for (std::string_view item : Split(w, ItemSep)) {
                if (!rtl::IsBlank(item) && !Contains(items, item))
                    return false;
            }
        } else if (f == 10) {
            const std::vector<std::string_view> groups = Split(h, LangSep);
            const std::vector<std::string_view> wanted = Split(w, LangSep);
            for (size_t g = 0; g < wanted.size(); ++g) {
                const std::vector<std::string_view> items = Split(Part(groups, g), ItemSep);
                for (std::string_view item : Split(wanted[g], ItemSep)) {
                    if (!rtl::IsBlank(item) && !Contains(items, item))
                        return false;
                }
            }
        } else if (!rtl::IsBlank(w) && w != h) {
            return false;
        }
    }
    return true;
}

// The record lines of a data file as the loader sees them: up to a Ctrl+Z,
// "#" lines and an "#ALTINDEX" section left out, empty lines too.
std::vector<std::string> RecordLines(std::string_view file)
{
    std::vector<std::string> records;
    for (std::string& line : fuzzsupport::Lines(file.substr(0, file.find('\x1A')), false)) {
        if (line.rfind("#ALTINDEX", 0) == 0)
            break;
        if (!line.empty() && line[0] != '#')
            records.push_back(std::move(line));
    }
    return records;
}

std::string WordOf(std::string_view line)
{
    const std::string_view field0 = line.substr(0, line.find(FieldSep));
    return std::string(field0.substr(0, WordEnd(field0)));
}

void CheckRewrite(int d, const std::string& before, const std::string& after)
{
    if (after == before)
        return;
    // A merged line may come out with another record key (a category 0 is
    // not written again, say): the new lines are found by their word.
    const std::vector<std::string> newLines = RecordLines(after);
    std::multimap<std::string, size_t> byWord;
    for (size_t i = 0; i < newLines.size(); ++i) {
        try {
            MakeRecordKey(d, newLines[i]);
        } catch (const rtl::EConvertError&) {
            fuzzsupport::Fail("the rewritten file holds a line without a record key: " + newLines[i]);
        }
        byWord.emplace(WordOf(newLines[i]), i);
    }
    for (const std::string& old : RecordLines(before)) {
        bool carried = false;
        std::string why = "no line of its word";
        const std::string word = WordOf(old);
        if (rtl::IsBlank(word)) {
            for (size_t i = 0; i < newLines.size() && !carried; ++i)
                carried = Carries(newLines[i], old, why);
        } else {
            const auto [from, to] = byWord.equal_range(word);
            for (auto it = from; it != to && !carried; ++it)
                carried = Carries(newLines[it->second], old, why);
        }
        FUZZ_CHECK(carried, "the rewrite lost what this line held (" + why + "): " + fuzzsupport::Show(old));
    }
}

// Whether a lookup is bound to find every headword of language d. The
// records stand in the order of their keys' word parts (the sort key cut or
// filled with blanks to 30 characters), and the quick index samples the
// sort keys of the lines' first 30 characters; the scan stops at the first
// line whose sort key is above the word's. So a word is found for sure when
// every record's word has a sort key of at most 30 characters, without a
// byte below a blank or a blank at its end, equal to that of its line, of
// its field 0 trimmed (the record key's) and beginning as its index key
// does. Otherwise a lookup may stop or start
// early, as the design of the index allows.
bool EveryWordFindable(int d)
{
    for (int32_t r = 1; r <= RecCount[d]; ++r) {
        const std::string line(DataLine[d][static_cast<size_t>(r)]);
        const std::string key = MakeSortKey(d, WordOf(line));
        const std::string_view field0 = std::string_view(line).substr(0, line.find(FieldSep));
        if (key.size() > static_cast<size_t>(WordKeyWidth) || (!key.empty() && key.back() == ' ') ||
            MakeSortKey(d, line) != key || MakeIndexKey(d, line) != key.substr(0, IndexKeyLen) ||
            MakeSortKey(d, std::string(rtl::TrimBlanks(field0))) != key)
            return false;
        for (char c : key) {
            if (static_cast<unsigned char>(c) < ' ')
                return false;
        }
    }
    return true;
}

void CheckLookups(int d)
{
    const int32_t n = RecCount[d];
    FUZZ_CHECK(DataLine[d].Size() == static_cast<size_t>(n) + 1, "the record table's size");
    FUZZ_CHECK(n == 0 || RecordsInOrder(d), "the records do not stand in record-key order");
    const bool findable = EveryWordFindable(d);
    // The lookup reads the head of a line, which converts a category field
    // that is blank but not empty, where the loader's parse passes over it:
    // only such a line can make a lookup fail.
    bool headsRead = true;
    for (int32_t r = 1; r <= n && headsRead; ++r) {
        std::string word;
        int32_t type;
        int8_t gender, c1, c2, c3, c4, c5;
        try {
            ReadRecordHead(d, DataLine[d][static_cast<size_t>(r)], word, type, gender, c1, c2, c3, c4, c5);
        } catch (const rtl::EConvertError&) {
            headsRead = false;
        }
    }
    for (int32_t r = 1; r <= n; ++r) {
        const std::string word = WordOf(DataLine[d][static_cast<size_t>(r)]);
        int32_t found = 0;
        try {
            FindRecord("X", word, 0, 0, d, found, 0, 0, 0, 0, 0);
        } catch (const rtl::EConvertError&) {
            FUZZ_CHECK(!headsRead, "a lookup in a loaded language failed: " + fuzzsupport::Show(word));
            continue;
        }
        FUZZ_CHECK(found >= 1 || !findable, "headword not found: " + fuzzsupport::Show(word));
        if (found == 0)
            continue;
        FUZZ_CHECK(found <= n, "found beyond the records: " + word);
        FUZZ_CHECK(WordOf(DataLine[d][static_cast<size_t>(found)]) == word,
                   "the record found carries another word: " + word);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::LoadSampleControlFiles();
    ExeDir = fuzzsupport::ScratchFolder();
    // Any name but the editions' rewrites the files it sorts.
    EditionName = "fuzzennl";
    ProductCode = "fuzzennl";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int d = 1 + data[0] % MaxLangs;
    const int other = d % MaxLangs + 1;
    const bool listLanguage = (data[0] & 8) != 0;
    LangA = listLanguage ? d : other;
    LangB = listLanguage ? other : d;
    const std::string before = fuzzsupport::Bytes(data + 1, size - 1);

    ResetDataFiles();
    DataFile[d] = DataFileName(d);
    fuzzsupport::WriteFile(DataFile[d], before);
    try {
        LoadLangData(d);
    } catch (const rtl::EConvertError&) {
    } catch (const rtl::EInOutError&) {
    }
    CloseMainLog();
    const std::string after = fuzzsupport::ReadFile(DataFile[d]);

    CheckLookups(d);
    CheckRewrite(d, before, after);

    std::error_code error;
    std::filesystem::remove(MainLogName(), error);
    std::filesystem::remove(CsvLogName(), error);
    return 0;
}

// The engine's line routines and the loader against plain transcriptions of
// their rules (byte by byte, one std::string per field, a slot parse for every
// line), on many random lines and files. The engine reads lines by views and
// works its keys out in place; these tests hold it to the plain results.

#include "tests/support/draw.h"
#include "tests/engine/loadenv.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>

namespace {

using namespace common;
using testsupport::Draw;
using testsupport::Show;

// --- Random texts ---

// Pieces that meet the rules' edges: separators, brackets, prefixes, digits,
// blanks, control and 8-bit bytes.
const char* const Pieces[] = {
    "a", "b", "Z", "haus", "Ab", "w", "x", "e", " ", "  ", "(", ")", "(ab)", "(a) ", "(x)w",
    "sich ", "Sich ", "zich ", "be ", "BE ", "se ", "s'", "S'", "0", "1", "42", "007", "9", "-",
    "+", "$", "x1", "0x", "\x01", "\x1F", "\x7F", "\x80", "\xA0", "\xC0", "\xC4", "\xC5", "\xD1",
    "\xDF", "\xE4", "\xE9", "\xF1", "\xFC", "\xFF", "^", "#", "`", "^^", "#1", "#2", "'", "...",
};

// Texts a number field may hold: mostly numbers, now and then not.
const char* const Numbers[] = {
    "", "", "0", "1", "5", "12", "007", "300", "200", "-1", "+3", " 4", "$1F", "x1f", "0x10",
    "2147483647", "-2147483648", "999999999", "1000000000", " ", "\x01", "4 ", "a", "2147483648",
    "12 3", "-", "0x", "7", "7", "25",
};

std::string Garbage(Draw& draw, int pieces)
{
    std::string s;
    // pieces counts draws, not characters. Neighbours can join into something new, such as "0" and
    // "x1" into the number "0x1", and 0 draws give an empty string.
    for (int i = 0; i < pieces; ++i)
        s += draw.Pick(Pieces);
    return s;
}

// A line of up to fourteen fields of random pieces and numbers.
std::string GarbageLine(Draw& draw)
{
    std::string line;
    // A slot parse reads fields 0 to 10, so fourteen go past what is used, and short lines leave
    // fields missing.
    const int fields = draw.Range(0, 14);
    for (int i = 0; i < fields; ++i) {
        if (i > 0)
            line += FieldSep;
        // Fields 1 to 3 mostly get numbers, since pure garbage would fail at the first conversion
        // nearly every time and the fields behind it would hardly be tested. The remaining draws
        // fall through to garbage.
        if ((i == 1 || i == 3) && draw.Percent(60)) {
            line += draw.Pick(Numbers);
        } else if (i == 2 && draw.Percent(70)) {
            // Seven items are two more than a record has places for categories.
            const int items = draw.Range(0, 7);
            for (int k = 0; k < items; ++k) {
                if (k > 0)
                    line += ItemSep;
                line += draw.Pick(Numbers);
            }
        } else {
            line += Garbage(draw, draw.Range(0, 4));
        }
    }
    return line;
}

// --- Plain transcriptions ---

void PlainSplitFields(const std::string& line, char separator, std::string* fields, int high)
{
    // Clearing comes first, so fields that the line does not reach come out empty. With high -1
    // neither this loop nor the rest writes anything.
    for (int i = 0; i <= high; ++i)
        fields[i].clear();
    if (high < 0)
        return;
    int index = 0;
    for (char c : line) {
        if (c == separator) {
            // The text behind field high is dropped and not joined to the last field.
            if (++index > high)
                return;
        } else {
            fields[index] += c;
        }
    }
}

std::string PlainUpper(std::string w)
{
    // Only a to z are raised. The 8-bit letters stay as they are until PlainFold, and no locale
    // has a say.
    for (char& c : w)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return w;
}

// Gives the base letter of a West European byte, 0 for a byte below 'A', which the caller drops,
// or the byte itself. Digits, blanks and punctuation thus vanish from a key, and 0xE9 becomes 'E'.
// Bytes that no range holds, such as 0xC5, 0xD1 and 0xF1, stay as they are.
unsigned char PlainFold(unsigned char c)
{
    // The parameter has to be unsigned: as a negative char, 0xE9 would fall below 'A' and be
    // dropped.
    if (c < 'A')
        return 0;
    struct Range {
        int from, to;
        char base;
    };
    const Range ranges[] = {{0xC0, 0xC4, 'A'}, {0xE0, 0xE4, 'A'}, {0xC7, 0xC7, 'C'}, {0xE7, 0xE7, 'C'},
                            {0xC8, 0xCB, 'E'}, {0xE8, 0xEB, 'E'}, {0xCC, 0xCF, 'I'}, {0xEC, 0xEF, 'I'},
                            {0xD2, 0xD6, 'O'}, {0xF2, 0xF6, 'O'}, {0xDF, 0xDF, 'S'}, {0xD9, 0xDC, 'U'},
                            {0xF9, 0xFC, 'U'}};
    for (const Range& r : ranges)
        if (c >= r.from && c <= r.to)
            return static_cast<unsigned char>(r.base);
    return c;
}

// The order of the steps matters. The leading group goes before the cut at a separator, so the '^'
// in "(ab^c) haus" does not end the text and the key is HAUS. Numbers are caught before the
// folding, which would drop their digits.
std::string PlainSortKey(int d, const std::string& text)
{
    // Step 1: a leading group with at least two characters after its ")".
    size_t start = 0;
    if (!text.empty() && text[0] == '(') {
        const size_t close = text.find(')', 1);
        // "(a)bc" has size 5 and its bracket at 2, and 5 > 4 removes the group. "(a)b" has size 4
        // and keeps it, so the folding later gives AB. npos is tested first because npos + 2 would
        // wrap around to a small number.
        if (close != std::string::npos && text.size() > close + 2) {
            start = close + 1;
            if (text[start] == ' ')
                ++start;
        }
    }
    // Step 2: up to the first separator.
    std::string w;
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] == FieldSep || text[i] == ItemSep || text[i] == LangSep)
            break;
        w += text[i];
    }
    // Step 3: a number is filled to 16 places.
    if (!w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // With leading zeros string order agrees with number order, where "42" would otherwise
        // come before "9". A number of more than 16 digits is left as it is.
        while (w.size() < 16)
            w.insert(w.begin(), '0');
        return w;
    }
    w = PlainUpper(w);
    // Such a language keeps its blanks, digits and prefixes; only a to z have been raised. A value
    // of exactly 100 still folds.
    if (messtext::FontChar(d) > 100)
        return w;
    // Step 5: the language's prefix, when something follows it.
    auto starts = [&w](const std::string& prefix) {
        // The word has to be longer than the prefix: "be " alone gives the key BE, while "be x"
        // gives X.
        return w.size() > prefix.size() && w.compare(0, prefix.size(), prefix) == 0;
    };
    size_t skip = 0;
    if (d == 1 && starts("BE "))
        skip = 3;
    else if ((d == 2 && starts("ZICH ")) || (d == 3 && starts("SICH ")))
        skip = 5;
    else if (d == 4 && starts("SE "))
        skip = 3;
    else if (d == 4 && starts("S'"))
        skip = 2;
    std::string key;
    // The folding comes after the prefix test, because it drops the blank that "SICH " is matched
    // with.
    for (size_t i = skip; i < w.size(); ++i) {
        const unsigned char f = PlainFold(static_cast<unsigned char>(w[i]));
        if (f != 0)
            key += static_cast<char>(f);
    }
    return key;
}

std::string PlainPad(std::string s, size_t width, char fill)
{
    // Fills on the left and never cuts, so a text that is wide enough already comes back whole.
    while (s.size() < width)
        s.insert(s.begin(), fill);
    return s;
}

// Joins the word key at 30 places, the type, field 3 and five categories into one string that
// sorts by plain comparison. With no category flagged, "bank`1`3^7`2" gives BANK and 26 blanks,
// then 01, 2, 03, 07 and 000000. Throws when an item of field 2 that it reaches is no number.
std::string PlainRecordKey(int d, const std::string& line)
{
    std::array<std::string, 20> f;
    PlainSplitFields(line, FieldSep, f.data(), 19);
    std::string word = PlainSortKey(d, f[0]);
    // This matters for a language without folding, since folding has already dropped every byte
    // below 'A'.
    while (!word.empty() && static_cast<unsigned char>(word.back()) <= ' ')
        word.pop_back();
    while (!word.empty() && static_cast<unsigned char>(word.front()) <= ' ')
        word.erase(word.begin());
    // Cuts a longer word and fills a shorter one, so what follows starts at the same place in
    // every key.
    word.resize(30, ' ');
    // An empty field 3 compares below " " and becomes "0"; a single blank is not below it and goes
    // in unchanged. The type is taken as text, so "007" keeps its three characters.
    std::string key = word + PlainPad(f[1], 2, '0') + (f[3].compare(" ") >= 0 ? f[3] : "0");
    std::array<std::string, 5> places;
    if (!rtl::IsBlank(f[2])) {
        std::vector<std::string> items(1);
        for (char c : f[2]) {
            if (c == ItemSep)
                items.emplace_back();
            else
                items.back() += c;
        }
        // A '^' at the end opens no further item: "3^" is one item, not two. back() is allowed
        // here because an empty field counts as blank and does not get this far.
        if (f[2].back() == ItemSep)
            items.pop_back();
        size_t taken = 0;
        for (const std::string& item : items) {
            // Items behind the fifth taken place are not converted, so a bad number there raises
            // no error.
            if (taken == places.size())
                break;
            // A blank item uses up its place, which then reads 00.
            if (rtl::IsBlank(item)) {
                ++taken;
                continue;
            }
            const int32_t c = rtl::StrToInt(item);
            // A flagged category takes no place and later items move up: with 7 flagged, "7^3"
            // puts 3 first, whereas "^3" puts it second. The flag is asked for 0 to 99 only, and a
            // number outside that range is kept.
            if (!(c >= 0 && c <= 99 && messtext::CatFlag(d, c)))
                places[taken++] = item;
        }
    }
    for (const std::string& place : places)
        key += PlainPad(place, 2, '0');
    return key;
}

// Everything a slot holds but its line.
struct Slot {
    std::string word, variant, ptense, ppart;
    int mark = 0, type = 0, gender = 0, aux = 0, level = 0;
    // Places count from 1. Element 0 stays 0 and takes part in the comparison, so a stray write
    // there would show.
    std::array<int, MaxCats + 1> cats{};
    WordList syn, ant;
    TransLists trans;
    bool operator==(const Slot&) const = default;
};

Slot SlotOf(int s)
{
    // A copy, so that the next parse of the slot does not change a result already taken.
    Slot r;
    r.word = RecWord[s];
    r.variant = RecVariant[s];
    r.ptense = RecPTense[s];
    r.ppart = RecPPart[s];
    r.mark = RecMark[s];
    r.type = RecType[s];
    r.gender = RecGender[s];
    r.aux = RecAux[s];
    r.level = RecLevel[s];
    for (int k = 0; k <= MaxCats; ++k)
        r.cats[k] = RecCat[s][k];
    r.syn = RecSyn[s];
    r.ant = RecAnt[s];
    r.trans = RecTrans[s];
    return r;
}

int PlainNumber(const std::string& text)
{
    // The result has all 32 bits; callers that fill a slot reduce it with Low8. A text that is
    // neither blank nor a number throws.
    return rtl::IsBlank(text) ? 0 : rtl::StrToInt(text);
}

// Fills r from line field by field; a conversion error leaves r as far as
// it came and is put into error.
void PlainParse(const std::string& line, Slot& r, std::string& error)
{
    // r has to be a fresh Slot, because text is appended to it and nothing is cleared. error is
    // written on a failure alone, so it has to come in empty.
    std::array<std::string, 50> f;
    PlainSplitFields(line, FieldSep, f.data(), 49);
    try {
        size_t i = 0;
        while (i < f[0].size() && f[0][i] != '^' && f[0][i] != '#')
            r.word += f[0][i++];
        // i now stands at a '^', at a '#' or at the end. Where the '#' came first no variant is
        // read, even if a '^' follows later.
        if (i < f[0].size() && f[0][i] == '^') {
            for (++i; i < f[0].size() && f[0][i] != '#'; ++i)
                r.variant += f[0][i];
        }
        // The length is tested first, so "bank#" does not read behind its end.
        if (i + 1 < f[0].size() && f[0][i] == '#' && f[0][i + 1] == '1')
            r.mark = 1;
        r.type = rtl::Low8(PlainNumber(f[1]));
        if (!rtl::IsBlank(f[2])) {
            int k = 1;
            std::string item;
            for (size_t j = 0; j < f[2].size() && k <= MaxCats; ++j) {
                const bool sep = f[2][j] == '^';
                if (!sep)
                    item += f[2][j];
                // An item ends at a '^' or at the last byte. After "3^" the loop is over, so no
                // second item is counted.
                if (sep || j + 1 == f[2].size()) {
                    // A blank item leaves its place at 0, but k still moves on.
                    if (!rtl::IsBlank(item))
                        r.cats[k] = rtl::Low8(rtl::StrToInt(item));
                    ++k;
                    item.clear();
                }
            }
        }
        // The numbers are converted in field order, because the first bad one decides both the
        // message and how much of r is filled.
        r.gender = rtl::Low8(PlainNumber(f[3]));
        r.aux = rtl::Low8(PlainNumber(f[4]));
        r.ptense = f[5];
        r.ppart = f[6];
        r.level = rtl::Low8(PlainNumber(f[7]));
        for (int field = 8; field <= 9; ++field) {
            WordList& list = field == 8 ? r.syn : r.ant;
            if (rtl::IsBlank(f[field]))
                continue;
            int k = 1;
            for (char c : f[field]) {
                // The test stands before the store, so the '^' that takes k past MaxSyn ends the
                // list before a write outside it. Both lists use this limit.
                if (k > MaxSyn)
                    break;
                if (c == '^')
                    ++k;
                else
                    list[k] += c;
            }
        }
        if (!rtl::IsBlank(f[10])) {
            int lang = 1, k = 1;
            for (char c : f[10]) {
                if (c == '#') {
                    // This break and the one for MaxTrans leave the loop over the whole field, not
                    // just the group. The language limit is met at a '#' alone, so even with NLang
                    // 0 the first group is still read.
                    if (++lang > messtext::NLang)
                        break;
                    k = 1;
                } else if (c == '^') {
                    if (++k > MaxTrans)
                        break;
                } else {
                    r.trans[lang][k] += c;
                }
            }
        }
    } catch (const rtl::EConvertError& e) {
        error = e.what();
    }
}

class Reference : public ::testing::Test {
protected:
    void SetUp() override
    {
        messtext::ResetControlFiles();
        messtext::NLang = 8;
        // Neutral categories in some languages, one non-Western language.
        messtext::SetCatFlag(1, 7, true);
        messtext::SetCatFlag(3, 7, true);
        // 0 and 99 are the ends of the range in which a category flag counts.
        messtext::SetCatFlag(3, 0, true);
        messtext::SetCatFlag(4, 99, true);
        messtext::SetCatFlag(4, 5, true);
        messtext::SetFontChar(6, 222);
        // 100 is the highest value that still folds, so language 5 stands on the limit and
        // language 6 beyond it.
        messtext::SetFontChar(5, 100);
    }
    void TearDown() override { messtext::ResetControlFiles(); }
};

TEST_F(Reference, SplitFieldsAndViews)
{
    Draw draw(11);
    const char separators[] = {FieldSep, ' ', ItemSep};
    // With -1 no field is wanted, and the check behind the last field then looks at place 0. With
    // 49 that check uses place 50, the last of the 51.
    const int highs[] = {-1, 0, 1, 3, 10, 19, 49};
    // One place more than the highest field, to see that it stays untouched.
    std::array<std::string, 51> plain, got;
    std::array<std::string_view, 51> views;
    for (int i = 0; i < 3000; ++i) {
        const std::string line = GarbageLine(draw);
        for (char sep : separators) {
            for (int high : highs) {
                // The junk makes a field that was left alone differ from one that was cleared.
                plain.fill("junk");
                got.fill("junk");
                views.fill("junk");
                PlainSplitFields(line, sep, plain.data(), high);
                SplitFields(line, sep, got.data(), high);
                SplitFieldViews(line, sep, views.data(), high);
                for (int k = 0; k <= high; ++k) {
                    ASSERT_EQ(got[k], plain[k]) << Show(line) << " sep " << sep << " high " << high << " field " << k;
                    ASSERT_EQ(views[k], plain[k]) << Show(line) << " sep " << sep << " high " << high << " field " << k;
                }
                // Nothing is written beyond the caller's last field.
                ASSERT_EQ(got[high + 1], "junk") << Show(line);
                ASSERT_EQ(views[high + 1], "junk") << Show(line);
            }
        }
    }
}

TEST_F(Reference, SortKeys)
{
    Draw draw(12);
    // The string is not emptied between calls, so MakeSortKey has to replace its content and not
    // append to it.
    std::string key = "room that the key reuses";
    for (int i = 0; i < 20000; ++i) {
        const std::string text = draw.Percent(50) ? Garbage(draw, draw.Range(0, 6)) : GarbageLine(draw);
        // Under this fixture languages 1 to 4 have prefixes of their own, 5 stands on the font
        // limit and 6 is not folded, so one text is tried under each of these rules.
        for (int d = 1; d <= 8; ++d) {
            const std::string plain = PlainSortKey(d, text);
            ASSERT_EQ(Show(MakeSortKey(d, text)), Show(plain)) << "d=" << d << " " << Show(text);
            MakeSortKey(d, std::string_view(text), key);
            ASSERT_EQ(Show(key), Show(plain)) << "d=" << d << " " << Show(text);
        }
    }
}

TEST_F(Reference, RecordKeys)
{
    Draw draw(13);
    std::string key = "room that the key reuses";
    std::string wordKey = "and the word key";
    int failures = 0;
    for (int i = 0; i < 6000; ++i) {
        const std::string line = GarbageLine(draw);
        std::array<std::string, 20> plainFields;
        PlainSplitFields(line, FieldSep, plainFields.data(), 19);
        // A record key is made from fields 0 to 3, so four views are enough for the form that
        // takes fields.
        std::string_view fields[4];
        SplitFieldViews(line, FieldSep, fields, 3);
        for (int d = 1; d <= 8; ++d) {
            std::string plain, plainError;
            // The plain side comes first and leaves either a key or an error text. Each form of
            // MakeRecordKey below must then give the same one of the two.
            try {
                plain = PlainRecordKey(d, line);
            } catch (const rtl::EConvertError& e) {
                plainError = e.what();
                // Counted per language, so a single line can add up to eight.
                ++failures;
            }
            const std::string where = "d=" + std::to_string(d) + " " + Show(line);
            // make calls one form and compares its key. If it returns, the plain side must have
            // had no error; if it throws, the messages must agree. An ASSERT inside a lambda
            // leaves that lambda only, so the loops go on after a failure.
            auto check = [&](auto&& make, const char* form) {
                try {
                    make();
                    ASSERT_EQ(plainError, "") << form << " " << where;
                } catch (const rtl::EConvertError& e) {
                    ASSERT_EQ(std::string(e.what()), plainError) << form << " " << where;
                }
            };
            check([&] { ASSERT_EQ(Show(MakeRecordKey(d, line)), Show(plain)) << where; }, "string");
            check(
                [&] {
                    MakeRecordKey(d, std::string_view(line), key, &wordKey);
                    ASSERT_EQ(Show(key), Show(plain)) << where;
                    // The word key is compared with the plain sort key of field 0, neither trimmed
                    // nor brought to 30 places as it is inside the record key.
                    ASSERT_EQ(Show(wordKey), Show(PlainSortKey(d, plainFields[0]))) << where;
                },
                "view");
            check(
                [&] {
                    MakeRecordKey(d, fields, key);
                    ASSERT_EQ(Show(key), Show(plain)) << where;
                },
                "fields");
        }
    }
    // The lines meet the conversion error often enough to test it.
    EXPECT_GT(failures, 300);
}

TEST_F(Reference, ParseRecordAndRecordHead)
{
    Draw draw(14);
    // Small counts bring the language limit within reach of short lines, and 0 tests that the
    // first group is read regardless.
    const int langCounts[] = {8, 3, 1, 0};
    for (int nlang : langCounts) {
        messtext::NLang = nlang;
        for (int i = 0; i < 5000; ++i) {
            std::string line = GarbageLine(draw);
            if (draw.Percent(30)) {
                // Many translation groups and items, to pass the limits.
                line += FieldSep;
                // This text is field 10 only if ten fields come before it. Elsewhere it is further
                // garbage for whichever field it meets, or lies behind the last one that is read.
                const int groups = draw.Range(1, 10);
                for (int g = 0; g < groups; ++g) {
                    if (g > 0)
                        line += LangSep;
                    const int items = draw.Range(0, 23);
                    for (int k = 0; k < items; ++k) {
                        if (k > 0)
                            line += ItemSep;
                        line += Garbage(draw, draw.Range(0, 2));
                    }
                }
            }
            const std::string where = "NLang=" + std::to_string(nlang) + " " + Show(line);

            Slot plain;
            std::string plainError;
            PlainParse(line, plain, plainError);
            // The slot still holds the result of the line before, so the comparison also fails if
            // the parse leaves something uncleared.
            RecLine[1] = line;
            std::string error;
            try {
                ParseRecord(1);
            } catch (const rtl::EConvertError& e) {
                error = e.what();
            }
            ASSERT_EQ(error, plainError) << where;
            // Compared after an error as well: what was read before the bad field has to agree,
            // and the rest has to be empty.
            ASSERT_TRUE(SlotOf(1) == plain) << where;

            std::string word = "junk";
            int32_t type = 77;
            int8_t gender = 9, c[5] = {9, 9, 9, 9, 9};
            error.clear();
            try {
                ReadRecordHead(1, line, word, type, gender, c[0], c[1], c[2], c[3], c[4]);
            } catch (const rtl::EConvertError& e) {
                error = e.what();
            }
            // The head reads field 2 whenever it is not empty, blank or not.
            std::array<std::string, 20> f;
            PlainSplitFields(line, FieldSep, f.data(), 19);
            std::string headError;
            int32_t plainType = 0;
            int plainGender = 0;
            std::array<int, 5> plainCats{};
            // Type, categories, gender: the order decides which bad number is reported. The type
            // stays at 32 bits, the others are reduced to eight.
            try {
                plainType = PlainNumber(f[1]);
                if (!f[2].empty()) {
                    int k = 0;
                    std::string item;
                    // Same item rules as in PlainParse, with places counted from 0 here.
                    for (size_t j = 0; j < f[2].size() && k < 5; ++j) {
                        const bool sep = f[2][j] == '^';
                        if (!sep)
                            item += f[2][j];
                        if (sep || j + 1 == f[2].size()) {
                            if (!rtl::IsBlank(item))
                                plainCats[k] = rtl::Low8(rtl::StrToInt(item));
                            ++k;
                            item.clear();
                        }
                    }
                }
                plainGender = rtl::Low8(PlainNumber(f[3]));
            } catch (const rtl::EConvertError& e) {
                headError = e.what();
            }
            ASSERT_EQ(error, headError) << where;
            // The word is read before the first number, so it has to be right even after an error.
            // The other results are compared only when the whole head could be read.
            ASSERT_EQ(word, plain.word) << where;
            if (headError.empty()) {
                ASSERT_EQ(type, plainType) << where;
                ASSERT_EQ(gender, plainGender) << where;
                for (int k = 0; k < 5; ++k)
                    ASSERT_EQ(c[k], plainCats[k]) << where << " category " << k + 1;
            }
        }
    }
}

// --- The loader against a plain one ---

std::string RandomWord(Draw& draw, int d)
{
    // The 8-bit letters lie on both sides of the folding: 0xE9 and 0xFC become E and U, while 0xF1
    // and 0xC5 stay.
    const char* const syllables[] = {"ka", "lo", "mi", "re", "tu", "ber", "sch", "\xE9t\xE9", "\xDF",
                                     "gr\xFC", "\xF1o", "\xC5", "an", "Te", "x"};
    std::string w;
    const int n = draw.Range(1, 4);
    for (int i = 0; i < n; ++i)
        w += draw.Pick(syllables);
    if (draw.Percent(10))
        w.insert(0, d == 1 ? "be " : d == 2 ? "zich " : "Be ");
    if (draw.Percent(5))
        w.insert(0, draw.Percent(50) ? "(to) " : "(ab^c) ");
    // This replaces the whole word, prefix and bracket included. The variant and the mark are
    // drawn after it, so a number can still get them.
    if (draw.Percent(5))
        w = draw.Pick(Numbers);
    if (draw.Percent(5))
        w += draw.Percent(50) ? "^var#1" : "#1";
    return w;
}

// A record line as a data file may hold it; bad numbers come now and then.
std::string RandomRecord(Draw& draw, int d)
{
    const char* const good[] = {"", "1", "2", "3", "7", "12", "01", "5"};
    // About one number in a hundred comes from the table with bad entries. A file has many
    // numbers, so a higher share would leave few files that load.
    auto number = [&] { return draw.Percent(1) ? std::string(draw.Pick(Numbers)) : std::string(draw.Pick(good)); };
    std::string cats;
    // Six items go one past the five places, and nine translation groups below go one past the
    // eight languages.
    const int items = draw.Range(0, 6);
    for (int k = 0; k < items; ++k) {
        if (k > 0)
            cats += ItemSep;
        cats += number();
    }
    if (draw.Percent(5))
        cats += ItemSep;
    std::string trans;
    const int groups = draw.Range(0, 9);
    for (int g = 1; g <= groups; ++g) {
        if (g > 1)
            trans += LangSep;
        const int n = draw.Percent(10) ? draw.Range(0, 23) : draw.Range(0, 3);
        for (int k = 0; k < n; ++k) {
            if (k > 0)
                trans += ItemSep;
            // Leaving the word out now and then gives an empty place between two separators. In
            // the first place of LangB it makes the loader leave a record of LangA out.
            if (!draw.Percent(10))
                trans += RandomWord(draw, 2);
        }
    }
    const char s = FieldSep;
    // The fields in order are the word, type, categories, gender, aux, "pt" or nothing, an empty
    // field 6, the level, a related word or nothing, an empty field 9 and the translations as
    // field 10.
    std::string line = RandomWord(draw, d) + s + number() + s + cats + s + number() + s + number() + s +
                       (draw.Percent(10) ? "pt" : "") + s + s + number() + s +
                       (draw.Percent(30) ? RandomWord(draw, d) : "") + s + s + trans;
    if (draw.Percent(10))
        line += s;
    return line;
}

class ReferenceLoad : public loadenv::LoadTest {};

TEST_F(ReferenceLoad, LoaderGivesThePlainResult)
{
    // The tables of the control file, with one neutral category of each
    // language and a West European font.
    messtext::SetCatFlag(1, 3, true);
    // 3 and 12 are both among the good numbers of RandomRecord, so flagged categories turn up in
    // many files.
    messtext::SetCatFlag(2, 12, true);
    ProductCode = "Zentoqu";
    SplashShowing = true;
    Draw draw(15);
    const int langCounts[] = {8, 2, 1};
    int verified = 0, failed = 0, sorted = 0;
    for (int file = 0; file < 600; ++file) {
        const int d = file % 2 == 0 ? 1 : 2;
        // The language alternates from file to file and the count changes after every second one,
        // so each of the six combinations gets 100 of the 600 files.
        messtext::NLang = langCounts[file / 2 % 3];

        // The file: a header now and then, records with repeats, comments,
        // empty lines and an #ALTINDEX section; in order or not.
        std::vector<std::string> lines;
        // The number is drawn and not counted from the records, and the expected result below does
        // not look at it.
        if (draw.Percent(40))
            lines.push_back("#R:" + std::to_string(draw.Range(0, 50)));
        std::vector<std::string> records;
        const int count = draw.Range(0, 40);
        for (int i = 0; i < count; ++i)
            records.push_back(RandomRecord(draw, d));
        if (draw.Percent(50)) {
            // In order, a line whose key cannot be made first.
            std::vector<std::pair<std::string, std::string>> keyed;
            for (const std::string& r : records) {
                std::string key;
                try {
                    key = PlainRecordKey(d, r);
                } catch (const rtl::EConvertError&) {
                }
                keyed.emplace_back(key, r);
            }
            // Stable, so records with equal keys keep the order in which they were drawn.
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (size_t i = 0; i < records.size(); ++i)
                records[i] = keyed[i].second;
        }
        for (const std::string& r : records) {
            // A second copy right behind the first tests the rule that a line equal to the one
            // before is skipped.
            lines.push_back(r);
            if (draw.Percent(8))
                lines.push_back(r);
            if (draw.Percent(3))
                lines.push_back("# note");
            if (draw.Percent(3))
                lines.push_back("");
        }
        // Wherever this line lands, the records behind it are expected to be ignored.
        if (draw.Percent(5))
            lines.insert(lines.begin() + draw.Range(0, static_cast<int>(lines.size())), "#ALTINDEX x");

        // The plain loader: every accepted line parsed into a slot.
        const bool filter = d == LangA;
        std::vector<std::string> accepted;
        std::vector<std::string> keys;
        std::string expectedError;
        std::string prevLine, prevKeyA, prevKeyB;
        std::vector<std::string> expectedLog;
        bool altIndex = false;
        bool merges = false;
        for (size_t i = 0; i < lines.size() && expectedError.empty(); ++i) {
            const std::string& line = lines[i];
            if (altIndex)
                continue;
            if (line.rfind("#ALTINDEX", 0) == 0) {
                altIndex = true;
                continue;
            }
            // prevLine is not touched here, so a repeated line is skipped even with a comment
            // between the two copies.
            if (!line.empty() && line[0] == '#')
                continue;
            // An empty line at the start equals the empty prevLine and is skipped. Further down it
            // is no comment and goes through the parse as a record without content.
            if (line == prevLine)
                continue;
            prevLine = line;
            Slot slot;
            std::string error;
            PlainParse(line, slot, error);
            std::string keyB;
            // The record key is made only from a line that parsed, so an error of the slot parse
            // is the one that gets reported.
            if (error.empty()) {
                try {
                    keyB = PlainRecordKey(d, line);
                } catch (const rtl::EConvertError& e) {
                    error = e.what();
                }
            }
            if (!error.empty()) {
                // The number counts from 1 and takes in every line, header, comments and skipped
                // repeats too.
                expectedError = DataPath(d) + " line " + std::to_string(i + 1) + ": " + error;
                break;
            }
            // The filter comes after the parse, so a bad number fails the load even in a record
            // that would be left out. Such a record does not set the previous keys, but it does
            // count as the previous line.
            if (filter && rtl::IsBlank(slot.trans[LangB][1]))
                continue;
            // Compared with the last accepted record alone. Equal keys further apart do not end
            // the comparison; they are brought together by the stable sort in file order.
            if (!accepted.empty() && keyB == prevKeyB) {
                merges = true;
                break;
            }
            const std::string keyA = PlainSortKey(d, slot.word);
            accepted.push_back(line);
            keys.push_back(keyB);
            // Only the first step backwards is logged, with the accepted line before it and the
            // line itself, numbered among the accepted ones. For the first record both previous
            // keys are empty and nothing compares below an empty string, so accepted[n - 2] exists
            // whenever it is read.
            if (expectedLog.empty() && (prevKeyA > keyA || prevKeyB > keyB)) {
                const size_t n = accepted.size();
                expectedLog = {"~*~" + std::to_string(d) + "~" + std::to_string(n - 1) + "~" + accepted[n - 2],
                               "~*~" + std::to_string(d) + "~" + std::to_string(n) + "~" + line};
            }
            prevKeyA = keyA;
            prevKeyB = keyB;
        }
        if (merges)
            continue; // merging is held to its own cases

        // This looks at the record keys alone, whereas the log entry above can also come from the
        // word key.
        bool outOfOrder = false;
        for (size_t i = 1; i < keys.size(); ++i)
            outOfOrder = outOfOrder || keys[i - 1] > keys[i];
        std::vector<size_t> order(accepted.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // Indexes are sorted and not the lines, so each line stays tied to its key.
        std::stable_sort(order.begin(), order.end(), [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
        std::vector<std::string> expected;
        for (size_t i : order)
            expected.push_back(accepted[i]);

        // The engine's load of the same file.
        WriteData(d, testsupport::CrLf(lines));
        // The log is closed and removed before every load, so whatever is read from it below
        // belongs to this file.
        CloseMainLog();
        std::remove(MainLogName().c_str());
        // These are the lines from earlier loads; a load that fails has to leave them as they
        // were.
        const std::vector<std::string> before = Lines(d);
        progress.events.clear();
        std::string error;
        try {
            LoadLangData(d);
        } catch (const rtl::EConvertError& e) {
            error = e.what();
        }
        std::string where = "file " + std::to_string(file) + " d=" + std::to_string(d) +
                            " NLang=" + std::to_string(messtext::NLang) + ":\n";
        for (const std::string& line : lines)
            where += Show(line) + "\n";
        ASSERT_EQ(error, expectedError) << where;
        EXPECT_FALSE(DataChanged[d]) << where;
        EXPECT_FALSE(DataUnsorted[d]) << where;
        if (!expectedError.empty()) {
            ASSERT_EQ(Lines(d), before) << where;
            ++failed;
            continue;
        }
        ASSERT_EQ(Lines(d), expected) << where;
        const bool sortShown = std::any_of(progress.events.begin(), progress.events.end(), [](const std::string& e) {
            return e.rfind("Progress1[1]=Sorting ", 0) == 0;
        });
        // The message about sorting has to appear exactly when the records were out of order.
        ASSERT_EQ(sortShown, outOfOrder) << where;
        sorted += outOfOrder;

        CloseMainLog();
        std::vector<std::string> log;
        // The file was removed above, so it may be missing when the load had nothing to log.
        const std::string logText = rtl::FileExists(MainLogName()) ? MainLog() : "";
        for (size_t at = 0; at < logText.size();) {
            const size_t end = logText.find("\r\n", at);
            // An entry without the "~*~" at place 12 is some other message and is passed over.
            const std::string entry = logText.substr(at, end - at);
            // The stamp of twelve digits goes first.
            if (entry.find("~*~") == 12)
                log.push_back(entry.substr(12));
            at = end + 2;
        }
        ASSERT_EQ(log, expectedLog) << where;

        // LineKey counts its records from 1, hence the one element more. The key of the whole line
        // equals that of its headword, because a sort key ends at the first separator.
        ASSERT_EQ(LineKey[d].size(), expected.size() + 1) << where;
        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(LineKey[d][i + 1], PlainSortKey(d, expected[i])) << where << " record " << i + 1;
        ++verified;
    }
    // Enough files of each kind came through.
    EXPECT_GT(verified, 300);
    // Files given up because of merging count in none of the three, so these limits also fail when
    // changed random data leave too few files to compare.
    EXPECT_GT(failed, 20);
    EXPECT_GT(sorted, 100);
}

} // namespace

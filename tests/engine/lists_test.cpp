/*
 * Checks the list helpers on small tables of input and expected result: sorting texts and numbers,
 * packing, adding without duplicates, finding a category and matching wildcards. The list helpers
 * change an array in place and take its last place, not its size, so the tests pass size - 1 and
 * compare all places, the emptied ones at the end included. The wildcard matcher is also held
 * against a slow reference written here, first on the same table, then on random inputs. Long
 * patterns are left to the real matcher alone, as the reference would take exponential time on
 * them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/lists.h"
#include "engine/records.h"
#include "texts/messtext.h"
#include "engine/sortkeys.h"
#include "tests/support/testsupport.h"

using namespace common;

namespace {

// NLang and the control files are global, so each test starts with eight languages and no control
// files, and clears them again at the end.
class ListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        messtext::ResetControlFiles();
        messtext::NLang = 8;
    }
    void TearDown() override
    {
        messtext::ResetControlFiles();
        messtext::ExeDir.clear();
    }
};

// Empty places stay visible in the joined text: {"a", "", "b"} gives "a||b". A gap in the wrong
// place therefore makes two lists differ.
std::string Join(const std::vector<std::string>& v)
{
    std::string out;
    for (size_t i = 0; i < v.size(); ++i)
        out += (i ? "|" : "") + v[i];
    return out;
}

TEST_F(ListsTest, SortStrListTable)
{
    struct Case {
        int d;
        std::vector<std::string> in;
        std::vector<std::string> out;
    };
    // Items with the same sort key count as duplicates and the first one stays: "waschen" drives
    // out "sich waschen" in German, and "Haus" drives out "haus" and "HAUS". Numbers go by value,
    // 7 before 42. A "-" in the first place stays there, but one behind an empty place is dropped.
    const Case cases[] = {
        {3,
         {"waschen", "Haus", "", "haus", "sich waschen", "\xC4pfel"},
         {"\xC4pfel", "Haus", "waschen", "", "", ""}},
        {1, {"-", "a"}, {"-", "a"}},
        {1, {"", "-", "a"}, {"a", "", ""}},
        {1, {"b", "a"}, {"a", "b"}},
        {1, {"b", "", "a"}, {"a", "b", ""}},
        {1, {"", "", "c"}, {"c", "", ""}},
        {1, {" ", "x"}, {"x", " "}},
        {1, {"Haus", "haus", "HAUS"}, {"Haus", "", ""}},
        {1, {"haus", "Haus"}, {"haus", ""}},
        {1, {"c", "b", "a", "c", "b", "a"}, {"a", "b", "c", "", "", ""}},
        {1, {"42", "7", "x"}, {"7", "42", "x"}},
        {1, {"single"}, {"single"}},
        {3, {"\xC4pfel", "Apfel"}, {"\xC4pfel", ""}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> list = c.in;
        SortStrList(c.d, list.data(), static_cast<int>(list.size()) - 1);
        EXPECT_EQ(Join(list), Join(c.out)) << "d=" << c.d << " " << Join(c.in);
    }
}

TEST_F(ListsTest, SortStrListBelowOneDoesNothing)
{
    std::vector<std::string> list = {"b", "a"};
    // A last place of 0 means a list of one item, and -1 an empty one. Neither has anything to
    // sort, so b stays before a.
    SortStrList(1, list.data(), 0);
    EXPECT_EQ(Join(list), "b|a");
    SortStrList(1, list.data(), -1);
    EXPECT_EQ(Join(list), "b|a");
}

TEST_F(ListsTest, SortStrListMergeBuffer)
{
    // Two full related-word lists merged in the loader's 401-place buffer.
    std::vector<std::string> buffer(MaxSyn * MaxSyn + 1);
    // The map is ordered by key, which gives the expected order. As emplace does not replace an
    // entry, each key also keeps the first item that had it, the same rule SortStrList follows.
    std::map<std::string, std::string> expected; // key -> first item with it
    // A fixed seed makes the generator give the same numbers in each run, so that a failure can be
    // repeated.
    std::mt19937 rng(7);
    // Only the first 40 places are filled. One to three letters from a to d in either case make
    // equal keys likely, so duplicates get tested too.
    for (int i = 0; i < 40; ++i) {
        std::string w;
        const int len = 1 + static_cast<int>(rng() % 3);
        for (int k = 0; k < len; ++k)
            w += static_cast<char>((rng() % 2 ? 'a' : 'A') + rng() % 4);
        buffer[i] = w;
        expected.emplace(MakeSortKey(1, w), w);
    }
    SortStrList(1, buffer.data(), MaxSyn * MaxSyn);
    size_t i = 0;
    for (const auto& [key, item] : expected)
        EXPECT_EQ(buffer[i++], item) << "key " << key;
    // The places freed by duplicates and those never filled must both end up empty behind the last
    // item.
    for (; i < buffer.size(); ++i)
        EXPECT_EQ(buffer[i], "") << "place " << i;
}

TEST_F(ListsTest, SortNumListTable)
{
    struct Case {
        std::vector<int> in;
        std::vector<int> out;
    };
    // 0 marks an empty place and goes to the end, and a duplicate becomes 0: {5, 3, 5, 1, 0} gives
    // {1, 3, 5, 0, 0}. Negative numbers are real items and come first, down to -128, the lowest an
    // int8_t can hold.
    const Case cases[] = {
        {{3, 0, 0, 0, 7}, {3, 7, 0, 0, 0}},
        {{5, 3, 5, 1, 0}, {1, 3, 5, 0, 0}},
        {{2, -1}, {-1, 2}},
        {{0, 0, 0, 0, 9}, {9, 0, 0, 0, 0}},
        {{9, 8, 7, 6, 5, 0}, {5, 6, 7, 8, 9, 0}},
        {{4, 4, 4, 4, 4}, {4, 0, 0, 0, 0}},
        {{127, -128, 0, -56, 3}, {-128, -56, 3, 127, 0}},
        {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {{1, 2, 3, 4, 5, 5}, {1, 2, 3, 4, 5, 0}},
        {{0, 0, 0, 0, 0, 6}, {6, 0, 0, 0, 0, 0}},
        {{7}, {7}},
    };
    for (const Case& c : cases) {
        std::vector<int8_t> nums(c.in.begin(), c.in.end());
        SortNumList(nums.data(), static_cast<int>(nums.size()) - 1);
        // Turned back into int so that a failure prints numbers and not characters.
        const std::vector<int> got(nums.begin(), nums.end());
        EXPECT_EQ(got, c.out) << ::testing::PrintToString(c.in);
    }
}

TEST_F(ListsTest, PackListTable)
{
    struct Case {
        std::vector<std::string> in;
        std::vector<std::string> out;
    };
    // Packing closes the gaps and drops duplicates but keeps the order, so c, b, a stay as they
    // are. Texts are compared exactly, which leaves "Haus" beside "haus". An item of only a blank
    // or "\x01" counts as empty.
    const Case cases[] = {
        {{"a", "", "", "b", "a"}, {"a", "b", "", "", ""}},
        {{"Haus", "haus"}, {"Haus", "haus"}},
        {{"", " ", "x", "\x01", "x"}, {"x", "", "", "", ""}},
        {{"c", "b", "a"}, {"c", "b", "a"}},
        {{"", ""}, {"", ""}},
        {{"a", "a", "a"}, {"a", "", ""}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> items = c.in;
        PackList(items.data(), static_cast<int>(items.size()) - 1);
        EXPECT_EQ(Join(items), Join(c.out)) << Join(c.in);
    }
}

TEST_F(ListsTest, AddUniqueTable)
{
    struct Case {
        std::string s;
        std::vector<std::string> in;
        std::vector<std::string> out;
    };
    std::vector<std::string> full;
    for (int i = 0; i < MaxTrans; ++i)
        full.push_back('t' + std::to_string(i));
    std::vector<std::string> fullWithGap = full;
    // A full list with place 19 freed: the new item must find this gap, while the list without a
    // gap has to stay unchanged.
    fullWithGap[19] = "";
    std::vector<std::string> fullWithGapAdded = fullWithGap;
    fullWithGapAdded[19] = "new";
    // The list is packed even when nothing is added: an empty text still closes the gap in {"a",
    // "", "b", ""}. Duplicates already there go too, so "c" added to {"", "a", "a", ""} gives a,
    // c. If no place is free, the new item is left out without an error.
    const Case cases[] = {
        {"c", {"a", "b", "", ""}, {"a", "b", "c", ""}},
        {"a", {"a", "b", "", ""}, {"a", "b", "", ""}},
        {"", {"a", "", "b", ""}, {"a", "b", "", ""}},
        {" ", {"a", "", "b", ""}, {"a", "b", "", ""}},
        {"c", {"", "a", "a", ""}, {"a", "c", "", ""}},
        {"A", {"a", ""}, {"a", "A"}},
        {"new", full, full},
        {"new", fullWithGap, fullWithGapAdded},
        {"t19", full, full},
    };
    for (const Case& c : cases) {
        std::vector<std::string> items = c.in;
        AddUnique(c.s, items.data(), static_cast<int>(items.size()) - 1);
        EXPECT_EQ(Join(items), Join(c.out)) << "'" << c.s << "' to " << Join(c.in);
    }
}

TEST_F(ListsTest, FindCategory)
{
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir.File("Zentorax.C01"),
                            "# categories\r\n"
                            "C1,Sport\r\n"
                            "C2,*Neutral\r\n"
                            "C3,\xC4pfel\r\n"
                            "C4,Sport\r\n"
                            "C5,mixed Case\r\n");
    // The folder has to be set before the load, which looks for the category files there.
    messtext::ExeDir = dir.Path();
    messtext::LoadControlFiles();
    // Ends the test if the file was not read. Otherwise the rows that expect 0 would pass for the
    // wrong reason.
    ASSERT_EQ(messtext::CatName(1, 1), "Sport") << "control files not read";
    struct Case {
        int lang;
        std::string text;
        int row;
    };
    // With two rows named Sport the first is found. The "*" of row 2 is not part of its name, so
    // searching with it gives 0. Case is ignored for plain letters but not for the accented one:
    // "\xE4pfel" does not find "\xC4pfel". A trailing blank counts as a difference.
    const Case cases[] = {
        {1, "Sport", 1},
        {1, "SPORT", 1},
        {1, "sport", 1},
        {1, "Neutral", 2},
        {1, "*Neutral", 0},
        {1, "\xC4pfel", 3},
        {1, "\xC4PFEL", 3},
        {1, "\xE4pfel", 0},
        {1, "MIXED case", 5},
        {1, "", 0},
        {1, " ", 0},
        {1, "Nothing", 0},
        {1, "Sport ", 0},
        {2, "Sport", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindCategory(c.lang, c.text), c.row) << "lang " << c.lang << " '" << c.text << "'";
}

// The matching rules written out as directly as possible, trying every
// split of every "*": exponential, for comparison on small inputs only.
bool ReferenceMatch(const char* t, const char* p)
{
    // Both pointers move forward together. The match is decided at the end of the pattern or at
    // the first place where the two cannot agree.
    for (;;) {
        switch (*p) {
        case '\0':
            return *t == '\0';
        case '*':
            // A star at the very end takes whatever is left, even nothing, so no split has to be
            // tried.
            if (p[1] == '\0')
                return true;
            // Tries the rest of the pattern at each place of the text. When the loop runs out, t
            // stands at the end, and the call after it covers the star that takes the whole rest.
            for (; *t; ++t)
                if (ReferenceMatch(t, p + 1))
                    return true;
            return ReferenceMatch(t, p + 1);
        case '?':
            if (!*t)
                return false;
            ++t;
            ++p;
            break;
        case '[': {
            const char* q = p + 1;
            // A set that begins with "[" or "]", or breaks off at once, matches nothing. After a
            // "^" the test is not repeated, so "[^[]" is a set that excludes "[".
            if (*q == '[' || *q == ']' || *q == '\0')
                return false;
            const bool negated = *q == '^';
            if (negated)
                ++q;
            // Even a negated set needs a character to stand for, so "HAUS[^X]" does not match
            // "HAUS".
            if (!*t)
                return false;
            // Compared as unsigned, or bytes such as \xC4 would be negative where char is signed
            // and the ranges would go wrong.
            const unsigned char ch = static_cast<unsigned char>(*t);
            bool hit = false;
            // The place from which the closing "]" is searched: the member that matched in a plain
            // set, otherwise the "]" that ended the reading.
            const char* stop = nullptr;
            for (;;) {
                if (*q == '\0')
                    return false;
                if (*q == ']') {
                    stop = q;
                    break;
                }
                const char* member = q;
                bool in;
                // Three characters form a range, and the third may be "]": "[!-]" reads as the
                // range from "!" to "]", after which the set has no end. A "-" right before the
                // end of the pattern is an ordinary member.
                if (q[1] == '-' && q[2] != '\0') {
                    in = static_cast<unsigned char>(q[0]) <= ch && ch <= static_cast<unsigned char>(q[2]);
                    q += 3;
                } else {
                    in = static_cast<unsigned char>(q[0]) == ch;
                    q += 1;
                }
                if (in) {
                    hit = true;
                    // A plain set is decided by its first hit, and the members behind it are not
                    // read. A negated set has to be read to its end, because a later member may
                    // still exclude the character.
                    if (!negated) {
                        stop = member;
                        break;
                    }
                }
            }
            // One test for both kinds: a plain set fails without a hit, a negated one fails with a
            // hit.
            if (hit == negated)
                return false;
            // For "[ab-]c]" the text "a" hits the first member, so the set closes at the first "]"
            // and the pattern goes on with "c]", which matches "ac]". The text "c" hits only after
            // the range "b-]", so the last "]" closes the set and "c" alone matches.
            const char* close = std::strchr(stop, ']');
            if (!close)
                return false;
            p = close + 1;
            ++t;
            break;
        }
        default:
            if (*t != *p)
                return false;
            ++t;
            ++p;
        }
    }
}

TEST_F(ListsTest, WildMatchTable)
{
    struct Case {
        std::string text;
        std::string pattern;
        bool match;
    };
    // The strings with a zero byte are built with their length, since a plain literal would
    // already end at that byte and the row would test nothing.
    const Case cases[] = {
        {"HAUS", "HAUS", true},      {"HAUS", "H*", true},         {"HAUS", "*S", true},
        {"HAUS", "*", true},         {"HAUS", "H?US", true},       {"HAUS", "[G-I]AUS", true},
        {"HAUS", "[^A]AUS", true},   {"HAUS", "H*U*S", true},      {"HAUS", "[^]AUS", true},
        {"HAUS", "h*", false},       {"HAUS", "HAU", false},       {"HAUS", "HAUS?", false},
        {"HAUS", "HAUS[^X]", false}, {"HAUS", "[]HAUS", false},    {"HAUS", "[[H]AUS", false},
        {"HAUS", "HAUS[", false},    {"HAUS", "[H", false},
        {"", "*", true},             {"", "", true},               {"", "?", false},
        {"", "[^A]", false},         {"", "**", true},             {"", "[A]", false},
        {"", "[", false},            {"A", "", false},
        // Stars.
        {"HAUS", "**", true},        {"HAUS", "*A*", true},        {"HAUS", "*X*", false},
        {"HAUS", "H*S*", true},      {"HAUS", "*U", false},        {"HAUS", "*?", true},
        {"HAUS", "?*?????", false},  {"AAB", "*AB", true},         {"ABAB", "*AB*AB", true},     {"ABA", "*AB*AB", false},
        {"ABABAB", "*AB*AB", true},
        // Sets.
        {"B", "[ABC]", true},        {"D", "[ABC]", false},        {"D", "[^ABC]", true},
        {"B", "[^ABC]", false},      {"-", "[A-C-E]", true},       {"D", "[A-C-E]", false},
        {"E", "[A-C-E]", true},      {"B", "[C-A]", false},        {"^", "[^^]", false},
        {"X", "[^^]", true},         {"^", "[A^]", true},          {"[", "[^[]", false},
        {"X", "[^[]", true},         {"X]", "[^]]", true},         {"X", "[^]]", false},
        {"A", "[A", false},          {"A", "[^B", false},          {"A", "[^", false},
        {"A", "[A-", false},         {"-", "[A-", false},          {"]", "]", true},
        {"A]", "A]", true},          {"X", "[X]]", false},         {"X]", "[X]]", true},
        // A range may end in "]": a plain set goes on after the first "]"
        // from the member that matched.
        {"A", "[!-]", true},         {"A", "[^!-]", false},        {"b", "[^!-]", false},
        {"b", "[^!-]]", true},       {"A", "[!-]]", false},        {"A]", "[!-]]", true},
        {"ac]", "[ab-]c]", true},    {"a", "[ab-]c]", false},      {"c", "[ab-]c]", true},
        {"\xC4", "[\xC0-\xC5]", true}, {"\xC6", "[\xC0-\xC5]", false}, {"A", "[\x01-\x7F]", true},
        {"\xFF", "[^\x01-\x7F]", true},
        // Exact bytes.
        {"haus", "HAUS", false},     {"H?", "H?", true},           {"H*", "H*", true},
        // Both end at their first zero byte.
        {std::string("HA\0US", 5), "HA", true},
        {"HAUS", std::string("H*\0X", 4), true},
        {"HAUS", std::string("HAUS\0?", 6), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WildMatch(c.text, c.pattern), c.match) << "'" << c.text << "' / '" << c.pattern << "'";
        // The reference has to pass the same rows, otherwise its agreement in the random test
        // would prove little.
        EXPECT_EQ(ReferenceMatch(c.text.c_str(), c.pattern.c_str()), c.match)
            << "reference: '" << c.text << "' / '" << c.pattern << "'";
    }
}

TEST_F(ListsTest, WildMatchAgreesWithTheRulesOnRandomInputs)
{
    // Few characters, mostly special ones, so that short random patterns often form sets, ranges
    // and stars and often match.
    const char textChars[] = "ab-^][";
    const char patternChars[] = "ab*?[]^-";
    std::mt19937 rng(20240611);
    for (int round = 0; round < 200000; ++round) {
        std::string text, pattern;
        // At most 5 characters of text and 8 of pattern keep the exponential reference quick over
        // 200000 rounds.
        const int tl = static_cast<int>(rng() % 6);
        const int pl = static_cast<int>(rng() % 9);
        // sizeof counts the closing zero byte of the array, and the - 1 keeps it from being drawn.
        for (int i = 0; i < tl; ++i)
            text += textChars[rng() % (sizeof textChars - 1)];
        for (int i = 0; i < pl; ++i)
            pattern += patternChars[rng() % (sizeof patternChars - 1)];
        ASSERT_EQ(WildMatch(text, pattern), ReferenceMatch(text.c_str(), pattern.c_str()))
            << "'" << text << "' / '" << pattern << "'";
    }
}

TEST_F(ListsTest, WildMatchHostilePatternsStayFast)
{
    // 300 times "*a" needs at least 300 letters a. The 5000 of longWord are enough, while the text
    // of 299 in the last row falls one short and has to fail.
    std::string stars;
    for (int i = 0; i < 300; ++i)
        stars += "*a";
    const std::string longWord(5000, 'a');
    struct Case {
        std::string text;
        std::string pattern;
        bool match;
    };
    // Most rows fail only at the end of the pattern, the worst case for a matcher that goes back
    // to each earlier star in turn.
    const Case cases[] = {
        {longWord, stars + "b", false},
        {longWord, stars, true},
        {longWord + "b", stars + "*c", false},
        {longWord, std::string(600, '*') + "b", false},
        {longWord, stars + "[^a]", false},
        {std::string(299, 'a'), stars, false},
    };
    // steady_clock does not jump when the system time is changed, which could spoil the measured
    // time.
    const auto start = std::chrono::steady_clock::now();
    for (const Case& c : cases)
        EXPECT_EQ(WildMatch(c.text, c.pattern), c.match) << c.pattern.substr(0, 20) << "...";
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Polynomial work is a few million steps here, about a second in a debug
    // build; exponential would never end. The bound leaves room for
    // sanitizers and a busy machine.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count(), 120);
}

} // namespace

// Record lookup and category matching.

#include "tests/engine/loadenv.h"

#include <algorithm>

namespace {

using namespace common;
using loadenv::Rec;

class Lookup : public loadenv::LoadTest {
protected:
    void SetUp() override
    {
        LoadTest::SetUp();
        const char s = FieldSep;
        // The Dutch translation names each record. Category 7 is neutral.
        const std::vector<std::string> lines = {
            Rec("apple", "1", "", "#appel"),
            Rec("bank", "1", "3", "#oever"),
            Rec("Bank", "1", "3", "#capital"),
            Rec("bank", "1", "3^5", "#three-five"),
            Rec("bank", "1", "5", "#five"),
            Rec("bank", "2", "3", "#type-two"),
            Rec("bank", "1", "7", "#neutral"),
            std::string("bank") + s + "1" + s + "9" + s + "2" + s + s + s + s + s + s + s + "#gender-two",
            Rec("b\xE4nk", "1", "3", "#accent"),
            Rec("cat", "1", "", "#kat"),
        };
        DataLine[1].Clear();
        DataLine[1].Append(lines);
        RecCount[1] = static_cast<int32_t>(lines.size());
        DataUnsorted[1] = true;
        SortLangData(1);
        BuildQuickIndex(1);
    }
    // The translation of the record found, or "-" for none.
    static std::string Found(const std::string& mode, const std::string& word, int32_t type,
                             int8_t gender, std::initializer_list<int8_t> cats)
    {
        int8_t s[5] = {};
        int k = 0;
        for (int8_t c : cats)
            s[k++] = c;
        int32_t found = -1;
        FindRecord(mode, word, type, gender, 1, found, s[0], s[1], s[2], s[3], s[4]);
        if (found == 0)
            return "-";
        if (found < 1 || found > RecCount[1])
            return "out of range";
        RecLine[1] = DataLine[1][found];
        ParseRecord(1);
        return RecTrans[1][2][1];
    }
};

TEST_F(Lookup, FindRecord)
{
    struct Case {
        const char* mode;
        const char* word;
        int32_t type;
        int8_t gender;
        std::initializer_list<int8_t> cats;
        const char* found;
    };
    const Case cases[] = {
        {"X", "bank", 2, 5, {9}, "neutral"},  // the first record of the exact word
        {"X", "Bank", 0, 0, {}, "capital"},
        {"F", "bank", 1, 0, {3}, "oever"},    // passes the neutral one and "Bank"
        {"F", "bank", 2, 0, {3}, "type-two"},
        {"F", "bank", 0, 0, {5}, "five"},
        {"F", "bank", 0, 0, {3, 5}, "three-five"},
        {"F", "bank", 0, 0, {}, "neutral"},
        {"F", "bank", 0, 0, {7}, "neutral"},
        {"F", "Bank", 1, 0, {3}, "capital"},
        {"F", "bank", 0, 1, {9}, "-"},        // gender 2 is not 1
        {"F", "bank", 0, 2, {9}, "gender-two"},
        {"F", "bank", 0, 0, {9}, "gender-two"},
        {"F", "bank", 3, 0, {3}, "-"},
        {"N", "bank", 2, 0, {9}, "type-two"}, // categories play no part
        {"N", "bank", 0, 0, {1, 2}, "neutral"},
        {"C", "bank", 0, 0, {3, 5}, "three-five"},
        {"F", "b\xE4nk", 0, 0, {3}, "accent"},
        {"F", "BANK", 0, 0, {}, "-"},
        {"F", "cherry", 0, 0, {}, "-"},
        {"F", "zzz", 0, 0, {}, "-"},
        {"F", "", 0, 0, {}, "-"},
        {"X", "apple", 0, 0, {}, "appel"},
        {"X", "cat", 0, 0, {}, "kat"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Found(c.mode, c.word, c.type, c.gender, c.cats), c.found)
            << c.mode << " '" << c.word << "' type " << c.type << " gender " << int(c.gender);
}

TEST_F(Lookup, ScanEndsAtTheFirstGreaterKey)
{
    int32_t cat = 0;
    FindRecord("X", "cat", 0, 0, 1, cat, 0, 0, 0, 0, 0);
    ASSERT_GT(cat, 1);
    // Without line keys, every line from the start (1 below 100 records) up
    // to "cat", the first with a greater key, is folded and compared.
    LineKey[1].clear();
    int64_t before = FindRecordLinesScanned;
    EXPECT_EQ(Found("F", "box", 0, 0, {}), "-");
    EXPECT_EQ(FindRecordLinesScanned - before, cat);
    // With them, a binary search passes over the lines below the key.
    BuildQuickIndex(1);
    before = FindRecordLinesScanned;
    EXPECT_EQ(Found("F", "box", 0, 0, {}), "-");
    EXPECT_LE(FindRecordLinesScanned - before, 6);
}

TEST_F(Lookup, LineKeysGiveTheSameResultAsFoldingEachLine)
{
    const char s = FieldSep;
    std::vector<std::string> lines;
    const std::string thirty(30, 'q');
    for (int i = 0; i < 1500; ++i) {
        const std::string word = {char('a' + i / 676 % 26), char('a' + i / 26 % 26), char('a' + i % 26)};
        lines.push_back(Rec(word, "1", std::to_string(1 + i % 4), "#" + word));
        if (i % 50 == 0) {
            // Words alike in their first 30 letters: the type orders the
            // records, against the order of the whole words.
            lines.push_back(Rec(word + thirty + "z", "1", "", "#long-z"));
            lines.push_back(Rec(word + thirty + "b", "2", "", "#long-b"));
        }
        if (i % 170 == 0) {
            // A "(" whose ")" stands in a later field: the line's key is "A".
            lines.push_back(std::string("(") + word + s + "1" + s + s + s + s + s + s + s + "x) a" + s + s + "#paren");
        }
    }
    DataLine[1].Clear();
    DataLine[1].Append(lines);
    RecCount[1] = static_cast<int32_t>(lines.size());
    DataUnsorted[1] = true;
    SortLangData(1);
    BuildQuickIndex(1);
    ASSERT_FALSE(KeyFallBack[1].empty());

    std::vector<std::string> words;
    std::string fields[1];
    for (const std::string& line : Lines(1)) {
        SplitFields(line, FieldSep, fields, 0);
        words.push_back(fields[0]);
        words.push_back(fields[0] + "m"); // absent words too
    }
    auto results = [&words] {
        std::vector<int32_t> got;
        for (const std::string& word : words) {
            int32_t found = 0;
            FindRecord("X", word, 0, 0, 1, found, 0, 0, 0, 0, 0);
            got.push_back(found);
            FindRecord("F", word, 1, 0, 1, found, 2, 0, 0, 0, 0);
            got.push_back(found);
        }
        return got;
    };
    const std::vector<int32_t> keyed = results();
    // Nearly every present word is found ("X" of each present word sits at
    // every fourth place); not so the bracketed words, whose line keys are
    // another word's, and some of the words longer than 30 letters, whose
    // index start may lie behind them.
    int missing = 0;
    for (size_t i = 0; i < keyed.size(); i += 4)
        missing += keyed[i] == 0;
    EXPECT_LT(missing, 100);
    const auto cube = IndexPos[1];
    LineKey[1].clear();
    ASSERT_EQ(IndexPos[1], cube);
    const std::vector<int32_t> folded = results();
    ASSERT_EQ(keyed.size(), folded.size());
    for (size_t i = 0; i < keyed.size(); ++i)
        EXPECT_EQ(keyed[i], folded[i]) << "'" << words[i / 2] << "' " << (i % 2 ? "F" : "X");
}

TEST_F(Lookup, LanguageWithoutRecords)
{
    int32_t found = -1;
    FindRecord("F", "bank", 0, 0, 3, found, 0, 0, 0, 0, 0);
    EXPECT_EQ(found, 0);
}

TEST_F(Lookup, SameResultAsAScanFromTheFirstRecord)
{
    // 3000 records: words of three letters, each with one to three senses,
    // so that the index gives starts well inside the table.
    std::vector<std::string> lines;
    for (int i = 0; lines.size() < 3000; ++i) {
        std::string word = {char('a' + i / 676 % 26), char('a' + i / 26 % 26), char('a' + i % 26)};
        for (int sense = 0; sense <= i % 3; ++sense)
            lines.push_back(Rec(word, std::to_string(1 + sense), std::to_string(3 + sense),
                                "#" + word + std::to_string(sense)));
    }
    DataLine[1].Clear();
    DataLine[1].Append(lines);
    RecCount[1] = static_cast<int32_t>(lines.size());
    BuildQuickIndex(1);
    for (int32_t i = 1; i <= RecCount[1]; i += 7) {
        std::string word, fields[1];
        SplitFields(DataLine[1][i], FieldSep, fields, 0);
        word = fields[0];
        int32_t first = 0;
        for (int32_t j = 1; j <= RecCount[1] && first == 0; ++j) {
            SplitFields(DataLine[1][j], FieldSep, fields, 0);
            if (fields[0] == word)
                first = j;
        }
        int32_t found = 0;
        FindRecord("X", word, 0, 0, 1, found, 0, 0, 0, 0, 0);
        EXPECT_EQ(found, first) << word;
        // The sense with category 4 is the second one, where there is one.
        FindRecord("F", word, 0, 0, 1, found, 4, 0, 0, 0, 0);
        const bool hasSecond = first < RecCount[1] && DataLine[1][first + 1].rfind(word + FieldSep, 0) == 0;
        EXPECT_EQ(found, hasSecond ? first + 1 : 0) << word;
    }
}

TEST(MatchCategories, Compatibility)
{
    messtext::ResetControlFiles();
    messtext::SetCatFlag(1, 7, true);
    struct Case {
        const char* mode;
        std::array<int8_t, 5> s;
        std::array<int8_t, 5> r;
        bool compatible;
    };
    const Case cases[] = {
        {"F", {3}, {3}, true},
        {"F", {3}, {3, 7}, true},       // 7 is neutral
        {"F", {3}, {3, 8}, false},      // r = 2, m = 1
        {"F", {3, 5}, {3}, false},      // s = 2, m = 1
        {"F", {}, {8}, false},
        {"F", {}, {7}, true},
        {"F", {}, {}, true},
        {"F", {7}, {}, true},
        {"F", {3}, {3, 3}, false},      // r = 2, m = 1
        {"F", {3, 3}, {3}, true},       // s = 2, m = 2, r = 1: m = max
        {"F", {3, 3}, {3, 3}, true},
        {"F", {5, 3}, {3, 5}, true},    // order plays no part
        {"F", {3}, {3, -56}, true},     // negative numbers play no part
        {"F", {3}, {0, 0, 0, 0, 3}, true},
        {"C", {3}, {3, 8}, false},
        {"N", {3}, {8, 9}, true},
        {"N", {}, {8}, true},
    };
    for (const Case& c : cases) {
        auto show = [](const std::array<int8_t, 5>& v) {
            std::string t;
            for (int8_t x : v)
                t += std::to_string(x) + " ";
            return t;
        };
        EXPECT_EQ(MatchCategories(c.mode, 1, c.s[0], c.s[1], c.s[2], c.s[3], c.s[4], c.r[0], c.r[1],
                                  c.r[2], c.r[3], c.r[4]),
                  c.compatible)
            << c.mode << " S " << show(c.s) << "R " << show(c.r);
    }
    // Neutral only for the language whose control file marks it.
    EXPECT_FALSE(MatchCategories("F", 2, 3, 0, 0, 0, 0, 3, 7, 0, 0, 0));
    messtext::ResetControlFiles();
}

} // namespace

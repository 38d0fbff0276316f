/*
 * Feeds record lines written by hand to the slots and checks what parsing fills in and what
 * composing writes back. Most tests set RecLine of a slot, call ParseRecord and read the slot's
 * global arrays; Recompose goes on to BuildRecLine, so a test can compare the normalised line and
 * run it through a second time. The slots are globals that the tests share, so the fixture empties
 * them before a test, and FillJunk puts stale content in where a parse has to replace it.
 * Splitting, reading the head alone, and saving and restoring the slots are tested beside this
 * path.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/appstate.h"
#include "texts/messtext.h"
#include "engine/records.h"
#include "platform/core/rtl.h"

using namespace common;

namespace {

// Joins fields with the field separator, as a data file writes them.
std::string Line(const std::vector<std::string>& fields)
{
    std::string out;
    // A separator goes before every field but the first, so the line has none at its end. A test
    // that expects the closing separator of a composed line adds it itself.
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i)
            out += FieldSep;
        out += fields[i];
    }
    return out;
}

class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        messtext::ResetControlFiles();
        // With eight languages a ninth translation group is out of range, which TranslationField
        // relies on.
        messtext::NLang = 8;
        for (int s = 0; s < SlotCount; ++s) {
            RecLine[s].clear();
            ClearCurRecord(s);
        }
    }
    void TearDown() override { messtext::ResetControlFiles(); }

    // Parses line into slot s and composes it again with the collation of d.
    static std::string Recompose(const std::string& line, int s = 1, int d = 1)
    {
        // Slot s is source and target at once: BuildRecLine writes over the line that was parsed.
        // When ParseRecord throws, the given line is still in RecLine[s].
        RecLine[s] = line;
        ParseRecord(s);
        BuildRecLine(s, d);
        return RecLine[s];
    }

    // Fills slot s with content that a parse must replace entirely.
    static void FillJunk(int s)
    {
        // The values differ from what an empty record gives, and the lists are filled from index 0
        // to their end, so a leftover shows at whichever place a test looks. RecLine is not
        // touched here.
        RecWord[s] = "old";
        RecVariant[s] = "oldvar";
        RecMark[s] = 1;
        RecType[s] = 9;
        RecGender[s] = 9;
        RecAux[s] = 9;
        RecPTense[s] = "pt";
        RecPPart[s] = "pp";
        RecLevel[s] = 9;
        RecCat[s].fill(9);
        for (auto& w : RecSyn[s])
            w = "syn";
        for (auto& w : RecAnt[s])
            w = "ant";
        for (auto& l : RecTrans[s])
            for (auto& w : l)
                w = "tr";
    }
};

TEST_F(RecordsTest, SplitFieldsTable)
{
    struct Case {
        const char* line;
        char sep;
        std::vector<std::string> fields; // expected fields 0..high
    };
    // The number of expected fields also sets high: six strings mean high 5. In the first row the
    // text ends after field 3, so fields 4 and 5 show that places the line does not reach are
    // cleared.
    const Case cases[] = {
        {"a,,b,", ',', {"a", "", "b", "", "", ""}},
        {"", ',', {"", "", ""}},
        {",a", ',', {"", "a", ""}},
        {"abc", ',', {"abc", "", ""}},
        {",,", ',', {"", "", ""}},
        {" a , b ", ',', {" a ", " b ", ""}},
        {"a b  c", ' ', {"a", "b", "", "c"}},
        // More fields than the array holds: the rest is dropped.
        {"a,b,c,d", ',', {"a", "b"}},
        {"a,b,", ',', {"a", "b"}},
    };
    for (const Case& c : cases) {
        const int high = static_cast<int>(c.fields.size()) - 1;
        // One guard element beyond the caller's array must stay untouched.
        std::vector<std::string> fields(c.fields.size() + 1, "prefilled");
        fields.back() = "guard";
        SplitFields(c.line, c.sep, fields.data(), high);
        for (int i = 0; i <= high; ++i)
            EXPECT_EQ(fields[i], c.fields[i]) << "line '" << c.line << "' field " << i;
        EXPECT_EQ(fields.back(), "guard") << "line '" << c.line << "'";
    }
}

// Lines of every length up to four blocks of sixteen bytes, with separators
// in every place of a block, runs of them and more than the fields wanted:
// SplitFieldViews and LineFields against splitting byte by byte.
TEST_F(RecordsTest, FieldViewsOfLongLinesAsSplitByteByByte)
{
    auto reference = [](std::string_view line, int high) {
        std::vector<std::string> fields(static_cast<size_t>(high) + 1);
        int k = 0;
        // k moves on at separators alone, because the second test runs after the first held. With
        // high 0 the line "x`x" gives k = 1 at the separator and stops, so the result is "x" and
        // the rest is dropped.
        for (char c : line) {
            if (c == FieldSep && ++k > high)
                break;
            if (c != FieldSep)
                fields[static_cast<size_t>(k)] += c;
        }
        return fields;
    };
    uint32_t seed = 7;
    for (size_t length = 0; length <= 64; ++length) {
        for (int pattern = 0; pattern < 24; ++pattern) {
            // A separator at every pattern-th byte, or at pseudo-random ones.
            std::string line(length, 'x');
            for (size_t i = 0; i < length; ++i) {
                // Unsigned arithmetic wraps by definition, so the fixed start value gives the same
                // lines on every run.
                seed = seed * 1103515245u + 12345u;
                // Patterns 0 to 11 are regular: pattern 0 gives nothing but separators, pattern 3
                // puts them at indexes 3, 7, 11 and so on. Patterns 12 to 23 look at two higher
                // bits of seed, which hits about one byte in four, and differ from each other
                // because seed runs on between lines.
                const bool sep = pattern < 12 ? (i + 1) % static_cast<size_t>(pattern + 1) == 0 : (seed >> 16) % 4 == 0;
                if (sep)
                    line[i] = FieldSep;
            }
            SCOPED_TRACE("line '" + line + "'");
            for (int high : {0, 3, RecordFields - 1, 20}) {
                std::vector<std::string_view> views(static_cast<size_t>(high) + 1, "prefilled");
                SplitFieldViews(line, FieldSep, views.data(), high);
                const std::vector<std::string> expected = reference(line, high);
                // The views own no text, so they are copied into strings before the comparison
                // with the reference.
                EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), expected) << "high " << high;
            }
            const LineFields fields(line);
            const std::vector<std::string> expected = reference(line, RecordFields - 1);
            for (int k = 0; k < RecordFields; ++k)
                EXPECT_EQ(fields.Field(k), expected[static_cast<size_t>(k)]) << "field " << k;
        }
    }
}

TEST_F(RecordsTest, HeadwordVariantAndMark)
{
    struct Case {
        const char* field0;
        const char* word;
        const char* variant;
        int mark;
    };
    // The first '#' ends word and variant alike, so the "^2" in "bank#1^2" comes too late to be a
    // variant. Before it the first '^' divides and later ones belong to the variant, as in "a^b".
    // The mark is 1 when a '1' comes right after the '#', whatever follows: "bank#10" has it,
    // "bank#2" does not.
    const Case cases[] = {
        {"bank^2#1", "bank", "2", 1},  {"bank#1^2", "bank", "", 1},
        {"bank#2", "bank", "", 0},     {"bank#", "bank", "", 0},
        {"^2", "", "2", 0},            {"bank#10", "bank", "", 1},
        {"bank^2#2", "bank", "2", 0},  {"bank^2#", "bank", "2", 0},
        {"bank^a^b#1", "bank", "a^b", 1}, {"bank^", "bank", "", 0},
        {"#1", "", "", 1},             {"bank", "bank", "", 0},
        {"", "", "", 0},               {"b a n k", "b a n k", "", 0},
    };
    for (const Case& c : cases) {
        // Junk goes in before every row, so an expected empty variant or a mark of 0 has to come
        // from this parse and not from the row before.
        FillJunk(1);
        RecLine[1] = std::string(c.field0) + "`1";
        ParseRecord(1);
        EXPECT_EQ(RecWord[1], c.word) << c.field0;
        EXPECT_EQ(RecVariant[1], c.variant) << c.field0;
        EXPECT_EQ(RecMark[1], c.mark) << c.field0;
    }
}

TEST_F(RecordsTest, WordTypeNumbers)
{
    struct Case {
        const char* field1;
        int type;
    };
    // The type keeps the low eight bits as a signed number: 300 is 256 + 44 and gives 44, 200
    // gives 200 - 256 = -56, and 256 gives 0.
    const Case good[] = {{"", 0}, {" ", 0}, {"05", 5}, {" 5", 5}, {"300", 44}, {"200", -56},
                         {"-1", -1}, {"+7", 7}, {"$1F", 31}, {"0x10", 16}, {"256", 0},
                         {"\t5", 0}}; // starts below the space: blank, not converted
    for (const Case& c : good) {
        RecLine[1] = std::string("w`") + c.field1 + "`";
        ASSERT_NO_THROW(ParseRecord(1)) << "'" << c.field1 << "'";
        EXPECT_EQ(RecType[1], c.type) << "'" << c.field1 << "'";
    }
    // A field is blank when it does not compare greater than one space. Two spaces are longer than
    // one, so "  " is not blank, goes to the conversion and fails, while a single space reads as
    // 0. A leading blank is accepted by the conversion, a trailing one is not.
    const char* bad[] = {"5 ", "  ", "x", "-", "+", "5x", "2147483648"};
    for (const char* b : bad) {
        RecLine[1] = std::string("w`") + b + "`";
        try {
            ParseRecord(1);
            ADD_FAILURE() << "no error for '" << b << "'";
        } catch (const rtl::EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + std::string(b) + "' is not a valid integer value");
        }
    }
}

TEST_F(RecordsTest, OtherNumberFields)
{
    // Fields 3, 4 and 7 are read like the word type: 300 is reduced to 44, and the blank before 12
    // does no harm.
    RecLine[1] = "w`1``300`-2`past`part` 12";
    ParseRecord(1);
    EXPECT_EQ(RecGender[1], 44);
    EXPECT_EQ(RecAux[1], -2);
    EXPECT_EQ(RecPTense[1], "past");
    EXPECT_EQ(RecPPart[1], "part");
    EXPECT_EQ(RecLevel[1], 12);
    // Texts are taken unchanged, blanks included.
    RecLine[1] = "w`1```` ran ` ";
    ParseRecord(1);
    EXPECT_EQ(RecPTense[1], " ran ");
    // A single blank would read as 0 in a number field, but this field is text and keeps it.
    EXPECT_EQ(RecPPart[1], " ");
}

TEST_F(RecordsTest, CategoryField)
{
    struct Case {
        const char* field2;
        std::array<int, 5> cats;
    };
    // A '^' moves on to the next place whether or not the item held anything, so "3^^7" fills
    // places 1 and 3 and leaves place 2 at 0.
    const Case cases[] = {
        {"7^3", {7, 3, 0, 0, 0}},        {"3^^7", {3, 0, 7, 0, 0}},
        {"1^2^3^4^5^6", {1, 2, 3, 4, 5}}, {"3^", {3, 0, 0, 0, 0}},
        {"^", {0, 0, 0, 0, 0}},          {"", {0, 0, 0, 0, 0}},
        {" ", {0, 0, 0, 0, 0}},          {"^^^^^9", {0, 0, 0, 0, 0}},
        {"1^2^3^4^5^x", {1, 2, 3, 4, 5}}, // the 6th item is never converted
        {"3^200", {3, -56, 0, 0, 0}},    {" 4^ ^5", {4, 0, 5, 0, 0}},
        {"\x01^5", {0, 0, 0, 0, 0}},     // a blank field is not read at all
    };
    for (const Case& c : cases) {
        RecLine[1] = std::string("w`1`") + c.field2 + "`2";
        ASSERT_NO_THROW(ParseRecord(1)) << "'" << c.field2 << "'";
        // RecCat counts its places from 1, the expected array from 0.
        for (int k = 1; k <= MaxCats; ++k)
            EXPECT_EQ(RecCat[1][k], c.cats[k - 1]) << "'" << c.field2 << "' position " << k;
        // Field 3 is read after the categories, so the 2 shows that surplus items or a blank field
        // 2 did not upset the rest of the parse.
        EXPECT_EQ(RecGender[1], 2) << "'" << c.field2 << "'";
    }
}

TEST_F(RecordsTest, ConversionErrorKeepsWhatWasReadBefore)
{
    struct Case {
        const char* line;
        const char* failing;
        int cat1;     // RecCat[1] after the failure
        int type;     // RecType after the failure
    };
    // The fields are read in order and nothing is rolled back at a bad number. In "4^x^5" place 1
    // already has its 4 when x stops the parse, and in the last row the type itself fails, so no
    // category is read at all.
    const Case cases[] = {
        {"w^v#1`1`3 ^7`2`1`pt`pp`3`s`a`#t", "3 ", 0, 1},
        {"w^v#1`1`4^x^5`2`1`pt`pp`3`s`a`#t", "x", 4, 1},
        {"w^v#1`q`4`2`1`pt`pp`3`s`a`#t", "q", 0, 0},
    };
    for (const Case& c : cases) {
        // What lies behind the failing field must be empty, not junk, which holds only if the slot
        // is cleared before the first conversion.
        FillJunk(1);
        RecLine[1] = c.line;
        try {
            ParseRecord(1);
            ADD_FAILURE() << "no error for " << c.line;
        } catch (const rtl::EConvertError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "'" + std::string(c.failing) + "' is not a valid integer value")
                << c.line;
        }
        EXPECT_EQ(RecWord[1], "w") << c.line;
        EXPECT_EQ(RecVariant[1], "v") << c.line;
        EXPECT_EQ(RecMark[1], 1) << c.line;
        EXPECT_EQ(RecType[1], c.type) << c.line;
        EXPECT_EQ(RecCat[1][1], c.cat1) << c.line;
        for (int k = 2; k <= MaxCats; ++k)
            EXPECT_EQ(RecCat[1][k], 0) << c.line;
        EXPECT_EQ(RecGender[1], 0) << c.line;
        EXPECT_EQ(RecAux[1], 0) << c.line;
        EXPECT_EQ(RecPTense[1], "") << c.line;
        EXPECT_EQ(RecLevel[1], 0) << c.line;
        EXPECT_EQ(RecSyn[1][1], "") << c.line;
        EXPECT_EQ(RecAnt[1][1], "") << c.line;
        EXPECT_EQ(RecTrans[1][1][1], "") << c.line;
        // The line survives the failure, so it is still there to be reported.
        EXPECT_EQ(RecLine[1], c.line);
    }
}

TEST_F(RecordsTest, RelatedWordFields)
{
    std::string many;
    for (int i = 1; i <= 25; ++i)
        many += (i > 1 ? "^w" : "w") + std::to_string(i);
    RecLine[1] = "w`1```````" + many + "`a^^b";
    ParseRecord(1);
    for (int k = 1; k <= MaxSyn; ++k)
        EXPECT_EQ(RecSyn[1][k], "w" + std::to_string(k)) << k;
    // The surplus words of field 8 do not reach field 9, which fills its own list from place 1.
    // The empty item between the two '^' keeps place 2.
    EXPECT_EQ(RecAnt[1][1], "a");
    EXPECT_EQ(RecAnt[1][2], "");
    EXPECT_EQ(RecAnt[1][3], "b");
    EXPECT_EQ(RecAnt[1][4], "");
}

TEST_F(RecordsTest, TranslationField)
{
    // A '#' goes to the next language and starts its places at 1 again, a '^' goes to the next
    // place. The leading '#' therefore leaves language 1 empty and puts "oever" at [2][1].
    RecLine[1] = "w`1`````````#oever^bank#Ufer";
    ParseRecord(1);
    EXPECT_EQ(RecTrans[1][1][1], "");
    EXPECT_EQ(RecTrans[1][2][1], "oever");
    EXPECT_EQ(RecTrans[1][2][2], "bank");
    EXPECT_EQ(RecTrans[1][2][3], "");
    EXPECT_EQ(RecTrans[1][3][1], "Ufer");

    // A ninth group is not read.
    RecLine[1] = "w`1`````````1#2#3#4#5#6#7#8#9";
    ParseRecord(1);
    for (int l = 1; l <= 8; ++l)
        EXPECT_EQ(RecTrans[1][l][1], std::to_string(l)) << l;
    EXPECT_EQ(Recompose(RecLine[1]), "w`1`````````1#2#3#4#5#6#7#8`");

    // A 21st translation in language 2 ends the whole field.
    std::string group;
    for (int i = 1; i <= 21; ++i)
        group += (i > 1 ? "^t" : "t") + std::to_string(i);
    RecLine[1] = "w`1`````````a#" + group + "#c#d";
    ParseRecord(1);
    EXPECT_EQ(RecTrans[1][1][1], "a");
    for (int k = 1; k <= MaxTrans; ++k)
        EXPECT_EQ(RecTrans[1][2][k], "t" + std::to_string(k)) << k;
    // Groups 3 and 4 have text in the line and still stay empty: reading stops at the surplus
    // translation instead of skipping ahead to the next '#'.
    for (int l = 3; l <= 8; ++l)
        EXPECT_EQ(RecTrans[1][l][1], "") << l;

    // An empty place inside a group is read, and lost on composing.
    RecLine[1] = "w`1`````````a^^b";
    ParseRecord(1);
    EXPECT_EQ(RecTrans[1][1][1], "a");
    EXPECT_EQ(RecTrans[1][1][2], "");
    EXPECT_EQ(RecTrans[1][1][3], "b");
    // Composing ends a group at the first empty place after place 1, so b goes together with the
    // gap. An empty place 1 does not end it: ComposeNormalisations keeps "^b".
    BuildRecLine(1, 1);
    EXPECT_EQ(RecLine[1], "w`1`````````a#######`");
}

TEST_F(RecordsTest, LineWithoutSeparator)
{
    FillJunk(2);
    RecLine[2] = "bank^2#1";
    ParseRecord(2);
    EXPECT_EQ(RecWord[2], "bank");
    EXPECT_EQ(RecVariant[2], "2");
    EXPECT_EQ(RecMark[2], 1);
    EXPECT_EQ(RecType[2], 0);
    EXPECT_EQ(RecCat[2][1], 0);
    EXPECT_EQ(RecSyn[2][1], "");
    EXPECT_EQ(RecTrans[2][1][1], "");
}

TEST_F(RecordsTest, ClearedSlotComposes)
{
    FillJunk(0);
    ClearCurRecord(0);
    // Slot and collation are independent of each other: slot 0 is composed with language 3. The
    // type is written even when it is 0, whereas a 0 in the other number fields leaves them empty.
    BuildRecLine(0, 3);
    EXPECT_EQ(RecLine[0], "`0`````````#######`");
}

TEST_F(RecordsTest, EnglishBankRoundTrip)
{
    const std::string line = Line({"bank^2#1", "1", "7^3", "2", "1", "ran", "run", "3",
                                   "shore^side^bank", "top^shore", "#oever^bank#Ufer"});
    // The mark goes, and the categories come out in ascending order. The headword "bank" is
    // dropped from field 8, and "shore" from field 9 because field 8 has it already. The
    // translations are filled up to eight groups, which makes seven '#'.
    const std::string expected = Line({"bank^2", "1", "3^7", "2", "1", "ran", "run", "3",
                                       "shore^side", "top", "#oever^bank#Ufer#####"}) + "`";
    EXPECT_EQ(Recompose(line), expected);
    // A composed line is a fixed point.
    EXPECT_EQ(Recompose(expected), expected);
    std::array<std::string, 13> fields;
    // The record ends with field 10; the closing separator opens one more field, number 11, with
    // nothing in it.
    SplitFields(expected, FieldSep, fields.data(), 12);
    EXPECT_EQ(fields[11], "");
}

TEST_F(RecordsTest, ComposeNormalisations)
{
    struct Case {
        const char* line;
        const char* composed;
    };
    // In fields 3, 4 and 7 a value below 1 is written as nothing, while the type keeps its 0 or
    // its sign. Values are judged after the reduction to eight bits, so 300 comes out as 44 and
    // 200, now -56, disappears. Categories are sorted and repeats removed, but one negative
    // category empties the whole field, as in "3^200".
    const Case cases[] = {
        {"w`005", "w`5`````````#######`"},
        {"w`", "w`0`````````#######`"},
        {"w`-3", "w`-3`````````#######`"},
        {"w`1``0`0```0", "w`1`````````#######`"},
        {"w`1``-3`200```-1", "w`1`````````#######`"},
        {"w`1``300", "w`1``44```````#######`"},
        {"w`1`3^200", "w`1`````````#######`"},
        {"w`1`7^3^7", "w`1`3^7````````#######`"},
        {"w`1`^5^^2", "w`1`2^5````````#######`"},
        {"w`1`5^-2^3", "w`1`````````#######`"},
        {"w^ #1`1", "w`1`````````#######`"},
        {"w^v#1`1", "w^v`1`````````#######`"},
        {"w#1^v`1", "w`1`````````#######`"},
        {"w`1`````````a#b#c#d#e#f#g#h`x`y", "w`1`````````a#b#c#d#e#f#g#h`"},
        {"w`1`````````^b", "w`1`````````^b#######`"},
        {"w`1`````````a^ ^b", "w`1`````````a#######`"},
        // Related words: cleaned, ordered by key, duplicate keys removed.
        {"w`1```````b^a^A", "w`1```````a^b``#######`"},
        {"w`1```````w^x`w^x^y", "w`1```````x`w^y`#######`"},
        {"w`1```````^^z^^y`", "w`1```````y^z``#######`"},
        {"w`1```````-^a", "w`1```````-^a``#######`"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Recompose(c.line), c.composed) << c.line;
        // A composed line must come back unchanged, so one pass has to settle order, repeats and
        // number forms completely.
        EXPECT_EQ(Recompose(c.composed), c.composed) << "again: " << c.line;
    }
}

TEST_F(RecordsTest, ComposeUsesTheCollationOfD)
{
    // German drops "sich " before comparing: the later item with the equal
    // key goes, and the order follows the key.
    const std::string line = "x`1```````waschen^Haus^sich waschen^\xC4pfel";
    // The byte C4 folds to A in the key, which puts this word first. The words themselves are
    // written as they came.
    EXPECT_EQ(Recompose(line, 0, 3), "x`1```````\xC4pfel^Haus^waschen``#######`");
    // Language 1 has no such prefix, so "sich waschen" has a key that begins with S. It differs
    // from the key of "waschen", and both items stay.
    EXPECT_EQ(Recompose(line, 0, 1), "x`1```````\xC4pfel^Haus^sich waschen^waschen``#######`");
}

TEST_F(RecordsTest, ReadRecordHeadAgainstParseRecord)
{
    struct Case {
        const char* line;
        const char* word;
        int32_t type;
        int gender;
        std::array<int, 5> cats;
    };
    // The head gives the type in full, so 300 and 2147483647 come through, but gender and
    // categories are cut to eight bits: 260 gives 260 - 256 = 4.
    const Case cases[] = {
        {"bank^2#1`300`3^`260", "bank", 300, 4, {3, 0, 0, 0, 0}},
        {"bank#1^2`-1`3^^7", "bank", -1, 0, {3, 0, 7, 0, 0}},
        {"w`2147483647`1^2^3^4^5^x`1", "w", 2147483647, 1, {1, 2, 3, 4, 5}},
        // A blank but not empty field 2 is still read here.
        {"w`1`\x01^5`2", "w", 1, 2, {0, 5, 0, 0, 0}},
        {"w", "w", 0, 0, {0, 0, 0, 0, 0}},
        {"", "", 0, 0, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        FillJunk(1);
        RecLine[1] = "untouched";
        std::string word = "junk";
        int32_t type = 99;
        int8_t g = 9, c1 = 9, c2 = 9, c3 = 9, c4 = 9, c5 = 9;
        // The expected values are the same for all eight values of d, so the language must not
        // change what is read here.
        for (int d = 1; d <= 8; ++d) {
            ReadRecordHead(d, c.line, word, type, g, c1, c2, c3, c4, c5);
            EXPECT_EQ(word, c.word) << c.line << " d=" << d;
            EXPECT_EQ(type, c.type) << c.line << " d=" << d;
            EXPECT_EQ(g, c.gender) << c.line << " d=" << d;
            const std::array<int, 5> got = {c1, c2, c3, c4, c5};
            EXPECT_EQ(got, c.cats) << c.line << " d=" << d;
        }
        // The results go out through the references alone; the slots keep their junk.
        EXPECT_EQ(RecWord[1], "old") << c.line;
        EXPECT_EQ(RecLine[1], "untouched") << c.line;
    }
    // ParseRecord keeps only the low 8 bits and skips a blank field 2.
    RecLine[1] = "bank`300`\x01^5";
    ParseRecord(1);
    EXPECT_EQ(RecType[1], 44);
    EXPECT_EQ(RecCat[1][2], 0);

    // The checks below look for the throw only, and none of these variables is read afterwards.
    std::string word;
    int32_t type;
    int8_t g, c1, c2, c3, c4, c5;
    EXPECT_THROW(ReadRecordHead(1, "w`x", word, type, g, c1, c2, c3, c4, c5), rtl::EConvertError);
    EXPECT_THROW(ReadRecordHead(1, "w`1`3 ", word, type, g, c1, c2, c3, c4, c5),
                 rtl::EConvertError);
    EXPECT_THROW(ReadRecordHead(1, "w`1`3`  ", word, type, g, c1, c2, c3, c4, c5),
                 rtl::EConvertError);
}

TEST_F(RecordsTest, SaveAndRestore)
{
    for (int s = 0; s <= 8; ++s) {
        // The slot's own number goes into the type, a category, a related word and a translation,
        // so content that ends up in the wrong slot shows.
        RecLine[s] = "x`" + std::to_string(s) + "`" + std::to_string(s) + "^9`1`2`p`q`3`s" +
                     std::to_string(s) + "`a`#t" + std::to_string(s);
        RecLine[s][0] = static_cast<char>('a' + s);
        ParseRecord(s);
        // A parse gives a mark of 0 or 1 only; the slot number set here tells the slots apart.
        RecMark[s] = static_cast<int8_t>(s);
        RecVariant[s] = "v" + std::to_string(s);
    }
    std::array<std::string, SlotCount> before;
    for (int s = 0; s <= 8; ++s) {
        // Slot 0 belongs to no language, so it is composed with language 1.
        BuildRecLine(s, s == 0 ? 1 : s);
        before[s] = RecLine[s];
    }
    SaveCurRecords();
    for (int s = 0; s <= 8; ++s) {
        RecLine[s] = "zzz`1";
        ParseRecord(s);
    }
    RestoreCurRecords();
    for (int s = 1; s <= 8; ++s) {
        // This check has to come before BuildRecLine below, which writes over RecLine[s].
        EXPECT_EQ(RecLine[s], "zzz`1") << "slot " << s << ": the line is not saved";
        // The mark is compared by itself, because a composed line does not contain it.
        EXPECT_EQ(RecMark[s], s) << s;
        BuildRecLine(s, s);
        EXPECT_EQ(RecLine[s], before[s]) << "slot " << s;
    }
    EXPECT_EQ(RecWord[0], "zzz") << "the scratch slot has no saved copy";
}

TEST_F(RecordsTest, SaveCoversOnlyNLangSlots)
{
    // Three languages mean slots 1 to 3, so the change to slot 5 outlasts the restore.
    messtext::NLang = 3;
    RecWord[2] = "two";
    RecWord[5] = "five";
    SaveCurRecords();
    RecWord[2] = "changed";
    RecWord[5] = "changed";
    RestoreCurRecords();
    EXPECT_EQ(RecWord[2], "two");
    EXPECT_EQ(RecWord[5], "changed");
}

} // namespace

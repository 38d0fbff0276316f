/*
 * Pins down the text keys by which words and whole records are ordered and matched, comparing
 * MakeSortKey and MakeRecordKey with keys written out by hand. MakeSortKey takes a language number
 * and a text; MakeRecordKey takes a complete line, and its cases show the word key cut or padded
 * to 30 characters and followed by parts taken from fields 1, 3 and 2. Both depend on global
 * tables in messtext, so a test that needs a font character or a category flag sets it before
 * asking for a key. The later tests check order and equality between keys instead of their exact
 * text.
 */
#include <gtest/gtest.h>

#include <string>

#include "texts/messtext.h"
#include "engine/records.h"
#include "platform/core/rtl.h"
#include "engine/sortkeys.h"
#include "tests/support/testsupport.h"

using namespace common;
using testsupport::Show;

namespace {

// The messtext tables are global, so they are reset on both sides of a test. A flag set in one
// test would otherwise change the keys expected in the next.
class SortKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first so that it cannot undo the NLang set after it.
        messtext::ResetControlFiles();
        messtext::NLang = 8;
    }
    void TearDown() override { messtext::ResetControlFiles(); }
};

TEST_F(SortKeysTest, WesternKeys)
{
    struct Case {
        int d;
        std::string text;
        std::string key;
    };
    // Some cases splice in the FieldSep constant and others spell the backquote out, so the two
    // have to stay the same character.
    const std::string sep(1, FieldSep);
    // The number d decides which prefix is dropped: "be able" gives ABLE for 1 but BEABLE for 2. A
    // prefix goes only if it opens the text and a word follows, so "sich " stays SICH. Digits
    // vanish beside letters ("3D" gives D), while a text of digits alone is filled with zeros to
    // 16 places and a longer one is left whole.
    const Case cases[] = {
        // Reflexive and verb prefixes.
        {3, "sich waschen", "WASCHEN"},
        {3, "Sich Waschen", "WASCHEN"},
        {3, "waschen", "WASCHEN"},
        {2, "zich wassen", "WASSEN"},
        {4, "se laver", "LAVER"},
        {4, "s'asseoir", "ASSEOIR"},
        {4, "s'a", "A"},
        {4, "s'", "S"},
        {1, "be able", "ABLE"},
        {2, "be able", "BEABLE"},
        {5, "sich waschen", "SICHWASCHEN"},
        {1, "bee", "BEE"},
        {1, "be a", "A"},
        {3, "sich ", "SICH"},
        {3, "sich x", "X"},
        {4, "se", "SE"},
        {4, "se ", "SE"},
        {3, " sich waschen", "SICHWASCHEN"},
        // Bracketed groups.
        {1, "(to) be able", "ABLE"},
        {1, "(abc) word", "WORD"},
        {1, "(abc)de", "DE"},
        {1, "(x)w", "XW"},
        {1, "(abc", "ABC"},
        {1, "(abc)", "ABC"},
        {1, "(a)  b", "B"},
        {3, "(sich) waschen", "WASCHEN"},
        {1, "x(abc) word", "XABCWORD"},
        // The ")" is looked for beyond the first separator as well.
        {1, "(ab^cd)ef", "EF"},
        // Folding.
        {3, "\xD6l", "OL"},
        {3, "Stra\xDF" "e", "STRASE"},
        {4, "caf\xE9", "CAFE"},
        {4, "gar\xE7on", "GARCON"},
        {7, "ni\xF1o", "NI\xF1O"},
        {7, "NI\xD1O", "NI\xD1O"},
        {3, "\xC4pfel", "APFEL"},
        {3, "\xE4\xC0\xC1\xC2\xC3\xE0\xE1\xE2\xE3", "AAAAAAAAA"},
        {1, "\xC8\xC9\xCA\xCB\xE8\xE9\xEA\xEB", "EEEEEEEE"},
        {1, "\xCC\xCD\xCE\xCF\xEC\xED\xEE\xEF", "IIIIIIII"},
        {1, "\xD2\xD3\xD4\xD5\xD6\xF2\xF3\xF4\xF5\xF6", "OOOOOOOOOO"},
        {1, "\xD9\xDA\xDB\xDC\xF9\xFA\xFB\xFC", "UUUUUUUU"},
        {1, "\xC5\xC6\xD0\xD7\xD8\xDD\xDE\xE5\xE6\xF0\xF7\xF8\xFD\xFE\xFF",
         "\xC5\xC6\xD0\xD7\xD8\xDD\xDE\xE5\xE6\xF0\xF7\xF8\xFD\xFE\xFF"},
        {1, "\x80\xA0\xBF", "\x80\xA0\xBF"},
        {1, "[\\]_`{|}~", "[\\]_"}, // the backquote is the field separator: cut
        {1, "{|}~\x7F", "{|}~\x7F"},
        {1, "a[b", "A[B"},
        // Digits.
        {1, "3D", "D"},
        {1, "A-1", "A"},
        {1, "12 3", ""},
        {1, "42", "0000000000000042"},
        {1, "0042", "0000000000000042"},
        {1, "1234567890123456", "1234567890123456"},
        {1, "12345678901234567", "12345678901234567"},
        {1, "0", "0000000000000000"},
        {1, "(ab) 42", "0000000000000042"},
        {1, "42^7", "0000000000000042"},
        // Punctuation and empties.
        {1, "-", ""},
        {1, "...", ""},
        {1, "", ""},
        {1, "'hallo'", "HALLO"},
        {1, " \t\x01", ""},
        // Only the text before the first separator counts.
        {1, "word^variant#1", "WORD"},
        {1, "word" + sep + "5" + sep + "3", "WORD"},
        {1, sep + "word", ""},
        {1, "word#1", "WORD"},
        {1, "^word", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Show(MakeSortKey(c.d, c.text)), Show(c.key)) << "d=" << c.d << " " << Show(c.text);
}

TEST_F(SortKeysTest, NonWesternCharacterSet)
{
    // Language 3 is switched too, because it drops "sich" in the Western cases and so shows here
    // that the prefix now stays.
    messtext::SetFontChar(6, 222);
    messtext::SetFontChar(3, 222);
    messtext::SetFontChar(5, 100); // 100 is still Western
    struct Case {
        int d;
        std::string text;
        std::string key;
    };
    // With font character 222 blanks, hyphens and digits survive and 8-bit characters are not
    // folded, yet a leading bracketed group is still removed and "42" still padded. "\xE4" stands
    // apart from "bc-1" because b and c are hex digits and would be read as part of the escape.
    const Case cases[] = {
        {6, "abc def", "ABC DEF"},
        {6, "(xy) abc def", "ABC DEF"},
        {6, "42", "0000000000000042"},
        {6, "\xE4" "bc-1", "\xE4" "BC-1"},
        {6, "abc^def", "ABC"},
        {3, "sich waschen", "SICH WASCHEN"},
        {5, "abc def", "ABCDEF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Show(MakeSortKey(c.d, c.text)), Show(c.key)) << "d=" << c.d << " " << Show(c.text);
}

TEST_F(SortKeysTest, KeysCompareAsUnsignedBytes)
{
    // An 8-bit character that folding keeps sorts after the capitals, and
    // a key that begins another sorts first.
    EXPECT_LT(MakeSortKey(7, "NIO"), MakeSortKey(7, "NI\xD1O"));
    // As a signed char 0xD1 would be -47 and sort before Z, which is 90; as an unsigned byte it is
    // 209 and sorts after it.
    EXPECT_LT(MakeSortKey(7, "ZZ"), MakeSortKey(7, "\xD1"));
    EXPECT_LT(MakeSortKey(1, "HAUS"), MakeSortKey(1, "HAUSE"));
    // The hyphen leaves an empty key, which sorts before everything else.
    EXPECT_LT(MakeSortKey(1, "-"), MakeSortKey(1, "A"));
    // Without the zeros "9" would sort after "10", since 9 is greater than 1 in the first place.
    EXPECT_LT(MakeSortKey(1, "9"), MakeSortKey(1, "10"));
}

// Builds the expected word part. The filler must be a blank, which sorts below the letters and so
// puts "haus" before "hausa". Note that resize also cuts a text longer than 30.
std::string Pad30(const std::string& s)
{
    std::string out = s;
    out.resize(30, ' ');
    return out;
}

TEST_F(SortKeysTest, RecordKeys)
{
    // The first argument is the language, the second a category number that this language treats
    // as neutral. So "3^7^9" gives 0309 for language 3, 0307 for language 1 and 0307090000 for
    // language 2, which has no flags.
    messtext::SetCatFlag(3, 7, true);
    messtext::SetCatFlag(3, 0, true);
    messtext::SetCatFlag(1, 9, true); // each language reads only its own column
    struct Case {
        int d;
        std::string line;
        std::string key;
    };
    // Field 1 is filled with a zero to two characters, field 3 follows, then up to five items of
    // field 2 in their given order. An empty item holds its place as 00, but a neutral one is
    // skipped and the next moves up. Wider items are not cut: "150^-3^-7" makes this part 11
    // characters long instead of 10.
    const Case cases[] = {
        {1, "haus`5`3^7`1", Pad30("HAUS") + "05" + "1" + "0307000000"},
        {1, "haus`5`3^`1", Pad30("HAUS") + "05" + "1" + "0300000000"},
        {1, "haus`5`3`1", Pad30("HAUS") + "05" + "1" + "0300000000"},
        {1, "haus`5`3^^5`1", Pad30("HAUS") + "05" + "1" + "0300050000"},
        {1, "haus`5`1^2^3^4^5^6`1", Pad30("HAUS") + "05" + "1" + "0102030405"},
        {1, "haus`5`1^2^3^4^5^x`1", Pad30("HAUS") + "05" + "1" + "0102030405"},
        {3, "haus`5`3^7^9`1", Pad30("HAUS") + "05" + "1" + "0309000000"},
        {3, "haus`5`7^7^7^7^7^7^1`1", Pad30("HAUS") + "05" + "1" + "0100000000"},
        {3, "haus`5`07^0`1", Pad30("HAUS") + "05" + "1" + "0000000000"},
        {1, "haus`5`3^7^9`1", Pad30("HAUS") + "05" + "1" + "0307000000"},
        {2, "haus`5`3^7^9`1", Pad30("HAUS") + "05" + "1" + "0307090000"},
        {1, "haus`5`5^3", Pad30("HAUS") + "05" + "0" + "0503000000"},
        {1, "haus`5`3^5", Pad30("HAUS") + "05" + "0" + "0305000000"},
        {1, "haus`5`007^ 7", Pad30("HAUS") + "05" + "0" + "007 7000000"},
        {1, "haus`5` ^7", Pad30("HAUS") + "05" + "0" + "00" "07000000"},
        {1, "haus`5`^", Pad30("HAUS") + "05" + "0" + "0000000000"},
        {1, "haus`5` ", Pad30("HAUS") + "05" + "0" + "0000000000"},
        // Numbers outside the mark table are never neutral.
        {3, "haus`5`150^-3^-7", Pad30("HAUS") + "05" + "0" + "150-3-70000"},
        // Fields 1 and 3 are taken as written.
        {1, "haus``", Pad30("HAUS") + "00" + "0" + "0000000000"},
        {1, "haus`0", Pad30("HAUS") + "00" + "0" + "0000000000"},
        {1, "haus`123`` ", Pad30("HAUS") + "123" + " " + "0000000000"},
        {1, "haus`x``ab", Pad30("HAUS") + "0x" + "ab" + "0000000000"},
        {1, "haus` ``\x01z", Pad30("HAUS") + "0 " + "0" + "0000000000"},
        {1, "haus```  x", Pad30("HAUS") + "00" + "  x" + "0000000000"},
        // The word part.
        {1, "haus^2#1`1", Pad30("HAUS") + "01" + "0" + "0000000000"},
        {1, "", Pad30("") + "00" + "0" + "0000000000"},
        {3, "sich waschen`1", Pad30("WASCHEN") + "01" + "0" + "0000000000"},
        {1, std::string(40, 'a') + "`1", std::string(30, 'A') + "01" + "0" + "0000000000"},
        {1, "12`1", Pad30("0000000000000012") + "01" + "0" + "0000000000"},
        // Fields after field 19 play no part, nor do fields 4 to 19.
        {1, "w`1`2`3`4`5`6`7`8`9`10`11`12`13`14`15`16`17`18`19`20",
         Pad30("W") + "01" + "3" + "0200000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Show(MakeRecordKey(c.d, c.line)), Show(c.key)) << "d=" << c.d << " " << Show(c.line);
}

TEST_F(SortKeysTest, RecordKeyWordPartTrimsBlanksOfNonWesternKeys)
{
    // This setting keeps blanks inside the key, so the ends have to be trimmed before padding: the
    // blank between B and C stays, while the outer blanks and the \x01 go.
    messtext::SetFontChar(6, 222);
    EXPECT_EQ(Show(MakeRecordKey(6, " ab c \x01`1")), Show(Pad30("AB C") + "01" + "0" + "0000000000"));
}

TEST_F(SortKeysTest, RecordKeyConversionErrors)
{
    messtext::SetCatFlag(3, 7, true);
    struct Case {
        int d;
        const char* line;
        // The item exactly as the error message quotes it, with its blanks.
        const char* failing;
    };
    // A blank after the digits fails, though RecordKeys accepts one before them. Two blanks fail
    // where a single one counts as empty. 2147483648 is one more than a signed 32-bit integer can
    // hold.
    const Case cases[] = {
        {1, "w`1`x", "x"},
        {1, "w`1`3 ^7", "3 "},
        {1, "w`1`3^  ", "  "},
        {3, "w`1`7^7^7^7^7^7^x", "x"}, // neutral items take no place, so x is reached
        {1, "w`1`2147483648", "2147483648"},
    };
    for (const Case& c : cases) {
        try {
            MakeRecordKey(c.d, c.line);
            // Reached only if no exception came; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "no error for " << c.line;
        } catch (const rtl::EConvertError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "'" + std::string(c.failing) + "' is not a valid integer value")
                << c.line;
        }
    }
    // Fields 1 and 3 are never converted.
    EXPECT_NO_THROW(MakeRecordKey(1, "w`x`1`y"));
}

TEST_F(SortKeysTest, RecordsThatAreOne)
{
    // The two words differ only in case and after the 30th character, where the word part ends, so
    // their keys are equal.
    const std::string a = std::string(30, 'x') + "abc`1`2^3`1";
    const std::string b = std::string(30, 'X') + "xyz`1`2^3`1";
    EXPECT_EQ(MakeRecordKey(1, a), MakeRecordKey(1, b));
    // Neither the dropped "sich" nor anything from the "^" on reaches the key.
    EXPECT_EQ(MakeRecordKey(3, "sich waschen`2`4`1"), MakeRecordKey(3, "waschen^x#1`2`4`1"));
    EXPECT_NE(MakeRecordKey(3, "waschen`2`4`1"), MakeRecordKey(3, "waschen`2`4`2"));
    EXPECT_EQ(MakeRecordKey(3, "waschen`2`4`1"), MakeRecordKey(3, "waschen`02`4`1"));
    // Zeros are added but never taken away: "2" and "02" both become 02, while "12" and "012" stay
    // different.
    EXPECT_NE(MakeRecordKey(3, "waschen`12`4`1"), MakeRecordKey(3, "waschen`012`4`1"));
    // The "^" at the end only adds an empty item, whose 00 equals the filler.
    EXPECT_EQ(MakeRecordKey(3, "waschen`2`4`1"), MakeRecordKey(3, "waschen`2`4^`1"));
    // A shorter word sorts before a longer one that it begins.
    EXPECT_LT(MakeRecordKey(1, "haus`1"), MakeRecordKey(1, "hausa`1"));
}

} // namespace

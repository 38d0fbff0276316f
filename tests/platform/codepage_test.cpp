/*
 * Checks the conversion between Windows code pages and UTF-8, where a font character set number
 * selects the code page. Tables of fixed samples pin the name chosen, the bytes in both directions
 * and what stands in for input that cannot be converted: U+FFFD on the way to UTF-8, "?" on the
 * way back. Sweeps over byte values then test round trips, well-formed output and long input. The
 * tests share constant tables and one UTF-8 checker, so they can run in any order.
 */
#include "platform/core/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::CodePageName;
using platform::FromUtf8;
using platform::ToUtf8;

const std::string kReplacement = "\xEF\xBF\xBD";

// True when s is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(const std::string& s)
{
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        // C0 and C1 could only begin overlong forms and F5 upwards would pass U+10FFFF, so these
        // get length 0 like a stray continuation byte.
        size_t len = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        // A one-byte character at the end has no second byte; the index then falls back to i to
        // stay inside the string. The value matters only for lengths 3 and 4, whose bytes are
        // known to be present here.
        auto c1 = static_cast<unsigned char>(s[i + 1 < s.size() ? i + 1 : i]);
        // E0 followed by less than A0 would fit in two bytes; ED followed by A0 or more encodes
        // the surrogates from U+D800.
        if (len == 3 && ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0))) return false;
        // F0 followed by less than 90 would fit in three bytes; F4 followed by 90 or more lies
        // above U+10FFFF.
        if (len == 4 && ((c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 >= 0x90))) return false;
        i += len;
    }
    return true;
}

TEST(CodePageName, FollowsTheLowEightBitsOfTheCharacterSet)
{
    // The negative row works through two's complement: -34 ends in the byte 0xDE, which is 222,
    // hence CP874.
    struct Case {
        int fontChar;
        const char* name;
    } cases[] = {
        {0, "CP1252"},   {1, "CP1252"},   {2, "CP1252"},   {255, "CP1252"}, {222, "CP874"},  {238, "CP1250"},
        {204, "CP1251"}, {161, "CP1253"}, {162, "CP1254"}, {177, "CP1255"}, {178, "CP1256"}, {186, "CP1257"},
        {163, "CP1258"}, {128, "CP932"},  {129, "CP949"},  {134, "GBK"},    {136, "BIG5"},
        // Only the low byte names the set.
        {0x100 + 222, "CP874"}, {-34, "CP874"}, {0x7FFFFF00, "CP1252"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodePageName(c.fontChar), c.name) << "FontChar " << c.fontChar;
}

struct Sample {
    int fontChar;
    std::string bytes;
    std::string utf8;
};

// One telling character of each code page, both ways.
const Sample kSamples[] = {
    {0, "\x80", "\u20AC"},
    {0, "caf\xE9", "caf\u00E9"},
    {222, "\xA1\xD2", "\u0E01\u0E32"},
    {238, "\x8A\xE8", "\u0160\u010D"},
    {204, "\xC0\xFF", "\u0410\u044F"},
    {161, "\xC1\xF9", "\u0391\u03C9"},
    {162, "\xD0\xFD", "\u011E\u0131"},
    {177, "\xE0\xFA", "\u05D0\u05EA"},
    {178, "\xC7", "\u0627"},
    {186, "\xC0", "\u0104"},
    {163, "\xC3", "\u0102"},
    {128, "\x82\xA0", "\u3042"},
    {128, "\xB1", "\uFF71"},
    {129, "\xB0\xA1", "\uAC00"},
    {134, "\xC4\xE3", "\u4F60"},
    {136, "\xA4\xA4", "\u4E2D"},
    {222, "", ""},
};

TEST(CodePage, ConvertsEachCodePageBothWays)
{
    for (const Sample& s : kSamples) {
        EXPECT_EQ(ToUtf8(s.fontChar, s.bytes), s.utf8) << "FontChar " << s.fontChar << " bytes " << s.bytes;
        EXPECT_EQ(FromUtf8(s.fontChar, s.utf8), s.bytes) << "FontChar " << s.fontChar << " text " << s.utf8;
    }
}

TEST(CodePage, UndefinedBytesBecomeTheReplacementCharacter)
{
    // The literal "a\x81" "b" is split because a hex escape takes every hex digit after it, and b
    // is one.
    struct Case {
        int fontChar;
        std::string bytes;
        std::string utf8;
    } cases[] = {
        {0, "a\x81" "b", "a" + kReplacement + "b"},
        {0, "\x8D\x8F\x90\x9D", kReplacement + kReplacement + kReplacement + kReplacement},
        {222, "\xDB" "x", kReplacement + "x"},
        {128, "x\x82", "x" + kReplacement},  // lead byte cut short at the end
        {129, "\xB0", kReplacement},
        {134, "\xFF", kReplacement},
        {136, "a\xA4", "a" + kReplacement},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToUtf8(c.fontChar, c.bytes), c.utf8) << "FontChar " << c.fontChar << " bytes " << c.bytes;
}

TEST(CodePage, UnmappableOrMalformedTextBecomesQuestionMarks)
{
    // A well-formed character costs one mark whatever its length, so the four-byte one gives a
    // single "?", while each byte of the overlong form gets its own.
    struct Case {
        int fontChar;
        std::string utf8;
        std::string bytes;
    } cases[] = {
        {0, "a\u0E01b", "a?b"},        // Thai letter in Western text
        {0, "\u4E2D\u6587", "??"},      // one mark per character, not per byte
        {222, "\u00E9", "?"},
        {204, "x\xFFy", "x?y"},         // a byte that never starts UTF-8
        {0, "\xC3", "?"},               // sequence cut short at the end
        {0, "\xE0\x80\x80", "???"},     // overlong form
        {0, "\xF0\x9F\x98\x80!", "?!"}, // outside the basic plane
    };
    for (const Case& c : cases)
        EXPECT_EQ(FromUtf8(c.fontChar, c.utf8), c.bytes) << "FontChar " << c.fontChar << " text " << c.utf8;
}

TEST(CodePage, EveryDefinedByteOfASingleByteCodePageComesBack)
{
    // The double-byte sets 128, 129, 134 and 136 stay out, since a lone byte there may be only the
    // first half of a character.
    const int singleByte[] = {0, 222, 238, 204, 161, 162, 177, 178, 186, 163};
    for (int fontChar : singleByte) {
        for (int b = 0x01; b <= 0xFF; ++b) {
            const std::string byte(1, static_cast<char>(b));
            const std::string text = ToUtf8(fontChar, byte);
            // An undefined byte has become U+FFFD and its value is gone, so there is nothing to
            // compare.
            if (text == kReplacement) continue;
            EXPECT_EQ(FromUtf8(fontChar, text), byte) << "FontChar " << fontChar << " byte " << b;
        }
    }
}

TEST(CodePage, AnyByteSoupGivesWellFormedUtf8)
{
    std::string soup;
    // As 37 is odd, each round yields all 256 byte values once, in scattered order (0, 37, 74 and
    // so on), zero byte included. The round offset changes which bytes meet at the joints: 219 is
    // followed by 11 after the first round.
    for (int round = 0; round < 4; ++round)
        for (int b = 0; b < 256; ++b) soup += static_cast<char>((b * 37 + round * 11) & 0xFF);
    const int sets[] = {0, 222, 238, 204, 161, 162, 177, 178, 186, 163, 128, 129, 134, 136};
    for (int fontChar : sets) {
        const std::string text = ToUtf8(fontChar, soup);
        EXPECT_TRUE(IsUtf8(text)) << "FontChar " << fontChar;
        // And back: whatever came in leaves as bytes, without failing.
        EXPECT_FALSE(FromUtf8(fontChar, text).empty()) << "FontChar " << fontChar;
    }
}

TEST(CodePage, LongTextsConvertWhole)
{
    // Each E9 byte becomes two bytes of UTF-8, so the result is 10000 bytes long, twice the input.
    const std::string bytes(5000, '\xE9');
    std::string expected;
    for (int i = 0; i < 5000; ++i) expected += "\u00E9";
    EXPECT_EQ(ToUtf8(0, bytes), expected);
    EXPECT_EQ(FromUtf8(0, expected), bytes);
}

} // namespace

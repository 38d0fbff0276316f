/*
 * Checks the run-time helpers: integer conversion, blanks and case folding, narrowing to eight
 * bits, and reading and writing text files. Most tests walk a table of cases and name the failing
 * case, so a new rule is usually one more row. The conversion is tested with fixed cases and then
 * against PlainStrToInt, a slow reference, on random texts. The reader tests share the table of
 * LineCases and run it from memory, from files and as views. Tests that create files do so in a
 * temporary folder of their own.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <clocale>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <random>
#include <string>
#include <vector>

#include "platform/core/rtl.h"
#include "tests/support/testsupport.h"

namespace {

TEST(RtlTest, IsBlank)
{
    struct Case {
        std::string s;
        bool blank;
    };
    // The results are those of comparing the whole text with a single space, byte by byte and
    // unsigned: whatever is not above " " is blank. So "\x01" followed by abc is blank because its
    // first byte is lower, and two spaces are not, because the longer text is the greater. The
    // literal is split after \x01, since a, b and c would be read as more hexadecimal digits, and
    // the zero byte needs a length, since a plain literal would end before it.
    const Case cases[] = {
        {"", true},           {" ", true},          {"\t", true},
        {"\x01" "abc", true}, {std::string(1, '\0'), true},
        {"  ", false},        {" a", false},        {"a", false},
        {"!", false},         {"\xA0", false},      {"\xFF", false},
        {" \x01", false},     // longer than a single space, so above it
    };
    for (const Case& c : cases)
        EXPECT_EQ(rtl::IsBlank(c.s), c.blank) << "'" << c.s << "' (" << c.s.size() << " bytes)";
}

TEST(RtlTest, StrToIntAccepts)
{
    struct Case {
        std::string s;
        int32_t value;
    };
    // Leading spaces, then one sign, then one of the prefixes $, x or 0x may come before the
    // digits. The range is judged with the sign: -$80000000 is the lowest 32-bit value, while
    // $80000000 without the minus is refused in the next test. Leading zeros do not count towards
    // any length limit.
    const Case cases[] = {
        {"0", 0},
        {"5", 5},
        {"  5", 5},
        {"+5", 5},
        {"-5", -5},
        {" -5", -5},
        {"007", 7},
        {"-0", 0},
        {"$1F", 31},
        {"$1f", 31},
        {"x1F", 31},
        {"X1f", 31},
        {"0x1F", 31},
        {"0X1f", 31},
        {"-$10", -16},
        {"+0x10", 16},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"$7FFFFFFF", 2147483647},
        {"-$80000000", INT32_MIN},
        {"00000000000000000000012", 12},
    };
    for (const Case& c : cases) {
        int32_t got = 0;
        ASSERT_NO_THROW(got = rtl::StrToInt(c.s)) << "'" << c.s << "'";
        EXPECT_EQ(got, c.value) << "'" << c.s << "'";
        int32_t tried = 0;
        EXPECT_TRUE(rtl::TryStrToInt(c.s, tried)) << "'" << c.s << "'";
        EXPECT_EQ(tried, c.value) << "'" << c.s << "'";
    }
}

TEST(RtlTest, StrToIntRejectsWithTheMessage)
{
    // Spaces are skipped only at the front, so "5 " and "- 5" fail, and a tab is not skipped at
    // all. Hexadecimal values do not wrap round: $FFFFFFFF is an error and not -1. A sign has to
    // stand before the prefix, so "$-5" fails.
    const std::vector<std::string> cases = {
        "",          "  ",        "+",           "-",          "5 ",        "5x",
        "abc",       "x",         "$",           "0x",         "- 5",       "\t5",
        "1e3",       "2147483648", "-2147483649", "$80000000", "-$80000001", "$FFFFFFFF",
        "99999999999999999999", "$-5", "1.0", "0x0x1", "\xB2", "1,000",
    };
    for (const std::string& s : cases) {
        try {
            rtl::StrToInt(s);
            ADD_FAILURE() << "no error for '" << s << "'";
        } catch (const rtl::EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + s + "' is not a valid integer value") << "'" << s << "'";
        }
        // 77 is a mark: a conversion that fails must leave the caller's variable as it was.
        int32_t tried = 77;
        EXPECT_FALSE(rtl::TryStrToInt(s, tried)) << "'" << s << "'";
        EXPECT_EQ(tried, 77) << "'" << s << "'";
    }
    EXPECT_EQ(rtl::ConvertErrorMessage("5 "), "'5 ' is not a valid integer value");
}

// A malformed text of any length is quoted by at most its first 60 bytes, so
// that a field of megabytes gives a message that fits an error box.
TEST(RtlTest, StrToIntQuotesAtMostSixtyBytes)
{
    const std::string sixty(60, '7');
    struct Case {
        const char* name;
        std::string s;
        std::string quoted;
    };
    // Sixty bytes are the longest text quoted whole. From 61 on, the first 60 are followed by
    // three dots, so the quoted part never grows beyond 63 bytes, even for the field of more than
    // five million.
    const Case cases[] = {
        {"60 bytes, whole", "x" + sixty.substr(1), "x" + sixty.substr(1)},
        {"61 bytes", sixty + "x", sixty + "..."},
        {"a 5 MB field", "x" + std::string(5 << 20, '9'), "x" + std::string(59, '9') + "..."},
        {"eight-bit bytes", std::string(100, '\xE9'), std::string(60, '\xE9') + "..."},
    };
    for (const Case& c : cases) {
        const std::string message = "'" + c.quoted + "' is not a valid integer value";
        std::string got = rtl::ConvertErrorMessage(c.s);
        // The length first, so that a failure does not print megabytes.
        ASSERT_EQ(got.size(), message.size()) << c.name;
        EXPECT_EQ(got, message) << c.name;
        try {
            rtl::StrToInt(c.s);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const rtl::EConvertError& e) {
            got = e.what();
            ASSERT_EQ(got.size(), message.size()) << c.name;
            EXPECT_EQ(got, message) << c.name;
        }
    }
}

// The conversion rules read one character at a time, as a reference for the
// run-time library's quicker paths.
bool PlainStrToInt(const std::string& s, int32_t& value)
{
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool negative = false;
    // One sign at most is taken. A second one is left for the digit loop, which rejects it.
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    int base = 10;
    // A lone "0" has no second character to look at, so it stays decimal and gives 0.
    if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // At least one digit must follow, so "", "  ", "+", "$" and "0x" all end here.
    if (i >= s.size())
        return false;
    // The sum is held in 64 bits and checked after each digit. It is at most 2147483648 before the
    // next step, so multiplying by 16 cannot overflow.
    int64_t magnitude = 0;
    for (; i < s.size(); ++i) {
        const std::string digits = base == 10 ? "0123456789" : "0123456789abcdef";
        // The position in the digit string is the digit's value: 'F' becomes 'f' and is found at
        // 15. In base 10 the same letter is not found, which makes the text invalid. The cast to
        // unsigned char is needed because tolower is undefined for negative values other than EOF.
        const size_t digit = digits.find(static_cast<char>(std::tolower(static_cast<unsigned char>(s[i]))));
        if (digit == std::string::npos)
            return false;
        magnitude = magnitude * base + static_cast<int64_t>(digit);
        // A minus allows one more than a plus: 2147483648 against 2147483647.
        if (magnitude > (negative ? int64_t(1) << 31 : (int64_t(1) << 31) - 1))
            return false;
    }
    // The sign is applied in 64 bits before narrowing, as 2147483648 itself does not fit int32_t
    // though its negative does. The value is set only here, so a rejected text leaves it alone.
    value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return true;
}

TEST(RtlTest, StrToIntAgainstThePlainRules)
{
    // These characters each matter to some rule or break one: digits, letters in and out of the
    // hexadecimal range, prefixes, signs, a space, a control byte and a point.
    const char pieces[] = {'0', '1', '7', '9', 'a', 'F', 'g', 'x', 'X', '$', '+', '-', ' ', '\x01', '.'};
    // The fixed seed gives the same texts on each run, so a mismatch can be repeated.
    std::mt19937 engine(7);
    for (int i = 0; i < 200000; ++i) {
        std::string s;
        // Lengths run from 0 to 12, which covers the empty text and numbers longer than the ten
        // digits of 2147483647.
        const int length = static_cast<int>(engine() % 13);
        // One character in three comes from the pieces and the others are decimal digits. With
        // pieces alone, few of the longer texts would be valid numbers.
        for (int k = 0; k < length; ++k)
            s += engine() % 3 == 0 ? pieces[engine() % sizeof pieces] : static_cast<char>('0' + engine() % 10);
        int32_t expected = 0;
        const bool valid = PlainStrToInt(s, expected);
        int32_t tried = -77;
        // The assertions here are fatal, so the first mismatch ends the test instead of flooding
        // the output over 200000 rounds.
        ASSERT_EQ(rtl::TryStrToInt(s, tried), valid) << "'" << s << "'";
        if (valid) {
            ASSERT_EQ(tried, expected) << "'" << s << "'";
            ASSERT_EQ(rtl::StrToInt(s), expected) << "'" << s << "'";
        } else {
            ASSERT_EQ(tried, -77) << "'" << s << "'";
            ASSERT_THROW(rtl::StrToInt(s), rtl::EConvertError) << "'" << s << "'";
        }
    }
}

TEST(RtlTest, TrimBlanks)
{
    struct Case {
        std::string s;
        std::string want;
    };
    // At both ends all bytes up to the space go, control characters and zero bytes included, while
    // blanks inside stay. Unlike IsBlank, which takes two spaces for text, trimming leaves nothing
    // of "   ".
    const Case cases[] = {
        {"", ""},           {"   ", ""},         {" a ", "a"},          {"\t a b \r\n", "a b"},
        {"\x01" "a\x1F", "a"}, {"\xA0" "a\xFF", "\xA0" "a\xFF"}, // bytes above 0x7F are no blanks
        {std::string("\0a\0", 3), "a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rtl::TrimBlanks(c.s), c.want) << "'" << c.s << "' (" << c.s.size() << " bytes)";
}

// Checks all 256 bytes: only a-z and A-Z change case.
void ExpectAsciiFold(const char* locale)
{
    std::string all;
    // Byte c is put at index c, so upper[c] and lower[c] below are the folded forms of byte c.
    for (int c = 0; c < 256; ++c)
        all += static_cast<char>(c);
    const std::string upper = rtl::UpperAscii(all);
    const std::string lower = rtl::LowerAscii(all);
    for (int c = 0; c < 256; ++c) {
        const bool small = c >= 'a' && c <= 'z';
        const bool capital = c >= 'A' && c <= 'Z';
        // The cast is needed because plain char may be signed, and bytes above 0x7F would then
        // compare as negative numbers. As an example, 'a' is 97 and must become 65.
        EXPECT_EQ(static_cast<unsigned char>(upper[c]), small ? c - 32 : c) << "byte " << c << " under " << locale;
        EXPECT_EQ(static_cast<unsigned char>(lower[c]), capital ? c + 32 : c) << "byte " << c << " under " << locale;
        // The overload for a single character has to agree with the one for strings.
        EXPECT_EQ(rtl::UpperAscii(static_cast<char>(c)), upper[c]) << "byte " << c << " under " << locale;
        EXPECT_EQ(rtl::LowerAscii(static_cast<char>(c)), lower[c]) << "byte " << c << " under " << locale;
    }
}

TEST(RtlTest, AsciiFoldLeavesBytesAbove0x7FUnderAnyLocale)
{
    ExpectAsciiFold("C");
    // Under an 8-bit locale the C library folds 0xE9 to 0xC9; the program's
    // fold must not. scripts/setup.sh makes en_US.ISO-8859-1; the others
    // stand in on machines set up otherwise.
    // The probe byte is read at run time: GCC folds toupper of a constant
    // as the C locale would, and the locale would never be taken.
    volatile int probe = 0xE9;
    // The name is copied into a string, because a later call of setlocale may overwrite the text
    // it returned.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const char* tried = nullptr;
    for (const char* name : {"en_US.ISO-8859-1", "en_US.iso88591", "de_DE.ISO-8859-1", "de_DE", "fr_FR", "en_US"}) {
        // That a name is accepted does not tell its encoding, so a locale counts only if it really
        // turns 0xE9 into 0xC9. Otherwise the test would pass without having tried an 8-bit
        // locale.
        if (std::setlocale(LC_ALL, name) != nullptr && std::toupper(probe) == 0xC9) {
            tried = name;
            ExpectAsciiFold(name);
            break;
        }
    }
    // The locale belongs to the whole process, so the old one is put back for the tests that
    // follow.
    std::setlocale(LC_ALL, before.c_str());
    if (tried == nullptr)
        GTEST_SKIP() << "checked under C only: no 8-bit locale on this machine (scripts/setup.sh makes one)";
}

TEST(RtlTest, Low8)
{
    struct Case {
        int32_t v;
        int result;
    };
    // The result is the low byte read as a signed number. 300 is 0x12C, whose low byte 0x2C is 44;
    // 200 is 0xC8, which gives 200 - 256 = -56; -129 ends in 0x7F and gives 127.
    const Case cases[] = {{0, 0},       {44, 44},   {300, 44}, {200, -56},  {-1, -1},
                          {127, 127},   {128, -128}, {255, -1}, {256, 0},   {-129, 127},
                          {INT32_MIN, 0}, {INT32_MAX, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(rtl::Low8(c.v), c.result) << c.v;
}

// Reads from the reader's current place to its end, so a reader can be passed here once.
std::vector<std::string> ReadAll(rtl::TextReader& reader)
{
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line))
        lines.push_back(line);
    return lines;
}

struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

// The lines expected for each text. A CR ends a line and takes a directly following LF with it,
// while an LF without a CR before it is part of the line. So "a\r\r\nb" has an empty line in the
// middle. Ctrl-Z (0x1A) ends the whole text, and the part of a line before it still counts. A line
// end at the very end of the text starts no further, empty line.
const std::vector<LineCase>& LineCases()
{
    // The table is built once and returned by reference, so the tests share it and must not change
    // it.
    static const std::vector<LineCase> cases = {
        {"crlf", "a\r\nb\r\n", {"a", "b"}},
        {"lone cr", "a\rb\r", {"a", "b"}},
        {"lone lf stays", "a\nb\r\nc", {"a\nb", "c"}},
        {"lf only", "a\nb\n", {"a\nb\n"}},
        {"ctrl z ends", "a\r\nb\x1A" "c\r\nd\r\n", {"a", "b"}},
        {"ctrl z first", "\x1A" "a\r\n", {}},
        {"ctrl z after crlf", "a\r\n\x1A", {"a"}},
        {"final line without end", "a\r\nb", {"a", "b"}},
        {"empty file", "", {}},
        {"cr at end", "a\r", {"a"}},
        {"empty lines", "\r\n\r\n", {"", ""}},
        {"cr cr lf", "a\r\r\nb", {"a", "", "b"}},
        {"lf cr", "a\n\rb", {"a\n", "b"}},
        {"eight bit", "\xC4pfel\r\n\xFF\r\n", {"\xC4pfel", "\xFF"}},
        {"zero byte", std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
    };
    return cases;
}

TEST(RtlTest, TextReaderLineKindsInMemory)
{
    for (const LineCase& c : LineCases()) {
        rtl::TextReader reader;
        reader.OpenText(c.bytes);
        EXPECT_EQ(ReadAll(reader), c.lines) << c.name;
        EXPECT_TRUE(reader.Eof()) << c.name;
        std::string line = "unchanged";
        // Asking again after the end must give false again, not an error or a repeated line.
        EXPECT_FALSE(reader.ReadLine(line)) << c.name;
    }
}

TEST(RtlTest, TextReaderLineKindsFromFiles)
{
    testsupport::TempDir dir;
    for (const LineCase& c : LineCases()) {
        const std::string path = dir.File("lines.txt");
        // The same name is used in each round, so the file of the case before is overwritten.
        testsupport::WriteBytes(path, c.bytes);
        rtl::TextReader reader(path);
        EXPECT_EQ(reader.FileName(), path) << c.name;
        EXPECT_EQ(ReadAll(reader), c.lines) << c.name;
    }
}

// The views of one reading stay valid together: a reader of the whole text
// can hold them all instead of copying each line.
TEST(RtlTest, TextReaderLineViewsFromFiles)
{
    testsupport::TempDir dir;
    for (const LineCase& c : LineCases()) {
        const std::string path = dir.File("views.txt");
        testsupport::WriteBytes(path, c.bytes);
        rtl::TextReader reader(path);
        std::vector<std::string_view> views;
        std::string_view view;
        while (reader.ReadLine(view))
            views.push_back(view);
        // The views are copied into strings only after the last line was read. If ReadLine reused
        // one buffer for its lines, the earlier views would show later text here. The reader must
        // still be alive at this point.
        EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), c.lines) << c.name;
        EXPECT_FALSE(reader.ReadLine(view)) << c.name;
    }
}

TEST(RtlTest, TextReaderTellsOfTextAfterTheEnd)
{
    struct Case {
        std::string bytes;
        bool after;
    };
    // Only bytes behind the first Ctrl-Z count as text after the end. A Ctrl-Z as the last byte
    // leaves nothing, but a second one, or a mere line end behind it, is enough.
    const Case cases[] = {
        {"a\r\nb\r\n", false},  {"", false},          {"a\r\n\x1A", false},
        {"a\r\n\x1A\x1A", true}, {"a\x1A\r\n", true}, {"\x1A" "b", true},
    };
    for (const Case& c : cases) {
        rtl::TextReader reader;
        reader.OpenText(c.bytes);
        // The question is asked before any line is read, so the answer may not depend on how far
        // the reading has gone.
        EXPECT_EQ(reader.TextAfterEnd(), c.after) << testsupport::Show(c.bytes);
    }
}

TEST(RtlTest, TextReaderLongLine)
{
    // A line of this length must come back in one piece, both with a line end behind it and as the
    // last line without one.
    const std::string longLine(200000, 'x');
    rtl::TextReader reader;
    reader.OpenText(longLine + "\r\n" + longLine);
    EXPECT_EQ(ReadAll(reader), (std::vector<std::string>{longLine, longLine}));
}

TEST(RtlTest, TextReaderMissingFile)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("missing.txt");
    try {
        rtl::TextReader reader(path);
        ADD_FAILURE() << "no error";
    } catch (const rtl::EInOutError& e) {
        // Only the presence of the path is checked, so the rest of the message may differ from
        // system to system.
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
}

TEST(RtlTest, TextReaderFolderIsNoFile)
{
    testsupport::TempDir dir;
    EXPECT_THROW(rtl::TextReader reader(dir.Path()), rtl::EInOutError);
}

TEST(RtlTest, TextWriterEndsLinesWithCrLf)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("out.txt");
    {
        rtl::TextWriter writer;
        writer.Open(path);
        EXPECT_TRUE(writer.IsOpen());
        writer.WriteLine("a");
        writer.WriteLine("");
        // An LF inside the text is written as it is, without a CR added.
        writer.WriteLine("b\nc");
        // The length is given so that the zero byte and the z behind it become part of the string.
        writer.WriteLine(std::string("\xC4\0z", 3));
        writer.Close();
        EXPECT_FALSE(writer.IsOpen());
        writer.Close(); // a second close does nothing
    }
    // The 15 bytes are 3 for a, 2 for the empty line, 5 for b, LF and c, and 5 for the last line.
    // The count is needed because of the zero byte inside.
    EXPECT_EQ(testsupport::ReadBytes(path), std::string("a\r\n\r\nb\nc\r\n\xC4\0z\r\n", 15));

    {
        rtl::TextWriter writer;
        // With true, Open keeps the file's text and adds behind it: 3 more bytes make 18. Opened
        // without it further down, the file starts empty again.
        writer.Open(path, true);
        writer.WriteLine("d");
        // The destructor closes a writer still open.
    }
    EXPECT_EQ(testsupport::ReadBytes(path), std::string("a\r\n\r\nb\nc\r\n\xC4\0z\r\nd\r\n", 18));

    {
        rtl::TextWriter writer;
        writer.Open(path);
        writer.WriteLine("new");
        writer.Close();
    }
    EXPECT_EQ(testsupport::ReadBytes(path), "new\r\n");

    // What the writer writes, the reader reads back.
    rtl::TextReader reader(path);
    EXPECT_EQ(ReadAll(reader), std::vector<std::string>{"new"});
}

TEST(RtlTest, TextWriterErrors)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("no/such/folder/out.txt");
    rtl::TextWriter writer;
    try {
        writer.Open(path);
        ADD_FAILURE() << "no error";
    } catch (const rtl::EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    EXPECT_FALSE(writer.IsOpen());
    // A failed Open leaves the writer closed, and writing to a closed writer is an error rather
    // than a silent loss.
    EXPECT_THROW(writer.WriteLine("x"), rtl::EInOutError);
}

TEST(RtlTest, TextWriterReportsAWriteThatFails)
{
    testsupport::TempDir dir;
    bool failed = false;
    {
        // A file-size limit fails the write part-way, as a full disk would.
        testsupport::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Active());
        rtl::TextWriter writer;
        try {
            writer.Open(dir.File("out.txt"));
            // Up to 100000 lines of 33 bytes go far beyond the 4096 allowed. Output may be held
            // back in a buffer, so the error can come from a later WriteLine or only from Close,
            // and both stand inside the try. The writer is declared outside it, so its destructor
            // runs after the failure and must cope with that.
            for (int i = 0; i < 100000 && !failed; ++i)
                writer.WriteLine("some text that fills the buffer");
            writer.Close();
        } catch (const rtl::EInOutError&) {
            failed = true;
        }
    }
    EXPECT_TRUE(failed) << "a write that never reached the file was reported as success";
}

// Opening a FIFO as a file waits for its other side, a device is no text
// file: both are refused at once, by every reader and writer, with an error
// that names them, and are left as they are.
TEST(RtlTest, OnlyRegularFilesAreReadOrWritten)
{
    testsupport::TempDir dir;
    testsupport::FifoReleaser fifo(dir.File("fifo"));
    std::filesystem::create_symlink("/dev/null", dir.File("device"));
    std::filesystem::create_directory(dir.File("folder"));
    const std::string names[] = {"fifo", "device", "folder", "/dev/null"};
    for (const std::string& name : names) {
        // An absolute name is taken as it stands, the others lie in the temporary folder.
        const std::string path = name[0] == '/' ? name : dir.File(name);
        // A name with nothing behind it is passed over, since its error would be a different one.
        if (!rtl::FileExists(path))
            continue;
        // Runs the given action and expects the exact message with the path. The whole action is
        // covered, so the writer cases pass whether the error comes from Open or from a later
        // step.
        auto refused = [&path](const char* what, auto open) {
            try {
                open();
                ADD_FAILURE() << path << ": " << what << " gave no error";
            } catch (const rtl::EInOutError& e) {
                EXPECT_EQ(std::string(e.what()), "Cannot open file " + path + ": not a regular file")
                    << what;
            }
        };
        refused("TextReader", [&] { rtl::TextReader reader(path); });
        refused("ReadWholeFile", [&] { rtl::ReadWholeFile(path); });
        // The call returns a descriptor, which is closed so that an open that wrongly succeeds
        // does not leak it.
        refused("OpenRegularFile", [&] { ::close(rtl::OpenRegularFile(path, O_RDONLY)); });
        refused("TextWriter", [&] {
            rtl::TextWriter writer;
            writer.Open(path);
            writer.WriteLine("x");
            writer.Close();
        });
        refused("TextWriter appending", [&] {
            rtl::TextWriter writer;
            writer.Open(path, true);
            writer.WriteLine("x");
            writer.Close();
        });
        // CreateEmptyFile acts only where nothing exists, so for these paths it does nothing and
        // gives no error.
        EXPECT_NO_THROW(rtl::CreateEmptyFile(path)) << path; // something exists there
    }
    EXPECT_TRUE(std::filesystem::is_fifo(dir.File("fifo")));
    EXPECT_EQ(std::filesystem::read_symlink(dir.File("device")), "/dev/null");

    // A link to a regular file is read and written through.
    testsupport::WriteBytes(dir.File("target"), "a\r\n");
    std::filesystem::create_symlink("target", dir.File("link"));
    EXPECT_EQ(rtl::ReadWholeFile(dir.File("link")), "a\r\n");
    rtl::TextWriter writer;
    // Appending goes through the link, so the new line must turn up in the target file.
    writer.Open(dir.File("link"), true);
    writer.WriteLine("b");
    writer.Close();
    EXPECT_EQ(testsupport::ReadBytes(dir.File("target")), "a\r\nb\r\n");
}

TEST(RtlTest, FileExistsAndCreateEmptyFile)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("data.txt");
    EXPECT_FALSE(rtl::FileExists(path));
    rtl::CreateEmptyFile(path);
    EXPECT_TRUE(rtl::FileExists(path));
    EXPECT_EQ(testsupport::ReadBytes(path), "");
    // An existing file keeps its contents.
    testsupport::WriteBytes(path, "keep\r\n");
    rtl::CreateEmptyFile(path);
    EXPECT_EQ(testsupport::ReadBytes(path), "keep\r\n");
    // FileExists is true for a folder as well, so it does not tell that a path can be read as a
    // file.
    EXPECT_TRUE(rtl::FileExists(dir.Path()));
    // Missing folders on the way are not created; the call fails instead.
    EXPECT_THROW(rtl::CreateEmptyFile(dir.File("no/such/data.txt")), rtl::EInOutError);
}

} // namespace

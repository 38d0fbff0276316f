// The reader of the control files, against small hand-made files.

#include "texts/messtext.h"
#include "platform/core/rtl.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace messtext;

using testsupport::CrLf;

// n is a single digit from 1 to 8, the language number: 3 gives "Zentorax.C03".
std::string CtlFile(const testsupport::TempDir& dir, int n)
{
    return dir.File("Zentorax.C0" + std::to_string(n));
}

// The tables, the counts and ExeDir are globals that outlive a test, and a load works only once
// until the next reset. Each test therefore starts and ends with ResetControlFiles.
class ControlFiles : public ::testing::Test {
protected:
    void SetUp() override { ResetControlFiles(); }
    void TearDown() override
    {
        ResetControlFiles();
        // Otherwise the next test would start with the name of a folder that may be gone already.
        ExeDir.clear();
    }

    // The folder must be set before the load, which takes the files from ExeDir. Both kinds of
    // caller pass a name ending with "/".
    static void LoadFrom(const std::string& folder)
    {
        ExeDir = folder;
        LoadControlFiles();
    }
    static void LoadFixture(const std::string& name) { LoadFrom(testsupport::Fixture("ctl/" + name + "/")); }
};

// --- One file with every kind of line (edge), Dutch and file 5 beside it ---

TEST_F(ControlFiles, KeyLines)
{
    LoadFixture("edge");
    // "fontchar= 204": the key in lower case counts, the conversion skips the
    // leading blank; " FONTCHAR=7,..." is no key and no record.
    EXPECT_EQ(FontChar(1), 204);
    // The blank at the end stays: font names are not trimmed.
    EXPECT_EQ(FontName(1), "Arial ");
    EXPECT_EQ(FontChar(2), 238);
    EXPECT_EQ(FontName(2), "");
    EXPECT_EQ(FontChar(5), 222);
    EXPECT_EQ(FontName(5), "MS Sans Serif");
    // These languages have no file here, so they show the defaults that a load gives every
    // language.
    for (int n : {3, 4, 6, 7, 8}) {
        EXPECT_EQ(FontName(n), "MS Sans Serif") << "language " << n;
        EXPECT_EQ(FontChar(n), 0) << "language " << n;
    }
}

TEST_F(ControlFiles, RecordsOfEachTag)
{
    LoadFixture("edge");
    EXPECT_EQ(NLang, 8);

    struct Case {
        const char* what;
        // A temporary bound to a reference in a braced aggregate lives as long as the aggregate,
        // so got is valid in the loop below whether the getter returns a reference or a value.
        const std::string& got;
        std::string want;
    };
    // One leading "*" is a mark and is taken off the name: a lone "*" leaves an empty name, and of
    // two the second stays, giving "*Stars". The flags of the same rows are checked further down.
    const Case cases[] = {
        {"LD 1", LangName(1, 1), "English"},
        {"LD 2 (the lower-case ld line is no record)", LangName(1, 2), "Dutch"},
        {"LD 3 absent in English", LangName(1, 3), ""},
        {"LD 3 Dutch", LangName(2, 3), "Duits"},
        {"WT 0 always empty", WordTypeName(1, 0), ""},
        {"WT 1", WordTypeName(1, 1), "Noun"},
        {"WT 3", WordTypeName(1, 3), "Adjective"},
        {"WT 2 Dutch has one only", WordTypeName(2, 2), ""},
        {"WT 2 file 5", WordTypeName(5, 2), "Czasownik"},
        {"C 0 always empty", CatName(1, 0), ""},
        {"C 1 is the Colours line", CatName(1, 1), " shades and tints"},
        {"C 2", CatName(1, 2), "Animals"},
        {"C 3 marked", CatName(1, 3), "Slang"},
        {"C 4 a lone *", CatName(1, 4), ""},
        {"C 5 two *", CatName(1, 5), "*Stars"},
        {"C 6 commas and blanks kept", CatName(1, 6), "  kept, blanks ,"},
        {"C 7 none", CatName(1, 7), ""},
        {"C 1 file 5, 8-bit", CatName(5, 1), "Zwierz\xea" "ta"},
        {"M 1", Msg(1, 1), "File"},
        {"M 2: 'M,' and 'M' take no number, M17 is the 2nd", Msg(1, 2), "Second"},
        {"M 3 commas and blanks kept", Msg(1, 3), "  Third, with commas,  "},
        {"M 4 a lone blank", Msg(1, 4), " "},
        {"M 5 ended by a lone CR", Msg(1, 5), "Fifth"},
        {"M 6 after Ctrl+Z not read", Msg(1, 6), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;

    struct FlagCase {
        int lang, cat;
        bool want;
    };
    // Categories 3 to 5 in English are the marked ones, even 4, whose name is empty. The mark
    // belongs to one language's column: category 3 is true in English and false in Dutch.
    const FlagCase flags[] = {
        {1, 0, false}, {1, 1, false}, {1, 2, false}, {1, 3, true}, {1, 4, true},
        {1, 5, true},  {1, 6, false}, {1, 7, false}, {2, 1, false}, {2, 3, false},
    };
    for (const FlagCase& f : flags)
        EXPECT_EQ(CatFlag(f.lang, f.cat), f.want) << "language " << f.lang << " category " << f.cat;
}

TEST_F(ControlFiles, Counts)
{
    // Two rules are at work: each file read overwrites WordTypeCount, while CatCount and MsgCount
    // keep the largest number found in any file.
    LoadFixture("edge");
    // English has three "WT" records, but file 5 is the last one read.
    EXPECT_EQ(WordTypeCount, 2);
    // English has six "C" records (the Colours line among them), the others fewer.
    EXPECT_EQ(CatCount, 6);
    // Dutch has six "M" records, English five.
    EXPECT_EQ(MsgCount, 6);
}

TEST_F(ControlFiles, EnglishFallback)
{
    // The fallback covers rows 1 to MsgCount, here 6, in languages 2 to 8. A row whose text is
    // blank takes the English one, so row 2 in Dutch becomes "Second", while row 7 is left alone.
    LoadFixture("edge");
    struct Case {
        int lang, row;
        std::string want;
        const char* why;
    };
    const Case cases[] = {
        {2, 1, "Bestand", "Dutch text kept"},
        {2, 2, "Second", "Dutch lone blank shows English"},
        {2, 3, "Derde", "Dutch text kept"},
        {2, 4, " ", "text starting below a blank is blank; English is blank too"},
        {2, 5, "Vijfde", "Dutch text kept"},
        {2, 6, "Zesde", "Dutch row beyond the English ones"},
        {1, 6, "", "English has no fallback"},
        {3, 6, "", "empty in English stays empty"},
        {3, 1, "File", "missing file 3 shows English"},
        {5, 3, "  Third, with commas,  ", "file 5 has no M records"},
        {8, 5, "Fifth", "last language covered"},
        {3, 7, "", "above MsgCount nothing is filled"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Msg(c.lang, c.row), c.want) << "language " << c.lang << " row " << c.row << ": " << c.why;
    // Names have no fallback.
    EXPECT_EQ(LangName(3, 1), "");
    EXPECT_EQ(WordTypeName(3, 1), "");
    // English has "Noun" and "Animals" in the two rows above and here, so a fallback would show.
    EXPECT_EQ(CatName(3, 2), "");
}

// --- Files of other shapes ---

TEST_F(ControlFiles, OnlyEnglishPresent)
{
    LoadFixture("english-only");
    EXPECT_EQ(NLang, 8);
    // The missing files 2 to 8 leave the count of file 1 standing; a file that exists but has no
    // "WT" record would set it to 0.
    EXPECT_EQ(WordTypeCount, 1);
    EXPECT_EQ(CatCount, 1);
    EXPECT_EQ(MsgCount, 2);
    EXPECT_EQ(FontName(1), "Tahoma");
    // Only the message texts cross over from English. Names, marks and fonts stay as they are for
    // a language without a file.
    for (int n = 2; n <= 8; ++n) {
        EXPECT_EQ(Msg(n, 1), "File") << "language " << n;
        EXPECT_EQ(Msg(n, 2), "Exit") << "language " << n;
        EXPECT_EQ(LangName(n, 1), "") << "language " << n;
        EXPECT_EQ(WordTypeName(n, 1), "") << "language " << n;
        EXPECT_EQ(CatName(n, 1), "") << "language " << n;
        EXPECT_FALSE(CatFlag(n, 1)) << "language " << n;
        EXPECT_EQ(FontName(n), "MS Sans Serif") << "language " << n;
        EXPECT_EQ(FontChar(n), 0) << "language " << n;
    }
}

TEST_F(ControlFiles, LineFeedsAloneMakeOneLine)
{
    // A line ends at CR; LF without one is ordinary text, so each of these files is a single line
    // however many LF it holds.
    LoadFixture("lf-only");
    // The English file is one comment line: nothing of it counts.
    EXPECT_EQ(Msg(1, 1), "");
    // The Dutch file is one "M" record holding the rest of the file.
    EXPECT_EQ(Msg(2, 1), "Bestand\nM,Einde\n");
    // "M,Einde" is part of the text of row 1 and starts no record of its own.
    EXPECT_EQ(Msg(2, 2), "");
    EXPECT_EQ(MsgCount, 1);
}

TEST_F(ControlFiles, NoFileAtAll)
{
    testsupport::TempDir dir;
    LoadFrom(dir.Path());
    // NLang is the number of the last language handled, not of the files found, so it reaches 8
    // even in an empty folder.
    EXPECT_EQ(NLang, 8);
    EXPECT_EQ(WordTypeCount, 0);
    EXPECT_EQ(CatCount, 0);
    EXPECT_EQ(MsgCount, 0);
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(Msg(n, 1), "") << "language " << n;
        EXPECT_EQ(LangName(n, n), "") << "language " << n;
        // The load itself sets this default; after a mere reset the font name is empty.
        EXPECT_EQ(FontName(n), "MS Sans Serif") << "language " << n;
        EXPECT_EQ(FontChar(n), 0) << "language " << n;
    }
}

TEST_F(ControlFiles, WordTypeCountFollowsLastFileEvenWithout)
{
    testsupport::TempDir dir;
    testsupport::WriteBytes(CtlFile(dir, 1), CrLf({"WT,Noun", "WT,Verb", "WT,Adjective"}));
    testsupport::WriteBytes(CtlFile(dir, 3), CrLf({"M,Datei"}));
    LoadFrom(dir.Path());
    // File 1 sets the count to 3, then file 3, without a "WT" record, sets it to 0. The names
    // already read stay in the table, so the count does not tell which rows are filled.
    EXPECT_EQ(WordTypeCount, 0);
    EXPECT_EQ(WordTypeName(1, 3), "Adjective");
}

TEST_F(ControlFiles, RecordsBeyondTheRowsAreDropped)
{
    testsupport::TempDir dir;
    std::string english;
    // Each loop writes more records than its table has rows: 12 for 8 language names, 20 for 15
    // word types, 120 for 99 categories and 160 for 145 messages.
    for (int k = 1; k <= 12; ++k)
        english += "LD,L" + std::to_string(k) + "\r\n";
    for (int k = 1; k <= 20; ++k)
        english += "WT,W" + std::to_string(k) + "\r\n";
    for (int k = 1; k <= 120; ++k)
        english += "C,*C" + std::to_string(k) + "\r\n";
    for (int k = 1; k <= 160; ++k)
        english += "M,M" + std::to_string(k) + "\r\n";
    testsupport::WriteBytes(CtlFile(dir, 1), english);
    LoadFrom(dir.Path());

    EXPECT_EQ(LangName(1, 8), "L8");
    EXPECT_EQ(WordTypeName(1, 15), "W15");
    EXPECT_EQ(CatName(1, 99), "C99");
    EXPECT_TRUE(CatFlag(1, 99));
    EXPECT_EQ(Msg(1, 145), "M145");
    // The last row of the last language, filled by the fallback from English, as file 8 does not
    // exist.
    EXPECT_EQ(Msg(8, 145), "M145");
    // The counts stay rows of their tables.
    EXPECT_EQ(WordTypeCount, 15);
    EXPECT_EQ(CatCount, 99);
    EXPECT_EQ(MsgCount, 145);
}

// --- Reads outside the tables ---

TEST_F(ControlFiles, ReadsOutsideTheTables)
{
    // Full tables, so that each empty answer below sits next to a filled cell.
    testsupport::TempDir dir;
    std::string full = "FONTCHAR=161\r\nFONTNAME=Face\r\n";
    // The 15 rounds fill the word types and overrun the 8 language names; the 145 below fill the
    // messages and overrun the 99 categories. The surplus is dropped.
    for (int k = 1; k <= 15; ++k)
        full += "LD,L\r\nWT,W\r\n";
    for (int k = 1; k <= 145; ++k)
        full += "C,*C\r\nM,M\r\n";
    for (int n = 1; n <= 8; ++n)
        testsupport::WriteBytes(CtlFile(dir, n), full);
    LoadFrom(dir.Path());
    // The first and the last cell must be filled, or the empty answers below would prove nothing.
    ASSERT_EQ(Msg(1, 1), "M");
    ASSERT_EQ(Msg(8, 145), "M");

    struct Case {
        const char* what;
        int lang, row;
    };
    const Case cases[] = {
        {"language 0", 0, 1},     {"language 9", 9, 1},      {"language -1", -1, 1},
        {"row -1", 1, -1},        {"row far above", 1, 100000}, {"both negative", -5, -5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Msg(c.lang, c.row), "") << c.what;
        EXPECT_EQ(LangName(c.lang, c.row), "") << c.what;
        EXPECT_EQ(WordTypeName(c.lang, c.row), "") << c.what;
        EXPECT_EQ(CatName(c.lang, c.row), "") << c.what;
        EXPECT_FALSE(CatFlag(c.lang, c.row)) << c.what;
    }
    // Just past the last row of each table.
    EXPECT_EQ(Msg(1, 0), "");
    EXPECT_EQ(Msg(1, 146), "");
    EXPECT_EQ(LangName(1, 0), "");
    EXPECT_EQ(LangName(1, 9), "");
    EXPECT_EQ(WordTypeName(1, 15), "W");
    EXPECT_EQ(WordTypeName(1, 16), "");
    EXPECT_EQ(CatName(1, 99), "C");
    EXPECT_EQ(CatName(1, 100), "");
    EXPECT_TRUE(CatFlag(8, 99));
    EXPECT_FALSE(CatFlag(8, 100));
    // Outside 1 to 8 the font name is empty, not the default "MS Sans Serif" that a language
    // without a file gets.
    for (int lang : {0, 9, -1, 1000}) {
        EXPECT_EQ(FontName(lang), "") << "language " << lang;
        EXPECT_EQ(FontChar(lang), 0) << "language " << lang;
    }
    EXPECT_EQ(FontChar(8), 161);
}

TEST_F(ControlFiles, SettersKeepToTheTables)
{
    // No load is needed: the setters work on the tables as SetUp's reset left them. Languages run
    // from 1 to 8 and categories end at 99; a call outside these has no effect that the getters
    // show.
    SetFontChar(3, 238);
    SetFontChar(0, 5);
    SetFontChar(9, 5);
    SetCatFlag(2, 99, true);
    SetCatFlag(2, 100, true);
    SetCatFlag(9, 1, true);
    EXPECT_EQ(FontChar(3), 238);
    EXPECT_EQ(FontChar(0), 0);
    EXPECT_EQ(FontChar(9), 0);
    EXPECT_TRUE(CatFlag(2, 99));
    EXPECT_FALSE(CatFlag(2, 100));
    EXPECT_FALSE(CatFlag(9, 1));
}

// --- State before, between and after loads ---

void ExpectPristine()
{
    // This differs from a load that found no files, which leaves NLang at 8 and the font names at
    // their default.
    EXPECT_EQ(NLang, 0);
    EXPECT_EQ(WordTypeCount, 0);
    EXPECT_EQ(CatCount, 0);
    EXPECT_EQ(MsgCount, 0);
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(Msg(n, 1), "") << "language " << n;
        EXPECT_EQ(Msg(n, 124), "") << "language " << n;
        EXPECT_EQ(LangName(n, 1), "") << "language " << n;
        EXPECT_EQ(WordTypeName(n, 1), "") << "language " << n;
        // Category 3 is a marked one in the English file of "edge", so a name or mark that
        // survived the reset would show up here and in the next check.
        EXPECT_EQ(CatName(n, 3), "") << "language " << n;
        EXPECT_FALSE(CatFlag(n, 3)) << "language " << n;
        EXPECT_EQ(FontName(n), "") << "language " << n;
        EXPECT_EQ(FontChar(n), 0) << "language " << n;
    }
}

TEST_F(ControlFiles, EmptyBeforeLoadAndAfterReset)
{
    ExpectPristine();
    LoadFixture("edge");
    // Makes sure that the load filled the tables; otherwise the second check would pass without a
    // working reset.
    ASSERT_EQ(Msg(1, 1), "File");
    ResetControlFiles();
    ExpectPristine();
}

TEST_F(ControlFiles, SecondCallChangesNothing)
{
    LoadFixture("english-only");
    // ExeDir now names the other folder, but the load has already run once and returns without
    // reading, so the tables still hold "english-only".
    LoadFixture("edge");
    EXPECT_EQ(FontName(1), "Tahoma");
    EXPECT_EQ(MsgCount, 2);
    // The English text by fallback; the Dutch file of "edge" would have given "Bestand".
    EXPECT_EQ(Msg(2, 1), "File");
    // Only a reset lets another set of files in.
    ResetControlFiles();
    LoadFixture("edge");
    EXPECT_EQ(Msg(2, 1), "Bestand");
}

// --- Failures ---

struct BadFontChar {
    std::string value;
};

// ControlFiles already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FontCharFailure : public ControlFiles, public ::testing::WithParamInterface<BadFontChar> {};

TEST_P(FontCharFailure, EndsTheLoadWhereItStands)
{
    const std::string value = GetParam().value;
    testsupport::TempDir dir;
    // English has two "WT" records and Dutch one before its bad line, so WordTypeCount tells which
    // file set it last.
    testsupport::WriteBytes(CtlFile(dir, 1), CrLf({"LD,English", "WT,Noun", "WT,Verb", "C,*Slang", "M,File", "M,Exit"}));
    testsupport::WriteBytes(CtlFile(dir, 2), CrLf({"LD,Engels", "WT,Zelfstandig naamwoord", "M,Bestand",
                                                   "FONTCHAR=" + value, "LD,Nederlands", "M,Einde"}));
    testsupport::WriteBytes(CtlFile(dir, 3), CrLf({"FONTCHAR=1", "LD,Englisch", "M,Datei"}));
    ExeDir = dir.Path();
    try {
        LoadControlFiles();
        // FAIL returns from the test, so the checks below run only after the expected error.
        FAIL() << "no error for FONTCHAR='" << value << "'";
    } catch (const rtl::EConvertError& e) {
        // The value is quoted as it stands in the file, blanks included: "5 " gives "'5 ' is not a
        // valid integer value".
        EXPECT_EQ(std::string(e.what()), "'" + value + "' is not a valid integer value");
    }

    // The number of the file being read when the error came, where a full load ends with 8.
    EXPECT_EQ(NLang, 2) << value;
    // The lines read so far stay, in English and in Dutch.
    EXPECT_EQ(Msg(1, 2), "Exit") << value;
    EXPECT_EQ(LangName(2, 1), "Engels") << value;
    EXPECT_EQ(Msg(2, 1), "Bestand") << value;
    // English had set 2; the Dutch file replaced it with its own 1 although it was broken off.
    // CatCount below is still the 1 from English.
    EXPECT_EQ(WordTypeCount, 1) << value;
    EXPECT_EQ(CatCount, 1) << value;
    // Nothing after the bad line: not the rest of file 2, not file 3.
    EXPECT_EQ(LangName(2, 2), "") << value;
    EXPECT_EQ(Msg(2, 2), "") << value;
    EXPECT_EQ(LangName(3, 1), "") << value;
    EXPECT_EQ(FontChar(3), 0) << value;
    // File 3 was never read, so the default names must have been set for all languages before the
    // bad line was reached.
    EXPECT_EQ(FontName(3), "MS Sans Serif") << value;
    // No English fallback.
    EXPECT_EQ(Msg(4, 1), "") << value;

    // The once-only flag stays set: a second call neither retries nor raises.
    testsupport::WriteBytes(CtlFile(dir, 2), CrLf({"M,Bestand"}));
    EXPECT_NO_THROW(LoadControlFiles()) << value;
    // File 2 is good now, so a retry would end with NLang at 8 and put "File" into row 1 of
    // language 4.
    EXPECT_EQ(NLang, 2) << value;
    EXPECT_EQ(Msg(4, 1), "") << value;
}

// An empty value is an error, not 0, and a blank after the number is refused, whereas
// FontCharValues shows that blanks before it are skipped.
INSTANTIATE_TEST_SUITE_P(Values, FontCharFailure,
                         ::testing::Values(BadFontChar{""}, BadFontChar{"x"}, BadFontChar{"5 "},
                                           BadFontChar{"12a"}, BadFontChar{"--1"}),
                         [](const ::testing::TestParamInfo<BadFontChar>& info) {
                             // Test names may hold only letters, digits and underscores, so values
                             // such as "--1" or "" cannot serve; the index does.
                             return "case" + std::to_string(info.index);
                         });

TEST_F(ControlFiles, FontCharValues)
{
    struct Case {
        std::string value;
        int want;
    };
    const Case cases[] = {{"0", 0}, {"  7", 7}, {"+3", 3}, {"-1", -1}, {"238", 238}};
    for (const Case& c : cases) {
        // SetUp's reset serves the first round only. Without this one the later loads would do
        // nothing and the old value would be compared.
        ResetControlFiles();
        testsupport::TempDir dir;
        testsupport::WriteBytes(CtlFile(dir, 6), CrLf({"FONTCHAR=" + c.value}));
        LoadFrom(dir.Path());
        EXPECT_EQ(FontChar(6), c.want) << "FONTCHAR=" << c.value;
    }
}

TEST_F(ControlFiles, KeyLinesAreNeverRecords)
{
    testsupport::TempDir dir;
    testsupport::WriteBytes(CtlFile(dir, 1),
                            CrLf({"TRANSLANG=", "translang=abc,def", "FONTNAME=Arial, Bold", "M,File"}));
    // TRANSLANG is of no use here and is not converted: no error for it.
    EXPECT_NO_THROW(LoadFrom(dir.Path()));
    // The name is all that follows "=", with its comma; the comma does not turn the line into a
    // record.
    EXPECT_EQ(FontName(1), "Arial, Bold");
    EXPECT_EQ(Msg(1, 1), "File");
    EXPECT_EQ(MsgCount, 1);
}

TEST_F(ControlFiles, UnreadableFileRaises)
{
    // Something of the file's name exists but is no file to read: a folder,
    // a FIFO (whose open would wait for a writer) or a device.
    const char* kinds[] = {"folder", "FIFO", "device"};
    // Copying into a std::string makes the comparisons with == below compare text, not pointers.
    for (const std::string kind : kinds) {
        ResetControlFiles();
        testsupport::TempDir dir;
        testsupport::WriteBytes(CtlFile(dir, 1), CrLf({"M,File"}));
        // Declared after dir and so destroyed before it: the thread has stopped opening the FIFO
        // when the folder is removed.
        std::unique_ptr<testsupport::FifoReleaser> fifo;
        if (kind == "folder")
            std::filesystem::create_directory(CtlFile(dir, 2));
        else if (kind == "FIFO")
            fifo = std::make_unique<testsupport::FifoReleaser>(CtlFile(dir, 2));
        else
            std::filesystem::create_symlink("/dev/null", CtlFile(dir, 2));
        testsupport::WriteBytes(CtlFile(dir, 3), CrLf({"M,Datei"}));
        ExeDir = dir.Path();
        try {
            LoadControlFiles();
            // Unlike FAIL this does not return, so the remaining kinds are still tried.
            ADD_FAILURE() << kind << ": no error";
        } catch (const rtl::EInOutError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot open file " + CtlFile(dir, 2) + ": not a regular file")
                << kind;
        }
        // The load stops at file 2. A missing file is passed over, but a name that exists and is
        // no regular file raises.
        EXPECT_EQ(NLang, 2) << kind;
        EXPECT_EQ(Msg(1, 1), "File") << kind;
        // Neither "Datei" nor the English "File": file 3 was not read and the fallback did not
        // run.
        EXPECT_EQ(Msg(3, 1), "") << kind;
        EXPECT_EQ(Msg(2, 1), "") << kind;
        EXPECT_EQ(FontName(8), "MS Sans Serif") << kind;
    }
}

} // namespace

// The start-up rules that need no window.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/apptest.h"
#include "engine/common.h"
#include "platform/core/inifile.h"
#include "texts/messtext.h"
#include "app/previnst.h"
#include "platform/core/rtl.h"
#include "app/startup.h"
#include "tests/support/testsupport.h"

namespace {

using zapp::LangSettings;
using zapp::ShutdownWriteKind;

// The language codes come from characters 9 to 12 of the name, but only if it has exactly 12
// characters once the extension is off; otherwise they are th and po. So "zentolisennl.x" gives en
// and nl, while "zentolisen.l" has 10 characters left and gets th and po. Letter case in the file
// name does not matter for the two known beginnings, zentolis and zentomek.
TEST(ExeNames, TableOfFileNames)
{
    // A name with another beginning is kept as typed, extension included, and gets the codes
    // appended for both edition and product: "dict.exe" becomes "dict.exethpo". With 12 characters
    // it still supplies its own codes, in lower case, as "dictionaryAB" does with ry and ab.
    struct Case {
        const char* file;
        const char* edition;
        const char* product;
        const char* codeA;
        const char* codeB;
    } cases[] = {
        {"zentolisennl", "Zentolisennl", "Zentoquennl", "en", "nl"},
        {"zentolisennl.exe", "Zentolisennl", "Zentoquennl", "en", "nl"},
        {"ZENTOMEKDEFR.EXE", "Zentomekdefr", "Zentoqudefr", "de", "fr"},
        {"ZENTOMEKDEFR", "Zentomekdefr", "Zentoqudefr", "de", "fr"},
        {"ZentoLisEnNl", "Zentolisennl", "Zentoquennl", "en", "nl"},
        {"zentolis.exe", "Zentolisthpo", "Zentoquthpo", "th", "po"},
        {"zentolis", "Zentolisthpo", "Zentoquthpo", "th", "po"},
        {"zentolisennlx", "Zentolisthpo", "Zentoquthpo", "th", "po"},
        {"zentolisennl.x", "Zentolisennl", "Zentoquennl", "en", "nl"},
        {"zentolisen", "Zentolisthpo", "Zentoquthpo", "th", "po"},
        {"dict.exe", "dict.exethpo", "dict.exethpo", "th", "po"},
        {"dict", "dictthpo", "dictthpo", "th", "po"},
        {"dictionaryAB", "dictionaryABryab", "dictionaryABryab", "ry", "ab"},
        {"zentolix1234", "zentolix12341234", "zentolix12341234", "12", "34"},
        {"zentolisen.l", "Zentolisthpo", "Zentoquthpo", "th", "po"},   // 12 characters with an extension
        {"zentolis.EXE", "Zentolisthpo", "Zentoquthpo", "th", "po"},
        {"", "thpo", "thpo", "th", "po"},
    };
    for (const Case& c : cases) {
        const zapp::ExeNames n = zapp::NamesFromFileName(c.file);
        EXPECT_EQ(n.EditionName, c.edition) << "file " << c.file;
        EXPECT_EQ(n.ProductCode, c.product) << "file " << c.file;
        EXPECT_EQ(n.LangCodeA, c.codeA) << "file " << c.file;
        EXPECT_EQ(n.LangCodeB, c.codeB) << "file " << c.file;
    }
}

TEST(ExeNames, SplitsFolderAndFileName)
{
    std::string folder;
    std::string file;
    zapp::SplitExePath("/opt/dict/zentolisennl", folder, file);
    // The folder keeps its closing slash, so folder and file joined give the path back.
    EXPECT_EQ(folder, "/opt/dict/");
    EXPECT_EQ(file, "zentolisennl");
    // The same two strings are passed again, so the call must clear the folder left from the first
    // path when the new one has no slash.
    zapp::SplitExePath("zentolisennl", folder, file);
    EXPECT_EQ(folder, "");
    EXPECT_EQ(file, "zentolisennl");
}

// Doubled and closing slashes go as well, and the case of the letters stays.
TEST(ExeNames, MappingNameDropsEverySlash)
{
    EXPECT_EQ(previnst::MappingName("/opt/Dict/zentolisennl"), "optDictzentolisennl");
    EXPECT_EQ(previnst::MappingName("/a//b/"), "ab");
}

// The pair is judged as a whole: if LangA or LangB is outside 1..8, both are replaced by 1 and 2,
// so {0, 3, 0} does not keep its 3. A screen language outside 1..8 then takes the mended LangA, as
// in {9, 3, 4}, which gives {3, 3, 4}.
TEST(LangSettings, MendsValuesOutsideTheLanguages)
{
    struct Case {
        int lang, langA, langB;
        LangSettings want;
    } cases[] = {
        {0, 0, 0, {1, 1, 2}},   // no INI file
        {0, 0, 5, {1, 1, 2}},   // LangA 0 or text: the pair is 1 and 2
        {0, 4, 1, {4, 4, 1}},   // Lang missing: the list language
        {3, 4, 1, {3, 4, 1}},
        {6, 1, 2, {6, 1, 2}},
        {0, 3, 0, {1, 1, 2}},   // LangB missing beside a set LangA
        {0, 9, 2, {1, 1, 2}},
        {0, -1, 2, {1, 1, 2}},
        {0, 2, 9, {1, 1, 2}},
        {9, 3, 4, {3, 3, 4}},   // Lang outside 1..8: the list language
        {-2, 3, 4, {3, 3, 4}},
        {8, 8, 7, {8, 8, 7}},
    };
    for (const Case& c : cases) {
        const LangSettings got = zapp::MendLangSettings(c.lang, c.langA, c.langB);
        EXPECT_EQ(got, c.want) << "Lang=" << c.lang << " LangA=" << c.langA << " LangB=" << c.langB << " gives "
                               << got.ScreenLang << "," << got.LangA << "," << got.LangB;
    }
}

// Section and key names match in either case. A value that is not a number counts as missing, so
// LangA=x brings back the pair 1 and 2, although LangB=5 is valid, and Lang=abc takes the list
// language. Values under another product's section are not read.
TEST(LangSettings, ReadsTheProductSectionWithDefaults)
{
    struct Case {
        const char* ini;
        LangSettings want;
    } cases[] = {
        {"", {1, 1, 2}},
        {"[Zentoquennl]\r\nLangA=4\r\nLangB=1\r\n", {4, 4, 1}},
        {"[Zentoquennl]\r\nLang=2\r\nLangA=1\r\nLangB=2\r\n", {2, 1, 2}},
        {"[zentoquennl]\r\nlang=3\r\nlanga=5\r\nlangb=6\r\n", {3, 5, 6}},
        {"[Zentoquennl]\r\nLangA=x\r\nLangB=5\r\n", {1, 1, 2}},
        {"[Zentoquennl]\r\nLang=abc\r\nLangA=3\r\nLangB=4\r\n", {3, 3, 4}},
        {"[Zentoquthpo]\r\nLang=2\r\nLangA=3\r\nLangB=4\r\n", {1, 1, 2}},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so no settings carry over from the one before.
        testsupport::TempDir dir;
        testsupport::WriteBytes(dir.File("Zentoquennl.INI"), c.ini);
        const platform::TIniFile ini(dir.File("Zentoquennl.INI"));
        EXPECT_EQ(zapp::ReadLangSettings(ini, "Zentoquennl"), c.want) << "INI: " << c.ini;
    }
}

TEST(Shutdown, DecidesWhatToWrite)
{
    // The languages the run began with; a case differs from them when the user has changed a
    // language.
    const LangSettings start{1, 1, 2};
    struct Case {
        bool moved;
        LangSettings now;
        ShutdownWriteKind want;
    } cases[] = {
        {false, {1, 1, 2}, ShutdownWriteKind::Nothing},
        {true, {1, 1, 2}, ShutdownWriteKind::PositionAndLanguages},
        {true, {2, 1, 2}, ShutdownWriteKind::PositionAndLanguages},
        {false, {2, 1, 2}, ShutdownWriteKind::Languages},
        {false, {1, 2, 1}, ShutdownWriteKind::Languages},
        {false, {1, 1, 3}, ShutdownWriteKind::Languages},
    };
    // A moved window leads to writing both position and languages, even if the languages are
    // unchanged. With an unmoved window, a change in just one of the three languages is enough to
    // write them.
    for (const Case& c : cases) {
        EXPECT_EQ(zapp::ShutdownWrite(c.moved, start, c.now), c.want)
            << "moved=" << c.moved << " now=" << c.now.ScreenLang << "," << c.now.LangA << "," << c.now.LangB;
    }
}

TEST(Shutdown, WritesTheLanguagesAndThePosition)
{
    testsupport::TempDir dir;
    // The edition names the section that holds the window position, while the product passed to
    // WriteShutdownSettings names the section for the languages. Both sections are in one INI
    // file.
    common::EditionName = "Zentolisennl";
    common::IniFileName = dir.File("Zentoquennl.INI");
    common::TWinPos pos;
    common::SetWinPos(pos, 10, 20, 849, 580);
    zapp::WriteShutdownSettings(ShutdownWriteKind::PositionAndLanguages, pos, {2, 1, 2}, "Zentoquennl");
    EXPECT_EQ(common::IniFile, nullptr);
    // Opened anew after the write, so the checks see what reached the disk. The position is stored
    // as one text, its four numbers parted by commas.
    const platform::TIniFile ini(common::IniFileName);
    EXPECT_EQ(ini.ReadString("Zentolisennl", "ListMenu", ""), "10,20,849,580");
    EXPECT_EQ(ini.ReadInteger("Zentoquennl", "Lang", 0), 2);
    EXPECT_EQ(ini.ReadInteger("Zentoquennl", "LangA", 0), 1);
    EXPECT_EQ(ini.ReadInteger("Zentoquennl", "LangB", 0), 2);

    testsupport::TempDir other;
    // A folder without an INI file, so that the next check can show that Nothing does not even
    // create one.
    common::IniFileName = other.File("Zentoquennl.INI");
    zapp::WriteShutdownSettings(ShutdownWriteKind::Nothing, pos, {2, 1, 2}, "Zentoquennl");
    EXPECT_FALSE(rtl::FileExists(common::IniFileName));
    zapp::WriteShutdownSettings(ShutdownWriteKind::Languages, pos, {3, 4, 5}, "Zentoquennl");
    const platform::TIniFile langsOnly(common::IniFileName);
    // The default "none" comes back only if the key is absent, which shows that writing the
    // languages alone leaves the position out.
    EXPECT_EQ(langsOnly.ReadString("Zentolisennl", "ListMenu", "none"), "none");
    EXPECT_EQ(langsOnly.ReadInteger("Zentoquennl", "LangB", 0), 5);
}

TEST(Shutdown, AFailedWriteRaisesAndFreesTheObject)
{
    testsupport::TempDir dir;
    // A folder where the file should be: no write can succeed.
    std::filesystem::create_directory(dir.File("Zentoquennl.INI"));
    common::IniFileName = dir.File("Zentoquennl.INI");
    common::TWinPos pos;
    // ADD_FAILURE is reached only when the call returns normally. An exception of another type is
    // not caught here, and GoogleTest reports it as a failure.
    try {
        zapp::WriteShutdownSettings(ShutdownWriteKind::Languages, pos, {1, 1, 2}, "Zentoquennl");
        ADD_FAILURE() << "no error raised";
    } catch (const rtl::EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + common::IniFileName);
    }
    // The shared pointer must be cleared on the error path too, or it would still be set for
    // whatever uses common::IniFile next.
    EXPECT_EQ(common::IniFile, nullptr);
}

} // namespace

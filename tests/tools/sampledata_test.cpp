// The committed sample dictionary read by the program's own readers: every
// language pair loads without error, without a record lost, sorted, merged
// or logged, and every translation and related word finds its own record;
// and a small file out of order with adjacent equal keys is sorted, merged
// and rewritten as a normal start then reads it unchanged.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/common.h"
#include "tests/support/enginestate.h"
#include "texts/messtext.h"
#include "platform/core/rtl.h"
#include "tests/support/testsupport.h"

namespace {

const std::string SourceData = std::string(ZENTO_SOURCE_DIR) + "/data/";

// Screen texts the program shows (the catalogue of screen texts).
const int CatalogueRows[] = {1,   2,   9,   10,  11,  22,  28,  56,  62,  65,  68,  73,  74,  93, 114,
                             118, 119, 124, 125, 126, 127, 128, 129, 130, 140, 141};

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// The record lines of a data file: every line that is no comment.
std::vector<std::string> RecordLines(const std::string& path)
{
    std::vector<std::string> lines;
    rtl::TextReader reader(path);
    std::string line;
    while (reader.ReadLine(line)) {
        if (!line.empty() && line.front() != '#')
            lines.push_back(line);
    }
    return lines;
}

// Field n of a record line, read with plain string splitting rather than
// the engine's parser, so that the test does not check the engine by itself.
std::string Field(const std::string& line, size_t n)
{
    std::vector<std::string> fields = Split(line, common::FieldSep);
    return n < fields.size() ? fields[n] : std::string();
}

// The translations of a record line into language m.
std::vector<std::string> Translations(const std::string& line, int m)
{
    std::vector<std::string> groups = Split(Field(line, 10), common::LangSep);
    if (static_cast<size_t>(m) > groups.size() || groups[static_cast<size_t>(m) - 1].empty())
        return {};
    return Split(groups[static_cast<size_t>(m) - 1], common::ItemSep);
}

std::vector<std::string> Items(const std::string& field)
{
    return field.empty() ? std::vector<std::string>() : Split(field, common::ItemSep);
}

// A program folder in a temporary directory with copies of the control and
// data files, and the run settings of a start-up before the loads.
class SampleData : public ::testing::Test {
protected:
    testsupport::TempDir dir;

    void SetUp() override
    {
        for (int lang = 1; lang <= 8; ++lang) {
            for (const char* kind : {"C", "D"}) {
                const std::string name = std::string("Zentorax.") + kind + "0" + std::to_string(lang);
                ASSERT_TRUE(rtl::FileExists(SourceData + name)) << name;
                testsupport::WriteBytes(dir.File(name), testsupport::ReadBytes(SourceData + name));
            }
        }
    }

    void TearDown() override
    {
        common::CloseMainLog();
        messtext::ResetControlFiles();
        messtext::ExeDir.clear();
        common::LangA = common::LangB = 0;
    }

    // Reads the control files and gets every language ready for a load, as
    // start-up does; productCode decides whether a load may rewrite a file.
    void StartUp(int a, int b, const std::string& productCode)
    {
        common::CloseMainLog();
        messtext::ResetControlFiles();
        messtext::ExeDir = dir.Path();
        messtext::LoadControlFiles();
        common::LangA = a;
        common::LangB = b;
        common::ScreenLang = 1;
        common::EditionName = "Zentolis";
        common::ProductCode = productCode;
        common::ApplicationTitle = "Zentolis List Words";
        common::SplashShowing = false;
        common::SetLoadProgress(nullptr);
        testsupport::ResetDataFiles();
    }

    static std::vector<std::string> Loaded(int d)
    {
        std::vector<std::string> lines;
        for (int32_t i = 1; i <= common::RecCount[d]; ++i)
            lines.emplace_back(common::DataLine[d][i]);
        return lines;
    }

    bool LogsWritten() const
    {
        return rtl::FileExists(common::MainLogName()) || rtl::FileExists(common::CsvLogName());
    }
};

TEST_F(SampleData, ControlFilesGiveTheCatalogueAndTheVocabulary)
{
    StartUp(1, 2, "Zentoquenth");
    ASSERT_EQ(messtext::NLang, 8);
    for (int row : CatalogueRows)
        EXPECT_FALSE(rtl::IsBlank(messtext::Msg(1, row))) << "English screen text " << row;
    // Record keys leave out exactly the neutral categories 27 to 30, in
    // every language, and only Thai is written in a non-Western character set.
    for (int lang = 1; lang <= 8; ++lang) {
        for (int c = 1; c <= 30; ++c)
            EXPECT_EQ(messtext::CatFlag(lang, c), c >= 27) << "language " << lang << ", category " << c;
        EXPECT_EQ(messtext::FontChar(lang) > 100, lang == 6) << "language " << lang;
    }
}

TEST_F(SampleData, RecordsUseOnlyNamedWordTypesAndCategories)
{
    StartUp(1, 2, "Zentoquenth");
    for (int d = 1; d <= 8; ++d) {
        for (const std::string& line : RecordLines(dir.File("Zentorax.D0" + std::to_string(d)))) {
            const int type = rtl::StrToInt(Field(line, 1));
            std::vector<int> cats;
            for (const std::string& item : Items(Field(line, 2)))
                cats.push_back(rtl::StrToInt(item));
            for (int screen = 1; screen <= 8; ++screen) {
                EXPECT_FALSE(rtl::IsBlank(messtext::WordTypeName(screen, type)))
                    << "screen language " << screen << ", type " << type << ": " << line;
                for (int c : cats) {
                    EXPECT_FALSE(rtl::IsBlank(messtext::CatName(screen, c)))
                        << "screen language " << screen << ", category " << c << ": " << line;
                }
            }
        }
    }
}

TEST_F(SampleData, EveryPairLoadsAsWrittenAndFindsItsWords)
{
    for (int a = 1; a <= 8; ++a) {
        for (int b = 1; b <= 8; ++b) {
            if (a == b)
                continue;
            const std::string pair = "pair " + std::to_string(a) + "-" + std::to_string(b);
            StartUp(a, b, "Zentoquenth");
            ASSERT_NO_THROW(common::LoadLangData(a)) << pair;
            ASSERT_NO_THROW(common::LoadLangData(b)) << pair;

            // The translation language keeps every line of its file, unchanged.
            const std::vector<std::string> fileB = RecordLines(dir.File("Zentorax.D0" + std::to_string(b)));
            EXPECT_EQ(common::ReadRecordCount(b), static_cast<int32_t>(fileB.size())) << pair;
            EXPECT_EQ(Loaded(b), fileB) << pair;
            // The list language keeps exactly the lines with a first
            // translation into the translation language, in file order.
            std::vector<std::string> expectA;
            for (const std::string& line : RecordLines(dir.File("Zentorax.D0" + std::to_string(a)))) {
                std::vector<std::string> t = Translations(line, b);
                if (!t.empty() && !rtl::IsBlank(t[0]))
                    expectA.push_back(line);
            }
            EXPECT_EQ(Loaded(a), expectA) << pair;
            // Nothing was out of order: the loader logs the first disorder.
            EXPECT_FALSE(LogsWritten()) << pair;

            // Every translation finds its own record in the translation
            // language with the sense's type and categories, as the word
            // display looks it up; every related word still listed finds its own.
            for (const std::string& line : Loaded(a)) {
                const int32_t type = rtl::StrToInt(Field(line, 1));
                int8_t s[5] = {0, 0, 0, 0, 0};
                std::vector<std::string> cats = Items(Field(line, 2));
                for (size_t k = 0; k < cats.size() && k < 5; ++k)
                    s[k] = rtl::Low8(rtl::StrToInt(cats[k]));
                for (const std::string& t : Translations(line, b)) {
                    int32_t found = 0;
                    common::FindRecord("F", t, type, 0, b, found, s[0], s[1], s[2], s[3], s[4]);
                    EXPECT_NE(found, 0) << pair << ": translation '" << t << "' of " << line;
                }
                for (size_t f : {8u, 9u}) {
                    for (const std::string& w : Items(Field(line, f))) {
                        int32_t any = 0;
                        common::FindRecord("X", w, 0, 0, a, any, 0, 0, 0, 0, 0);
                        if (any == 0)
                            continue;  // left out by the pair filter
                        int32_t found = 0;
                        common::FindRecord("F", w, type, 0, a, found, s[0], s[1], s[2], s[3], s[4]);
                        EXPECT_NE(found, 0) << pair << ": related word '" << w << "' of " << line;
                    }
                }
            }
        }
    }
    // A language whose table lacks a word drops its records in that pair.
    StartUp(2, 1, "Zentoquenth");
    common::LoadLangData(2);
    EXPECT_LT(common::RecCount[2], static_cast<int32_t>(RecordLines(dir.File("Zentorax.D02")).size()));
}

TEST_F(SampleData, NormalStartLeavesTheFilesAlone)
{
    // Under a name other than an edition's the loader may rewrite a file;
    // the files are in order, so no record moves and no disorder is logged.
    StartUp(4, 6, "zentorax.exe");
    common::LoadLangData(4);
    common::LoadLangData(6);
    for (int d : {4, 6}) {
        const std::string name = "Zentorax.D0" + std::to_string(d);
        EXPECT_EQ(testsupport::ReadBytes(dir.File(name)), testsupport::ReadBytes(SourceData + name)) << name;
    }
    EXPECT_FALSE(rtl::FileExists(common::CsvLogName()));
    EXPECT_EQ(testsupport::ReadBytes(common::MainLogName()).find("~*~"), std::string::npos);
}

// tests/data/sortmerge/Zentorax.D03: German lines out of order, three
// adjacent lines of one record key ("sich waschen" twice, the second with
// the neutral category 28, then "waschen"), two senses of "Bank" in the wrong
// order and a repeated line.
TEST_F(SampleData, SortMergeFixtureIsSortedAndMergedButKept)
{
    const std::string original = testsupport::ReadBytes(testsupport::Fixture("sortmerge/Zentorax.D03"));
    testsupport::WriteBytes(dir.File("Zentorax.D03"), original);
    StartUp(1, 3, "zentorax.exe");
    common::LoadLangData(3);

    const std::string merged = "waschen`2`11^14^28``````reinigen^sich s\xE4ubern`schmutzig machen`"
                               "wash^bathe#wassen^zich baden^zich wassen##se baigner^se laver####`";
    const std::vector<std::string> expected = {
        "Apfel`1`2^9````````apple#appel##pomme",
        "Bank`1`11````````bench#bank##banc",
        "Bank`1`21````````bank#bank##banque",
        "\xD6l`1`2^24````````oil#olie##huile",
        merged,
        "Zug`1`22````````train#trein##train#trem##tren#treno",
    };
    EXPECT_EQ(Loaded(3), expected);

    // The first pair out of order (records 1 and 2) is logged in both logs.
    const std::string mainLog = testsupport::ReadBytes(common::MainLogName());
    EXPECT_NE(mainLog.find("~*~3~1~Zug`1`22"), std::string::npos) << mainLog;
    EXPECT_NE(mainLog.find("~*~3~2~Apfel`1`"), std::string::npos) << mainLog;
    const std::string csvLog = testsupport::ReadBytes(common::CsvLogName());
    EXPECT_NE(csvLog.find(",S,3,1,Zug`1`22"), std::string::npos) << csvLog;
    EXPECT_NE(csvLog.find(",S,3,2,Apfel`1`"), std::string::npos) << csvLog;

    // The merged record has lost the reflexive headword "sich waschen" of
    // lines 3 and 4, so the file keeps every byte and the main log says why.
    EXPECT_EQ(testsupport::ReadBytes(dir.File("Zentorax.D03")), original);
    EXPECT_NE(mainLog.find("~K~3~6~" + dir.File("Zentorax.D03") +
                           " not rewritten: it holds records of equal key whose merge cannot carry over "
                           "line 4: sich waschen`2`11^14``````sich s\xE4ubern``wash#zich wassen##se laver\r\n"),
              std::string::npos)
        << mainLog;

    // The next start reads the same records from the same file.
    common::CloseMainLog();
    StartUp(1, 3, "zentorax.exe");
    common::LoadLangData(3);
    EXPECT_EQ(Loaded(3), expected);
    EXPECT_EQ(testsupport::ReadBytes(dir.File("Zentorax.D03")), original);
}

} // namespace

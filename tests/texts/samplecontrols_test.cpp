// The bundled control files in data/, read by the program's own reader: every
// table the windows use must be complete in every screen language, and the
// files must be what tools/mkcontrols.py writes from data/src/controls.tsv.

#include "texts/messtext.h"
#include "platform/core/rtl.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace {

using namespace messtext;

const std::string kDataDir = std::string(ZENTO_SOURCE_DIR) + "/data/";

std::string CtlName(int n)
{
    return "Zentorax.C0" + std::to_string(n);
}

// Screen-text rows that some window shows.
constexpr int kShownRows[] = {1,   2,   9,   10,  11,  22,  28,  56,  62,  65,  68,  73,  74,
                              93,  114, 118, 119, 124, 125, 126, 127, 128, 129, 130, 140, 141};

bool ContainsNoCase(const std::string& text, const std::string& part)
{
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    };
    return lower(text).find(lower(part)) != std::string::npos;
}

class SampleControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetControlFiles();
        m_savedDir = ExeDir;
    }
    void TearDown() override
    {
        ResetControlFiles();
        ExeDir = m_savedDir;
    }

    static void LoadFrom(const std::string& folder)
    {
        ExeDir = folder;
        ASSERT_NO_THROW(LoadControlFiles()) << "folder " << folder;
    }

private:
    std::string m_savedDir;
};

TEST_F(SampleControls, LoadWithFullCounts)
{
    for (int n = 1; n <= MaxLang; ++n)
        ASSERT_TRUE(rtl::FileExists(kDataDir + CtlName(n))) << CtlName(n);
    LoadFrom(kDataDir);
    EXPECT_EQ(NLang, 8);
    EXPECT_EQ(MsgCount, 145);
    EXPECT_EQ(WordTypeCount, 15);
    EXPECT_EQ(CatCount, 30);
}

// MsgCount and CatCount are maxima over the files, so a file one record short
// would pass the load above with every row after the gap shifted by one. Each
// file read alone (in the English column, which has no fallback) must hold
// the full set itself, on CR LF lines.
TEST_F(SampleControls, EachFileHoldsEveryRecord)
{
    for (int n = 1; n <= MaxLang; ++n) {
        SCOPED_TRACE(CtlName(n));
        const std::string bytes = testsupport::ReadBytes(kDataDir + CtlName(n));
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
        for (std::size_t i = bytes.find('\n'); i != std::string::npos; i = bytes.find('\n', i + 1))
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "line feed without CR at byte " << i;
        EXPECT_EQ(bytes.find('\x1a'), std::string::npos);

        testsupport::TempDir dir;
        testsupport::WriteBytes(dir.File(CtlName(1)), bytes);
        ResetControlFiles();
        LoadFrom(dir.Path());
        EXPECT_EQ(MsgCount, 145);
        EXPECT_EQ(WordTypeCount, 15);
        EXPECT_EQ(CatCount, 30);
        EXPECT_FALSE(rtl::IsBlank(LangName(1, 8)));
        EXPECT_FALSE(rtl::IsBlank(WordTypeName(1, 15)));
        EXPECT_FALSE(rtl::IsBlank(CatName(1, 30)));
        if (n == 1) {
            for (int r = 1; r <= MsgRows; ++r)
                EXPECT_FALSE(rtl::IsBlank(Msg(1, r))) << "English row " << r;
        }
    }
}

TEST_F(SampleControls, FontsPerLanguage)
{
    LoadFrom(kDataDir);
    for (int n = 1; n <= MaxLang; ++n) {
        const bool thai = n == 6;
        EXPECT_EQ(FontChar(n), thai ? 222 : 0) << "language " << n;
        EXPECT_EQ(FontName(n), thai ? "Loma" : "Arial") << "language " << n;
    }
}

TEST_F(SampleControls, EveryRowNonBlankInEveryLanguage)
{
    LoadFrom(kDataDir);
    for (int n = 1; n <= MaxLang; ++n) {
        for (int r : kShownRows)
            EXPECT_FALSE(rtl::IsBlank(Msg(n, r))) << "language " << n << " shown row " << r;
        for (int r = 1; r <= MsgRows; ++r)
            EXPECT_FALSE(rtl::IsBlank(Msg(n, r))) << "language " << n << " row " << r;
    }
}

TEST_F(SampleControls, NamesInEveryLanguage)
{
    LoadFrom(kDataDir);
    for (int n = 1; n <= MaxLang; ++n) {
        for (int k = 1; k <= LangNameRows; ++k)
            EXPECT_FALSE(rtl::IsBlank(LangName(n, k))) << "language " << n << " name of " << k;
        for (int t = 1; t <= WordTypeRows; ++t)
            EXPECT_FALSE(rtl::IsBlank(WordTypeName(n, t))) << "language " << n << " word type " << t;
    }
}

// The engine leaves neutral categories out of record keys and category
// matching in the column of each dictionary language, so the marks must agree
// across all eight files.
TEST_F(SampleControls, NeutralCategoriesAreTheLastFour)
{
    LoadFrom(kDataDir);
    for (int n = 1; n <= MaxLang; ++n) {
        for (int c = 1; c <= CatRows; ++c) {
            const bool inList = c <= 30;
            EXPECT_EQ(CatFlag(n, c), c >= 27 && inList) << "language " << n << " category " << c;
            EXPECT_EQ(rtl::IsBlank(CatName(n, c)), !inList) << "language " << n << " category " << c;
            EXPECT_NE(CatName(n, c).substr(0, 1), "*") << "language " << n << " category " << c;
        }
        // FindCategory maps a name back to one number; two categories with one
        // name in a language would make the second unreachable from the filter.
        for (int a = 1; a <= 30; ++a)
            for (int b = a + 1; b <= 30; ++b)
                EXPECT_NE(CatName(n, a), CatName(n, b)) << "language " << n << " categories " << a << ", " << b;
    }
}

TEST_F(SampleControls, PlaceholdersKept)
{
    struct Case {
        int row;
        const char* placeholder;
    };
    const Case cases[] = {
        {125, "<lang>"}, {126, "<lang>"}, {128, "\\n"}, {129, "<ProdName>"}, {130, "<ProdName>"},
    };
    LoadFrom(kDataDir);
    for (int n = 1; n <= MaxLang; ++n)
        for (const Case& c : cases)
            EXPECT_TRUE(ContainsNoCase(Msg(n, c.row), c.placeholder))
                << "language " << n << " row " << c.row << " lacks " << c.placeholder << ": " << Msg(n, c.row);
}

// The texts reach the reader in the code page of their own file.
TEST_F(SampleControls, CodePages)
{
    struct Case {
        int lang;
        int k;
        const char* bytes;
    };
    const Case cases[] = {
        {6, 6, "\xC0\xD2\xC9\xD2\xE4\xB7\xC2"}, // Thai in Thai, Windows-874
        {4, 4, "Fran\xE7" "ais"},               // French in French, Windows-1252
        {5, 5, "Portugu\xEAs"},
        {3, 2, "Niederl\xE4ndisch"},
    };
    LoadFrom(kDataDir);
    for (const Case& c : cases)
        EXPECT_EQ(LangName(c.lang, c.k), c.bytes) << "language " << c.lang << " name of " << c.k;
}

TEST_F(SampleControls, FilesMatchTheirTable)
{
    if (std::system("python3 --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not installed";
    testsupport::TempDir dir;
    const std::string command = "python3 '" + std::string(ZENTO_SOURCE_DIR) + "/tools/mkcontrols.py' --out '" +
                                dir.Path() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (int n = 1; n <= MaxLang; ++n) {
        const std::string made = testsupport::ReadBytes(dir.File(CtlName(n)));
        ASSERT_FALSE(made.empty()) << CtlName(n);
        EXPECT_TRUE(made == testsupport::ReadBytes(kDataDir + CtlName(n)))
            << CtlName(n) << " differs from what tools/mkcontrols.py writes";
    }
}

} // namespace

// The word list, which reads only what it shows and filters of each record,
// against the list built from the full parse of every record, without and
// with filters, on the sample dictionary and on a generated pair of
// full-size languages.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/wordlist.h"
#include "bench/langgen.h"
#include "engine/common.h"
#include "engine/lists.h"
#include "platform/core/rtl.h"
#include "tests/app/apptest.h"
#include "texts/messtext.h"

namespace {

class ListBuild : public apptest::AppTest {
protected:
    void Load(int a, int b)
    {
        common::EditionName = "Zentolisennl";
        common::ProductCode = "Zentoquennl"; // an edition: nothing is written back
        common::LangA = a;
        common::LangB = b;
        common::ScreenLang = a;
        for (int d : {a, b}) {
            common::DataFile[d] = common::DataFileName(d);
            common::LoadLangData(d);
        }
    }

    // The rows as the list's own rule makes them from the full parse of
    // every record of the list language, under filter.
    static zapp::RowTable FullParseRows(const zapp::ListFilter& filter)
    {
        const int a = common::LangA;
        const int b = common::LangB;
        const int8_t cat = filter.CatFilter > 0 ? common::FindCategory(common::ScreenLang, filter.CatFilterText) : 0;
        const std::string pattern = rtl::UpperAscii(filter.SearchText);
        zapp::RowTable rows;
        rows.RowRecord.assign(static_cast<size_t>(common::RecCount[a]), 0);
        std::string prev;
        for (int32_t r = 1; r <= common::RecCount[a]; ++r) {
            common::RecLine[a] = common::DataLine[a][r];
            common::ParseRecord(a);
            const std::string& word = common::RecWord[a];
            const auto& cats = common::RecCat[a];
            if ((filter.TypeFilter > 0 && common::RecType[a] != filter.TypeFilter) ||
                (filter.CatFilter > 0 && std::find(cats.begin() + 1, cats.end(), cat) == cats.end()) ||
                (!rtl::IsBlank(filter.SearchText) && !common::WildMatch(rtl::UpperAscii(word), pattern)))
                continue;
            ++rows.FilteredCount;
            if (word != prev && !rtl::IsBlank(common::RecTrans[a][b][1])) {
                rows.RowRecord[rows.rowWord.Size()] = r;
                rows.rowWord.Add(word);
                prev = word;
            }
        }
        return rows;
    }

    // The unfiltered list, and the lists under each filter alone and under
    // all three together.
    static void ExpectSameRows(const std::string& what)
    {
        struct Case {
            const char* name;
            zapp::ListFilter filter;
        };
        const std::string someCategory = messtext::CatName(common::ScreenLang, 2);
        const Case cases[] = {
            {"no filter", {}},
            {"word type", {1, 0, "", ""}},
            {"category", {0, 1, someCategory, ""}},
            {"pattern", {0, 0, "", "*a*"}},
            {"all three", {1, 1, someCategory, "*A*"}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(what + ", " + c.name);
            zapp::RowTable built;
            zapp::BuildRows(c.filter, built);
            const zapp::RowTable expected = FullParseRows(c.filter);
            if (&c == &cases[0]) {
                ASSERT_GT(expected.Rows(), 0);
            }
            EXPECT_EQ(built.rowWord, expected.rowWord);
            EXPECT_EQ(built.RowRecord, expected.RowRecord);
            EXPECT_EQ(built.FilteredCount, expected.FilteredCount);
        }
    }
};

TEST_F(ListBuild, SampleDictionaryListsAsTheFullParseDoes)
{
    ASSERT_GT(apptest::CopySampleData(m_dir.Path()), 0);
    messtext::ExeDir = m_dir.Path();
    messtext::LoadControlFiles();
    for (int a = 1; a <= common::MaxLangs; ++a) {
        const int b = a % common::MaxLangs + 1;
        Load(a, b);
        ExpectSameRows(("languages " + std::to_string(a) + " and " + std::to_string(b)).c_str());
        // The other way round the list language holds records without a
        // first translation too.
        std::swap(common::LangA, common::LangB);
        ExpectSameRows(("languages " + std::to_string(b) + " and " + std::to_string(a) + " switched").c_str());
    }
}

TEST_F(ListBuild, GeneratedFullSizePairListsAsTheFullParseDoes)
{
    messtext::ExeDir = m_dir.Path();
    messtext::LoadControlFiles();
    langgen::MarkNeutral(3, 4);
    langgen::WriteDataFile(m_dir.File("Zentorax.D03"), langgen::MakeLanguage(3, 4, common::MaxRecords, 1), true);
    langgen::WriteDataFile(m_dir.File("Zentorax.D04"), langgen::MakeLanguage(4, 3, common::MaxRecords, 3), true);
    Load(3, 4);
    ASSERT_EQ(common::RecCount[3], common::MaxRecords);
    ExpectSameRows("German and French");
    std::swap(common::LangA, common::LangB);
    ExpectSameRows("French and German");
}

} // namespace

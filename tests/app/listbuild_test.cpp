// The unfiltered word list, which reads only what it shows of each record,
// against the list built from the full parse of every record, on the sample
// dictionary and on a generated pair of full-size languages.
#include <gtest/gtest.h>

#include "app/wordlist.h"
#include "bench/langgen.h"
#include "engine/common.h"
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
    // every record of the list language.
    static zapp::RowTable FullParseRows()
    {
        const int a = common::LangA;
        const int b = common::LangB;
        zapp::RowTable rows;
        rows.RowRecord.assign(static_cast<size_t>(common::RecCount[a]), 0);
        std::string prev;
        for (int32_t r = 1; r <= common::RecCount[a]; ++r) {
            common::RecLine[a] = common::DataLine[a][r];
            common::ParseRecord(a);
            ++rows.FilteredCount;
            const std::string& word = common::RecWord[a];
            if (word != prev && !rtl::IsBlank(common::RecTrans[a][b][1])) {
                rows.RowRecord[rows.rowWord.size()] = r;
                rows.rowWord.push_back(word);
                prev = word;
            }
        }
        return rows;
    }

    static void ExpectSameRows(const char* what)
    {
        SCOPED_TRACE(what);
        zapp::RowTable built;
        zapp::BuildRows(zapp::ListFilter{}, built);
        const zapp::RowTable expected = FullParseRows();
        ASSERT_GT(expected.Rows(), 0);
        EXPECT_EQ(built.rowWord, expected.rowWord);
        EXPECT_EQ(built.RowRecord, expected.RowRecord);
        EXPECT_EQ(built.FilteredCount, expected.FilteredCount);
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

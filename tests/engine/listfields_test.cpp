// The word list's reading of a record without a slot, against the full
// parse: hand-made edge cases, the sample dictionary and a generated pair of
// full-size languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/langgen.h"
#include "engine/appstate.h"
#include "engine/records.h"
#include "platform/core/rtl.h"
#include "texts/messtext.h"

using namespace common;

namespace {

// ReadListFields gives what ParseRecord puts into slot 1, and fails where
// it raises.
testing::AssertionResult SameAsFullParse(std::string_view line, int into)
{
    ListFields fields;
    // The two report a bad number differently: ReadListFields returns false, ParseRecord raises
    // EConvertError. The catch below turns the second into a bool so that they can be compared.
    const bool read = ReadListFields(line, into, fields);
    RecLine[1].assign(line);
    bool parsed = true;
    try {
        ParseRecord(1);
    } catch (const rtl::EConvertError&) {
        parsed = false;
    }
    const auto fail = [&](const char* what) {
        return testing::AssertionFailure() << what << " differs for language " << into << " in '"
                                           << std::string(line) << "'";
    };
    if (read != parsed)
        return fail(parsed ? "failure" : "success");
    // Both failed, which counts as agreement. The fields are not compared, since a reading that
    // broke off need not have filled them alike.
    if (!parsed)
        return testing::AssertionSuccess();
    if (fields.word != RecWord[1])
        return fail("word");
    if (fields.type != RecType[1])
        return fail("word type");
    for (int k = 1; k <= MaxCats; ++k)
        if (fields.cats[k] != RecCat[1][k])
            return fail("category");
    // The callers also pass 0 and MaxLangs + 1. For these an empty text is expected, and the check
    // of the range keeps RecTrans from being read outside its languages.
    const std::string_view first = into >= 1 && into <= MaxLangs ? RecTrans[1][into][1] : std::string_view();
    if (fields.firstTrans != first)
        return fail("first translation");
    return testing::AssertionSuccess();
}

class ListFieldsTest : public ::testing::Test {
protected:
    // The control files and NLang are global, so they are reset before and after each test to keep
    // one from changing the next.
    void SetUp() override { messtext::ResetControlFiles(); }
    void TearDown() override
    {
        messtext::ResetControlFiles();
        messtext::ExeDir.clear();
    }
};

TEST_F(ListFieldsTest, EdgeCasesReadAsTheFullParseReadsThem)
{
    messtext::NLang = 8;
    std::string twentyOne;
    for (int i = 1; i <= 21; ++i)
        twentyOne += (i > 1 ? "^" : "") + std::string("t") + std::to_string(i);
    // No results are written here, because the rule is agreement with ParseRecord, whether a line
    // is read or refused. Bad numbers stand in different fields, so that a field only one of them
    // converts would show up.
    const std::string lines[] = {
        "",
        "word",
        "word^variant#1`3`2^5``````syn`ant`#tr^tr2#fr",
        "word#1`-3`250^7^^9^``````",
        "(to) go`2`1```````stay`#gaan^weggaan",
        "w`1`1````````" + twentyOne + "#late",
        "w`1`1````````#a#b#c#d#e#f#g#h#i",
        "w`1`1````````\x01#blank field",
        "w`1`1````````#^second",
        "w` 7 ` 3 ^ x````````#a",
        "w`x`1````````#a",
        "w`1`1^y````````#a",
        "w`1`1`z```````#a",
        "w`1`1``z``````#a",
        "w`1`1`````z```#a",
        "w`1`1``````z`z`#a",
        "w`99999999999`1````````#a",
        "w`$1F`0x10^+3````````#a",
    };
    for (const std::string& line : lines)
        for (int into = 0; into <= MaxLangs + 1; ++into)
            EXPECT_TRUE(SameAsFullParse(line, into));

    // Three parts follow the first "#", for languages 2 to 4, but only two languages are in use.
    // Both readings must treat the parts beyond the second language alike.
    messtext::NLang = 2;
    for (int into = 0; into <= MaxLangs; ++into)
        EXPECT_TRUE(SameAsFullParse("w`1`1````````#a#b#c", into));
}

TEST_F(ListFieldsTest, SampleDictionaryReadsAsTheFullParseReadsIt)
{
    messtext::ExeDir = std::string(ZENTO_SOURCE_DIR) + "/data/";
    messtext::LoadControlFiles();
    int records = 0;
    for (int d = 1; d <= MaxLangs; ++d) {
        rtl::TextReader reader(messtext::ExeDir + "Zentorax.D0" + std::to_string(d));
        std::string line;
        while (reader.ReadLine(line)) {
            // Lines with "#" in front belong to the header. Empty lines are not skipped, since the
            // loader takes them as records.
            if (!line.empty() && line[0] == '#')
                continue;
            ++records;
            for (int into = 1; into <= MaxLangs; ++into)
                ASSERT_TRUE(SameAsFullParse(line, into));
        }
    }
    // Without this, a missing or empty dictionary would pass with nothing compared.
    EXPECT_GT(records, 0);
}

TEST_F(ListFieldsTest, GeneratedFullSizePairReadsAsTheFullParseReadsIt)
{
    messtext::NLang = 8;
    // Language d is generated with other as its partner. Each line is read for that partner and
    // for language 1 as well.
    for (const auto& [d, other, seed] : {std::tuple{3, 4, 1u}, std::tuple{4, 3, 3u}}) {
        for (const std::string& line : langgen::MakeLanguage(d, other, 16000, seed)) {
            ASSERT_TRUE(SameAsFullParse(line, other));
            ASSERT_TRUE(SameAsFullParse(line, 1));
        }
    }
}

} // namespace

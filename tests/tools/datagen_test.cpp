// The generator: records composed from the word table in the program's own
// record-key order and normal form, merges where the loader would merge,
// refusals where it would lose a headword, the code pages, and the committed
// data files equal to what the generator writes.

#include "tools/datagen.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/common.h"
#include "texts/messtext.h"
#include "platform/core/rtl.h"
#include "tests/support/testsupport.h"

namespace {

using datagen::TableError;

// File names are appended to this string directly, so the closing slash has to stay. The same
// folder is passed to PrepareCollation for its control files.
const std::string SourceData = std::string(ZENTO_SOURCE_DIR) + "/data/";

std::string Table(std::initializer_list<std::string> rows)
{
    std::string text = std::string(datagen::TableHeading) + "\n";
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}

// The eleven fields of a record line (and the empty twelfth).
std::vector<std::string> Fields(const std::string& line)
{
    // Indexes count from zero: 0 is the headword, 1 the word type, 2 the categories, 8 the
    // synonyms, 9 the antonyms and 10 the translations. The extra slot stays empty because the
    // split is told of 11 fields.
    std::vector<std::string> fields(12);
    common::SplitFields(line, common::FieldSep, fields.data(), 11);
    return fields;
}

// Composing records needs the sort rules of the control files, which are held in global state of
// messtext. Each test therefore loads them afresh and drops them afterwards, so that no test
// depends on what an earlier one left behind.
class Generator : public ::testing::Test {
protected:
    void SetUp() override { datagen::PrepareCollation(SourceData); }
    void TearDown() override
    {
        messtext::ResetControlFiles();
        messtext::ExeDir.clear();
    }
    // Parsing and building both report faults as TableError, so a refusal can come from either
    // step; tests that care which one look at the message. The name "t.tsv" is only the label put
    // before the line number.
    static std::vector<std::string> Build(const std::string& text, int lang)
    {
        return datagen::BuildLanguage(datagen::ParseWordTable(text, "t.tsv"), lang);
    }
};

// "Thai" column filler: the Thai letter ko kai in UTF-8 and in Windows-874.
const std::string ThaiUtf8 = "\xE0\xB8\x81";
const std::string ThaiCp874 = "\xA1";

TEST_F(Generator, ComposesTheNormalFormWithTranslationsIntoEveryOtherLanguage)
{
    const auto lines = Build(Table({"house\t1\t11\thouse\thuis\tHaus\tmaison\tcasa\t" + ThaiUtf8
                                    + "\tcasa\tcasa/dimora\t\t"}),
                             1);
    ASSERT_EQ(lines.size(), 1u);
    // Field 10 has one slot per language, parted by "#". The record's own slot stays empty, hence
    // the leading "#", and the forms "casa/dimora" become the items "casa^dimora". The last
    // backtick closes field 10.
    EXPECT_EQ(lines[0], "house`1`11````````#huis#Haus#maison#casa#" + ThaiCp874 + "#casa#casa^dimora`");
}

TEST_F(Generator, WritesEachWordInItsOwnLanguagesCodePage)
{
    const std::string row = "cafe\t1\t2\tcaf\xC3\xA9\tcaf\xC3\xA9\tCaf\xC3\xA9\tcaf\xC3\xA9\tcaf\xC3\xA9\t"
                            + ThaiUtf8 + "\tcaf\xC3\xA9\tbar\t\t";
    const auto english = Build(Table({row}), 1);
    ASSERT_EQ(english.size(), 1u);
    EXPECT_EQ(Fields(english[0])[0], "caf\xE9");
    // One record mixes code pages: each translation is in the encoding of its own language, not of
    // the headword. The Thai slot therefore holds A1 while the slots around it hold E9 for the
    // same accented letter.
    EXPECT_EQ(Fields(english[0])[10], "#caf\xE9#Caf\xE9#caf\xE9#caf\xE9#" + ThaiCp874 + "#caf\xE9#bar");
    const auto thai = Build(Table({row}), 6);
    ASSERT_EQ(thai.size(), 1u);
    EXPECT_EQ(Fields(thai[0])[0], ThaiCp874);
    // Thai is language 6, so the sixth slot is the empty one, seen as "##" after five
    // translations.
    EXPECT_EQ(Fields(thai[0])[10], "caf\xE9#caf\xE9#Caf\xE9#caf\xE9#caf\xE9##caf\xE9#bar");
}

TEST_F(Generator, RefusesTextTheCodePageLacks)
{
    struct Case {
        const char* name;
        std::string row;
    };
    // Each row has one bad cell. In the last one E9 is a bare Latin byte: in UTF-8 it would open a
    // three-byte sequence, which the letter "t" cannot continue.
    const Case cases[] = {
        {"Japanese in the French cell", "a\t1\t\tw\tw\tw\t\xE6\x97\xA5\tw\t" + ThaiUtf8 + "\tw\tw\t\t"},
        {"Latin letter in the Thai cell", "a\t1\t\tw\tw\tw\tw\tw\t\xC3\xA9\tw\tw\t\t"},
        {"no UTF-8", "a\t1\t\tw\tw\t\xE9t\xE9\tw\tw\t" + ThaiUtf8 + "\tw\tw\t\t"},
    };
    for (const Case& c : cases) {
        // Every language's file carries the translations, so every build fails.
        EXPECT_THROW(Build(Table({c.row}), 1), TableError) << c.name;
    }
}

TEST_F(Generator, OrdersByRecordKeyAsTheEngineDoes)
{
    // The rows stand in nearly reversed order, so an unsorted result fails. Sorting by plain bytes
    // would fail too: "(" comes before the digits, and the E2 that starts "âne" comes after every
    // ASCII letter.
    const auto lines = Build(Table({
                                 "z\t2\t\twalk\tw\tw\t(se) promener\tw\tw\tw\tw\t\t",
                                 "y\t2\t\tbe able\tw\tw\tpouvoir\tw\tw\tw\tw\t\t",
                                 "x\t1\t\tapple\tw\tw\t\xC3\xA2ne\tw\tw\tw\tw\t\t",
                                 "v\t10\t\t100\tw\tw\t100\tw\tw\tw\tw\t\t",
                                 "u\t2\t\tsit down\tw\tw\ts'asseoir\tw\tw\tw\tw\t\t",
                             }),
                             4);
    std::vector<std::string> words;
    for (const std::string& line : lines)
        words.push_back(Fields(line)[0]);
    // 100 pads to digits, which sort first; "s'" and a bracketed group are skipped.
    EXPECT_EQ(words, (std::vector<std::string>{"100", "\xE2ne", "s'asseoir", "pouvoir", "(se) promener"}));
    // The order is checked once more with the engine's own key function. The comparison is strict
    // because two equal neighbours would mean records that should have been merged or refused.
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_LT(common::MakeRecordKey(4, lines[i - 1]), common::MakeRecordKey(4, lines[i])) << lines[i];
}

TEST_F(Generator, MergesRowsThatGiveOneRecord)
{
    // French "fille" is both daughter and girl: one record, both translations.
    const auto lines = Build(Table({
                                 "daughter\t1\t13\tdaughter\tdochter\tTochter\tfille\tw\tw\tw\tw\t\t",
                                 "girl\t1\t13\tgirl\tmeisje\tM\xC3\xA4" "dchen\tfille\tw\tw\tw\tw\t\t",
                             }),
                             4);
    ASSERT_EQ(lines.size(), 1u);
    // Translations are joined slot by slot in row order, and a word that both rows give, such as
    // "w", is kept once. The literal is split after \xE4 because a hex escape takes in every hex
    // digit that follows, here the "d" and "c" of "dchen".
    EXPECT_EQ(Fields(lines[0])[10], "daughter^girl#dochter^meisje#Tochter^M\xE4" "dchen##w#w#w#w");
}

TEST_F(Generator, MergesRowsDifferingOnlyInNeutralCategories)
{
    const auto lines = Build(Table({
                                 "you.i\t5\t28\tyou\tjij\tdu\ttu\tw\tw\tw\tw\t\t",
                                 "you.f\t5\t27\tyou\tu\tSie\tvous\tw\tw\tw\tw\t\t",
                             }),
                             1);
    ASSERT_EQ(lines.size(), 1u);
    // Categories 27 and 28 are left out of the record key, so both rows get the same key. The
    // merged record keeps the two categories in ascending order, although the row with 28 comes
    // first.
    EXPECT_EQ(Fields(lines[0])[2], "27^28");
    // Translations, unlike categories, keep the order of the rows: "jij" from the first row, then
    // "u" from the second.
    EXPECT_EQ(Fields(lines[0])[10], "#jij^u#du^Sie#tu^vous#w#w#w#w");
}

TEST_F(Generator, KeepsSensesWithOtherTypesOrCategoriesApart)
{
    const auto lines = Build(Table({
                                 "bank.m\t1\t21\tbank\tbank\tBank\tbanque\tw\tw\tw\tw\t\t",
                                 "bank.r\t1\t7\tbank\toever\tUfer\trive\tw\tw\tw\tw\t\t",
                                 "light\t3\t17\tlight\tlicht\thell\tclair\tw\tw\tw\tw\t\t",
                             }),
                             1);
    // The two senses of "bank" differ in categories that do count in the key, so they stay
    // separate. Categories compare as numbers: as text, "21" would come before "7".
    ASSERT_EQ(lines.size(), 3u);
    // Category 7 sorts before 21.
    EXPECT_EQ(Fields(lines[0])[2], "7");
    EXPECT_EQ(Fields(lines[1])[2], "21");
    EXPECT_EQ(Fields(lines[2])[0], "light");
}

TEST_F(Generator, RefusesTwoHeadwordsWithOneRecordKey)
{
    struct Case {
        const char* name;
        std::string rows[2];
        int lang;
    };
    // In each pair the keys are equal but the headwords differ, since the key drops "sich", folds
    // accents and ignores case. Merging would keep one spelling and lose the other, so the build
    // must stop. In the last pair category 27 does not help, because it is not part of the key.
    const Case cases[] = {
        {"reflexive and plain verb", {"a\t2\t11\tw\tw\tsich waschen\tw\tw\tw\tw\tw\t\t",
                                      "b\t2\t11\tv\tv\twaschen\tv\tv\tv\tv\tv\t\t"}, 3},
        {"accent folded away", {"a\t1\t13\tw\tw\tw\tw\tav\xC3\xB4\tw\tw\tw\t\t",
                                "b\t1\t13\tv\tv\tv\tv\tav\xC3\xB3\tv\tv\tv\t\t"}, 5},
        {"case only", {"a\t5\t\tw\tw\tSie\tw\tw\tw\tw\tw\t\t", "b\t5\t27\tv\tv\tsie\tv\tv\tv\tv\tv\t\t"}, 3},
    };
    for (const Case& c : cases) {
        try {
            Build(Table({c.rows[0], c.rows[1]}), c.lang);
            // ADD_FAILURE records the failure without throwing, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const TableError& e) {
            EXPECT_NE(std::string(e.what()).find("have one record key"), std::string::npos)
                << c.name << ": " << e.what();
            EXPECT_EQ(std::string(e.what()).rfind("t.tsv:3: ", 0), 0u) << c.name << ": " << e.what();
        }
    }
}

TEST_F(Generator, RelatedWordsBothWaysAndWithinTheirGroupOnly)
{
    const auto lines = Build(Table({
                                 "big\t3\t\tbig|large\tgroot\tgro\xC3\x9F\tgrand\tw\tw\tw\tw\t\tsmall",
                                 "small\t3\t\tsmall\tklein\tklein\tpetit\tw\tw\tw\tw\t\t",
                                 "the\t9\t\tthe\tde/het\tder/die/das\tle/la\tw\tw\tw\tw\t\t",
                                 "dad\t1\t13\tdad\tpapa\tPapa\tpapa\tw\tw\tw\tw\t\t",
                                 "father\t1\t13\tfather\tvader\tVater\tp\xC3\xA8re\tw\tw\tw\tw\tdad\t",
                             }),
                             1);
    // Looking records up by headword keeps these checks independent of the sort order.
    std::map<std::string, std::vector<std::string>> byWord;
    for (const std::string& line : lines)
        byWord[Fields(line)[0]] = Fields(line);
    // "big|large" makes the two words synonyms of each other, and the row's antonym goes to both
    // of them. The link also runs back: "small" names nothing itself, yet gets "big^large".
    EXPECT_EQ(byWord["big"][8], "large");
    EXPECT_EQ(byWord["big"][9], "small");
    EXPECT_EQ(byWord["large"][8], "big");
    EXPECT_EQ(byWord["small"][9], "big^large");  // named only on the other side
    // Only the "father" row names "dad"; the reverse link is added by the generator.
    EXPECT_EQ(byWord["dad"][8], "father");
    EXPECT_EQ(byWord["father"][8], "dad");
    // "de/het" yields two records. A slash separates forms that each become a headword, but unlike
    // "|" it does not make them synonyms.
    const auto dutch = Build(Table({"the\t9\t\tthe\tde/het\tder/die/das\tle/la\tw\tw\tw\tw\t\t"}), 2);
    ASSERT_EQ(dutch.size(), 2u);
    EXPECT_EQ(Fields(dutch[0])[8], "");  // forms after "/" are no synonyms
    EXPECT_EQ(Fields(dutch[0])[10], "the##der^die^das#le^la#w#w#w#w");
}

TEST_F(Generator, LanguageWithoutAWordHasNoRecordAndNoTranslation)
{
    const std::string row = "a\t4\t16\t-\tovermorgen\t\xC3\xBC" "bermorgen\tapr\xC3\xA8s-demain\tw\t-\tw\tw\t\t";
    // The other languages have words in this row, but without a headword there is nothing to write
    // for English or Thai.
    EXPECT_TRUE(Build(Table({row}), 1).empty());
    EXPECT_TRUE(Build(Table({row}), 6).empty());
    const auto dutch = Build(Table({row}), 2);
    ASSERT_EQ(dutch.size(), 1u);
    // The first slot is empty because English has no word and the second because it is Dutch
    // itself. The sixth, Thai, is empty as well but keeps its separator, so the later languages
    // stay in their places.
    EXPECT_EQ(Fields(dutch[0])[10], "##\xFC" "bermorgen#apr\xE8s-demain#w##w#w");
}

TEST_F(Generator, WordsOwnCategoriesAddToTheRows)
{
    const auto lines = Build(Table({"p\t1\t13\tparents {30}\tw\tEltern {30}\tw\tw\tw\tw\tw\t\t"}), 3);
    ASSERT_EQ(lines.size(), 1u);
    // The row gives 13 and the braces after "Eltern" add 30 to that word's record.
    EXPECT_EQ(Fields(lines[0])[2], "13^30");
    // The same row without braces shows that 30 came from the word alone.
    EXPECT_EQ(Fields(Build(Table({"p\t1\t13\tw\tw\tw\tw\tw\tw\tw\tw\t\t"}), 3)[0])[2], "13");
}

TEST_F(Generator, RefusesRecordsBeyondTheEnginesLimits)
{
    // 21 forms for 21 translations; 22 synonyms of one group give each 21 synonyms.
    std::string forms;
    std::string group;
    // Single letters keep all the words distinct, so none is dropped as a repeat. The forms run
    // from "a" to "u", 21 in all, and the group from "a" to "v", 22 in all, because a word is not
    // its own synonym.
    for (int i = 0; i < 22; ++i) {
        const std::string word = std::string(1, static_cast<char>('a' + i));
        if (i < 21)
            forms += (i ? "/" : "") + word;
        group += (i ? "|" : "") + word;
    }
    struct Case {
        const char* name;
        std::string row;
        int lang;
        const char* text;
    };
    // The forms stand in the Dutch cell and are counted in the English record, whereas the group
    // stands in the cell of language 8 and is counted there. The word "..." has no character left
    // for the key once punctuation is skipped.
    const Case cases[] = {
        {"21 translations", "a\t1\t\tw\t" + forms + "\tw\tw\tw\tw\tw\tw\t\t", 1, "21 translations"},
        {"21 synonyms", "a\t1\t\tw\tw\tw\tw\tw\tw\tw\t" + group + "\t\t", 8, "21 synonyms"},
        {"word of punctuation only", "a\t1\t\t...\tw\tw\tw\tw\tw\tw\tw\t\t", 1, "empty sort key"},
    };
    for (const Case& c : cases) {
        try {
            Build(Table({c.row}), c.lang);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const TableError& e) {
            EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

// This test does not use the fixture, whose set-up would load the complete folder first.
TEST(Collation, RefusesAFolderWithoutEveryControlFile)
{
    testsupport::TempDir dir;
    // With only the first control file present, the message must name the second, the first one
    // found missing.
    testsupport::WriteBytes(dir.File("Zentorax.C01"), testsupport::ReadBytes(SourceData + "Zentorax.C01"));
    try {
        datagen::PrepareCollation(dir.Path());
        ADD_FAILURE() << "accepted";
    } catch (const TableError& e) {
        EXPECT_EQ(std::string(e.what()), dir.Path() + "Zentorax.C02: the control file is missing");
    }
    // There is no fixture here to tidy up, so whatever the refused call had already set is cleared
    // by hand for the tests that follow.
    messtext::ResetControlFiles();
    messtext::ExeDir.clear();
}

// Lines of a file's bytes, split at CR LF.
std::vector<std::string> CrLfLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            // The marker makes a missing final line end visible: "a\r\nb" gives "a" and "b<no CR
            // LF at the end>". Without it, two files differing only in that ending would split
            // into equal lines.
            lines.push_back(bytes.substr(start) + "<no CR LF at the end>");
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

TEST_F(Generator, CommittedDataFilesEqualItsOutput)
{
    // The files are written to a temporary folder, so the committed ones are only read.
    testsupport::TempDir out;
    datagen::WordTable table = datagen::ReadWordTable(SourceData + "src/words.tsv");
    datagen::CheckVocabulary(table);
    datagen::WriteDataFiles(table, out.Path());
    for (int lang = 1; lang <= datagen::TableLangs; ++lang) {
        const std::string name = datagen::DataFileName(lang);
        const std::string made = testsupport::ReadBytes(out.File(name));
        const std::string committed = testsupport::ReadBytes(SourceData + name);
        // Whole files are compared as bytes, so line ends and comment lines count too. Splitting
        // into lines serves only the failure message.
        if (made == committed)
            continue;
        // Name the first line that differs rather than dump two whole files.
        const auto a = CrLfLines(made);
        const auto b = CrLfLines(committed);
        // The scan stops at the first difference or at the end of the shorter file. In the latter
        // case the message shows "<end>" for that side.
        size_t i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i])
            ++i;
        ADD_FAILURE() << "data/" << name << " differs from the generator's output at line " << i + 1
                      << "\n  generated: " << (i < a.size() ? a[i] : "<end>")
                      << "\n  committed: " << (i < b.size() ? b[i] : "<end>")
                      << "\n(run: cmake --build <build> --target sampledata)";
    }
}

} // namespace

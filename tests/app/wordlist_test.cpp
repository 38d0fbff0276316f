// The word list and the word display composed from the fixture dictionary.
#include <gtest/gtest.h>

#include "tests/app/apptest.h"
#include "engine/common.h"
#include "texts/messtext.h"
#include "app/wordlist.h"

namespace {

using zapp::ClBlack;
using zapp::ClBlue;
using zapp::ClGreen;
using zapp::ClRed;
using zapp::WordLine;

class WordList : public apptest::AppTest {
protected:
    // Loads languages a and b of the fixture dictionary, with englishLines
    // in place of the English data file when there are any.
    void Load(int a, int b, int screen, const std::vector<std::string>& englishLines = {})
    {
        apptest::CopyFixtures(m_dir.Path());
        if (!englishLines.empty())
            testsupport::WriteBytes(m_dir.File("Zentorax.D01"), testsupport::CrLf(englishLines));
        messtext::ExeDir = m_dir.Path();
        messtext::LoadControlFiles();
        common::EditionName = "Zentolisennl";
        common::ProductCode = "Zentoquennl";
        common::LangA = a;
        common::LangB = b;
        common::ScreenLang = screen;
        for (int d : {a, b}) {
            common::DataFile[d] = common::DataFileName(d);
            common::LoadLangData(d);
        }
    }

    static std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

    zapp::ListFilter m_filter;
    zapp::RowTable m_rows;
};

TEST_F(WordList, ListsEachHeadwordWithATranslationOnce)
{
    Load(1, 2, 1);
    zapp::BuildRows(m_filter, m_rows);
    // "nothing" has no Dutch translation and was dropped while loading; the
    // two senses of "dog" share one row.
    zapp::RowTexts words;
    for (const char* word : {"cat", "dog", "house", "zebra"})
        words.Add(word);
    EXPECT_EQ(m_rows.rowWord, words);
    EXPECT_EQ(std::vector<int32_t>(m_rows.RowRecord.begin(), m_rows.RowRecord.begin() + 4),
              (std::vector<int32_t>{1, 2, 4, 5}));
    EXPECT_EQ(m_rows.RowRecord.size(), static_cast<size_t>(common::RecCount[1]));
    EXPECT_EQ(m_rows.FilteredCount, 5);
    EXPECT_TRUE(m_rows.RowRecordAllocated);
}

TEST_F(WordList, TranslationLanguageListsOnlyRecordsWithAFirstTranslation)
{
    // Thai was loaded as the translation language of English, so it kept its
    // records; as list language with Dutch it has no Dutch translations.
    Load(1, 6, 1);
    // The pair changes without a reload, so the same three Thai records are judged anew. They
    // still pass the filter and are counted, but get a row only if they have a translation into
    // LangB.
    common::LangA = 6;
    common::LangB = 2;
    zapp::BuildRows(m_filter, m_rows);
    EXPECT_EQ(m_rows.Rows(), 0);
    EXPECT_EQ(m_rows.FilteredCount, 3);
    common::LangB = 1;
    zapp::BuildRows(m_filter, m_rows);
    EXPECT_EQ(m_rows.Rows(), 3);
}

TEST_F(WordList, LocatesTheTypedStart)
{
    Load(1, 2, 1);
    zapp::BuildRows(m_filter, m_rows);
    // The answer is the first row that does not sort before the typed text, without regard to
    // case. "dogs" falls between "dog" and "house" and gives 2; "1" sorts before everything and
    // gives 0; "zz" sorts after the last word and gives -1.
    struct Case {
        const char* typed;
        int32_t row;
    } cases[] = {{"", 0}, {"c", 0}, {"CAT", 0}, {"d", 1}, {"do", 1}, {"dogs", 2}, {"e", 2},
                 {"house", 2}, {"z", 3}, {"zebra", 3}, {"zz", -1}, {"1", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(zapp::FindStartRow(m_rows, c.typed), c.row) << "typed '" << c.typed << "'";
}

TEST_F(WordList, IndentsByTheCharacterSetOfTheLine)
{
    Load(1, 2, 1);
    std::vector<WordLine> lines;
    zapp::BuildWordText(lines, 1, ClBlack, "  cat");
    zapp::BuildWordText(lines, 6, ClRed, "  cat");
    zapp::BuildWordText(lines, 1, ClBlack, "x  y");
    zapp::BuildWordText(lines, 1, ClBlack, "");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, Blanks(8) + "cat");
    EXPECT_EQ(lines[1].text, Blanks(4) + "cat");
    EXPECT_EQ(lines[1].lang, 6);
    EXPECT_EQ(lines[1].color, ClRed);
    EXPECT_EQ(lines[2].text, "x  y");
    EXPECT_EQ(lines[3].text, "");
}

TEST_F(WordList, ComposesAWordWithItsSensesAndLookedUpWords)
{
    Load(1, 2, 1);
    zapp::BuildRows(m_filter, m_rows);
    std::vector<WordLine> lines;
    std::string first = "old";
    ASSERT_TRUE(zapp::ComposeWord(m_rows, 1, lines, first));
    EXPECT_EQ(first, "hond");
    const std::vector<WordLine> want = {
        {"English word:-", ClBlack, 1},
        {Blanks(8) + "dog", ClBlack, 1},
        {Blanks(4), ClBlack, 1},
        {Blanks(8) + "Category:-", ClBlue, 1},
        {Blanks(16) + "animals", ClBlue, 1},
        {Blanks(16) + "informal", ClBlue, 1},
        {Blanks(8) + "Dutch noun:-", ClBlack, 1},
        {Blanks(12) + "hond", ClBlack, 2},
        {Blanks(16) + "(informal)", ClBlue, 1}, // hond's own record is flagged informal
        {Blanks(12) + "reu", ClBlack, 2},       // reu is found, with no flagged category
        {Blanks(8) + "English-synonyms:-", ClGreen, 1},
        {Blanks(16) + "hound", ClGreen, 1},     // not in the dictionary: no flags line
        {Blanks(8) + "English-antonyms:-", ClRed, 1},
        {Blanks(16) + "cat", ClRed, 1},
        // the second sense: a verb without categories or related words
        {Blanks(4), ClBlack, 1},
        {Blanks(8) + "Category:-", ClBlue, 1},
        {Blanks(8) + "Dutch verb:-", ClBlack, 1},
        {Blanks(12) + "achtervolgen", ClBlack, 2},
    };
    ASSERT_EQ(lines.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(lines[i].text, want[i].text) << "line " << i + 1;
        EXPECT_EQ(lines[i].color, want[i].color) << "line " << i + 1 << " " << lines[i].text;
        EXPECT_EQ(lines[i].lang, want[i].lang) << "line " << i + 1 << " " << lines[i].text;
    }
}

TEST_F(WordList, ShowsTheFlaggedCategoriesOfARelatedWord)
{
    Load(1, 2, 1);
    zapp::BuildRows(m_filter, m_rows);
    std::vector<WordLine> lines;
    std::string first;
    ASSERT_TRUE(zapp::ComposeWord(m_rows, 0, lines, first));
    EXPECT_EQ(first, "kat");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.back().text, Blanks(20) + "(informal)");
    EXPECT_EQ(lines[lines.size() - 2].text, Blanks(16) + "dog");
}

TEST_F(WordList, ThaiLinesGetTheirOwnLanguageAndHalfTheIndentation)
{
    Load(1, 6, 6);
    zapp::BuildRows(m_filter, m_rows);
    ASSERT_EQ(m_rows.Rows(), 3); // cat, dog, house have Thai translations
    std::vector<WordLine> lines;
    std::string first;
    ASSERT_TRUE(zapp::ComposeWord(m_rows, 0, lines, first));
    EXPECT_EQ(first, "\xE1\xC1\xC7");
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0].text, messtext::LangName(6, 1) + " " + messtext::Msg(6, 10) + ":-");
    EXPECT_EQ(lines[0].lang, 6);
    EXPECT_EQ(lines[1].text, Blanks(8) + "cat"); // the headword is English
    EXPECT_EQ(lines[2].text, Blanks(2));         // a spacing line in Thai
    EXPECT_EQ(lines[5].text, Blanks(2) + "  " + messtext::LangName(6, 6) + " " + messtext::WordTypeName(6, 1) + ":-");
    EXPECT_EQ(lines[6].text, Blanks(3) + "   \xE1\xC1\xC7");
    EXPECT_EQ(lines[6].lang, 6);
}

TEST_F(WordList, ShowsNothingForARowThatIsNotListed)
{
    Load(1, 2, 1);
    zapp::BuildRows(m_filter, m_rows);
    std::vector<WordLine> lines = {{"x", 0, 1}};
    std::string first = "kept";
    for (int32_t index : {-1, 4, 100}) {
        EXPECT_FALSE(zapp::ComposeWord(m_rows, index, lines, first)) << "row " << index;
        EXPECT_TRUE(lines.empty()) << "row " << index;
        EXPECT_EQ(first, "kept") << "row " << index;
    }
}

// The first listed row whose folded headword, cut to the typed key's
// length, is not below it, found by folding every row from the top.
int32_t ScanForStart(const zapp::RowTable& rows, const std::string& text)
{
    const std::string key = common::MakeSortKey(common::LangA, text);
    for (int32_t row = 0; row < rows.Rows(); ++row) {
        const std::string k = common::MakeSortKey(common::LangA, rows.rowWord[static_cast<size_t>(row)]);
        if (k.compare(0, key.size(), key) >= 0)
            return row;
    }
    return -1;
}

TEST_F(WordList, LocatingFindsTheRowThatAScanFromTheTopFinds)
{
    // Headwords alike in their first 30 key characters are ordered by their
    // word type, not by the rest of their keys: the keys are out of order.
    const std::string stem = "abcdefghijklmnopqrstuvwxyzabcd";
    Load(1, 2, 1,
         {"#R:5", "aaa`1`````````#a######", stem + "zz`1`````````#b######", stem + "aa`2`````````#c######",
          stem + "mm`3`````````#d######", "zzz`1`````````#e######"});
    zapp::BuildRows(m_filter, m_rows);
    ASSERT_EQ(m_rows.Rows(), 5);
    EXPECT_FALSE(m_rows.keysOrdered);
    const std::string typed[] = {"", "a", "aab", stem, stem + "a", stem + "b", stem + "m", stem + "mz",
                                 stem + "zz", stem + "zzz", "zzz", "zzzz", "b"};
    for (const std::string& t : typed)
        EXPECT_EQ(zapp::FindStartRow(m_rows, t), ScanForStart(m_rows, t)) << "typed '" << t << "'";

    // The fixture's keys are in order: the same answers by halving.
    Load(1, 2, 1);
    zapp::BuildRows(m_filter, m_rows);
    EXPECT_TRUE(m_rows.keysOrdered);
    for (const char* t : {"", "c", "cat", "cats", "d", "dog", "DOGS", "h", "house", "z", "zz", "\xE9", "("})
        EXPECT_EQ(zapp::FindStartRow(m_rows, t), ScanForStart(m_rows, t)) << "typed '" << t << "'";
}

TEST_F(WordList, ScrollingKeepsTheViewInsideTheWord)
{
    using zapp::ScrollCode;
    struct Case {
        ScrollCode code;
        int32_t position;
        int32_t lines;
        int32_t top;
    } cases[] = {
        {ScrollCode::ToTop, 40, 100, 1},    {ScrollCode::ToBottom, 1, 100, 68}, {ScrollCode::ToBottom, 1, 33, 1},
        {ScrollCode::ToBottom, 1, 32, 1},   {ScrollCode::ToBottom, 1, 0, 1},    {ScrollCode::Other, 40, 100, 40},
        {ScrollCode::Other, 90, 100, 68},   {ScrollCode::Other, 0, 100, 1},     {ScrollCode::Other, 5, 0, 1},
        {ScrollCode::Other, 2, 34, 2},      {ScrollCode::Other, 3, 34, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zapp::ScrollTopLine(c.code, c.position, c.lines), c.top)
            << static_cast<int>(c.code) << " to " << c.position << " of " << c.lines << " lines";
}

} // namespace

// Reading the word table: the cell syntax and every fault the reader must
// refuse, each named with its line.

#include "tools/wordtable.h"

#include <gtest/gtest.h>

namespace {

using datagen::TableError;
using datagen::ParseWordTable;

// A table text: a comment, the heading, then the rows as given.
std::string Table(std::initializer_list<std::string> rows)
{
    std::string text = "# a table\n" + std::string(datagen::TableHeading) + "\n";
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}

// A row with the same word in every language but Thai, which gets a Thai word.
std::string Row(const std::string& id, const std::string& en = "word", const std::string& rest = "")
{
    // The last argument fills the two reference columns, synonyms and then antonyms, and must
    // bring the tab between them: "b\t" names a synonym, "\ta" an antonym. When it is empty the
    // tab is added here, which keeps the row at 13 columns.
    return id + "\t1\t7\t" + en + "\tw\tw\tw\tw\t\xE0\xB8\x81\tw\tw\t" + rest + (rest.empty() ? "\t" : "");
}

TEST(WordTable, ReadsCellsGroupsAndOwnCategories)
{
    // The first row packs in most of the cell syntax: "|" for synonyms, "/" for forms, braces for
    // a word's own category and "-" for no word. The second refers back to the first by its id.
    const std::string text = Table({
        "a.1\t3\t13,28\tbig|large\tgroot\tder/die/das\tx {30}|y\tp\t\xE0\xB8\x81\t-\tz\t\t",
        "b\t2\t\tc\tc\tc\tc\tc\tc\tc\tc\ta.1\t",
    });
    datagen::WordTable table = ParseWordTable(text, "t.tsv");
    ASSERT_EQ(table.concepts.size(), 2u);
    const datagen::Concept& a = table.concepts[0];
    EXPECT_EQ(a.line, 3);
    EXPECT_EQ(a.id, "a.1");
    EXPECT_EQ(a.type, 3);
    EXPECT_EQ(a.cats, (std::vector<int>{13, 28}));
    // The word lists are indexed by language number counted from 1, so index 1 is English and 3 is
    // German. The size is asserted first because the lines below index into the list.
    ASSERT_EQ(a.words[1].size(), 2u);
    EXPECT_EQ(a.words[1][0].text, "big");
    EXPECT_EQ(a.words[1][1].text, "large");
    // Words joined by "|" share a group number, while each form after a "/" gets a different one.
    // Only equality is tested, so the numbers themselves are free to change.
    EXPECT_EQ(a.words[1][0].group, a.words[1][1].group);
    ASSERT_EQ(a.words[3].size(), 3u);
    EXPECT_NE(a.words[3][0].group, a.words[3][1].group);
    EXPECT_NE(a.words[3][1].group, a.words[3][2].group);
    ASSERT_EQ(a.words[4].size(), 2u);
    EXPECT_EQ(a.words[4][0].text, "x");
    // The braces are cut from the word's text and their number is kept with that word alone; "y"
    // in the same cell gets none.
    EXPECT_EQ(a.words[4][0].extraCats, (std::vector<int>{30}));
    EXPECT_TRUE(a.words[4][1].extraCats.empty());
    EXPECT_TRUE(a.words[7].empty());  // "-"
    EXPECT_TRUE(table.concepts[1].cats.empty());
    EXPECT_EQ(table.concepts[1].syn, (std::vector<std::string>{"a.1"}));
    // Find returns a position counted from zero, or -1 when there is no such id. "c" is a word of
    // the second row but not an id, so it must not be found.
    EXPECT_EQ(table.Find("b"), 1);
    EXPECT_EQ(table.Find("c"), -1);
}

TEST(WordTable, AcceptsCrLfLineEnds)
{
    // The line ends are written out here because Table uses bare line feeds. A carriage return
    // left on a line would spoil the comparison of the heading and end up in the last column of
    // the row, where a reference is expected.
    std::string text = "# c\r\n" + std::string(datagen::TableHeading) + "\r\n" + Row("a") + "\r\n";
    datagen::WordTable table = ParseWordTable(text, "t.tsv");
    ASSERT_EQ(table.concepts.size(), 1u);
    EXPECT_EQ(table.concepts[0].words[8][0].text, "w");
}

TEST(WordTable, RefusesFaultsNamingTheLine)
{
    struct Case {
        const char* name;
        std::string text;
        std::string message;  // the whole message
    };
    const Case cases[] = {
        {"no heading", "# only\n", "t.tsv: the table has no column heading"},
        {"wrong heading", "id\ttype\n",
         "t.tsv:1: the column heading must read: " + std::string(datagen::TableHeading)},
        {"too few columns", Table({"a\t1\t7\tw"}), "t.tsv:3: the row has 4 columns, not 13"},
        {"bad id", Table({Row("a b")}), "t.tsv:3: 'a b' is no concept id"},
        {"duplicate id", Table({Row("a"), Row("a")}), "t.tsv:4: the id 'a' is used twice"},
        {"type 0", Table({"a\t0\t\tw\tw\tw\tw\tw\tw\tw\tw\t\t"}), "t.tsv:3: word type 0 is outside 1..15"},
        {"type 16", Table({"a\t16\t\tw\tw\tw\tw\tw\tw\tw\tw\t\t"}),
         "t.tsv:3: word type 16 is outside 1..15"},
        {"type not a number", Table({"a\tx\t\tw\tw\tw\tw\tw\tw\tw\tw\t\t"}),
         "t.tsv:3: word type 'x' is not a number"},
        {"category 31", Table({"a\t1\t31\tw\tw\tw\tw\tw\tw\tw\tw\t\t"}),
         "t.tsv:3: category 31 is outside 1..30"},
        {"category twice", Table({"a\t1\t7,7\tw\tw\tw\tw\tw\tw\tw\tw\t\t"}),
         "t.tsv:3: the row names category 7 twice"},
        {"four categories", Table({"a\t1\t1,2,3,4\tw\tw\tw\tw\tw\tw\tw\tw\t\t"}),
         "t.tsv:3: a row names at most 3 categories"},
        {"category with a blank", Table({"a\t1\t7, 8\tw\tw\tw\tw\tw\tw\tw\tw\t\t"}),
         "t.tsv:3: category ' 8' is not a number"},
        {"empty cell", Table({"a\t1\t7\tw\tw\t\tw\tw\tw\tw\tw\t\t"}),
         "t.tsv:3: the de cell is empty (write \"-\" for a language without a word)"},
        {"empty word between bars", Table({"a\t1\t7\tw||v\tw\tw\tw\tw\tw\tw\tw\t\t"}),
         "t.tsv:3: the en cell has an empty word"},
        {"dash among words", Table({"a\t1\t7\tw|-\tw\tw\tw\tw\tw\tw\tw\t\t"}),
         "t.tsv:3: the en cell has an empty word"},
        {"word twice", Table({"a\t1\t7\tw|w\tw\tw\tw\tw\tw\tw\tw\t\t"}), "t.tsv:3: the en cell holds 'w' twice"},
        {"leading space", Table({"a\t1\t7\t w\tw\tw\tw\tw\tw\tw\tw\t\t"}),
         "t.tsv:3: the en cell: ' w' begins or ends with a space"},
        {"item separator", Table({"a\t1\t7\tw^v\tw\tw\tw\tw\tw\tw\tw\t\t"}),
         "t.tsv:3: the en cell: 'w^v' holds a character a word may not hold"},
        {"field separator", Table({"a\t1\t7\tw`v\tw\tw\tw\tw\tw\tw\tw\t\t"}),
         "t.tsv:3: the en cell: 'w`v' holds a character a word may not hold"},
        {"language separator", Table({"a\t1\t7\tw\tw#v\tw\tw\tw\tw\tw\tw\t\t"}),
         "t.tsv:3: the nl cell: 'w#v' holds a character a word may not hold"},
        {"brace without blank", Table({"a\t1\t7\tw{30}\tw\tw\tw\tw\tw\tw\tw\t\t"}),
         "t.tsv:3: the en cell: 'w{30}' has a \"}\" without \" {\""},
        {"own category not a number", Table({"a\t1\t7\tw {x}\tw\tw\tw\tw\tw\tw\tw\t\t"}),
         "t.tsv:3: category 'x' is not a number"},
        {"no word at all", Table({"a\t1\t7\t-\t-\t-\t-\t-\t-\t-\t-\t\t"}),
         "t.tsv:3: the row has no word in any language"},
        {"unknown reference", Table({Row("a", "w", "b\t")}), "t.tsv:3: 'b' names no concept of the table"},
        {"antonym refers to itself", Table({Row("a", "w", "\ta")}), "t.tsv:3: the row refers to itself"},
        {"malformed reference", Table({Row("a", "w", "b,\t")}), "t.tsv:3: reference '' is no concept id"},
    };
    for (const Case& c : cases) {
        try {
            ParseWordTable(c.text, "t.tsv");
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const TableError& e) {
            // The whole message is compared, so changing the wording, the line number or the
            // column name in the reader means changing the table above as well.
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
    }
}

TEST(WordTable, MissingFileIsAnError)
{
    // A file that cannot be read gives the same exception type as a faulty table, so a caller
    // needs to catch only one.
    EXPECT_THROW(datagen::ReadWordTable("/nonexistent/words.tsv"), TableError);
}

} // namespace

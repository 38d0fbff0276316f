/*
 * Turns the tab-separated text of the word table into a WordTable, or throws a TableError at the
 * first fault. ReadWordTable loads the file and hands its text to ParseWordTable, which walks it
 * line by line and gives each line a RowReader that knows the file name and line number for
 * messages. A first pass builds and checks the concepts one at a time. A second pass checks the
 * references between them, which needs the complete list of ids.
 */
#include "tools/wordtable.h"

#include "platform/core/rtl.h"

#include <algorithm>
#include <sstream>

namespace datagen {

// Compared as a whole line, tabs included. Its 13 names must stay in step with ColumnCount and the
// column constants below.
const char* const TableHeading = "id\ttype\tcats\ten\tnl\tde\tfr\tpo\tth\tes\tit\tsyn\tant";

namespace {

constexpr int ColumnCount = 13;
// Language L stands in column FirstWordColumn + L - 1, so en (1) is column 3 and it (8) is column
// 10, just before SynColumn.
constexpr int FirstWordColumn = 3;
constexpr int SynColumn = 11;
constexpr int AntColumn = 12;
// Slot 0 is a filler, because languages count from 1.
const char* const LangCodes[TableLangs + 1] = {"", "en", "nl", "de", "fr", "po", "th", "es", "it"};

// Holds the checks for one table line. Methods return only good values, since each fault leaves
// through Fail.
class RowReader {
public:
    RowReader(const std::string& fileName, int line) : m_fileName(fileName), m_line(line) {}

    // Never returns, so code after a failed check may rely on the condition it tested.
    [[noreturn]] void Fail(const std::string& message) const
    {
        throw TableError(m_fileName + ":" + std::to_string(m_line) + ": " + message);
    }

    // Gives at least one part and keeps empty ones: "a,,b" yields "a", "" and "b", and empty text
    // yields one empty part. Callers that take empty text as an empty list must test for it first.
    std::vector<std::string> Split(const std::string& text, char separator) const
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

    // A small decimal number of the table: digits only, within lo..hi.
    int Number(const std::string& text, int lo, int hi, const std::string& what) const
    {
        // The length limit comes before the conversion, so the value can't exceed 999. Signs and
        // spaces are refused, while leading zeros pass: "07" is 7.
        if (text.empty() || text.size() > 3
            || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
            Fail(what + " '" + text + "' is not a number");
        const int value = rtl::StrToInt(text);
        if (value < lo || value > hi)
            Fail(what + " " + text + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
        return value;
    }

    // Empty text means no categories. Duplicates are compared as numbers, so "7,07" is refused
    // too.
    std::vector<int> Categories(const std::string& text, const std::string& what) const
    {
        std::vector<int> cats;
        if (text.empty())
            return cats;
        for (const std::string& item : Split(text, ',')) {
            int c = Number(item, 1, MaxTableCat, "category");
            if (std::find(cats.begin(), cats.end(), c) != cats.end())
                Fail(what + " names category " + item + " twice");
            cats.push_back(c);
        }
        return cats;
    }

    // Checks only the form of the ids. Whether they exist is settled in ParseWordTable once all
    // rows are known.
    std::vector<std::string> References(const std::string& text) const
    {
        std::vector<std::string> refs;
        if (text.empty())
            return refs;
        for (const std::string& item : Split(text, ',')) {
            if (!IsId(item))
                Fail("reference '" + item + "' is no concept id");
            refs.push_back(item);
        }
        return refs;
    }

    static bool IsId(const std::string& text)
    {
        return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                || c == '.' || c == '_';
        });
    }

    // A cell: "-", or "|"-groups separated by "/", each word optionally
    // followed by " {cats}".
    std::vector<TableWord> Cell(const std::string& cell, int lang) const
    {
        const std::string where = std::string("the ") + LangCodes[lang] + " cell";
        std::vector<TableWord> words;
        if (cell == "-")
            return words;
        if (cell.empty())
            Fail(where + " is empty (write \"-\" for a language without a word)");
        // Counts the "/" parts: "big|large/tall" puts big and large in group 0 and tall in group
        // 1.
        int group = 0;
        for (const std::string& form : Split(cell, '/')) {
            for (const std::string& item : Split(form, '|')) {
                TableWord word;
                word.group = group;
                word.text = item;
                // A lone "}" skips this branch and is refused by CheckWord.
                if (item.size() >= 2 && item.back() == '}') {
                    size_t open = item.rfind(" {");
                    if (open == std::string::npos)
                        Fail(where + ": '" + item + "' has a \"}\" without \" {\"");
                    word.text = item.substr(0, open);
                    // For "bank {4,7}", size is 10 and open is 4: the word is the first 4
                    // characters, and the list is the 3 characters from position 6. The final "}"
                    // lies after " {", so the length can't drop below zero; "{}" gives an empty
                    // list.
                    word.extraCats = Categories(item.substr(open + 2, item.size() - open - 3), where);
                }
                CheckWord(word.text, where);
                // Compares with the words of every group in the cell, not just the current one.
                for (const TableWord& other : words) {
                    if (other.text == word.text)
                        Fail(where + " holds '" + word.text + "' twice");
                }
                words.push_back(word);
            }
            ++group;
        }
        return words;
    }

    void CheckWord(const std::string& text, const std::string& where) const
    {
        // "-" has a meaning only as the whole cell, so it can't be one word among others. The
        // empty test must come first, because front() and back() need a character.
        if (text.empty() || text == "-")
            Fail(where + " has an empty word");
        if (text.front() == ' ' || text.back() == ' ')
            Fail(where + ": '" + text + "' begins or ends with a space");
        // Unsigned matters: where char is signed, UTF-8 bytes from 0x80 up would be negative and
        // fail the c < 0x20 test.
        for (unsigned char c : text) {
            // The record line's separators may not stand in a word; braces
            // only open the word's own categories.
            if (c < 0x20 || c == '`' || c == '^' || c == '#' || c == '{' || c == '}')
                Fail(where + ": '" + text + "' holds a character a word may not hold");
        }
    }

private:
    std::string m_fileName;
    int m_line;
};

} // namespace

// Linear search with an exact, case-sensitive match.
int WordTable::Find(const std::string& id) const
{
    for (size_t i = 0; i < concepts.size(); ++i) {
        if (concepts[i].id == id)
            return static_cast<int>(i);
    }
    return -1;
}

WordTable ParseWordTable(const std::string& text, const std::string& fileName)
{
    WordTable table;
    table.fileName = fileName;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    bool headingSeen = false;
    while (std::getline(in, line)) {
        // Counts blank and comment lines too, so messages give the true line of the file.
        ++lineNo;
        // getline removes only the LF. The CR must go before the blank test and the heading
        // comparison, or it would end up in the last column.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        RowReader row(fileName, lineNo);
        if (!headingSeen) {
            if (line != TableHeading)
                row.Fail("the column heading must read: " + std::string(TableHeading));
            headingSeen = true;
            continue;
        }
        std::vector<std::string> cols = row.Split(line, '\t');
        if (cols.size() != ColumnCount)
            row.Fail("the row has " + std::to_string(cols.size()) + " columns, not "
                     + std::to_string(ColumnCount));
        Concept entry;
        entry.line = lineNo;
        entry.id = cols[0];
        if (!RowReader::IsId(entry.id))
            row.Fail("'" + entry.id + "' is no concept id");
        // The entry is not yet in the table, so this finds earlier rows only and the message
        // blames the later one.
        if (table.Find(entry.id) >= 0)
            row.Fail("the id '" + entry.id + "' is used twice");
        entry.type = row.Number(cols[1], 1, MaxTableType, "word type");
        entry.cats = row.Categories(cols[2], "the row");
        if (entry.cats.size() > MaxRowCats)
            row.Fail("a row names at most " + std::to_string(MaxRowCats) + " categories");
        bool anyWord = false;
        for (int lang = 1; lang <= TableLangs; ++lang) {
            entry.words[lang] = row.Cell(cols[FirstWordColumn + lang - 1], lang);
            anyWord = anyWord || !entry.words[lang].empty();
        }
        if (!anyWord)
            row.Fail("the row has no word in any language");
        entry.syn = row.References(cols[SynColumn]);
        entry.ant = row.References(cols[AntColumn]);
        table.concepts.push_back(std::move(entry));
    }
    // Reached by text that is empty or holds only blank lines and comments, so there is no line to
    // name.
    if (!headingSeen)
        throw TableError(fileName + ": the table has no column heading");

    // Runs after all rows are read because a row may refer to one further down. entry.line lets
    // the message still point at the referring row.
    for (const Concept& entry : table.concepts) {
        RowReader row(fileName, entry.line);
        for (const auto* refs : {&entry.syn, &entry.ant}) {
            for (const std::string& ref : *refs) {
                if (ref == entry.id)
                    row.Fail("the row refers to itself");
                if (table.Find(ref) < 0)
                    row.Fail("'" + ref + "' names no concept of the table");
            }
        }
    }
    return table;
}

WordTable ReadWordTable(const std::string& path)
{
    std::string text;
    // Translates the read error so that callers need to handle only TableError for a file that
    // can't be read.
    try {
        text = rtl::ReadWholeFile(path);
    } catch (const rtl::EInOutError&) {
        throw TableError(path + ": cannot be read");
    }
    return ParseWordTable(text, path);
}

} // namespace datagen

// The word table of the sample dictionary (data/src/words.tsv): one concept a
// row with its word type, its categories and its words in the eight
// dictionary languages. The file's own header comment describes the columns.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace datagen {

constexpr int TableLangs = 8;        // language columns 1..8: en nl de fr po th es it
constexpr int MaxRowCats = 3;        // categories a row may name
constexpr int MaxTableCat = 30;      // highest category number of the vocabulary
constexpr int MaxTableType = 15;     // highest word type of the vocabulary

// Raised for a table that cannot be read or breaks its format. The message
// begins with "<file>:<line>: " where a line is to blame.
class TableError : public std::runtime_error {
public:
    explicit TableError(const std::string& message) : std::runtime_error(message) {}
};

// One word of a cell, in UTF-8.
struct TableWord {
    std::string text;
    std::vector<int> extraCats;  // categories only this word carries
    int group = 0;               // words of one "|" group are synonyms of each other
};

struct Concept {
    int line = 0;                // line of the table, for messages
    std::string id;
    int type = 0;
    std::vector<int> cats;
    // words[L] for L = 1..8; empty when the language has no word ("-").
    std::array<std::vector<TableWord>, TableLangs + 1> words;
    std::vector<std::string> syn;  // concept ids as written
    std::vector<std::string> ant;
};

struct WordTable {
    std::string fileName;
    std::vector<Concept> concepts;
    // Index into concepts of the concept with the given id, or -1.
    int Find(const std::string& id) const;
};

// The column heading that the first line which is no comment must hold.
extern const char* const TableHeading;

// Reads and checks a word table from text (UTF-8, LF or CR LF line ends).
// fileName only names the table in messages. Raises TableError for the first
// fault: a wrong heading or column count, a malformed id, type, category or
// cell, an empty cell, a duplicate id, or a reference to an unknown concept.
WordTable ParseWordTable(const std::string& text, const std::string& fileName);

// Reads the file at path and parses it as ParseWordTable does. Raises
// TableError also when the file cannot be read.
WordTable ReadWordTable(const std::string& path);

} // namespace datagen

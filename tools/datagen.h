// The sample-dictionary generator: turns the word table into the eight data
// files, each in the program's own record-key order and normal record form,
// so that a normal start reads them without sorting, merging or rewriting
// a single record.
#pragma once

#include <string>
#include <vector>

#include "tools/wordtable.h"

namespace datagen {

// English name of dictionary language lang (1..8), for the files' comment.
const char* LanguageName(int lang);

// File name of the data file of language lang: "Zentorax.D0" and the number.
std::string DataFileName(int lang);

// Sets up the engine's collation tables (FontChar, CatFlag, NLang) and the
// name tables from the control files Zentorax.C01..C08 in folder
// controlDir. Raises TableError when a control file is missing or does not
// give eight languages, and passes on the control-file reader's errors.
void PrepareCollation(const std::string& controlDir);

// Checks that every word type and category the table uses has an English
// name in the loaded control files. Raises TableError naming the row.
void CheckVocabulary(const WordTable& table);

// Returns the record lines of language lang (1..8), 8-bit, in non-decreasing
// record-key order with no two equal record keys, each in the form that
// BuildRecLine composes. Words are written in the code page of their own
// language's font character set, so translations into Thai are Windows-874
// text in every file.
// Records of rows that share headword and record key are merged; raises
// TableError for two different headwords with one record key, for a record
// over the engine's limits and for any line the loader would find out of
// order. PrepareCollation must have run.
std::vector<std::string> BuildLanguage(const WordTable& table, int lang);

// Returns the lines of the data file of language lang: a comment line, the
// "#R:" count line, then the record lines of BuildLanguage.
std::vector<std::string> ComposeDataFile(const WordTable& table, int lang);

struct LanguageStats {
    int records = 0;
    int headwords = 0;  // distinct headwords (byte for byte)
};

// Counts the records and the distinct headwords of record lines.
LanguageStats CountHeadwords(const std::vector<std::string>& lines);

// Writes Zentorax.D01..D08 into folder outDir (created when missing), lines
// ending with CR LF, and returns the statistics of each language in
// places 1..8. Raises rtl::EInOutError when a file cannot be written.
std::vector<LanguageStats> WriteDataFiles(const WordTable& table, const std::string& outDir);

} // namespace datagen

// Data files and loading: one 8-bit text file per dictionary language,
// "Zentorax.D0" + the language number, in the program's folder. The loader
// reads the record lines of a language into DataLine and RecCount (the
// record table, recordtable.h), where they stay for the rest of the run. See
// docs/data-file.md for the file format.
#pragma once

#include <cstdint>
#include <string>

namespace common {

// Returns the standard full name of language d's data file:
// ExeDir + "Zentorax.D0" + d.
std::string DataFileName(int d);

// Returns the expected record count from the header of DataFile[d]: the
// value after the first "#R:" among the leading "#" lines, trimmed of
// characters at or below a blank; 0 when there is no such line or the value
// is not above 0. A missing file is first created empty. Raises
// rtl::EInOutError when the file cannot be created or read, and
// rtl::EConvertError (prefixed with the file name and line number, see
// LoadLangData) when the value is not an integer, an empty one included.
int32_t ReadRecordCount(int d);

// Loads language d (1..8) from DataFile[d]: skips the "#ALTINDEX" section,
// comments and lines repeating the previous accepted line, drops list
// language records without a first translation into LangB (pair filter),
// merges adjacent records with equal record keys, logs the first pair out of
// order, shows progress through Progress(), then calls SaveLangData (order
// check, sort, rewrite) and BuildQuickIndex. Accepted lines beyond
// MaxRecords are left out and the main log says how many. Uses slot d and
// the scratch slot; both hold whatever the last parse left.
//
// Failure: a missing file is created empty. An I/O error, or a malformed
// number (rtl::EConvertError whose message is the file name, " line ", the
// line number, ": " and the conversion error's own text), ends the load:
// while reading, DataLine[d] and RecCount[d] keep their old values and
// nothing is sorted, saved or indexed; from the save step, the records stand
// loaded and no quick index is built. Either way a table that does not then
// stand complete and in record-key order (RecordsInOrder) is emptied, so
// that no half-read or unsorted table is searched, and DataChanged[d] and
// DataUnsorted[d] are clear again.
void LoadLangData(int d);

// Sets the record table of every language back to a program that has
// loaded nothing: no data file named, no records, flags clear, no reason to
// keep a file, an empty quick index.
void ResetDataFiles();

// Returns the prefix put before a conversion error met at line lineNo of
// file fileName: "<fileName> line <lineNo>: ".
std::string LinePrefix(const std::string& fileName, int64_t lineNo);

} // namespace common

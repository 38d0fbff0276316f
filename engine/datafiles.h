// Data files and loading: one 8-bit text file per dictionary language,
// "Zentorax.D0" + the language number, in the program's folder. The loader
// reads the record lines of a language into DataLine and RecCount, where they
// stay for the rest of the run. See docs/data-file.md for the file format.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/records.h"

namespace common {

// Room for record lines per language.
constexpr int32_t MaxRecords = 16000;

// Record lines per language 1..8 (place 0 unused). DataLine[d] always holds
// exactly RecCount[d] + 1 strings: the lines sit at places 1..RecCount[d],
// place 0 is empty. Both stay as the last successful load left them.
extern std::array<std::vector<std::string>, MaxLangs + 1> DataLine;
extern std::array<int32_t, MaxLangs + 1> RecCount;
// Full path of each language's data file; start-up sets it before the load.
extern std::array<std::string, MaxLangs + 1> DataFile;
// Flags that live only during one load: DataChanged is set once the whole
// file has been read (so that SaveLangData checks the order and saves),
// DataUnsorted when the loader meets its first pair of records out of order.
// Both are clear outside a load.
extern std::array<bool, MaxLangs + 1> DataChanged;
extern std::array<bool, MaxLangs + 1> DataUnsorted;
// Why the last load of a language must not rewrite its data file, or empty
// when a rewrite reproduces everything the file holds: the file has comment
// lines other than a leading "#R:" line, an "#ALTINDEX" section, records
// dropped by the pair filter, or more records than MaxRecords. Set by
// LoadLangData, read by WriteDataFile.
extern std::array<std::string, MaxLangs + 1> DataKeepReason;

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
// loaded (perhaps unsorted) and no quick index is built. DataChanged[d] and
// DataUnsorted[d] are clear again after any failure.
void LoadLangData(int d);

// Returns the prefix put before a conversion error met at line lineNo of
// file fileName: "<fileName> line <lineNo>: ".
std::string LinePrefix(const std::string& fileName, int64_t lineNo);

} // namespace common

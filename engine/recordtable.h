// The record table: the record lines of every dictionary language, their
// counts, the data files they come from and the flags of a load. The loader
// (datafiles.h) fills it; the sort, the quick index, the lookup and the word
// list read it.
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
// when a rewrite reproduces everything the file holds: the file has bytes
// after a Ctrl+Z, comment lines other than a leading "#R:" line, an
// "#ALTINDEX" section, records dropped by the pair filter, more records than
// MaxRecords, or lines merged into a record that does not carry all they
// held (MergeCarriesLine). Set by LoadLangData, read by WriteDataFile.
extern std::array<std::string, MaxLangs + 1> DataKeepReason;

} // namespace common

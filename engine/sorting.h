// Order check, sorting and saving of a loaded language, and the two logs of
// the loader: the main log Zentorax.log (fields separated by LogSep) and the
// comma-separated log Zentorax.csv, both in ExeDir.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/lockedfile.h"
#include "platform/core/packedtexts.h"

namespace common {

constexpr char LogSep = '~';

// True once the main log has been opened for appending; it then stays open
// until CloseMainLog or the end of the run.
extern bool MainLogOpen;

// Checks the order of language d from the last record backwards when
// DataChanged[d] is set, sorts the whole table when it is broken, and then
// has WriteDataFile rewrite the data file. Clears DataUnsorted[d] in any
// case. Keeps the parsed fields of slots 1..NLang as it found them (on
// success). Raises what WriteDataFile raises; the records then stay sorted in
// memory and the slots are not restored.
void SaveLangData(int d);
// Record keys of places 1..Size() - 1, place 0 empty.
class RecordKeys : public platform::PackedTexts {
public:
    RecordKeys() { Add({}); }
    // Replaces the key of the last place (place 0 stays empty).
    void ReplaceLast(std::string_view key)
    {
        if (Size() > 1)
            PackedTexts::ReplaceLast(key);
    }
    // Empties the table and gives back its memory.
    void Clear() { *this = RecordKeys(); }
};

// Keys the loader has already worked out for the lines of a language, at
// places 1..RecCount[d] (place 0 unused): record[i] = MakeRecordKey(d,
// DataLine[d][i]) and line[i] = MakeSortKey(d, DataLine[d][i]). Either may be
// left empty; missing record keys are worked out when needed.
struct LoadKeys {
    RecordKeys record;
    std::vector<std::string> line;
    // Set by a loader that has itself compared the record keys of every pair
    // of adjacent lines and found none out of order: the order check is then
    // passed over.
    bool inOrder = false;
};
// The same as SaveLangData(d), given the keys of every line: a sort
// reorders the line keys along with the lines and empties the record keys.
// The loader uses this form so that no key is worked out twice.
void SaveLangData(int d, LoadKeys* keys);

// True when DataLine[d] holds its RecCount[d] records and they stand in
// non-decreasing record-key order (the order check of SaveLangData); false
// when a line's record key cannot be made.
bool RecordsInOrder(int d);

// Puts DataLine[d][1..RecCount[d]] in non-decreasing record-key order with a
// stable sort over record keys computed once per line: lines with equal keys
// keep their relative order. Shows "Sorting <language> <text 11>...." in
// Progress1 and how far it has come in Progress2 and the bar. Keeps RecLine
// and RecWord of slots 1..NLang, and parses slot d again from its RecLine.
// Raises rtl::EConvertError (naming the record) for a malformed category.
void SortLangData(int d);

// Rewrites DataFile[d] as "#R:" + RecCount[d] followed by the record lines,
// unless ProductCode begins with "zentoqu" in any case, DataChanged[d] is
// clear, or DataKeepReason[d] is not empty (then the main log says the file
// was kept). The rewrite goes through HeldDataFile(d), or outside a load
// through a lock of its own: when another copy of the program holds the
// lock, the main log says so and the file is kept; when the file already
// holds exactly these bytes, nothing is written. Otherwise the file is
// replaced as platform::LockedFile::Replace does (a link keeps leading to
// its file, which is replaced in its own folder, with its permission bits);
// on any failure the old file stays whole and rtl::EInOutError naming the
// data file is raised. RecLine[d] holds the last record line.
void WriteDataFile(int d);

// The data file of language d as the load in progress holds it: opened and
// locked by LoadLangData before it reads the file and closed when the load
// ends, so that the rewrite replaces the very file that was read and no
// other copy of the program replaces it meanwhile. Closed outside a load.
platform::LockedFile& HeldDataFile(int d);

// Appends stamp~kind~d~index~text to the main log and flushes it. A log that
// cannot be opened or written is passed over silently.
void WriteLog(int d, int32_t index, const std::string& kind, const std::string& text);

// Appends stamp,kind,d,index,text to the comma-separated log (opened and
// closed for the line). Nothing is quoted. A log that cannot be opened or
// written is passed over silently.
void WriteCsvLog(int d, int32_t index, const std::string& kind, const std::string& text);

// Closes the main log and clears MainLogOpen (end of run, tests).
void CloseMainLog();

// Full names of the two logs: ExeDir + "Zentorax.log" / "Zentorax.csv".
std::string MainLogName();
std::string CsvLogName();

// The current date as "dd/mm/yyyy" and time as "hh:mm:ss" (local time): the
// short date and long time formats of the log stamps.
std::string DateText();
std::string TimeText();

// Builds the main log's stamp from a date and a time text: date characters
// 9-10, 4-5, 1-2, then time characters 1-2, 4-5, 7-8 (pieces beyond the end
// of a text are shortened or empty). "15/03/2024", "14:25:01" gives
// "240315142501".
std::string MainLogStamp(const std::string& date, const std::string& time);
// The same for the comma-separated log with date characters 7-8, 4-5, 1-2:
// "15/03/2024", "14:25:01" gives "200315142501".
std::string CsvLogStamp(const std::string& date, const std::string& time);

} // namespace common

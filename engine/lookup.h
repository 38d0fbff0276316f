// Record lookup: the own record of a word in a loaded language whose type,
// gender and categories suit a reference record.
#pragma once

#include <cstdint>
#include <string>

namespace common {

// Line keys FindRecord has compared with its key since the start of the run
// (a measure of its scan length; never reset by the engine).
extern int64_t FindRecordLinesScanned;

// Finds in language d the first record, in line order from FindIndexStart,
// whose word (field 0 up to "^" or "#") equals word exactly. Mode "X" takes
// it whatever its type, gender and categories; any other mode also skips a
// record whose type (when wantedType > 0 and the record's above 0) or gender
// (when wantedGender > 0 and the record's above 0) differs, or whose
// categories MatchCategories(mode, d, s1..s5, ...) rejects. found receives
// the record number (1..RecCount[d]) or 0. Stops at the first line whose sort
// key is above the word's. Lines whose keys are below the word's are passed
// over with the line keys of the quick index where they are built, and
// folded one by one where not; the result is the same. Raises rtl::EConvertError for a malformed number
// in the head of a line with the same key.
void FindRecord(const std::string& mode, const std::string& word, int32_t wantedType,
                int8_t wantedGender, int d, int32_t& found, int8_t s1, int8_t s2, int8_t s3,
                int8_t s4, int8_t s5);

// Returns whether the reference categories s1..s5 and a candidate's r1..r5
// are compatible for language d: always in mode "N"; otherwise when every
// non-neutral reference category above 0 (each occurrence counted) occurs
// among the candidate's and the candidate has no more non-neutral
// categories above 0 than the reference. Categories 0, negative ones and
// those CatFlag marks neutral for d play no part; numbers outside 1..99 are
// never neutral.
bool MatchCategories(const std::string& mode, int d, int8_t s1, int8_t s2, int8_t s3, int8_t s4,
                     int8_t s5, int8_t r1, int8_t r2, int8_t r3, int8_t r4, int8_t r5);

} // namespace common

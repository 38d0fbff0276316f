// The program's one collation: sort keys of words and record keys of lines.
// Keys compare byte by byte as unsigned values; a key that begins another
// sorts first (std::string's own comparison does exactly this).
#pragma once

#include <string>
#include <string_view>

namespace common {

constexpr int NumKeyWidth = 16;
constexpr int WordKeyWidth = 30;

// Returns the sort key of text in dictionary language d (1..8): a leading
// bracketed group and the language's reflexive or verb prefix skipped, the
// text cut at the first FieldSep, "^" or "#", an all-digit word padded with
// "0" to 16 characters, Western letters upper-cased and folded to their base
// capitals, characters below "A" dropped; no folding when FontChar of d is
// above 100. Never fails; may return the empty key.
std::string MakeSortKey(int d, std::string_view text);
// Puts MakeSortKey(d, text) into key, reusing the room key already holds.
void MakeSortKey(int d, std::string_view text, std::string& key);

// Returns the record key of a record line of language d: the word part
// (sort key of field 0 trimmed, filled or cut to 30), the type part, the
// field-3 part and five category places (neutral categories of d left out).
// Raises rtl::EConvertError for a category item that is not an integer.
std::string MakeRecordKey(int d, std::string_view line);
// Puts MakeRecordKey(d, line) into key, reusing the room key already holds;
// when wordKey is given, also puts there MakeSortKey(d, field 0 of line),
// the key the word part is made from. Raises as MakeRecordKey; key and
// *wordKey then hold nothing useful.
void MakeRecordKey(int d, std::string_view line, std::string& key, std::string* wordKey = nullptr);
// The same for a line already split: fields[0..3] are its fields 0 to 3 as
// SplitFieldViews gives them.
void MakeRecordKey(int d, const std::string_view* fields, std::string& key, std::string* wordKey = nullptr);

} // namespace common

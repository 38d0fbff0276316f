// Whether a record line that the loader merged from several lines of equal
// record key still holds what each of those lines held, so that a rewrite
// of the data file with the merged line loses nothing.
#pragma once

#include <string_view>

namespace common {

// Returns true when merged holds every non-blank item and the mark of the
// record line source, field by field over the whole line (fields beyond 10,
// categories beyond the fifth and items beyond the twentieth included):
// - field 0: the word and the variant equal, and the text after the "#"
//   (the mark) equal;
// - fields 1, 3, 4, 7 (numbers): the same value, where source's is not 0;
// - field 2 (categories): each category of source among those of merged;
// - fields 5, 6 and fields beyond 10 (texts): equal;
// - fields 8, 9 (related words): each item of source among those of merged;
// - field 10 (translations): each item of a language's group of source
//   among the items of the same group of merged.
// Items compare byte for byte, numbers by value; blank items of source (see
// rtl::IsBlank) and numbers of value 0 carry nothing. Order does not count.
bool MergeCarriesLine(std::string_view merged, std::string_view source);

} // namespace common

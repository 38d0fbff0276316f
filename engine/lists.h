// Small list routines over arrays of the caller: related-word and
// translation lists, category numbers, category names and wildcards.
// Lists are places 0..high of the caller's array.
#pragma once

#include <cstdint>
#include <string>

namespace common {

// Orders list[0..high] by MakeSortKey(d, item), empties later items whose key
// equals an earlier one, and moves blank places to the end. Does nothing for
// high below 1.
void SortStrList(int d, std::string* list, int high);

// Orders nums[0..high] ascending (signed), duplicates set to 0, zeros last.
void SortNumList(int8_t* nums, int high);

// Empties later exact duplicates of items[0..high] and moves the non-blank
// items to the front in their order.
void PackList(std::string* items, int high);

// Packs items[0..high], then adds s at the first blank place unless s is
// blank or already present; a full list stays as it is.
void AddUnique(const std::string& s, std::string* items, int high);

// Returns the category row (1..CatCount) whose name in screen language lang
// equals text without regard to the case of "a".."z", or 0 for none or a
// blank text. The lower row wins.
int8_t FindCategory(int lang, const std::string& text);

// Returns true when the whole of text matches the whole of pattern: "*" any
// run, "?" one character, "[...]" a set of characters and ranges, "[^...]" a
// negated set. Bytes compare exactly. Both end at their first zero byte.
// Runs in polynomial time on any pattern.
bool WildMatch(const std::string& text, const std::string& pattern);

} // namespace common

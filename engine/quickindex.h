// The quick index: per language a 10 x 10 x 10 cube of sampled index keys and
// record numbers, built once a language is loaded and in record-key order, so
// that a lookup can start its forward scan near its key.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/records.h"

namespace common {

constexpr int IndexKeyLen = 20;
constexpr int IndexSide = 10;

// Cells addressed [a][b][c], each 1..10 (place 0 unused).
template <typename T>
using IndexCube = std::array<std::array<std::array<T, IndexSide + 1>, IndexSide + 1>, IndexSide + 1>;

// Per language 1..8: the index key of each sampled record (at most 20
// characters; blank in an empty cell) and its record number (0 in an empty
// cell).
extern std::array<IndexCube<std::string>, MaxLangs + 1> IndexKey;
extern std::array<IndexCube<int32_t>, MaxLangs + 1> IndexPos;

// Beside the cube, per language 1..8: the sort key of every line
// (MakeSortKey of the whole line, places 1..RecCount[d], place 0 empty), and
// the places i where the key of line i is above that of line i + 1 (in
// ascending order; none when the lines are in record-key order, bar words
// longer than the record key's word part). They let a lookup pass over the
// lines below its key without folding each again. Empty while a language has
// no index.
extern std::array<std::vector<std::string>, MaxLangs + 1> LineKey;
extern std::array<std::vector<int32_t>, MaxLangs + 1> KeyFallBack;

// Returns the index key of a line of language d: the first 20 characters of
// MakeSortKey(d, first 30 characters of line).
std::string MakeIndexKey(int d, std::string_view line);

// Empties every cell of language d's cube and its line keys, so that every
// lookup starts at record 1 and folds each line (the state before the
// language is indexed).
void ClearQuickIndex(int d);

// Rebuilds the cube of language d from DataLine[d][1..RecCount[d]]: every
// cell emptied, then one sample each Step records (Step = RecCount / 1000
// rounded half to even), the cursor moving one cell on before each store
// from (1,1,1), plane 10 overwritten cyclically once full, and record
// RecCount put into (10,10,10) when that cell stayed empty. Also fills
// LineKey and KeyFallBack of d. Never fails.
void BuildQuickIndex(int d);
// The same, taking over lineKeys as LineKey[d] when it holds RecCount[d] + 1
// keys (lineKeys[i] must be MakeSortKey(d, DataLine[d][i])); otherwise the
// keys are worked out. lineKeys is left empty either way.
void BuildQuickIndex(int d, std::vector<std::string>* lineKeys);

// Returns a record number of language d (1..RecCount[d], or 1 when it has
// none) from which a forward scan for the sort key of text misses no record
// with that key: the cell of the last plane, row and cell (searched from 10
// down) whose key is strictly below the fold of text; 1 when none is, or the
// fold is empty or begins at or below a blank.
int32_t FindIndexStart(int d, const std::string& text);

} // namespace common

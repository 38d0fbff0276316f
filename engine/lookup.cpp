#include "engine/lookup.h"

#include <algorithm>

#include "engine/recordtable.h"
#include "texts/messtext.h"
#include "engine/quickindex.h"
#include "engine/records.h"
#include "engine/sortkeys.h"

namespace common {

int64_t FindRecordLinesScanned = 0;

namespace {

// The first line from `from` on whose sort key is not below key, passing only
// over lines whose keys are below it, as a forward scan would: within each
// stretch of ascending line keys a binary search, stretch by stretch.
// Counts the keys it compares. Returns count + 1 when there is none.
int32_t NextNotBelow(int d, int32_t from, int32_t count, const std::string& key)
{
    const std::vector<std::string>& keys = LineKey[d];
    const std::vector<int32_t>& fallBack = KeyFallBack[d];
    auto stretch = std::lower_bound(fallBack.begin(), fallBack.end(), from);
    while (from <= count) {
        const int32_t last = stretch == fallBack.end() ? count : *stretch;
        const auto begin = keys.begin() + from;
        const auto end = keys.begin() + last + 1;
        const auto at = std::lower_bound(begin, end, key, [](const std::string& k, const std::string& v) {
            ++FindRecordLinesScanned;
            return k < v;
        });
        if (at != end)
            return static_cast<int32_t>(at - keys.begin());
        from = last + 1;
        if (stretch != fallBack.end())
            ++stretch;
    }
    return count + 1;
}

} // namespace

void FindRecord(const std::string& mode, const std::string& word, int32_t wantedType,
                int8_t wantedGender, int d, int32_t& found, int8_t s1, int8_t s2, int8_t s3,
                int8_t s4, int8_t s5)
{
    found = 0;
    if (!ValidLang(d))
        return;
    const std::string key = MakeSortKey(d, word);
    const RecordLines& lines = DataLine[d];
    const int32_t count = RecCount[d];
    // The line keys of the index, when they belong to these lines.
    const bool keyed = LineKey[d].size() == static_cast<size_t>(count) + 1;

    std::string w;
    std::string folded;
    int32_t type = 0;
    int8_t gender = 0;
    int8_t r[MaxCats] = {};
    int32_t i = FindIndexStart(d, key);
    if (keyed)
        i = NextNotBelow(d, i, count, key);
    for (; i <= count; ++i) {
        const std::string* k = nullptr;
        if (keyed) {
            k = &LineKey[d][i];
        } else {
            folded = MakeSortKey(d, lines[i]);
            k = &folded;
        }
        ++FindRecordLinesScanned;
        if (*k < key) {
            if (keyed)
                i = NextNotBelow(d, i + 1, count, key) - 1;
            continue;
        }
        if (*k > key)
            return;
        ReadRecordHead(d, lines[i], w, type, gender, r[0], r[1], r[2], r[3], r[4]);
        if (w != word)
            continue;
        if (mode == "X") {
            found = i;
            return;
        }
        if (wantedType > 0 && type > 0 && type != wantedType)
            continue;
        if (wantedGender > 0 && gender > 0 && gender != wantedGender)
            continue;
        if (MatchCategories(mode, d, s1, s2, s3, s4, s5, r[0], r[1], r[2], r[3], r[4])) {
            found = i;
            return;
        }
    }
}

bool MatchCategories(const std::string& mode, int d, int8_t s1, int8_t s2, int8_t s3, int8_t s4,
                     int8_t s5, int8_t r1, int8_t r2, int8_t r3, int8_t r4, int8_t r5)
{
    if (mode == "N")
        return true;
    const int8_t s[MaxCats] = {s1, s2, s3, s4, s5};
    const int8_t r[MaxCats] = {r1, r2, r3, r4, r5};
    // Only categories above 0 that the language does not mark neutral count.
    auto counts = [d](int8_t v) { return v > 0 && !messtext::CatFlag(d, v); };

    int sCount = 0, rCount = 0, matched = 0;
    for (int i = 0; i < MaxCats; ++i) {
        if (counts(r[i]))
            ++rCount;
        if (!counts(s[i]))
            continue;
        ++sCount;
        for (int j = 0; j < MaxCats; ++j) {
            if (r[j] == s[i]) {
                ++matched;
                break;
            }
        }
    }
    return matched == std::max(sCount, rCount);
}

} // namespace common

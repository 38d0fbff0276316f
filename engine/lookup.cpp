#include "lookup.h"

#include <algorithm>

#include "datafiles.h"
#include "messtext.h"
#include "quickindex.h"
#include "records.h"
#include "sortkeys.h"

namespace common {

int64_t FindRecordLinesScanned = 0;

void FindRecord(const std::string& mode, const std::string& word, int32_t wantedType,
                int8_t wantedGender, int d, int32_t& found, int8_t s1, int8_t s2, int8_t s3,
                int8_t s4, int8_t s5)
{
    found = 0;
    if (d < 1 || d > MaxLangs)
        return;
    const std::string key = MakeSortKey(d, word);
    const std::vector<std::string>& lines = DataLine[d];
    const int32_t count = RecCount[d];

    std::string w;
    int32_t type = 0;
    int8_t gender = 0;
    int8_t r[MaxCats] = {};
    for (int32_t i = FindIndexStart(d, key); i <= count; ++i) {
        ++FindRecordLinesScanned;
        const std::string k = MakeSortKey(d, lines[i]);
        if (k < key)
            continue;
        if (k > key)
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

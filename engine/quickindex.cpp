/*
 * Samples the records of a language into a small cube and uses it to choose where a forward scan
 * starts. BuildQuickIndex must run after DataLine and RecCount are filled, and again when they
 * change, since the cube holds copied keys and record numbers. FindIndexStart then narrows by
 * plane, row and cell, which is only sound while the sampled keys ascend.
 */
#include "engine/quickindex.h"

#include "engine/recordtable.h"
#include "platform/core/rtl.h"
#include "engine/sortkeys.h"

namespace common {

std::array<IndexCube<std::string>, MaxLangs + 1> IndexKey;
std::array<IndexCube<int32_t>, MaxLangs + 1> IndexPos{};
std::array<std::vector<std::string>, MaxLangs + 1> LineKey;
std::array<std::vector<int32_t>, MaxLangs + 1> KeyFallBack;

namespace {

// N / 1000 rounded to the nearest integer, an exact half to the even one.
int32_t SampleStep(int32_t n)
{
    // 2500 gives 2 and 3500 gives 4; up to 500 records give 0, which makes the build sample each
    // record.
    int32_t q = n / 1000;
    const int32_t r = n % 1000;
    if (r > 500 || (r == 500 && q % 2 != 0))
        ++q;
    return q;
}

} // namespace

std::string MakeIndexKey(int d, std::string_view line)
{
    std::string key;
    MakeSortKey(d, line.substr(0, IndexKeyLen + 10), key);
    if (key.size() > static_cast<size_t>(IndexKeyLen))
        key.resize(IndexKeyLen);
    return key;
}

void ClearQuickIndex(int d)
{
    if (!ValidLang(d))
        return;
    for (auto& plane : IndexKey[d])
        for (auto& row : plane)
            for (auto& cell : row)
                cell.clear();
    for (auto& plane : IndexPos[d])
        for (auto& row : plane)
            row.fill(0);
    LineKey[d].clear();
    KeyFallBack[d].clear();
}

void BuildQuickIndex(int d)
{
    BuildQuickIndex(d, nullptr);
}

void BuildQuickIndex(int d, std::vector<std::string>* lineKeys)
{
    if (!ValidLang(d))
        return;
    // Emptying first matters: the lookup skips blank cells, and the test for an unfilled last cell
    // below relies on a 0 there.
    ClearQuickIndex(d);
    IndexCube<std::string>& keys = IndexKey[d];
    IndexCube<int32_t>& pos = IndexPos[d];

    const int32_t n = RecCount[d];
    const int32_t step = SampleStep(n);
    int32_t counter = 0;
    int a = 1, b = 1, c = 1;
    for (int32_t i = 1; i <= n; ++i) {
        ++counter;
        if (counter < step)
            continue;
        // Restarting at 1 puts later samples step - 1 records apart: with step 3, records 3, 5 and
        // 7 are taken.
        counter = 1;
        // The cursor moves before the store, so (1,1,1) is never filled,
        // and once the cube is full plane 10 is overwritten from (10,1,1).
        if (++c > IndexSide) {
            c = 1;
            if (++b > IndexSide) {
                b = 1;
                if (++a > IndexSide)
                    a = IndexSide;
            }
        }
        keys[a][b][c] = MakeIndexKey(d, DataLine[d][i]);
        pos[a][b][c] = i;
    }
    if (n > 0 && pos[IndexSide][IndexSide][IndexSide] == 0) {
        keys[IndexSide][IndexSide][IndexSide] = MakeIndexKey(d, DataLine[d][n]);
        pos[IndexSide][IndexSide][IndexSide] = n;
    }

    std::vector<std::string>& lineKey = LineKey[d];
    const bool given = lineKeys && lineKeys->size() == static_cast<size_t>(n) + 1;
    // LineKey[d] was just cleared, so the swap hands over the keys without copying them and leaves
    // the caller an empty vector.
    if (given)
        lineKey.swap(*lineKeys);
    else
        lineKey.resize(static_cast<size_t>(n) + 1);
    if (lineKeys)
        lineKeys->clear();
    for (int32_t i = 1; i <= n; ++i) {
        if (!given)
            MakeSortKey(d, DataLine[d][i], lineKey[i]);
        // Keys b, d, c at places 1 to 3 record place 2. Equal neighbours are no fall.
        if (i > 1 && lineKey[i - 1] > lineKey[i])
            KeyFallBack[d].push_back(i - 1);
    }
}

int32_t FindIndexStart(int d, const std::string& text)
{
    if (!ValidLang(d))
        return 1;
    const std::string key = MakeIndexKey(d, text);
    if (rtl::IsBlank(key.substr(0, 1)))
        return 1;

    const IndexCube<std::string>& keys = IndexKey[d];
    // The comparison is strict because records before a sample may share its key; starting at an
    // equal cell could pass over them.
    auto below = [&key](const std::string& cell) { return !rtl::IsBlank(cell) && cell < key; };

    int a = IndexSide;
    while (a >= 1 && !below(keys[a][1][1]))
        --a;
    // Cell (1,1,1) stays blank, so a text that only samples of plane 1 lie below also starts at
    // record 1.
    if (a < 1)
        return 1;
    // Cell (a,1,1) has already passed the test, so stopping at 1 needs no further check; the same
    // holds for c.
    int b = IndexSide;
    while (b > 1 && !below(keys[a][b][1]))
        --b;
    int c = IndexSide;
    while (c > 1 && !below(keys[a][b][c]))
        --c;
    const int32_t found = IndexPos[d][a][b][c];
    return found >= 1 ? found : 1;
}

} // namespace common

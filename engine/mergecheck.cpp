/*
 * Compares two record lines by cutting both at FieldSep and walking the source's fields, cutting
 * list fields further into items and field 10 into groups first. The test runs one way: whatever
 * the source holds must turn up in the merged line, while extra content there is ignored. The
 * first loss found ends it with false. The pieces are views into the caller's text, so both lines
 * must stay alive and unchanged during the call.
 */
#include "engine/mergecheck.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/records.h"
#include "platform/core/rtl.h"

namespace common {

namespace {

// Every piece of text between separators; k separators give k+1 pieces.
std::vector<std::string_view> Pieces(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// A line with fewer fields or groups reads as empty past its end, so a missing piece fails only
// where the source carries something.
std::string_view Piece(const std::vector<std::string_view>& pieces, size_t i)
{
    return i < pieces.size() ? pieces[i] : std::string_view();
}

// True when item carries nothing: blank, or a number of value 0.
bool Empty(std::string_view item, bool number)
{
    int32_t value;
    // Text that does not parse as a number is not empty here, so it must still be matched.
    return rtl::IsBlank(item) || (number && rtl::TryStrToInt(item, value) && value == 0);
}

bool SameItem(std::string_view a, std::string_view b, bool number)
{
    int32_t x, y;
    // "07" and "7" are the same item; if either side does not parse, the bytes decide.
    if (number && rtl::TryStrToInt(a, x) && rtl::TryStrToInt(b, y))
        return x == y;
    return a == b;
}

// Each item of from that carries something is among the items of into.
bool ItemsCarried(std::string_view into, std::string_view from, bool number)
{
    const std::vector<std::string_view> have = Pieces(into, ItemSep);
    for (const std::string_view item : Pieces(from, ItemSep)) {
        if (Empty(item, number))
            continue;
        // One item of into may answer several equal items of from, so dropped duplicates do not
        // count as lost.
        if (std::none_of(have.begin(), have.end(),
                         [&](std::string_view h) { return SameItem(h, item, number); }))
            return false;
    }
    return true;
}

bool ValueCarried(std::string_view into, std::string_view from, bool number)
{
    // With number set, from "0" passes against into "5", but from "5" fails against "0".
    return Empty(from, number) || SameItem(into, from, number);
}

} // namespace

bool MergeCarriesLine(std::string_view merged, std::string_view source)
{
    const std::vector<std::string_view> to = Pieces(merged, FieldSep);
    const std::vector<std::string_view> from = Pieces(source, FieldSep);

    const HeadField toHead = SplitHeadField(Piece(to, 0));
    const HeadField fromHead = SplitHeadField(Piece(from, 0));
    if (!ValueCarried(toHead.word, fromHead.word, false) ||
        !ValueCarried(toHead.variant, fromHead.variant, false) ||
        !ValueCarried(toHead.mark, fromHead.mark, false))
        return false;

    for (size_t f = 1; f < from.size(); ++f) {
        const std::string_view into = Piece(to, f);
        bool carried;
        switch (f) {
        case 1: case 3: case 4: case 7:
            carried = ValueCarried(into, from[f], true);
            break;
        case 2:
            carried = ItemsCarried(into, from[f], true);
            break;
        case 8: case 9:
            carried = ItemsCarried(into, from[f], false);
            break;
        case 10: {
            const std::vector<std::string_view> groups = Pieces(into, LangSep);
            const std::vector<std::string_view> fromGroups = Pieces(from[f], LangSep);
            carried = true;
            // Groups pair up by position, so a translation that moved to another group counts as
            // lost.
            for (size_t g = 0; g < fromGroups.size() && carried; ++g)
                carried = ItemsCarried(Piece(groups, g), fromGroups[g], false);
            break;
        }
        default: // 5, 6 and whatever follows field 10
            carried = ValueCarried(into, from[f], false);
            break;
        }
        if (!carried)
            return false;
    }
    return true;
}

} // namespace common

#include "engine/lists.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "texts/messtext.h"
#include "platform/core/rtl.h"
#include "engine/sortkeys.h"

namespace common {

void SortStrList(int d, std::string* list, int high)
{
    if (high < 1)
        return;
    // The key of a place is kept beside it; it is exactly MakeSortKey of the
    // place's current text, so this is the same as working it out afresh.
    std::vector<std::string> keys(static_cast<size_t>(high) + 1);
    for (int i = 0; i <= high; ++i)
        keys[i] = MakeSortKey(d, list[i]);
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (int i = 0; i < high; ++i) {
            if (keys[i] == keys[i + 1]) {
                list[i + 1].clear();
                keys[i + 1].clear();
            }
            if (!rtl::IsBlank(list[i + 1]) && (keys[i + 1] < keys[i] || rtl::IsBlank(list[i]))) {
                std::swap(list[i], list[i + 1]);
                std::swap(keys[i], keys[i + 1]);
                exchanged = true;
            }
        }
    }
}

void SortNumList(int8_t* nums, int high)
{
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (int i = 0; i < high; ++i) {
            if (nums[i] == nums[i + 1])
                nums[i + 1] = 0;
            if (nums[i + 1] != 0 && (nums[i + 1] < nums[i] || nums[i] == 0)) {
                std::swap(nums[i], nums[i + 1]);
                exchanged = true;
            }
        }
    }
}

void PackList(std::string* items, int high)
{
    for (int i = 0; i <= high; ++i) {
        if (rtl::IsBlank(items[i]))
            continue;
        for (int j = i + 1; j <= high; ++j)
            if (items[j] == items[i])
                items[j].clear();
    }
    int to = 0;
    for (int i = 0; i <= high; ++i) {
        if (rtl::IsBlank(items[i]))
            continue;
        if (to != i)
            items[to] = std::move(items[i]);
        ++to;
    }
    for (int i = to; i <= high; ++i)
        items[i].clear();
}

void AddUnique(const std::string& s, std::string* items, int high)
{
    PackList(items, high);
    if (rtl::IsBlank(s))
        return;
    for (int i = 0; i <= high; ++i) {
        if (items[i] == s)
            return;
        if (rtl::IsBlank(items[i])) {
            items[i] = s;
            return;
        }
    }
}

int8_t FindCategory(int lang, const std::string& text)
{
    if (rtl::IsBlank(text))
        return 0;
    const std::string wanted = rtl::UpperAscii(text);
    const int last = std::min(messtext::CatCount, messtext::CatRows);
    for (int row = 0; row <= last; ++row)
        if (rtl::UpperAscii(messtext::CatName(lang, row)) == wanted)
            return static_cast<int8_t>(row);
    return 0;
}

namespace {

// One member of a bracketed set: the byte range lo..hi (a single character
// has lo == hi), and the pattern position that follows the set when this
// member matches in a plain set (-1: the pattern ends before a "]").
struct SetMember {
    unsigned char lo;
    unsigned char hi;
    int next;
};

// A bracketed set as read from its "[": members in order, whether it is
// negated, and the position after its closing "]" (-1 when the pattern ends
// before one; such a negated set never matches).
struct CompiledSet {
    bool valid = false;
    bool negated = false;
    int afterClose = -1;
    std::vector<SetMember> members;
};

// A pattern read once, so that matching a text costs a table walk per
// element rather than a rescan of the pattern.
class WildPattern {
public:
    explicit WildPattern(std::string_view p) : m_p(p)
    {
        const int m = Length();
        // First "]" at or after each position.
        m_nextClose.assign(static_cast<size_t>(m) + 1, -1);
        for (int i = m - 1; i >= 0; --i)
            m_nextClose[i] = m_p[i] == ']' ? i : m_nextClose[i + 1];
        // Every element leads to a later position, so one forward sweep marks
        // the positions a match can reach; only those are ever evaluated,
        // which keeps sets from being read at positions inside other sets.
        m_reachable.assign(static_cast<size_t>(m) + 1, false);
        m_sets.resize(static_cast<size_t>(m));
        m_reachable[0] = true;
        for (int p = 0; p < m; ++p) {
            if (!m_reachable[p])
                continue;
            if (m_p[p] != '[') {
                m_reachable[p + 1] = true;
                continue;
            }
            CompiledSet& set = m_sets[p];
            Compile(p, set);
            if (!set.valid)
                continue;
            if (set.negated) {
                if (set.afterClose >= 0)
                    m_reachable[set.afterClose] = true;
            } else {
                for (const SetMember& member : set.members)
                    if (member.next >= 0)
                        m_reachable[member.next] = true;
            }
        }
    }

    int Length() const { return static_cast<int>(m_p.size()); }
    bool Reachable(int p) const { return m_reachable[p]; }
    bool IsStar(int p) const { return m_p[p] == '*'; }

    // Matches the one-character element at p (not "*") against ch: returns
    // the pattern position after the element, or -1 when it does not match.
    int Step(int p, unsigned char ch) const
    {
        const char c = m_p[p];
        if (c == '?')
            return p + 1;
        if (c != '[')
            return static_cast<unsigned char>(c) == ch ? p + 1 : -1;
        const CompiledSet& set = m_sets[p];
        if (!set.valid)
            return -1;
        for (const SetMember& member : set.members) {
            if (ch >= member.lo && ch <= member.hi)
                return set.negated ? -1 : member.next;
        }
        return set.negated ? set.afterClose : -1;
    }

private:
    void Compile(int p, CompiledSet& set) const
    {
        const int m = Length();
        int q = p + 1;
        if (q >= m || m_p[q] == '[' || m_p[q] == ']')
            return;
        set.valid = true;
        set.negated = m_p[q] == '^';
        if (set.negated)
            ++q;
        while (q < m && m_p[q] != ']') {
            SetMember member;
            // The pattern goes on after the first "]" at or after the member.
            const int close = m_nextClose[q];
            member.next = close >= 0 ? close + 1 : -1;
            member.lo = static_cast<unsigned char>(m_p[q]);
            if (q + 2 < m && m_p[q + 1] == '-') {
                member.hi = static_cast<unsigned char>(m_p[q + 2]);
                q += 3;
            } else {
                member.hi = member.lo;
                q += 1;
            }
            set.members.push_back(member);
        }
        // Without a closing "]" a negated set never matches; a plain one
        // still may, through a member followed by a range that ends in "]".
        set.afterClose = q < m ? q + 1 : -1;
    }

    std::string_view m_p;
    std::vector<int> m_nextClose;
    std::vector<bool> m_reachable;
    std::vector<CompiledSet> m_sets;
};

std::string_view UpToZero(const std::string& s)
{
    const size_t z = s.find('\0');
    return std::string_view(s).substr(0, z);
}

} // namespace

bool WildMatch(const std::string& text, const std::string& pattern)
{
    const std::string_view t = UpToZero(text);
    const WildPattern pat(UpToZero(pattern));
    const int n = static_cast<int>(t.size());
    const int m = pat.Length();

    // match[p] of row i: the text from position i matches the pattern from
    // position p. Rows are filled from the end of the text backwards; a "*"
    // either matches nothing (same row, next element) or swallows one more
    // character (next row, same element).
    std::vector<char> next(static_cast<size_t>(m) + 1, 0);
    std::vector<char> cur(static_cast<size_t>(m) + 1, 0);
    for (int i = n; i >= 0; --i) {
        cur[m] = i == n;
        for (int p = m - 1; p >= 0; --p) {
            if (!pat.Reachable(p)) {
                cur[p] = 0;
            } else if (pat.IsStar(p)) {
                cur[p] = p + 1 == m || cur[p + 1] || (i < n && next[p]);
            } else if (i == n) {
                cur[p] = 0;
            } else {
                const int np = pat.Step(p, static_cast<unsigned char>(t[i]));
                cur[p] = np >= 0 && next[np];
            }
        }
        std::swap(cur, next);
    }
    return next[0] != 0;
}

} // namespace common

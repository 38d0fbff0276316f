// WildMatch against a plain transcription of its rules. Input: the pattern,
// a line feed, the text (an input without a line feed is a pattern against
// the empty text).
//
// The transcription walks the pattern element by element as the rules
// describe, the "*" trying every later text position by a nested match; a
// table of the matches already tried keeps it polynomial. The engine's own
// matcher works the other way round (a table over the whole text), so the two
// agreeing says more than either alone.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lists.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

class Reference {
public:
    Reference(std::string_view text, std::string_view pattern)
        : m_t(text), m_p(pattern), m_memo((text.size() + 1) * (pattern.size() + 1), -1)
    {
    }
    bool Match() { return At(0, 0); }

private:
    bool At(size_t i, size_t p)
    {
        signed char& memo = m_memo[i * (m_p.size() + 1) + p];
        if (memo < 0)
            memo = Element(i, p) ? 1 : 0;
        return memo == 1;
    }

    bool Element(size_t i, size_t p)
    {
        const size_t n = m_t.size();
        const size_t m = m_p.size();
        if (p == m)
            return i == n;
        const char c = m_p[p];
        if (c == '*') {
            if (p + 1 == m)
                return true;
            for (size_t j = i; j < n; ++j) {
                if (At(j, p + 1))
                    return true;
            }
            return At(n, p + 1);
        }
        if (c == '?')
            return i < n && At(i + 1, p + 1);
        if (c == '[')
            return Set(i, p);
        return i < n && m_t[i] == c && At(i + 1, p + 1);
    }

    bool Set(size_t i, size_t p)
    {
        const size_t m = m_p.size();
        if (p + 1 == m || m_p[p + 1] == '[' || m_p[p + 1] == ']')
            return false;
        const bool negated = m_p[p + 1] == '^';
        size_t k = negated ? p + 2 : p + 1;
        if (i == m_t.size())
            return false;
        const auto ch = static_cast<unsigned char>(m_t[i]);
        size_t stop = std::string_view::npos; // where the reading of members stopped
        bool member = false;
        while (true) {
            if (k >= m)
                return false; // the pattern ends before the set's "]"
            if (m_p[k] == ']') {
                stop = k;
                break;
            }
            size_t next = k + 1;
            bool holds;
            if (k + 2 < m && m_p[k + 1] == '-') {
                holds = static_cast<unsigned char>(m_p[k]) <= ch && ch <= static_cast<unsigned char>(m_p[k + 2]);
                next = k + 3;
            } else {
                holds = static_cast<unsigned char>(m_p[k]) == ch;
            }
            if (holds) {
                member = true;
                stop = k;
                break;
            }
            k = next;
        }
        if (member == negated)
            return false;
        const size_t close = m_p.find(']', stop);
        if (close == std::string_view::npos)
            return false;
        return At(i + 1, close + 1);
    }

    std::string_view m_t;
    std::string_view m_p;
    std::vector<signed char> m_memo;
};

std::string_view UpToZero(std::string_view s)
{
    return s.substr(0, s.find('\0'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input = fuzzsupport::Bytes(data, size);
    const size_t feed = input.find('\n');
    const std::string pattern = input.substr(0, feed);
    const std::string text = feed == std::string::npos ? std::string() : input.substr(feed + 1);

    const bool got = common::WildMatch(text, pattern);
    Reference reference(UpToZero(text), UpToZero(pattern));
    FUZZ_CHECK(got == reference.Match(), "WildMatch and the rules disagree");
    FUZZ_CHECK(common::WildMatch(text, "*"), "\"*\" matches every text");
    if (UpToZero(text).find_first_of("*?[") == std::string_view::npos)
        FUZZ_CHECK(common::WildMatch(text, text), "a text without wildcards matches itself");
    return 0;
}

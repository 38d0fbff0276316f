// Texts of places 0..Size() - 1, held one after another in one buffer: a
// table of a whole language costs no allocation per text. A view given out
// lasts until the texts are next changed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class PackedTexts {
public:
    size_t Size() const { return m_ends.size(); }
    std::string_view operator[](size_t place) const
    {
        const size_t from = place == 0 ? 0 : m_ends[place - 1];
        return std::string_view(m_text.data() + from, m_ends[place] - from);
    }
    std::string_view Back() const { return (*this)[m_ends.size() - 1]; }
    // Adds text at the end.
    void Add(std::string_view text)
    {
        m_text.append(text);
        m_ends.push_back(m_text.size());
    }
    // Replaces the text of the last place; does nothing when there is none.
    void ReplaceLast(std::string_view text)
    {
        if (m_ends.empty())
            return;
        m_text.resize(m_ends.size() < 2 ? 0 : m_ends[m_ends.size() - 2]);
        m_text.append(text);
        m_ends.back() = m_text.size();
    }
    // Empties the texts and keeps their room for the next fill.
    void Clear()
    {
        m_text.clear();
        m_ends.clear();
    }
    void Reserve(size_t places, size_t bytes)
    {
        m_ends.reserve(places);
        m_text.reserve(bytes);
    }
    // The same texts in the same places.
    bool operator==(const PackedTexts&) const = default;

private:
    std::string m_text;
    std::vector<size_t> m_ends; // where the text of each place ends
};

} // namespace platform

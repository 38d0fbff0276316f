/*
 * Keeps each record line as an offset and length into either the held file bytes or the table's
 * own text, so that replacing or reordering lines never moves text already stored. HoldFileText
 * has to run before AppendFileLine, whose offsets count from the start of the held bytes.
 */
#include "engine/recordtable.h"

namespace common {

RecordLines::RecordLines() : m_places(1, Place{0, 0, true}) {}

void RecordLines::Clear()
{
    m_file.clear();
    m_file.shrink_to_fit();
    m_made.clear();
    m_made.shrink_to_fit();
    m_places.assign(1, Place{0, 0, true});
}

void RecordLines::Append(std::string_view line)
{
    // The offset is taken before the text is appended, so it marks where the line will begin.
    m_places.push_back(Place{m_made.size(), line.size(), true});
    m_made.append(line);
}

void RecordLines::Append(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        Append(line);
}

std::string_view RecordLines::HoldFileText(std::string text)
{
    m_file = std::move(text);
    return m_file;
}

void RecordLines::AppendFileLine(std::string_view line)
{
    m_places.push_back(Place{static_cast<size_t>(line.data() - m_file.data()), line.size(), false});
}

void RecordLines::Replace(size_t place, std::string_view line)
{
    // The text replaced stays unused in m_made; a record is merged only a
    // few times a load.
    m_places[place] = Place{m_made.size(), line.size(), true};
    m_made.append(line);
}

void RecordLines::Reorder(const std::vector<int32_t>& order)
{
    std::vector<Place> sorted(order.size() + 1);
    sorted[0] = m_places[0];
    for (size_t i = 1; i <= order.size(); ++i)
        sorted[i] = m_places[static_cast<size_t>(order[i - 1])];
    m_places.swap(sorted);
}

std::array<RecordLines, MaxLangs + 1> DataLine;
std::array<int32_t, MaxLangs + 1> RecCount{};
std::array<std::string, MaxLangs + 1> DataFile;
std::array<bool, MaxLangs + 1> DataChanged{};
std::array<bool, MaxLangs + 1> DataUnsorted{};
std::array<std::string, MaxLangs + 1> DataKeepReason;

} // namespace common

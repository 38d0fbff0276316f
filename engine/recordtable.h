// The record table: the record lines of every dictionary language, their
// counts, the data files they come from and the flags of a load. The loader
// (datafiles.h) fills it; the sort, the quick index, the lookup and the word
// list read it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/records.h"

namespace common {

// Room for record lines per language.
constexpr int32_t MaxRecords = 16000;

// The record lines of one language at places 0..Size() - 1. A line read from
// the data file is a view of the file's bytes, which the table keeps for the
// run; a line that the engine composes (a merged record) or that is added
// here is kept as text of the table's own. A view given out lasts until the
// table is next changed. Copies hold views of their own bytes.
class RecordLines {
public:
    // The empty place 0 alone.
    RecordLines();

    size_t Size() const { return m_places.size(); }
    std::string_view operator[](size_t place) const
    {
        const Place& p = m_places[place];
        return std::string_view((p.made ? m_made : m_file).data() + p.offset, p.length);
    }

    // Keeps the empty place 0 alone.
    void Clear();
    // Adds a copy of line at the end.
    void Append(std::string_view line);
    void Append(const std::vector<std::string>& lines);

    // For the loader: takes over the bytes of a data file, before any place
    // refers to them, and returns them for reading; they stay unchanged.
    std::string_view HoldFileText(std::string text);
    // The bytes taken over by HoldFileText (empty after Clear).
    std::string_view FileText() const { return m_file; }
    // Adds at the end a line read from the held bytes (a view of them).
    void AppendFileLine(std::string_view line);
    // Makes the line at place a copy of line.
    void Replace(size_t place, std::string_view line);
    // Puts the lines of places 1..order.size() in the order given: place i
    // takes the line of place order[i - 1].
    void Reorder(const std::vector<int32_t>& order);
    void Reserve(size_t places) { m_places.reserve(places); }

private:
    struct Place {
        size_t offset;
        size_t length;
        bool made; // in m_made, else in m_file
    };
    std::string m_file; // the bytes of the data file read
    std::string m_made; // the lines of the table's own, one after another
    std::vector<Place> m_places;
};

// Record lines per language 1..8 (place 0 unused). DataLine[d] always holds
// exactly RecCount[d] + 1 places: the lines sit at places 1..RecCount[d],
// place 0 is empty. Both stay as the last successful load left them.
extern std::array<RecordLines, MaxLangs + 1> DataLine;
extern std::array<int32_t, MaxLangs + 1> RecCount;
// Full path of each language's data file; start-up sets it before the load.
extern std::array<std::string, MaxLangs + 1> DataFile;
// Flags that live only during one load: DataChanged is set once the whole
// file has been read (so that SaveLangData checks the order and saves),
// DataUnsorted when the loader meets its first pair of records out of order.
// Both are clear outside a load.
extern std::array<bool, MaxLangs + 1> DataChanged;
extern std::array<bool, MaxLangs + 1> DataUnsorted;
// Why the last load of a language must not rewrite its data file, or empty
// when a rewrite reproduces everything the file holds: the file has bytes
// after a Ctrl+Z, comment lines other than a leading "#R:" line, an
// "#ALTINDEX" section, records dropped by the pair filter, more records than
// MaxRecords, or lines merged into a record that does not carry all they
// held (MergeCarriesLine). Set by LoadLangData, read by WriteDataFile.
extern std::array<std::string, MaxLangs + 1> DataKeepReason;

} // namespace common

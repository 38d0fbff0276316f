// A Windows-profile-style INI file: [sections] of key=value lines, sections
// and keys matched without regard to the case of ASCII letters, values
// trimmed of surrounding blanks. Like a Windows profile file, every read sees
// the file as it is on disk and every write reaches the disk at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/rtl.h"

namespace platform {

// Raised when a write cannot reach the file; the message is exactly
// "Unable to write to <file name>".
class EIniFileException : public rtl::EInOutError {
public:
    explicit EIniFileException(const std::string& fileName)
        : rtl::EInOutError("Unable to write to " + fileName) {}
};

// The text of a profile file, line by line, as the Windows profile functions
// read and write it. A line ends at CR LF, a lone CR or a lone LF. After
// leading spaces and tabs, a line is a section header when it starts with
// "[" and holds a "]" (the name between them, trimmed), a key line when it
// holds "=" after a key that is not empty (key and value trimmed of spaces
// and tabs), and anything else (a comment starting with ";", a blank line,
// text the rules do not know) is carried along unread. Of two sections or
// two keys of the same name only the first counts; keys before the first
// section belong to none.
class Profile {
public:
    Profile() = default;
    explicit Profile(std::string_view text);

    // Returns the value of key in the first section called section, or
    // nullptr when there is none. The pointer lives until the next Set.
    const std::string* Find(std::string_view section, std::string_view key) const;

    // Stores value under key: the key's line is rewritten where it stands
    // (keeping the key's spelling); a new key goes after the section's last
    // key (after its header when it has none); a new section goes at the
    // end, after one blank line. Every other line stays as it was. Returns
    // false, changing nothing (the line keeps its spacing), when the key
    // holds value already.
    bool Set(std::string_view section, std::string_view key, std::string_view value);

    // The whole text, every line ended by CR LF.
    std::string Text() const;

    // Compares two section or key names without regard to the case of A-Z.
    static bool SameName(std::string_view a, std::string_view b);

private:
    enum class LineKind { Other, Section, Key };
    struct Line {
        std::string text; // the line as it stands in the file, without its end
        LineKind kind = LineKind::Other;
        std::string name;  // section or key name
        std::string value; // a key's value
    };
    static constexpr size_t npos = static_cast<size_t>(-1);

    static Line Parse(std::string_view text);
    size_t FindSection(std::string_view section) const;
    size_t SectionEnd(size_t header) const;
    size_t FindKey(std::string_view section, std::string_view key) const;

    std::vector<Line> m_lines;
};

class TIniFile {
public:
    // Works on fileName; the file need not exist (reads then give defaults,
    // the first write creates it).
    explicit TIniFile(std::string fileName);

    const std::string& FileName() const { return m_fileName; }

    // Returns the value of key in section, or def when the file, the section
    // or the key is missing (a key present with an empty value gives "").
    // A file that cannot be read counts as missing.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def) const;
    // Returns the value of key as an integer (rtl::StrToInt), or def when it
    // is missing or not an integer.
    int32_t ReadInteger(const std::string& section, const std::string& key, int32_t def) const;

    // Stores value under key in section (both created as needed, see
    // Profile::Set) and writes the file at once; every other line stays.
    // The new text goes to a temporary file that replaces the file only once
    // complete (rtl::FileReplacer), so a write that fails leaves the file as
    // it was. A key that holds value already leaves the file untouched.
    // Raises EIniFileException when the file cannot be written.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    // Stores value in decimal.
    void WriteInteger(const std::string& section, const std::string& key, int32_t value);

private:
    std::string m_fileName;
};

} // namespace platform

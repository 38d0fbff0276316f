// A Windows-profile-style INI file: [sections] of key=value lines, sections
// and keys matched without regard to the case of ASCII letters, values
// trimmed of surrounding blanks. Like a Windows profile file, every read sees
// the file as it is on disk and every write reaches the disk at once.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/rtl.h"

namespace platform {

// Raised when a write cannot reach the file; the message is exactly
// "Unable to write to <file name>".
class EIniFileException : public rtl::EInOutError {
public:
    explicit EIniFileException(const std::string& fileName)
        : rtl::EInOutError("Unable to write to " + fileName) {}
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

    // Stores value under key in section (both created as needed) and writes
    // the file at once; other sections, keys and comments stay. Raises
    // EIniFileException when the file cannot be written.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    // Stores value in decimal.
    void WriteInteger(const std::string& section, const std::string& key, int32_t value);

private:
    std::string m_fileName;
};

} // namespace platform

#include "platform/core/inifile.h"

// Found in the system include folder, so its own warnings stay out of ours.
// Text is taken as 8-bit bytes, unconverted.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION // the templates are instantiated here, for 8-bit text only
#include <SimpleIni.h>

namespace platform {

namespace {

using Profile = CSimpleIniA; // case-insensitive sections and keys, 8-bit text

enum class ReadResult { Missing, Read, Unreadable };

// Reads the whole file as bytes. Anything but a regular file (a FIFO would
// hold the read up for good) is unreadable.
ReadResult ReadFileBytes(const std::string& path, std::string& bytes)
{
    bytes.clear();
    if (!rtl::FileExists(path))
        return ReadResult::Missing;
    try {
        bytes = rtl::ReadWholeFile(path);
    } catch (const rtl::EInOutError&) {
        return ReadResult::Unreadable;
    }
    return ReadResult::Read;
}

void SetUp(Profile& ini)
{
    ini.SetUnicode(false);
    ini.SetMultiKey(false);
    ini.SetMultiLine(false);
    ini.SetQuotes(false);
    ini.SetSpaces(false); // key=value, as Windows writes them
}

// Loads the profile as it stands on disk; returns false when the file exists
// but cannot be read.
bool Load(const std::string& path, Profile& ini)
{
    SetUp(ini);
    std::string bytes;
    const ReadResult r = ReadFileBytes(path, bytes);
    if (r == ReadResult::Unreadable)
        return false;
    if (r == ReadResult::Read && ini.LoadData(bytes) < 0)
        return false;
    return true;
}

} // namespace

TIniFile::TIniFile(std::string fileName) : m_fileName(std::move(fileName)) {}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) const
{
    Profile ini;
    if (!Load(m_fileName, ini))
        return def;
    const char* value = ini.GetValue(section.c_str(), key.c_str(), nullptr);
    return value ? std::string(value) : def;
}

int32_t TIniFile::ReadInteger(const std::string& section, const std::string& key, int32_t def) const
{
    int32_t value = def;
    rtl::TryStrToInt(ReadString(section, key, std::string()), value);
    return value;
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value)
{
    Profile ini;
    // A file we cannot read must not be replaced by one holding only this key.
    if (!Load(m_fileName, ini))
        throw EIniFileException(m_fileName);
    if (ini.SetValue(section.c_str(), key.c_str(), value.c_str()) < 0)
        throw EIniFileException(m_fileName);
    std::string text;
    if (ini.Save(text) < 0)
        throw EIniFileException(m_fileName);

    // Profile files end their lines with CR LF. The library puts a blank line
    // before every section but the first and also keeps the one it read
    // there, so runs of blank lines are cut to one to keep the file as it was.
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 8);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            if (i >= 2 && text[i - 1] == '\n' && text[i - 2] == '\n')
                continue;
            bytes += '\r';
        }
        bytes += c;
    }

    try {
        rtl::TextWriter writer;
        writer.Open(m_fileName);
        writer.Write(bytes);
        writer.Close();
    } catch (const rtl::EInOutError&) {
        throw EIniFileException(m_fileName);
    }
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int32_t value)
{
    WriteString(section, key, std::to_string(value));
}

} // namespace platform

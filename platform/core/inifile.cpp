#include "inifile.h"

namespace platform {

TIniFile::TIniFile(std::string fileName) : m_fileName(std::move(fileName)) {}

std::string TIniFile::ReadString(const std::string&, const std::string&, const std::string& def) const
{
    return def;
}

int32_t TIniFile::ReadInteger(const std::string&, const std::string&, int32_t def) const
{
    return def;
}

void TIniFile::WriteString(const std::string&, const std::string&, const std::string&) {}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int32_t value)
{
    WriteString(section, key, std::to_string(value));
}

} // namespace platform

#include "platform/core/inifile.h"

#include "platform/core/replacefile.h"

namespace platform {

namespace {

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

} // namespace

Profile::Profile(std::string_view text)
{
    size_t at = 0;
    while (at < text.size()) {
        size_t end = at;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        m_lines.push_back(Parse(text.substr(at, end - at)));
        // CR LF, a lone CR and a lone LF each end a line.
        if (end == text.size())
            break;
        at = end + 1;
        if (text[end] == '\r' && at < text.size() && text[at] == '\n')
            ++at;
    }
}

namespace {

bool IsProfileSpace(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view TrimSpaces(std::string_view s)
{
    while (!s.empty() && IsProfileSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsProfileSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

bool Profile::SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (rtl::LowerAscii(a[i]) != rtl::LowerAscii(b[i]))
            return false;
    }
    return true;
}

Profile::Line Profile::Parse(std::string_view text)
{
    Line line;
    line.text.assign(text);
    const std::string_view body = TrimSpaces(text);
    if (body.empty() || body.front() == ';')
        return line;
    if (body.front() == '[') {
        const size_t close = body.find(']');
        if (close != std::string_view::npos) {
            line.kind = LineKind::Section;
            line.name.assign(TrimSpaces(body.substr(1, close - 1)));
        }
        return line;
    }
    const size_t equals = body.find('=');
    if (equals == std::string_view::npos)
        return line;
    const std::string_view key = TrimSpaces(body.substr(0, equals));
    if (key.empty())
        return line;
    line.kind = LineKind::Key;
    line.name.assign(key);
    line.value.assign(TrimSpaces(body.substr(equals + 1)));
    return line;
}

size_t Profile::FindSection(std::string_view section) const
{
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == LineKind::Section && SameName(m_lines[i].name, section))
            return i;
    }
    return npos;
}

size_t Profile::SectionEnd(size_t header) const
{
    size_t i = header + 1;
    while (i < m_lines.size() && m_lines[i].kind != LineKind::Section)
        ++i;
    return i;
}

size_t Profile::FindKey(std::string_view section, std::string_view key) const
{
    const size_t header = FindSection(section);
    if (header == npos)
        return npos;
    const size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        if (m_lines[i].kind == LineKind::Key && SameName(m_lines[i].name, key))
            return i;
    }
    return npos;
}

const std::string* Profile::Find(std::string_view section, std::string_view key) const
{
    const size_t at = FindKey(section, key);
    return at == npos ? nullptr : &m_lines[at].value;
}

bool Profile::Set(std::string_view section, std::string_view key, std::string_view value)
{
    const size_t found = FindKey(section, key);
    if (found != npos && m_lines[found].value == value)
        return false;
    Line line;
    line.kind = LineKind::Key;
    line.value.assign(value);
    if (found != npos) {
        // The key keeps the spelling the file gave it.
        line.name = m_lines[found].name;
        line.text = line.name + "=" + line.value;
        m_lines[found] = std::move(line);
        return true;
    }
    line.name.assign(key);
    line.text = line.name + "=" + line.value;
    const size_t header = FindSection(section);
    if (header != npos) {
        // After the section's last key, so that the blank line and the
        // comments before the next section stay with it.
        size_t at = SectionEnd(header);
        while (at > header + 1 && m_lines[at - 1].kind != LineKind::Key)
            --at;
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
        return true;
    }
    if (!m_lines.empty() && !TrimSpaces(m_lines.back().text).empty())
        m_lines.push_back(Line{});
    Line head;
    head.kind = LineKind::Section;
    head.name.assign(section);
    head.text = "[" + head.name + "]";
    m_lines.push_back(std::move(head));
    m_lines.push_back(std::move(line));
    return true;
}

std::string Profile::Text() const
{
    std::string text;
    for (const Line& line : m_lines) {
        text += line.text;
        text += "\r\n";
    }
    return text;
}

namespace {

// Loads the profile as it stands on disk; returns false when the file exists
// but cannot be read.
bool Load(const std::string& path, Profile& profile)
{
    std::string bytes;
    const ReadResult r = ReadFileBytes(path, bytes);
    if (r == ReadResult::Unreadable)
        return false;
    profile = Profile(bytes);
    return true;
}

} // namespace

TIniFile::TIniFile(std::string fileName) : m_fileName(std::move(fileName)) {}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) const
{
    Profile profile;
    if (!Load(m_fileName, profile))
        return def;
    const std::string* value = profile.Find(section, key);
    return value ? *value : def;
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
    Profile profile;
    // A file we cannot read must not be replaced by one holding only this key.
    if (!Load(m_fileName, profile))
        throw EIniFileException(m_fileName);
    // A value stored already costs no write (and the file its spacing).
    if (!profile.Set(section, key, value))
        return;
    // A write cut short (a full disk, say) must leave the file as it was:
    // the new text takes the file's place only once it is complete.
    try {
        rtl::FileReplacer file(m_fileName);
        file.Write(profile.Text());
        file.Commit();
    } catch (const rtl::EInOutError&) {
        throw EIniFileException(m_fileName);
    }
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int32_t value)
{
    WriteString(section, key, std::to_string(value));
}

} // namespace platform

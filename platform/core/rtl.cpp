#include "platform/core/rtl.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rtl {

std::string ConvertErrorMessage(std::string_view s)
{
    // The message ends up in an error box: a field of megabytes would take
    // the box seconds to lay out and tell the user nothing more.
    constexpr size_t kQuotedMax = 60;
    // Built piece by piece: GCC 12 warns falsely about the copies of "+".
    std::string message = "'";
    if (s.size() > kQuotedMax) {
        message.append(s.substr(0, kQuotedMax));
        message.append("...");
    } else {
        message.append(s);
    }
    message.append("' is not a valid integer value");
    return message;
}

bool TryStrToInt(std::string_view s, int32_t& value) noexcept
{
    // Up to nine plain decimal digits, the common case, cannot leave the
    // range and need none of the rules below.
    if (!s.empty() && s.size() <= 9) {
        // Nine digits give at most 999999999, below 2147483647, so v cannot overflow; any other
        // character sends the text to the full parse below.
        int32_t v = 0;
        size_t k = 0;
        while (k < s.size() && s[k] >= '0' && s[k] <= '9')
            v = v * 10 + (s[k++] - '0');
        if (k == s.size()) {
            value = v;
            return true;
        }
    }
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i < s.size() && (s[i] == 'x' || s[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A sign or base prefix with no digit after it, such as "-" or "$", is rejected here, as are
    // empty and all-space texts.
    if (i >= s.size())
        return false;
    // Accumulate as a magnitude in 64 bits; the signed 32-bit range decides.
    const uint64_t limit = negative ? uint64_t(1) << 31 : (uint64_t(1) << 31) - 1;
    uint64_t magnitude = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        // Checking after each digit keeps the magnitude at or below 2^31 before the next step, so
        // the 64-bit product cannot wrap however long the text is. "2147483648" fails on its last
        // digit, while "-2147483648" just fits.
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            return false;
    }
    // The negation is done in 64 bits because a magnitude of 2^31 has no positive 32-bit form.
    value = negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude))
                     : static_cast<int32_t>(magnitude);
    return true;
}

int32_t StrToInt(std::string_view s)
{
    int32_t value = 0;
    if (!TryStrToInt(s, value))
        throw EConvertError(ConvertErrorMessage(s));
    return value;
}

bool FileExists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

int OpenRegularFile(const std::string& path, int flags)
{
    // Opening a FIFO or a terminal can wait forever for the other side; with
    // O_NONBLOCK the open returns at once, and what it opened is looked at
    // before anything is read or written.
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int err = errno;
        struct stat st;
        // A FIFO without a reader refuses a writer outright (ENXIO).
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            throw EInOutError("Cannot open file " + path + ": not a regular file");
        throw EInOutError("Cannot open file " + path + ": " + std::strerror(err));
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw EInOutError("Cannot open file " + path + ": not a regular file");
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status == -1 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == -1) {
        const int err = errno;
        ::close(fd);
        throw EInOutError("Cannot open file " + path + ": " + std::strerror(err));
    }
    return fd;
}

std::string ReadWholeFile(const std::string& path)
{
    const int fd = OpenRegularFile(path, O_RDONLY);
    try {
        std::string data = ReadWholeFile(fd, path);
        ::close(fd);
        return data;
    } catch (...) {
        ::close(fd);
        throw;
    }
}

std::string ReadWholeFile(int fd, const std::string& name)
{
    std::string data;
    // Room for the whole file at once, so that the text is not moved as it
    // grows; a file that grows meanwhile is read to its new end all the same.
    struct stat st;
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        data.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    off_t at = 0;
    while (true) {
        const ssize_t got = ::pread(fd, buf, sizeof buf, at);
        if (got > 0) {
            data.append(buf, static_cast<size_t>(got));
            at += got;
        } else if (got == 0) {
            return data;
        } else if (errno != EINTR) {
            throw EInOutError("Cannot read file " + name + ": " + std::strerror(errno));
        }
    }
}

void CreateEmptyFile(const std::string& path)
{
    if (FileExists(path))
        return;
    // Without O_TRUNC: a file that another program put there meanwhile stays.
    const int fd = OpenRegularFile(path, O_WRONLY | O_CREAT);
    ::close(fd);
}

void TextReader::Open(const std::string& path)
{
    m_fileName = path;
    m_data.clear();
    m_text = std::string_view();
    m_pos = m_end = 0;
    OpenText(ReadWholeFile(path));
    m_fileName = path;
}

void TextReader::OpenText(std::string text)
{
    m_fileName.clear();
    m_data = std::move(text);
    m_text = m_data;
    Start();
}

void TextReader::OpenView(std::string_view text)
{
    m_fileName.clear();
    m_data.clear();
    m_text = text;
    Start();
}

void TextReader::Start()
{
    m_pos = 0;
    const size_t eof = m_text.find('\x1A');
    m_end = eof == std::string_view::npos ? m_text.size() : eof;
}

bool TextReader::ReadLine(std::string& line)
{
    std::string_view view;
    if (!ReadLine(view))
        return false;
    line.assign(view);
    return true;
}

bool TextReader::ReadLine(std::string_view& line)
{
    if (m_pos >= m_end)
        return false;
    const char* base = m_text.data();
    const void* cr = std::memchr(base + m_pos, '\r', m_end - m_pos);
    if (!cr) {
        line = std::string_view(base + m_pos, m_end - m_pos);
        m_pos = m_end;
        return true;
    }
    const size_t at = static_cast<const char*>(cr) - base;
    line = std::string_view(base + m_pos, at - m_pos);
    m_pos = at + 1;
    if (m_pos < m_end && base[m_pos] == '\n')
        ++m_pos;
    return true;
}

TextWriter::~TextWriter()
{
    // A destructor should not throw, so a failure of this close goes unreported.
    if (m_file)
        std::fclose(m_file);
}

void TextWriter::Open(const std::string& path, bool append)
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
    m_fileName = path;
    const int fd = OpenRegularFile(path, O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC));
    m_file = ::fdopen(fd, append ? "ab" : "wb");
    if (!m_file) {
        const int err = errno;
        ::close(fd);
        throw EInOutError("Cannot create file " + path + ": " + std::strerror(err));
    }
}

void TextWriter::WriteLine(std::string_view line)
{
    Write(line);
    Write("\r\n");
}

void TextWriter::Write(std::string_view bytes)
{
    if (!m_file)
        throw EInOutError("File not open for writing: " + m_fileName);
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size())
        throw EInOutError("Cannot write file " + m_fileName + ": " + std::strerror(errno));
}

void TextWriter::Close()
{
    if (!m_file)
        return;
    std::FILE* f = m_file;
    // Cleared before anything can throw, so the destructor does not close the same stream twice.
    m_file = nullptr;
    // The error flag also catches a failure left by an earlier write, even when this flush
    // succeeds.
    const bool flushed = std::fflush(f) == 0 && std::ferror(f) == 0;
    // Saved now because fclose may change errno.
    int err = errno;
    const bool closed = std::fclose(f) == 0;
    if (flushed && closed)
        return;
    if (flushed)
        err = errno; // the close itself failed: report its cause
    throw EInOutError("Cannot write file " + m_fileName + ": " + std::strerror(err));
}

} // namespace rtl

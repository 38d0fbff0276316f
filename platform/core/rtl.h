// Run-time library routines the whole program shares: the blank rule, ASCII
// case folding and blank trimming, the integer conversion with its error,
// and 8-bit text files.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rtl {

// Raised for a text that is not a valid integer. The message is exactly
// "'<text>' is not a valid integer value" (see ConvertErrorMessage).
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const std::string& message) : std::runtime_error(message) {}
};

// Raised when a file cannot be created, opened, read, written or replaced.
// The message names the file and the cause.
class EInOutError : public std::runtime_error {
public:
    explicit EInOutError(const std::string& message) : std::runtime_error(message) {}
};

// Returns true when s is empty or compares at or below a single space
// (byte by byte, unsigned): "", " " and any text starting below 0x20.
inline bool IsBlank(std::string_view s)
{
    // What s.compare(" ") <= 0 says, without the call: runs on every field
    // of every record read.
    return s.empty() || static_cast<unsigned char>(s[0]) < ' ' || (s[0] == ' ' && s.size() == 1);
}

// Returns s without the bytes at or below a blank (unsigned) at its start
// and its end.
inline std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

// Returns c with a-z made A-Z (UpperAscii) or A-Z made a-z (LowerAscii).
// Every other byte stays as it is, those above 0x7F included: text is 8-bit
// in many code pages, so the fold never follows the process locale.
constexpr char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Returns s with every byte folded as UpperAscii or LowerAscii does.
inline std::string UpperAscii(std::string s)
{
    for (char& c : s)
        c = UpperAscii(c);
    return s;
}
inline std::string LowerAscii(std::string s)
{
    for (char& c : s)
        c = LowerAscii(c);
    return s;
}

// Converts s to a signed 32-bit integer: leading spaces are skipped, then an
// optional "+" or "-", then decimal digits, or hexadecimal digits after "$",
// "x"/"X" or "0x"/"0X". Nothing may follow. Raises EConvertError for anything
// else, an empty text and a value outside the signed 32-bit range included.
// Takes time in proportion to the length of s, however long it is.
int32_t StrToInt(std::string_view s);

// Converts s as StrToInt does without raising: puts the value into value and
// returns true, or returns false (value unchanged) where StrToInt would raise.
bool TryStrToInt(std::string_view s, int32_t& value) noexcept;

// Returns the message of the conversion error for text s:
// "'<s>' is not a valid integer value", where a text of more than 60 bytes
// is quoted by its first 60 bytes followed by "...".
std::string ConvertErrorMessage(std::string_view s);

// Returns the low 8 bits of v read as a signed number.
inline int8_t Low8(int32_t v) { return static_cast<int8_t>(static_cast<uint8_t>(v & 0xFF)); }

// Returns true when a file (or anything else) exists at path.
bool FileExists(const std::string& path);

// Opens path with the open(2) flags given (O_RDONLY, O_WRONLY | O_CREAT ...)
// and returns the descriptor, which the caller closes. The open never waits:
// a FIFO, a device, a socket or a folder in place of the file is refused.
// The descriptor is in blocking mode and closed on exec. Raises EInOutError,
// "Cannot open file <path>: <cause>", when the file cannot be opened or is
// not a regular file.
int OpenRegularFile(const std::string& path, int flags);

// Returns the whole content of the regular file at path, opened with
// OpenRegularFile. Raises EInOutError naming the file when it cannot be
// opened or read.
std::string ReadWholeFile(const std::string& path);
// The same for the file open as fd, read from its first byte whatever its
// offset (which does not move); name names it in the error.
std::string ReadWholeFile(int fd, const std::string& name);

// Creates an empty file at path unless one exists; what exists is left
// alone. Raises EInOutError when it cannot be created.
void CreateEmptyFile(const std::string& path);

// Reads an 8-bit text file line by line: CR LF or a lone CR ends a line, a
// lone LF stays part of its line, Ctrl+Z (0x1A) ends the file. Bytes are
// taken as they are; lines have any length. A final line without an end
// counts when it is not empty.
class TextReader {
public:
    TextReader() = default;
    // Opens and reads the whole file (ReadWholeFile). Raises EInOutError when
    // it cannot, or when path is no regular file.
    explicit TextReader(const std::string& path) { Open(path); }
    // The views it gives out may point into its own copy of the text.
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;
    void Open(const std::string& path);
    // Reads lines from a text held in memory instead of a file.
    void OpenText(std::string text);
    // The same without a copy: the caller keeps text alive and unchanged
    // while the reader reads it, and the lines read are views of it.
    void OpenView(std::string_view text);
    // Puts the next line into line and returns true, or returns false at
    // the end of the file.
    bool ReadLine(std::string& line);
    // The same, with line viewing the text read (the reader's own copy, or
    // the caller's text after OpenView): the view stays valid until the
    // reader is opened again or destroyed, or as long as the caller's text.
    bool ReadLine(std::string_view& line);
    bool Eof() const { return m_pos >= m_end; }
    // True when bytes follow the Ctrl+Z that ends the text: they are never
    // read as lines.
    bool TextAfterEnd() const { return m_end + 1 < m_text.size(); }
    const std::string& FileName() const { return m_fileName; }

private:
    void Start();

    std::string m_fileName;
    std::string m_data;
    std::string_view m_text; // m_data, or the caller's text
    size_t m_pos = 0;
    size_t m_end = 0;
};

// Writes an 8-bit text file whose lines end with CR LF. Raises EInOutError,
// naming the file, when it cannot be created or written.
class TextWriter {
public:
    TextWriter() = default;
    ~TextWriter();
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;
    // Creates (or truncates) the file; append keeps what it holds. Refuses
    // anything but a regular file, as OpenRegularFile does.
    void Open(const std::string& path, bool append = false);
    void WriteLine(std::string_view line);
    // Writes bytes as they are, line ends included.
    void Write(std::string_view bytes);
    // Flushes and closes; raises EInOutError when the data did not reach
    // the file completely.
    void Close();
    bool IsOpen() const { return m_file != nullptr; }

private:
    std::string m_fileName;
    std::FILE* m_file = nullptr;
};

} // namespace rtl

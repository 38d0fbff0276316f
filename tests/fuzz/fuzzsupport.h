// Shared pieces of the fuzz targets: a scratch folder of the process, the
// sample control files loaded as a start loads them, and a check that stops
// the run with a message the fuzzer keeps with the input.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/rtl.h"
#include "texts/messtext.h"

namespace fuzzsupport {

// Stops the run: the fuzzer reports the input as a finding.
[[noreturn]] inline void Fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}

#define FUZZ_CHECK(condition, what)                                                                     \
    do {                                                                                                \
        if (!(condition))                                                                               \
            ::fuzzsupport::Fail(std::string(#condition " -- ") + (what));                               \
    } while (0)

// A folder of this process under the system's temporary folder, removed when
// the process exits; ends with "/".
inline const std::string& ScratchFolder()
{
    // Never destroyed: the exit handler that removes the folder needs it.
    static const std::string& folder = *new std::string([] {
        std::string templ = (std::filesystem::temp_directory_path() / "zentofuzz.XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr)
            Fail("cannot make a scratch folder");
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(ScratchFolder(), error);
        });
        return templ + "/";
    }());
    return folder;
}

inline void WriteFile(const std::string& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        Fail("cannot write " + path);
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The sample data's folder in the source tree, ending with "/".
inline std::string SampleFolder()
{
    return std::string(ZENTO_SOURCE_DIR) + "/data/";
}

// Loads the eight sample control files, as a start does before any data is
// read: fonts, character sets and neutral categories then stand as in the
// program, and NLang is 8.
inline void LoadSampleControlFiles()
{
    messtext::ResetControlFiles();
    messtext::ExeDir = SampleFolder();
    messtext::LoadControlFiles();
    if (messtext::NLang != messtext::MaxLang)
        Fail("the sample control files did not load");
}

// The input as a text of 8-bit bytes.
inline std::string Bytes(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Bytes made readable for a message: control and 8-bit bytes as \xHH.
inline std::string Show(std::string_view bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b >= 0x7F || b == '\\') {
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 15];
        } else {
            out += c;
        }
    }
    return out;
}

// The lines of text as a Windows profile or a text file of the program is
// split: CR LF, a lone CR and a lone LF each end a line (lf: a lone LF ends
// one, else it stays part of it).
inline std::vector<std::string> Lines(std::string_view text, bool lf)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = at;
        while (end < text.size() && text[end] != '\r' && !(lf && text[end] == '\n'))
            ++end;
        lines.emplace_back(text.substr(at, end - at));
        if (end == text.size())
            break;
        at = end + 1;
        if (text[end] == '\r' && at < text.size() && text[at] == '\n')
            ++at;
    }
    return lines;
}

} // namespace fuzzsupport

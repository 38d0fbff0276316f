#include "platform/core/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <utility>

namespace platform {

std::string CodePageName(int fontChar)
{
    switch (fontChar & 0xFF) {
    case 222: return "CP874";
    case 238: return "CP1250";
    case 204: return "CP1251";
    case 161: return "CP1253";
    case 162: return "CP1254";
    case 177: return "CP1255";
    case 178: return "CP1256";
    case 186: return "CP1257";
    case 163: return "CP1258";
    case 128: return "CP932";
    case 129: return "CP949";
    case 134: return "GBK";
    case 136: return "BIG5";
    default: return "CP1252";
    }
}

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// Descriptors are opened once per code page and direction and kept for the
// whole run; the lock also serialises their use, as a descriptor carries
// conversion state.
struct ConverterCache {
    std::map<std::pair<std::string, bool>, iconv_t> open;
    ~ConverterCache()
    {
        for (auto& [key, cd] : open)
            if (cd != kNoConverter) iconv_close(cd);
    }
};

std::mutex g_lock;
ConverterCache g_cache;

iconv_t Converter(const std::string& codePage, bool toUtf8)
{
    auto key = std::make_pair(codePage, toUtf8);
    auto found = g_cache.open.find(key);
    if (found != g_cache.open.end())
        return found->second;
    iconv_t cd = toUtf8 ? iconv_open("UTF-8", codePage.c_str()) : iconv_open(codePage.c_str(), "UTF-8");
    g_cache.open.emplace(key, cd);
    return cd;
}

// Length of the UTF-8 sequence that starts at s[0], or 0 when it is not a
// well-formed one.
size_t Utf8SequenceLength(std::string_view s)
{
    const auto b0 = static_cast<unsigned char>(s[0]);
    size_t len = 0;
    if (b0 < 0x80) return 1;
    if (b0 >= 0xC2 && b0 <= 0xDF) len = 2;
    else if (b0 >= 0xE0 && b0 <= 0xEF) len = 3;
    else if (b0 >= 0xF0 && b0 <= 0xF4) len = 4;
    else return 0;
    if (s.size() < len) return 0;
    for (size_t i = 1; i < len; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and values beyond U+10FFFF.
    const auto b1 = static_cast<unsigned char>(s[1]);
    if ((b0 == 0xE0 && b1 < 0xA0) || (b0 == 0xED && b1 >= 0xA0) || (b0 == 0xF0 && b1 < 0x90) ||
        (b0 == 0xF4 && b1 >= 0x90))
        return 0;
    return len;
}

// Runs text through cd. onBad is called with the unconvertible rest of the
// input and returns how many input bytes to skip; its replacement text is
// appended to out. Incomplete input at the end is treated the same way.
template <class OnBad>
std::string Convert(iconv_t cd, std::string_view text, OnBad onBad)
{
    std::string out;
    out.reserve(text.size() * 2 + 8);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char buffer[256];
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    while (true) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const bool flush = inLeft == 0;
        size_t rc = flush ? iconv(cd, nullptr, nullptr, &outPtr, &outLeft)
                          : iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        const int err = errno;
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        if (rc != static_cast<size_t>(-1)) {
            if (flush) break;
            continue;
        }
        if (err == E2BIG) continue;
        if (flush) break; // nothing more can come out of the shift state
        // EILSEQ or EINVAL (cut short at the end), or anything unforeseen:
        // replace and step over, so that every round makes progress.
        size_t skip = onBad(std::string_view(in, inLeft), out);
        if (skip == 0 || skip > inLeft) skip = 1;
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

// Latin-1 view of the bytes, for a system whose iconv lacks even CP1252.
std::string Latin1ToUtf8(std::string_view bytes)
{
    std::string out;
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

iconv_t ConverterWithFallback(int fontChar, bool toUtf8)
{
    iconv_t cd = Converter(CodePageName(fontChar), toUtf8);
    if (cd == kNoConverter)
        cd = Converter("CP1252", toUtf8);
    return cd;
}

} // namespace

std::string ToUtf8(int fontChar, std::string_view bytes)
{
    std::lock_guard<std::mutex> hold(g_lock);
    iconv_t cd = ConverterWithFallback(fontChar, true);
    if (cd == kNoConverter)
        return Latin1ToUtf8(bytes);
    return Convert(cd, bytes, [](std::string_view, std::string& out) {
        out += "\xEF\xBF\xBD";
        return size_t{1};
    });
}

std::string FromUtf8(int fontChar, std::string_view utf8)
{
    std::lock_guard<std::mutex> hold(g_lock);
    iconv_t cd = ConverterWithFallback(fontChar, false);
    auto replace = [](std::string_view rest, std::string& out) {
        out += '?';
        size_t len = Utf8SequenceLength(rest);
        return len == 0 ? size_t{1} : len;
    };
    if (cd == kNoConverter) {
        std::string out;
        for (size_t i = 0; i < utf8.size();) {
            auto c = static_cast<unsigned char>(utf8[i]);
            if (c < 0x80) { out += utf8[i]; ++i; }
            else i += replace(utf8.substr(i), out);
        }
        return out;
    }
    return Convert(cd, utf8, replace);
}

} // namespace platform

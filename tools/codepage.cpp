#include "codepage.h"

#include <cerrno>
#include <iconv.h>

namespace datagen {

namespace {

constexpr int ThaiLang = 6;

// Owns one conversion descriptor.
class Converter {
public:
    explicit Converter(const char* to) : m_cd(iconv_open(to, "UTF-8")) {}
    ~Converter()
    {
        if (m_cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool Ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t Handle() const { return m_cd; }

private:
    iconv_t m_cd;
};

} // namespace

const char* CodePageName(int lang)
{
    return lang == ThaiLang ? "CP874" : "CP1252";
}

const char* CodePageTitle(int lang)
{
    return lang == ThaiLang ? "Windows-874" : "Windows-1252";
}

std::string EncodeForLanguage(int lang, const std::string& utf8)
{
    const char* codePage = CodePageName(lang);
    Converter converter(codePage);
    if (!converter.Ok())
        throw EEncodingError(std::string("the code page ") + codePage + " is not available");
    std::string out;
    // Every target character is one byte, so the output never outgrows the input.
    out.resize(utf8.size());
    std::string in = utf8;
    char* inPtr = in.data();
    size_t inLeft = in.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(converter.Handle(), &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
            // EILSEQ: a character the code page lacks or bytes that are no
            // UTF-8; EINVAL: a sequence cut off at the end.
            throw EEncodingError("'" + utf8 + "' cannot be written in " + codePage
                                 + (errno == EILSEQ ? "" : " (incomplete UTF-8)"));
        }
    }
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace datagen

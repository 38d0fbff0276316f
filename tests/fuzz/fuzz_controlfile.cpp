// A control file through LoadControlFiles, beside the seven sample files of
// the other screen languages. Input: one byte choosing the screen language
// (1 + byte % 8), then the file.
//
// Properties: the load ends (or fails with the run-time library's error);
// every table stays within its rows, every count within its table, and
// every read through the accessors, in and out of range, stays in bounds
// (the sanitizers watch); a load that ends normally leaves eight languages.

#include <cstdint>
#include <string>

#include "tests/fuzz/fuzzsupport.h"

using namespace messtext;

namespace {

std::string FileName(int lang)
{
    return "Zentorax.C0" + std::to_string(lang);
}

void ReadEveryTable()
{
    size_t total = 0;
    for (int lang = -1; lang <= MaxLang + 1; ++lang) {
        for (int row = -1; row <= MsgRows + 1; ++row)
            total += Msg(lang, row).size();
        for (int k = -1; k <= LangNameRows + 1; ++k)
            total += LangName(lang, k).size();
        for (int t = -1; t <= WordTypeRows + 1; ++t)
            total += WordTypeName(lang, t).size();
        for (int c = -1; c <= CatRows + 1; ++c)
            total += CatName(lang, c).size() + (CatFlag(lang, c) ? 1 : 0);
        total += FontName(lang).size() + static_cast<size_t>(FontChar(lang) & 1);
    }
    FUZZ_CHECK(total > 0 || NLang == 0, "the tables hold no text at all");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const std::string& folder = fuzzsupport::ScratchFolder();
    for (int lang = 1; lang <= MaxLang; ++lang)
        fuzzsupport::WriteFile(folder + FileName(lang),
                               fuzzsupport::ReadFile(fuzzsupport::SampleFolder() + FileName(lang)));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int lang = 1 + data[0] % MaxLang;
    const std::string& folder = fuzzsupport::ScratchFolder();
    const std::string path = folder + FileName(lang);
    fuzzsupport::WriteFile(path, fuzzsupport::Bytes(data + 1, size - 1));

    ResetControlFiles();
    ExeDir = folder;
    bool loaded = true;
    try {
        LoadControlFiles();
    } catch (const rtl::EConvertError&) {
        loaded = false;
    } catch (const rtl::EInOutError&) {
        loaded = false;
    }
    FUZZ_CHECK(NLang >= 0 && NLang <= MaxLang, "NLang " + std::to_string(NLang));
    FUZZ_CHECK(!loaded || NLang == MaxLang, "a finished load leaves NLang " + std::to_string(NLang));
    FUZZ_CHECK(WordTypeCount >= 0 && WordTypeCount <= WordTypeRows, "WordTypeCount " + std::to_string(WordTypeCount));
    FUZZ_CHECK(CatCount >= 0 && CatCount <= CatRows, "CatCount " + std::to_string(CatCount));
    FUZZ_CHECK(MsgCount >= 0 && MsgCount <= MsgRows, "MsgCount " + std::to_string(MsgCount));
    ReadEveryTable();

    fuzzsupport::WriteFile(path, fuzzsupport::ReadFile(fuzzsupport::SampleFolder() + FileName(lang)));
    return 0;
}

// The update check's reply as the settings dialog takes it: shown in the
// status bar in the screen language's code page, and read for the download
// offer. Input: one byte choosing the screen language (1 + byte % 8), then
// the reply's body.
//
// Properties: the offer stands exactly when the reply's first blank-separated
// word is "OK:"; any bytes convert for the status bar (the sanitizers watch).

#include <cstdint>
#include <string>

#include <QString>

#include "app/screentext.h"
#include "app/settings.h"
#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::LoadSampleControlFiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int lang = 1 + data[0] % messtext::MaxLang;
    const std::string reply = fuzzsupport::Bytes(data + 1, size - 1);

    FUZZ_CHECK(zapp::OffersDownload(reply) == (reply.substr(0, reply.find(' ')) == "OK:"),
               "the download offer does not follow the reply's first word");
    const QString shown = zapp::ToQ(lang, reply);
    FUZZ_CHECK(!reply.empty() || shown.isEmpty(), "an empty reply shows text");
    return 0;
}

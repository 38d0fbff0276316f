// Writes a generated language pair as the data files of a program folder:
//
//   langgen CONTROL-DIR OUT-DIR LIST-LANG TRANS-LANG [--shuffled] [--records N]
//
// The control files in CONTROL-DIR give the collation and the neutral
// categories, as they will for the program reading the pair, so that a pair
// written in order is found in order. --shuffled writes both files in a
// shuffled order; --records sets the count per language (16000 by default).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "bench/langgen.h"
#include "engine/common.h"
#include "texts/messtext.h"

int main(int argc, char* argv[])
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s CONTROL-DIR OUT-DIR LIST-LANG TRANS-LANG [--shuffled] [--records N]\n",
                     argv[0]);
        return 2;
    }
    try {
        std::string outDir = argv[2];
        if (outDir.empty() || outDir.back() != '/')
            outDir += '/';
        const int list = std::atoi(argv[3]);
        const int trans = std::atoi(argv[4]);
        bool shuffled = false;
        int records = common::MaxRecords;
        for (int i = 5; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--shuffled")
                shuffled = true;
            else if (arg == "--records" && i + 1 < argc)
                records = std::atoi(argv[++i]);
            else
                throw std::runtime_error("unknown argument " + arg);
        }
        if (list < 1 || list > common::MaxLangs || trans < 1 || trans > common::MaxLangs || list == trans)
            throw std::runtime_error("the languages must be two different numbers from 1 to 8");

        messtext::ExeDir = argv[1];
        if (messtext::ExeDir.back() != '/')
            messtext::ExeDir += '/';
        messtext::LoadControlFiles();
        for (const auto& [d, other, seed] : {std::tuple{list, trans, 1u}, std::tuple{trans, list, 3u}}) {
            std::vector<std::string> lines = langgen::MakeLanguage(d, other, records, seed);
            if (shuffled)
                lines = langgen::Shuffled(std::move(lines), seed + 1);
            langgen::WriteDataFile(outDir + "Zentorax.D0" + std::to_string(d), lines, true);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "langgen: %s\n", e.what());
        return 1;
    }
    return 0;
}

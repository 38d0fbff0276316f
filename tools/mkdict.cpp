// mkdict: writes the sample dictionary's data files from the word table.
//
//   mkdict WORDS.tsv OUTDIR [CONTROLDIR]
//
// The record keys come from the control files in CONTROLDIR (default OUTDIR),
// so the files stand in the order the program itself keeps.
#include <cstdio>
#include <exception>
#include <string>

#include "tools/datagen.h"

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: mkdict WORDS.tsv OUTDIR [CONTROLDIR]\n");
        return 2;
    }
    const std::string wordsPath = argv[1];
    const std::string outDir = argv[2];
    const std::string controlDir = argc == 4 ? argv[3] : outDir;
    try {
        datagen::WordTable table = datagen::ReadWordTable(wordsPath);
        datagen::PrepareCollation(controlDir);
        datagen::CheckVocabulary(table);
        std::vector<datagen::LanguageStats> stats = datagen::WriteDataFiles(table, outDir);
        for (int lang = 1; lang <= datagen::TableLangs; ++lang) {
            std::printf("%s %-10s %4d records, %4d headwords\n", datagen::DataFileName(lang).c_str(),
                        datagen::LanguageName(lang), stats[lang].records, stats[lang].headwords);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkdict: %s\n", e.what());
        return 1;
    }
    return 0;
}

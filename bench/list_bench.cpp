// Benchmark of the word list's build on a full-size language pair, without
// and with a filter, against the plain reading of the list language's file.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "app/wordlist.h"
#include "bench/langgen.h"
#include "engine/common.h"
#include "platform/core/rtl.h"
#include "texts/messtext.h"

namespace {

using namespace common;

constexpr int ListLang = 3;  // German
constexpr int TransLang = 4; // French

std::string g_dir;

void SetUpEnv()
{
    std::string templ = (std::filesystem::temp_directory_path() / "zentolistbench.XXXXXX").string();
    if (!::mkdtemp(templ.data()))
        throw std::runtime_error("mkdtemp failed");
    g_dir = templ + "/";
    messtext::ExeDir = g_dir;
    messtext::LoadControlFiles(); // none there: NLang 8, Western fonts
    langgen::MarkNeutral(ListLang, TransLang);
    LangA = ListLang;
    LangB = TransLang;
    ScreenLang = 1;
    ProductCode = "Zentoqu";
    EditionName = "Zentolis";
    ApplicationTitle = "Zentolis List Words";
    langgen::WriteDataFile(g_dir + "Zentorax.D03", langgen::MakeLanguage(ListLang, TransLang, MaxRecords, 1), true);
    langgen::WriteDataFile(g_dir + "Zentorax.D04", langgen::MakeLanguage(TransLang, ListLang, MaxRecords, 3), true);
    for (int d : {ListLang, TransLang}) {
        DataFile[d] = DataFileName(d);
        LoadLangData(d);
    }
}

// Baseline: the list language's file read and split into lines.
void BM_ReadLines(benchmark::State& state)
{
    for (auto _ : state) {
        rtl::TextReader reader(DataFile[ListLang]);
        std::string line;
        int64_t lines = 0;
        while (reader.ReadLine(line))
            ++lines;
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_ReadLines)->Unit(benchmark::kMillisecond);

void BM_BuildListUnfiltered(benchmark::State& state)
{
    zapp::RowTable rows;
    for (auto _ : state)
        zapp::BuildRows(zapp::ListFilter{}, rows);
    state.counters["rows"] = rows.Rows();
}
BENCHMARK(BM_BuildListUnfiltered)->Unit(benchmark::kMillisecond);

// A word-type filter: every record parsed in full.
void BM_BuildListByWordType(benchmark::State& state)
{
    zapp::ListFilter filter;
    filter.TypeFilter = 1;
    zapp::RowTable rows;
    for (auto _ : state)
        zapp::BuildRows(filter, rows);
    state.counters["rows"] = rows.Rows();
}
BENCHMARK(BM_BuildListByWordType)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SetUpEnv();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CloseMainLog();
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
    return 0;
}

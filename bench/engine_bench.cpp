// Benchmarks of loading, sorting, indexing and looking up a full language of
// 16000 records, against the plain reading of its data file.

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/benchenv.h"
#include "bench/langgen.h"
#include "engine/common.h"
#include "platform/core/rtl.h"
#include "texts/messtext.h"

namespace {

using namespace common;
using benchenv::kListLang;
using benchenv::kRecords;
using benchenv::kTransLang;

struct Env {
    std::string dir;
    std::string sortedPath;
    std::string shuffledPath;
    std::string rewritePath;
};

Env g_env;

std::string SetUpEnv()
{
    g_env.dir = benchenv::MakeScratchFolder("zentobench");
    messtext::LoadControlFiles(); // none there: NLang 8, Western fonts
    benchenv::UseEditionPair(kListLang, kTransLang);

    const std::vector<std::string> lines = langgen::MakeLanguage(kListLang, kTransLang, kRecords, 1);
    g_env.sortedPath = g_env.dir + "sorted.D03";
    g_env.shuffledPath = g_env.dir + "shuffled.D03";
    g_env.rewritePath = g_env.dir + "rewrite.D03";
    langgen::WriteDataFile(g_env.sortedPath, lines, true);
    langgen::WriteDataFile(g_env.rewritePath, lines, true);
    langgen::WriteDataFile(g_env.shuffledPath, langgen::Shuffled(lines, 2), true);
    langgen::WriteDataFile(g_env.dir + "Zentorax.D04", langgen::MakeLanguage(kTransLang, kListLang, kRecords, 3),
                           true);
    return g_env.dir;
}

void LoadFrom(const std::string& path)
{
    DataFile[kListLang] = path;
    DataChanged[kListLang] = false;
    DataUnsorted[kListLang] = false;
    LoadLangData(kListLang);
}

// Baseline: the file read and split into lines, nothing else.
void BM_ReadLines(benchmark::State& state)
{
    benchenv::ReadLines(state, g_env.sortedPath);
}
BENCHMARK(BM_ReadLines)->Unit(benchmark::kMillisecond);

void BM_LoadSorted(benchmark::State& state)
{
    for (auto _ : state)
        LoadFrom(g_env.sortedPath);
    state.counters["records"] = RecCount[kListLang];
}
BENCHMARK(BM_LoadSorted)->Unit(benchmark::kMillisecond);

// A receiver of progress that keeps what it is told, as the splash does
// between two frames, and reads the clock at each chance to draw.
class KeptProgress final : public LoadProgress {
public:
    void SetLabel1(const std::string& text) override { m_label = text; }
    void SetProgress1(const std::string& text, int) override { m_step = text; }
    void SetProgress2(const std::string& text) override { m_counter = text; }
    void SetBarMax(int32_t max) override { m_max = max; }
    void SetBarPosition(int32_t position) override { m_position = position; }
    void ProcessMessages() override { benchmark::DoNotOptimize(std::chrono::steady_clock::now()); }

private:
    std::string m_label, m_step, m_counter;
    int32_t m_max = 0, m_position = 0;
};

// The loads as start-up runs them, with the splash showing: every record
// reported.
void LoadWithProgress(benchmark::State& state, const std::string& path)
{
    KeptProgress progress;
    SetLoadProgress(&progress);
    SplashShowing = true;
    for (auto _ : state)
        LoadFrom(path);
    SplashShowing = false;
    SetLoadProgress(nullptr);
}

void BM_LoadSortedWithProgress(benchmark::State& state)
{
    LoadWithProgress(state, g_env.sortedPath);
}
BENCHMARK(BM_LoadSortedWithProgress)->Unit(benchmark::kMillisecond);

void BM_LoadShuffledWithProgress(benchmark::State& state)
{
    LoadWithProgress(state, g_env.shuffledPath);
}
BENCHMARK(BM_LoadShuffledWithProgress)->Unit(benchmark::kMillisecond);

void BM_LoadShuffled(benchmark::State& state)
{
    for (auto _ : state)
        LoadFrom(g_env.shuffledPath);
    state.counters["records"] = RecCount[kListLang];
}
BENCHMARK(BM_LoadShuffled)->Unit(benchmark::kMillisecond);

// The sorted load where writing is allowed: the rewrite with its two
// flushes to disk.
void BM_LoadSortedAndRewrite(benchmark::State& state)
{
    ProductCode = "Zentorax.exe";
    for (auto _ : state)
        LoadFrom(g_env.rewritePath);
    ProductCode = "Zentoqu";
    state.counters["records"] = RecCount[kListLang];
}
BENCHMARK(BM_LoadSortedAndRewrite)->Unit(benchmark::kMillisecond);

// What the word list reads of every record when no filter is set.
void BM_ListFieldsOfEveryRecord(benchmark::State& state)
{
    LoadFrom(g_env.sortedPath);
    for (auto _ : state) {
        int32_t translated = 0;
        ListFields fields;
        for (int32_t i = 1; i <= RecCount[kListLang]; ++i) {
            ReadListFields(DataLine[kListLang][i], kTransLang, fields);
            translated += !rtl::IsBlank(fields.firstTrans);
        }
        benchmark::DoNotOptimize(translated);
    }
}
BENCHMARK(BM_ListFieldsOfEveryRecord)->Unit(benchmark::kMillisecond);

void BM_BuildQuickIndex(benchmark::State& state)
{
    LoadFrom(g_env.sortedPath);
    for (auto _ : state)
        BuildQuickIndex(kListLang);
}
BENCHMARK(BM_BuildQuickIndex)->Unit(benchmark::kMicrosecond);

struct Lookup {
    std::string word;
    int32_t type;
    int8_t cats[MaxCats];
};

// FindRecord of every headword of the language, with the record's own word
// type and its categories in ascending order, as the word display asks.
void BM_FindRecord(benchmark::State& state)
{
    LoadFrom(g_env.sortedPath);
    std::vector<Lookup> lookups;
    for (int32_t i = 1; i <= RecCount[kListLang]; ++i) {
        Lookup l;
        int8_t gender;
        ReadRecordHead(kListLang, DataLine[kListLang][i], l.word, l.type, gender, l.cats[0], l.cats[1],
                       l.cats[2], l.cats[3], l.cats[4]);
        SortNumList(l.cats, MaxCats - 1);
        lookups.push_back(l);
    }
    size_t next = 0;
    int64_t missed = 0;
    const int64_t scannedBefore = FindRecordLinesScanned;
    for (auto _ : state) {
        const Lookup& l = lookups[next];
        next = next + 1 == lookups.size() ? 0 : next + 1;
        int32_t found = 0;
        FindRecord("F", l.word, l.type, 0, kListLang, found, l.cats[0], l.cats[1], l.cats[2], l.cats[3],
                   l.cats[4]);
        missed += found == 0;
        benchmark::DoNotOptimize(found);
    }
    state.counters["lines/lookup"] = benchmark::Counter(
        static_cast<double>(FindRecordLinesScanned - scannedBefore), benchmark::Counter::kAvgIterations);
    state.counters["missed"] = static_cast<double>(missed);
}
// A whole number of passes over the 16000 headwords.
BENCHMARK(BM_FindRecord)->Iterations(4 * kRecords)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return benchenv::RunBenchmarks(argc, argv, SetUpEnv);
}

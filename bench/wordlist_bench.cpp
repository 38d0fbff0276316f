// Benchmarks of the word list and the word display on a generated pair of
// 16000 records each: building the rows without and with each filter,
// locating a typed start, and composing a word with 20 translations and 20
// synonyms. The figures to compare: a locate and a composed word against an
// unfiltered build.

#include <benchmark/benchmark.h>

#include "app/wordlist.h"
#include "bench/benchenv.h"
#include "bench/langgen.h"
#include "engine/common.h"
#include "texts/messtext.h"

namespace {

using namespace common;
using benchenv::kListLang;
using benchenv::kRecords;
using benchenv::kTransLang;

constexpr int kRelated = 20;

struct Env {
    std::string dir;
    std::string richWord; // the headword with 20 translations and 20 synonyms
};

Env g_env;

std::string HeadwordOf(const std::string& line)
{
    const size_t end = line.find(FieldSep);
    return line.substr(0, WordEnd(std::string_view(line).substr(0, end)));
}

std::string Joined(const std::vector<std::string>& items, char separator)
{
    std::string out;
    for (size_t i = 0; i < items.size(); ++i)
        out += (i > 0 ? std::string(1, separator) : std::string()) + items[i];
    return out;
}

// Gives the record at index its translations into kTransLang and its
// synonyms: kRelated headwords of each language, spread over the files.
void MakeRich(std::vector<std::string>& lines, size_t index, const std::vector<std::string>& other)
{
    std::vector<std::string> trans;
    std::vector<std::string> syn;
    for (int k = 0; k < kRelated; ++k) {
        trans.push_back(HeadwordOf(other[static_cast<size_t>(k) * other.size() / kRelated]));
        const size_t s = (static_cast<size_t>(k) * lines.size() / kRelated + 7) % lines.size();
        syn.push_back(HeadwordOf(lines[s == index ? s + 1 : s]));
    }
    std::string fields[11];
    SplitFields(lines[index], FieldSep, fields, 10);
    std::string groups[8];
    SplitFields(fields[10], LangSep, groups, 7);
    groups[kTransLang - 1] = Joined(trans, ItemSep);
    fields[8] = Joined(syn, ItemSep);
    fields[10] = Joined(std::vector<std::string>(groups, groups + 8), LangSep);
    lines[index] = Joined(std::vector<std::string>(fields, fields + 11), FieldSep);
}

std::string SetUpEnv()
{
    g_env.dir = benchenv::MakeScratchFolder("zentolistbench");
    // Category names in the screen language, for the category filter.
    std::vector<std::string> control{"FONTCHAR=0", "FONTNAME=Arial"};
    for (int c = 1; c <= 40; ++c)
        control.push_back("C,cat" + std::to_string(c));
    langgen::WriteDataFile(g_env.dir + "Zentorax.C01", control, false);
    messtext::LoadControlFiles();
    benchenv::UseEditionPair(kListLang, kTransLang);

    std::vector<std::string> list = langgen::MakeLanguage(kListLang, kTransLang, kRecords, 1);
    const std::vector<std::string> other = langgen::MakeLanguage(kTransLang, kListLang, kRecords, 3);
    // A word of one sense in the middle of the list.
    size_t rich = list.size() / 2;
    while (HeadwordOf(list[rich - 1]) == HeadwordOf(list[rich]) ||
           HeadwordOf(list[rich + 1]) == HeadwordOf(list[rich]))
        ++rich;
    MakeRich(list, rich, other);
    g_env.richWord = HeadwordOf(list[rich]);
    langgen::WriteDataFile(g_env.dir + "Zentorax.D03", list, true);
    langgen::WriteDataFile(g_env.dir + "Zentorax.D04", other, true);
    for (int d : {kListLang, kTransLang}) {
        DataFile[d] = DataFileName(d);
        LoadLangData(d);
    }
    return g_env.dir;
}

// The floor an unfiltered build is measured against: the list language's
// file read and split into lines.
void BM_ReadLines(benchmark::State& state)
{
    benchenv::ReadLines(state, DataFile[kListLang]);
}
BENCHMARK(BM_ReadLines)->Unit(benchmark::kMillisecond);

void BuildList(benchmark::State& state, const zapp::ListFilter& filter)
{
    zapp::RowTable rows;
    for (auto _ : state) {
        zapp::BuildRows(filter, rows);
        benchmark::DoNotOptimize(rows.RowRecord.data());
    }
    state.counters["rows"] = rows.Rows();
    state.counters["passed"] = rows.FilteredCount;
}

void BM_BuildList_Unfiltered(benchmark::State& state) { BuildList(state, {}); }
BENCHMARK(BM_BuildList_Unfiltered)->Unit(benchmark::kMillisecond);

void BM_BuildList_WordType(benchmark::State& state)
{
    zapp::ListFilter filter;
    filter.TypeFilter = 3;
    BuildList(state, filter);
}
BENCHMARK(BM_BuildList_WordType)->Unit(benchmark::kMillisecond);

void BM_BuildList_Category(benchmark::State& state)
{
    zapp::ListFilter filter;
    filter.CatFilter = 5;
    filter.CatFilterText = "cat5";
    BuildList(state, filter);
}
BENCHMARK(BM_BuildList_Category)->Unit(benchmark::kMillisecond);

void BM_BuildList_Pattern(benchmark::State& state)
{
    zapp::ListFilter filter;
    filter.SearchText = "*ka*";
    BuildList(state, filter);
}
BENCHMARK(BM_BuildList_Pattern)->Unit(benchmark::kMillisecond);

// The typed start of row 0, of the middle row, and one beyond every row;
// scanned: as over a list whose keys are out of order, from the top.
void LocStart(benchmark::State& state, int which, bool scanned = false)
{
    zapp::RowTable rows;
    zapp::BuildRows({}, rows);
    if (scanned)
        rows.keysOrdered = false;
    const std::string text = which == 0   ? std::string(rows.rowWord[0])
                             : which == 1 ? std::string(rows.rowWord[rows.rowWord.Size() / 2])
                                          : std::string("\xFF\xFF\xFF");
    int32_t row = 0;
    for (auto _ : state) {
        row = zapp::FindStartRow(rows, text);
        benchmark::DoNotOptimize(row);
    }
    state.counters["row"] = row;
    state.counters["keysOrdered"] = rows.keysOrdered ? 1 : 0;
}

void BM_LocStart_Row0(benchmark::State& state) { LocStart(state, 0); }
BENCHMARK(BM_LocStart_Row0)->Unit(benchmark::kMicrosecond);
void BM_LocStart_Middle(benchmark::State& state) { LocStart(state, 1); }
BENCHMARK(BM_LocStart_Middle)->Unit(benchmark::kMicrosecond);
void BM_LocStart_Nothing(benchmark::State& state) { LocStart(state, 2); }
BENCHMARK(BM_LocStart_Nothing)->Unit(benchmark::kMicrosecond);
void BM_LocStart_NothingScanned(benchmark::State& state) { LocStart(state, 2, true); }
BENCHMARK(BM_LocStart_NothingScanned)->Unit(benchmark::kMicrosecond);

void BM_ShowWord_20Translations20Synonyms(benchmark::State& state)
{
    zapp::RowTable rows;
    zapp::BuildRows({}, rows);
    int32_t index = -1;
    for (int32_t r = 0; r < rows.Rows(); ++r)
        if (rows.rowWord[static_cast<size_t>(r)] == g_env.richWord)
            index = r;
    if (index < 0) {
        state.SkipWithError("the rich word is not listed");
        return;
    }
    std::vector<zapp::WordLine> lines;
    std::string first;
    const int64_t scannedBefore = FindRecordLinesScanned;
    for (auto _ : state) {
        zapp::ComposeWord(rows, index, lines, first);
        benchmark::DoNotOptimize(lines.data());
    }
    state.counters["lines"] = static_cast<double>(lines.size());
    state.counters["lines scanned"] = benchmark::Counter(static_cast<double>(FindRecordLinesScanned - scannedBefore),
                                                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShowWord_20Translations20Synonyms)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return benchenv::RunBenchmarks(argc, argv, SetUpEnv);
}

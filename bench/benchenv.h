// What the benchmarks of the engine and of the word list share: the language
// pair they measure, a scratch folder as the program's folder, the pair set
// up as an edition's, the plain reading of a data file they are measured
// against, and the run itself.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "engine/common.h"

namespace benchenv {

constexpr int kListLang = 3;  // German
constexpr int kTransLang = 4; // French
constexpr int kRecords = common::MaxRecords;

// Makes a new folder under the system's temporary folder, named from prefix,
// and makes it the program's folder (ExeDir); returns it, ending with "/".
std::string MakeScratchFolder(const std::string& prefix);

// Marks the generated pair's neutral categories and chooses list and trans
// as the pair, with screen language 1, under an edition's name: an edition
// never writes its data files, so that every load reads the same file and
// does the same work. The control files must be loaded (NLang set).
void UseEditionPair(int list, int trans);

// The floor a load or a list build is measured against: the file at path
// read and split into lines, nothing else.
void ReadLines(benchmark::State& state, const std::string& path);

// Runs the benchmarks the command line selects after setUp, which returns
// the scratch folder it made; removes that folder afterwards. Returns
// main's exit code.
int RunBenchmarks(int argc, char** argv, const std::function<std::string()>& setUp);

} // namespace benchenv

/*
 * Sets up and runs what the benchmark programs share: a temporary folder becomes the program's
 * folder, a language pair is chosen through the engine's globals, and RunBenchmarks takes the run
 * from argument check to clean-up.
 */
#include "bench/benchenv.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "bench/langgen.h"
#include "platform/core/rtl.h"
#include "texts/messtext.h"

namespace benchenv {

using namespace common;

std::string MakeScratchFolder(const std::string& prefix)
{
    // mkdtemp replaces the six X characters in place, so the string must be writable and
    // afterwards holds the folder's real name.
    std::string templ = (std::filesystem::temp_directory_path() / (prefix + ".XXXXXX")).string();
    if (!::mkdtemp(templ.data()))
        throw std::runtime_error("mkdtemp failed");
    messtext::ExeDir = templ + "/";
    return messtext::ExeDir;
}

void UseEditionPair(int list, int trans)
{
    langgen::MarkNeutral(list, trans);
    LangA = list;
    LangB = trans;
    ScreenLang = 1;
    ProductCode = "Zentoqu";
    EditionName = "Zentolis";
    ApplicationTitle = "Zentolis List Words";
}

void ReadLines(benchmark::State& state, const std::string& path)
{
    int64_t lines = 0;
    for (auto _ : state) {
        rtl::TextReader reader(path);
        std::string line;
        // Restarted in each iteration, so the counter reports the lines of one pass, not their
        // sum.
        lines = 0;
        while (reader.ReadLine(line))
            ++lines;
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
}

int RunBenchmarks(int argc, char** argv, const std::function<std::string()>& setUp)
{
    benchmark::Initialize(&argc, argv);
    // Checked before setUp, so an unknown option ends the run without leaving a scratch folder.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const std::string folder = setUp();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CloseMainLog();
    // With an error code passed, a failed removal doesn't throw and the exit code stays 0.
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    return 0;
}

} // namespace benchenv

// The checker's speed in lines per second, every check on (syntax, names,
// types, SFC networks): on a generated SEQ block of 1,000,000 lines (goal:
// 2,000,000 lines/s or more on one core) and on the shared corpus of
// public programs.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/seqcheck/SeqText.h"
#include "platform/seqcheck/Check.h"
#include "platform/seqcheck/Model.h"

namespace {

namespace fs = std::filesystem;

void CheckSeqBlock(benchmark::State& state)
{
    const std::string text = benchtext::SeqText(state.range(0));
    const auto lines = static_cast<double>(std::count(text.begin(), text.end(), '\n'));
    std::size_t diagnostics = 0;
    for (auto _ : state) {
        const auto result = seqcheck::Check(text, seqcheck::Mode::SeqBlock);
        diagnostics = result.size();
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["lines/s"] = benchmark::Counter(lines, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["diagnostics"] = static_cast<double>(diagnostics);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
// 5,000 lines: the editor's live check of a large block (goal: under 20 ms).
BENCHMARK(CheckSeqBlock)->Arg(1'000)->Arg(5'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The same block checked again into one model, as the editor's live check
// does: the tables' memory is reused, so that the figures hold the
// checker's own work and not the operating system's zeroing of fresh pages
// (which a large text pays on every new model, a small one never). 1,000
// against 1,000,000 lines: the cost per line (goal: within 1.3 times).
void CheckSeqBlockAgain(benchmark::State& state)
{
    const std::string text = benchtext::SeqText(state.range(0));
    const auto lines = static_cast<double>(std::count(text.begin(), text.end(), '\n'));
    seqcheck::Model model;
    for (auto _ : state) {
        seqcheck::RebuildModel(text, seqcheck::Mode::SeqBlock, {}, model);
        benchmark::DoNotOptimize(model.diagnostics.data());
    }
    state.counters["lines/s"] = benchmark::Counter(lines, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["diagnostics"] = static_cast<double>(model.diagnostics.size());
}
BENCHMARK(CheckSeqBlockAgain)->Arg(1'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

std::vector<std::string> CorpusFiles()
{
    const char* env = std::getenv("QUILL_CORPUS_DIR");
    // A variable that is set but empty counts as unset, and the default from the build is taken.
    const fs::path folder = env != nullptr && *env != '\0' ? fs::path(env) : fs::path(QUILL_DEFAULT_CORPUS_DIR);
    std::vector<std::string> files;
    if (!fs::is_directory(folder))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // The extension is compared exactly, so a file ending in ".ST" is passed over.
        if (!entry.is_regular_file() || entry.path().extension() != ".st")
            continue;
        // Binary mode keeps the line ends as they are in the file.
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        files.push_back(content.str());
    }
    return files;
}

void CheckCorpus(benchmark::State& state)
{
    const std::vector<std::string> files = CorpusFiles();
    if (files.empty()) {
        state.SkipWithError("the corpus folder is absent (QUILL_CORPUS_DIR names another)");
        return;
    }
    double lines = 0;
    for (const std::string& f : files)
        lines += static_cast<double>(std::count(f.begin(), f.end(), '\n') + 1);
    for (auto _ : state)
        for (const std::string& f : files)
            benchmark::DoNotOptimize(seqcheck::Check(f, seqcheck::Mode::CompilationUnit).data());
    state.counters["lines/s"] = benchmark::Counter(lines, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(CheckCorpus)->Unit(benchmark::kMicrosecond);

}  // namespace

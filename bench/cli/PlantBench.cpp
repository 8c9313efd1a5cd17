// A configuration of 50,000 objects generated as a plant's would be
// (bench/common/Plant.h): the listing that `quill ls` and the navigator
// read, beside the same objects without code (its cost should follow the
// names, not the texts), and the peak memory of `quill export` and
// `quill import` run as their own processes (counters peak_MB and the
// document's size, json_MB).
#include "bench/common/Plant.h"
#include "platform/objsvc/Store.h"
#include "platform/objsvc/snapshot/SnapshotIO.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kObjects = 50000;

// The generated database files, made once each by a process of their own:
// a program started from this one counts this one's resident memory at the
// start in its peak, which must not hold the generated configuration.
const std::string& PlantFile(bool withCode)
{
    static testsupport::TempFolder dir("quill-plant-bench");
    static std::map<bool, std::string> files;
    auto it = files.find(withCode);
    if (it == files.end()) {
        const std::string path = dir.File(withCode ? "plant.db" : "names.db");
        const pid_t child = fork();
        if (child == 0) {
            bench::MakePlant(path, kObjects, withCode);
            _exit(0);
        }
        waitpid(child, nullptr, 0);
        it = files.emplace(withCode, path).first;
    }
    return it->second;
}

// Runs the quill program with `arguments`; its peak resident memory in MB,
// or -1 when it failed.
double RunQuill(const std::vector<std::string>& arguments)
{
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv{const_cast<char*>(QUILL_PROGRAM)};
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(QUILL_PROGRAM, argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ExportAndImport(benchmark::State& state)
{
    const std::string& path = PlantFile(true);
    testsupport::TempFolder dir("quill-plant-copy");
    const std::string document = dir.File("plant.json");
    double exportPeak = 0;
    double importPeak = 0;
    for (auto _ : state) {
        exportPeak = RunQuill({"export", path, document});
        std::filesystem::remove(dir.File("copy.db"));
        importPeak = RunQuill({"import", dir.File("copy.db"), document});
        if (exportPeak < 0 || importPeak < 0) {
            state.SkipWithError("quill export or import failed");
            break;
        }
    }
    state.counters["export_peak_MB"] = exportPeak;
    state.counters["import_peak_MB"] = importPeak;
    state.counters["json_MB"] = static_cast<double>(std::filesystem::file_size(document)) / 1e6;
}
BENCHMARK(BM_ExportAndImport)->Unit(benchmark::kMillisecond)->Iterations(1);

// After the export and import: this process's peak then counts in neither.
void BM_ListObjects(benchmark::State& state)
{
    const std::string& path = PlantFile(state.range(0) != 0);
    std::size_t listed = 0;
    for (auto _ : state) {
        auto store = objsvc::Store::Open(path, objsvc::OpenMode::Existing);
        listed = objsvc::snapshot::ListObjects(*store).size();
    }
    state.counters["objects"] = static_cast<double>(listed);
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}
BENCHMARK(BM_ListObjects)->ArgName("code")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

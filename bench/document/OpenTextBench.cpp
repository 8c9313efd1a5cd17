// Opening a text object of 1,000 to 1,000,000 lines (46 bytes a line, CR LF)
// from a configuration database file in the scripted host, beside the model's
// own load of the same text: the open should cost little more than the load.
// The timed open includes connecting to the file. Run with --benchmark_repetitions=5
// --benchmark_report_aggregates_only=true for the medians.
#include "bench/common/LinkedCode.h"
#include "platform/objsvc/Store.h"
#include "tests/support/TempFolder.h"
#include "host/ui/EditorHost.h"
#include "platform/edit/SECEdit.h"
#include "platform/objsvc/ObjectServices.h"
#include "quill/document/QuillDoc.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::string Text(int lines)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(lines) * 46);
    for (int i = 0; i < lines; ++i)
        text += "    Valve_17 := Tank_Level_123 > 50.0; (*x*)\r\n";
    return text;
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
}

// A value of /proc/self/status in bytes ("VmRSS", "VmHWM").
long long StatusBytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key + ":", 0) == 0)
            return std::stoll(line.substr(key.size() + 1)) * 1024;
    return 0;
}

// Starts a new peak: the peak resident memory becomes the current one.
void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A database file holding one object (the first made, by `make`), written
// by another process so that nothing of it is in this process's memory.
struct TextFixture {
    testsupport::TempFolder dir{"quill-open-bench"};
    std::string file = dir.File("config.db");
    std::string path = "Plant\\1-000-0000-00000001";

    explicit TextFixture(const std::function<void()>& make)
    {
        const pid_t child = fork();
        if (child == 0) {
            int status = 1;
            try {
                auto store = objsvc::Store::Open(file, objsvc::OpenMode::Create);
                objsvc::StoreScope scope(*store);
                objsvc::RunTransaction("MakeFixture", objsvc::TransMode::Write, std::nullopt,
                                       OBJSVC_HERE("OpenTextBench"), [&](CTransToken&) { make(); });
                status = 0;
            } catch (...) {
            }
            _exit(status);
        }
        int status = 1;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("the fixture was not written");
    }

    // The share of the file's pages in the system's file cache.
    double CachedShare() const
    {
        const int fd = open(file.c_str(), O_RDONLY);
        struct stat st {};
        fstat(fd, &st);
        const long page = sysconf(_SC_PAGESIZE);
        const std::size_t pages = (static_cast<std::size_t>(st.st_size) + page - 1) / page;
        void* map = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
        std::vector<unsigned char> resident(pages);
        mincore(map, static_cast<std::size_t>(st.st_size), resident.data());
        munmap(map, static_cast<std::size_t>(st.st_size));
        close(fd);
        std::size_t in = 0;
        for (const unsigned char r : resident)
            in += r & 1;
        return pages == 0 ? 0 : static_cast<double>(in) / static_cast<double>(pages);
    }

    // Drops this file's pages from the system's file cache (it is clean: the
    // writer has ended), so that the open reads it from the disk.
    void DropCached() const
    {
        const int fd = open(file.c_str(), O_RDONLY);
        posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        close(fd);
    }
};

// Each open on a new connection to the file (nothing of it in SQLite's page
// cache), the file in the system's cache or, with `fromDisk`, dropped from
// it first. Counters: "peak" and "resident" (the growth of the process's
// peak and of its resident memory left once the open is done) as multiples
// of the text, "cached" the share of the file in the system's cache at the
// open.
void OpenObject(benchmark::State& state, const TextFixture& f, std::size_t textSize, bool fromDisk)
{
    hostui::EditorHost host;
    double peak = 0;
    double resident = 0;
    double cached = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (fromDisk)
            f.DropCached();
        cached = f.CachedShare();
        state.ResumeTiming();
        ResetPeak();
        const long long before = StatusBytes("VmRSS");
        auto store = objsvc::Store::Open(f.file, objsvc::OpenMode::Existing);
        objsvc::StoreScope scope(*store);
        CQuillDoc* doc = host.Open(f.path);
        const long long grown = StatusBytes("VmHWM") - before;
        const long long left = StatusBytes("VmRSS") - before;
        state.PauseTiming();
        if (doc == nullptr || doc->GetModel()->GetLineCount() < state.range(0)) {
            state.SkipWithError("the text object does not open");
            break;
        }
        peak = std::max(peak, static_cast<double>(grown) / static_cast<double>(textSize));
        resident = std::max(resident, static_cast<double>(left) / static_cast<double>(textSize));
        host.CloseAll();
        state.ResumeTiming();
    }
    state.counters["peak"] = peak;
    state.counters["resident"] = resident;
    state.counters["cached"] = cached;
}

void OpenTextObject(benchmark::State& state, bool fromDisk)
{
    // Every large buffer from the system and back to it when freed, so that
    // the peak shows each open's own buffers.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    const std::string text = Text(static_cast<int>(state.range(0)));
    const TextFixture f([&] {
        objsvc::CreateObject(objsvc::snapshot::kClassTextObject, "TEXT", "NOTES", kFlagInstance, COidHandleBase())
            ->SetCode(text);
    });
    OpenObject(state, f, text.size(), fromDisk);
}

void BM_OpenTextObject(benchmark::State& state)
{
    OpenTextObject(state, false);
}
BENCHMARK(BM_OpenTextObject)->Apply(Sizes);

void BM_OpenTextObjectFromDisk(benchmark::State& state)
{
    OpenTextObject(state, true);
}
BENCHMARK(BM_OpenTextObjectFromDisk)->Apply(Sizes);

// ST code of 1,000 to 1,000,000 lines (61 bytes a line) holding one link;
// the counter "load" is the model's own load of the stored text, in ms (the
// least of three), for the ratio in one run.
void BM_OpenSTCodeWithLink(benchmark::State& state)
{
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    std::size_t size = 0;
    const int lines = static_cast<int>(state.range(0));
    const TextFixture f([&] {
        const auto code =
            objsvc::CreateObject(objsvc::snapshot::kClassSTCode, "ST_CODE", "ST1", kFlagInstance, COidHandleBase());
        code->SetCode(bench::MakeLinkedCode(code, lines, 1));
    });
    std::string stored(static_cast<std::size_t>(lines) * 61, ' ');
    for (std::size_t i = 59; i < stored.size(); i += 61)
        stored.replace(i, 2, "\r\n");
    size = stored.size();
    double load = 1e9;
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        SECEdit model;
        model.SetEditText(stored);
        load = std::min(load, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    OpenObject(state, f, size, false);
    state.counters["load"] = load;
}
BENCHMARK(BM_OpenSTCodeWithLink)->Apply(Sizes);

void BM_ModelLoad(benchmark::State& state)
{
    const std::string text = Text(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SECEdit model;
        model.SetEditText(text);
        benchmark::DoNotOptimize(model.GetLineCount());
    }
}
BENCHMARK(BM_ModelLoad)->Apply(Sizes);

}  // namespace

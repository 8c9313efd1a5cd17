// Opening a text object of 1,000 to 1,000,000 lines (46 bytes a line, CR LF)
// from a configuration database file in the scripted host, beside the model's
// own load of the same text: the open should cost little more than the load.
// The counter "peak" is the growth of the process's peak resident memory
// during one open (the database file's mapped pages included), as a multiple
// of the text's size. Run with --benchmark_repetitions=5
// --benchmark_report_aggregates_only=true for the medians.
#include "bench/common/LinkedCode.h"
#include "host/ui/EditorHost.h"
#include "platform/edit/SECEdit.h"
#include "platform/objsvc/ObjectServices.h"
#include "quill/document/QuillDoc.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>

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

// A database file holding one text object, and the host that opens it.
struct TextFixture {
    bench::TempStore db{"quill-open-bench"};
    std::string path;
    hostui::EditorHost host;

    explicit TextFixture(const std::string& text)
    {
        objsvc::RunTransaction("MakeFixture", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("OpenTextBench"),
                               [&](CTransToken&) {
                                   auto object = objsvc::CreateObject(objsvc::snapshot::kClassTextObject, "TEXT",
                                                                      "NOTES", kFlagInstance, COidHandleBase());
                                   object->SetCode(text);
                                   path = "Plant\\" + object.Stringify();
                               });
    }
};

void BM_OpenTextObject(benchmark::State& state)
{
    // Every large buffer from the system and back to it when freed, so that
    // the peak shows each open's own buffers.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    const std::string text = Text(static_cast<int>(state.range(0)));
    TextFixture f(text);
    double peak = 0;
    for (auto _ : state) {
        ResetPeak();
        const long long before = StatusBytes("VmRSS");
        CQuillDoc* doc = f.host.Open(f.path);
        const long long grown = StatusBytes("VmHWM") - before;
        state.PauseTiming();
        if (doc == nullptr || doc->GetModel()->GetLineCount() < state.range(0)) {
            state.SkipWithError("the text object does not open");
            break;
        }
        peak = std::max(peak, static_cast<double>(grown) / static_cast<double>(text.size()));
        f.host.CloseAll();
        state.ResumeTiming();
    }
    state.counters["peak"] = peak;
}
BENCHMARK(BM_OpenTextObject)->Apply(Sizes);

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

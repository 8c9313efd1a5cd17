// Opening and saving a SEQ block of 50,000 lines holding 1,000 links (every
// other one stored long) to a template with a nested template, over a
// configuration database file, in the scripted host; and the same with 10,
// 100 and 10,000 links (50 lines a link), to show that both grow linearly. Run with
// --benchmark_repetitions=5 --benchmark_report_aggregates_only=true for the
// medians.
#include "bench/common/LinkedCode.h"
#include "host/ui/EditorHost.h"
#include "platform/objsvc/ObjectServices.h"
#include "quill/document/QuillDoc.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

namespace snap = objsvc::snapshot;

// One link every 50 lines.
constexpr int kLinesPerLink = 50;

// The database file with the SEQ block, and the host the editor runs in.
struct Fixture {
    bench::TempStore db{"quill-doc-bench"};
    std::string blockPath;
    hostui::EditorHost host;

    explicit Fixture(int links)
    {
        objsvc::RunTransaction("MakeFixture", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("DocumentBench"),
                               [&](CTransToken&) { Build(links); });
    }

    void Build(int links)
    {
        COidHandle<CpoPObject> block =
            objsvc::CreateObject(snap::kClassSEQ, "MON", "SEQ1", kFlagInstance, COidHandleBase());
        COidHandle<CpoSTCode> code = COidHandle<CpoSEQ>(block)->GetNewCodeObject();
        code->SetCode(bench::MakeLinkedCode(code, links * kLinesPerLink, links));
        blockPath = "Plant\\Area\\" + block.Stringify();
    }

    CQuillDoc* Open() { return host.Open(blockPath); }
};

// The fixture of `links` links, made once; one at a time, since each is the
// current store.
Fixture& Shared(int links)
{
    static std::unique_ptr<Fixture> fixture;
    static int made = 0;
    if (made != links) {
        fixture.reset();
        fixture = std::make_unique<Fixture>(links);
        made = links;
    }
    return *fixture;
}

void BM_OpenSEQBlock(benchmark::State& state)
{
    Fixture& f = Shared(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CQuillDoc* doc = f.Open();
        state.PauseTiming();
        if (doc == nullptr) {
            state.SkipWithError("the block does not open");
            break;
        }
        doc->OnCloseDocument();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSEQBlock)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SaveSEQBlock(benchmark::State& state)
{
    Fixture& f = Shared(static_cast<int>(state.range(0)));
    CQuillDoc* doc = f.Open();
    if (doc == nullptr) {
        state.SkipWithError("the block does not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        doc->GetModel()->InsertText(SECEditLineCol(0, 0), " ");
        doc->SetModifiedFlag(TRUE);
        state.ResumeTiming();
        if (doc->OnFileSave() != S_OK) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    doc->OnCloseDocument();
}
BENCHMARK(BM_SaveSEQBlock)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

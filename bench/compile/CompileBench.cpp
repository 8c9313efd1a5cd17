// The compile flow of a SEQ block end to end, as Syntax Check and Compile
// runs it in the scripted host after a change: save, expand every link,
// store the expanded code, check it, store the clean results, show the
// status in the output window and give the editor back. The block holds 50,000 lines with 1,000
// links (every other one stored long) to a template that nests another, in
// one action of a one-step network; and half the lines and links, to show
// that the flow grows linearly. Run with --benchmark_repetitions=5
// --benchmark_report_aggregates_only=true for the medians.
#include "bench/common/LinkedCode.h"
#include "host/ui/EditorHost.h"
#include "platform/objsvc/ObjectServices.h"
#include "quill/document/QuillDoc.h"
#include "quill/editing/QuillController.h"
#include "quill/editing/QuillView.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

namespace snap = objsvc::snapshot;

constexpr int kLinesPerLink = 50;

struct Fixture {
    bench::TempStore db{"quill-compile-bench"};
    hostui::EditorHost host;
    CQuillDoc* doc = nullptr;

    explicit Fixture(int links)
    {
        std::string path;
        objsvc::RunTransaction("MakeFixture", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("CompileBench"),
                               [&](CTransToken&) {
                                   COidHandle<CpoPObject> block = objsvc::CreateObject(
                                       snap::kClassSEQ, "MON", "SEQ1", kFlagInstance, COidHandleBase());
                                   COidHandle<CpoSTCode> code = COidHandle<CpoSEQ>(block)->GetNewCodeObject();
                                   code->SetCode("(* SEQ1 *)\r\nACTION MAIN:\r\n" +
                                                 bench::MakeLinkedCode(code, links * kLinesPerLink, links) +
                                                 "END_ACTION\r\nINITIAL_STEP S0:\r\n    MAIN(N);\r\nEND_STEP\r\n");
                                   path = "Plant\\Area\\" + block.Stringify();
                               });
        doc = host.Open(path);
    }
};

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

void BM_CompileSEQBlock(benchmark::State& state)
{
    Fixture& f = Shared(static_cast<int>(state.range(0)));
    CQuillController* controller = f.doc != nullptr ? f.doc->GetCodeView()->GetQuillController() : nullptr;
    if (controller == nullptr) {
        state.SkipWithError("the block does not open");
        return;
    }
    for (auto _ : state) {
        // A change since the last compile, so that the flow saves first.
        state.PauseTiming();
        f.doc->SetModifiedFlag(TRUE);
        state.ResumeTiming();
        controller->OnCompile("Production_Compilation");
        state.PauseTiming();
        const auto& lines = f.host.Ui().OutputLines();
        if (lines.size() != 3 || lines[1].text.find("0 errors") == std::string::npos) {
            state.SkipWithError(("the block does not compile cleanly: " + (lines.size() > 1 ? lines[1].text : "")).c_str());
            break;
        }
        f.host.Ui().ClearRecords();
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(state.range(0) * kLinesPerLink);
}
BENCHMARK(BM_CompileSEQBlock)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

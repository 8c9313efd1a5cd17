// The whole path of a typed character in an opened SEQ block, as the headline
// figure: the key messages through the view's filters and the link
// controller, the write-right check, the change of the model with its
// colouring, and the redraw of the window; beside it the model's insert
// alone, which is all the editing component's own benchmark times. And
// keys inside a long run of lines that begin with "-> " (code that happens
// to, and a long link block), where the link-line test must not walk the
// whole run again for every key and every drawn line. The steady key is timed
// after a first key and draw that are not counted; the first key after an
// open has benchmarks of its own (BM_FirstKey...), so that a one-time cost is
// never read as a per-key cost. Sizes grow ten times at a time. Run with
// --benchmark_repetitions=5 --benchmark_report_aggregates_only=true for the
// medians.
#include "bench/editing/OpenedBlock.h"
#include "platform/afx/Messages.h"
#include "platform/edit/SECEdit.h"
#include "platform/edit/SECEditController.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr const char* kCodeLine = "    IF Tank_Level_123 > 50.0 THEN Valve_17 := TRUE;\r\n";
constexpr const char* kPrefixLine = "-> Tank_Level_123 > 50.0 THEN Valve_17 := TRUE;\r\n";
constexpr int kMargin = 1000;  // code lines above and below a run

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
}

std::string Repeat(const char* line, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line;
    return text;
}

// Code lines, or code around a run of `run` lines beginning with "-> ",
// opened as a link block when `opened`.
std::string RunText(int run, bool opened)
{
    return Repeat(kCodeLine, kMargin) + (opened ? "\xF0" : "") + Repeat(kPrefixLine, run) +
           Repeat(kCodeLine, kMargin);
}

// One typed character and the redraw after it.
void KeyAndDraw(OpenedBlock& block)
{
    AfxDeliverKeystroke(block.view, 'X', 'x');
    block.surface.Clear();
    block.view->Draw(&block.surface);
    benchmark::DoNotOptimize(block.surface.Calls().size());
}

// Types at `line`, column 4, redrawing after each key; every 40 characters
// the caret moves to the next line so that lines stay short. The first key,
// which may pay for what the open left to be worked out, is not timed.
void TypeAt(benchmark::State& state, OpenedBlock& block, int line)
{
    SECEditController* ctl = block.view->GetController();
    SECEdit* model = block.doc->GetModel();
    ctl->MoveCaret(line, 4, TRUE);
    const int lengthBefore = model->GetLineLength(line);
    KeyAndDraw(block);
    int typed = 1;
    for (auto _ : state) {
        if (typed++ % 40 == 0)
            ctl->MoveCaret(line + typed / 40 % 30, 4, TRUE);
        KeyAndDraw(block);
    }
    if (model->GetLineLength(line) <= lengthBefore)
        state.SkipWithError("the typed characters did not reach the text");
}

// The first key at `line` of a freshly opened `text` and the draw after it;
// the open is not timed.
void FirstKeyAt(benchmark::State& state, const std::string& text, int line)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto block = std::make_unique<OpenedBlock>(text);
        if (block->view == nullptr)
            return state.SkipWithError("the block does not open");
        block->view->GetController()->MoveCaret(line, 4, TRUE);
        state.ResumeTiming();
        KeyAndDraw(*block);
        state.PauseTiming();
        block.reset();
        state.ResumeTiming();
    }
}

void BM_KeyPathTypedCharacter(benchmark::State& state)
{
    OpenedBlock block(Repeat(kCodeLine, static_cast<int>(state.range(0))));
    if (block.view == nullptr)
        return state.SkipWithError("the block does not open");
    TypeAt(state, block, static_cast<int>(state.range(0)) / 2);
}
BENCHMARK(BM_KeyPathTypedCharacter)->Apply(Sizes);

void BM_ModelInsertTypedCharacter(benchmark::State& state)
{
    SECEdit model;
    model.SetEditText(Repeat(kCodeLine, static_cast<int>(state.range(0))));
    const int line = model.GetLineCount() / 2;
    int typed = 0;
    for (auto _ : state) {
        model.InsertText({line + typed / 40 % 30, 4 + typed % 40}, "x", nullptr, true);
        ++typed;
    }
}
BENCHMARK(BM_ModelInsertTypedCharacter)->Apply(Sizes);

// Typing in the middle of a run of code lines that begin with "-> ".
void BM_TypeInsidePrefixRun(benchmark::State& state)
{
    const int run = static_cast<int>(state.range(0));
    OpenedBlock block(RunText(run, false));
    if (block.view == nullptr)
        return state.SkipWithError("the block does not open");
    TypeAt(state, block, kMargin + run / 2);
}
BENCHMARK(BM_TypeInsidePrefixRun)->Apply(Sizes);

void BM_FirstKeyInsidePrefixRun(benchmark::State& state)
{
    const int run = static_cast<int>(state.range(0));
    FirstKeyAt(state, RunText(run, false), kMargin + run / 2);
}
BENCHMARK(BM_FirstKeyInsidePrefixRun)->Apply(Sizes)->Iterations(5);

void BM_FirstKeyInMiddleOfCode(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    FirstKeyAt(state, Repeat(kCodeLine, lines), lines / 2);
}
BENCHMARK(BM_FirstKeyInMiddleOfCode)->Apply(Sizes)->Iterations(5);

// Left in the middle of a link block of the run's length: refused, redrawn.
void BM_KeyInsideLongLinkBlock(benchmark::State& state)
{
    const int run = static_cast<int>(state.range(0));
    OpenedBlock block(RunText(run, true));
    if (block.view == nullptr)
        return state.SkipWithError("the block does not open");
    SECEditController* ctl = block.view->GetController();
    ctl->MoveCaret(kMargin + run / 2, 4, TRUE);
    for (auto _ : state) {
        AfxDeliverKeystroke(block.view, VK_LEFT, 0);
        block.surface.Clear();
        block.view->Draw(&block.surface);
        benchmark::DoNotOptimize(block.surface.Calls().size());
    }
    if (ctl->GetCaretCol() != 4)
        state.SkipWithError("the key moved the caret inside the block");
}
BENCHMARK(BM_KeyInsideLongLinkBlock)->Apply(Sizes);

} // namespace

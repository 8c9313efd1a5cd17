// Speed and memory of the edit model on generated Structured Text of 1,000,
// 100,000 and 1,000,000 lines. Run with --benchmark_repetitions=5
// --benchmark_report_aggregates_only=true for the medians.
#include "host/ui/ScriptedHostUi.h"
#include "platform/edit/SECEdit.h"
#include "platform/edit/SECEditController.h"
#include "platform/edit/SECEditFindReplace.h"
#include "platform/edit/SECEditView.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// 61 bytes with the CR LF; `sizeof` also counts the terminating zero, hence the -1 below.
const char kLine[] = "    IF Tank_Level_123 > 50.0 THEN Valve_17 := TRUE; END_IF;\r\n";

// Keeps the text of the last line count asked for, so that repeated runs do not build it again.
// The reference is to that one static string: a call with another count rewrites what earlier
// callers hold.
const std::string& Sample(int lines)
{
    static std::string text;
    static int made = 0;
    if (made != lines) {
        text.clear();
        text.reserve(static_cast<std::size_t>(lines) * (sizeof kLine - 1));
        for (int i = 0; i < lines; ++i)
            text += kLine;
        made = lines;
    }
    return text;
}

void Lines(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
}

void BM_SetEditText(benchmark::State& state)
{
    const std::string& text = Sample(static_cast<int>(state.range(0)));
    SECEdit model;
    // The model is reused, so from the second pass on each load also replaces the text before it.
    for (auto _ : state)
        model.SetEditText(text);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    // Memory the model holds against the target of 1.2 x text + 8 bytes a line.
    const double budget = 1.2 * static_cast<double>(text.size()) + 8.0 * static_cast<double>(state.range(0));
    state.counters["model_MB"] = static_cast<double>(model.MemoryBytes()) / 1e6;
    state.counters["text_MB"] = static_cast<double>(text.size()) / 1e6;
    // At most 1 when the target is met. For 1,000 lines the text is 61,000 bytes and the budget
    // 73,200 + 8,000 = 81,200 bytes.
    state.counters["of_budget"] = static_cast<double>(model.MemoryBytes()) / budget;
}
BENCHMARK(BM_SetEditText)->Apply(Lines);

// The first draw of a screen of lines in the middle of a newly loaded text,
// and the first key typed there: both read the lexical state from the
// nearest checkpoint, not from the top.
void BM_FirstDrawInMiddle(benchmark::State& state)
{
    const std::string& text = Sample(static_cast<int>(state.range(0)));
    SECEdit model;
    SECEditColorRuns runs;
    for (auto _ : state) {
        state.PauseTiming();
        model.SetEditText(text);
        state.ResumeTiming();
        for (int line = model.GetLineCount() / 2 + 7; line < model.GetLineCount() / 2 + 57; ++line)
            model.GetLineColorRuns(line, runs);
        benchmark::DoNotOptimize(runs);
    }
}
// A fixed count: each iteration loads the text again outside the timing.
BENCHMARK(BM_FirstDrawInMiddle)->Apply(Lines)->Iterations(20);

void BM_FirstKeyInMiddle(benchmark::State& state)
{
    const std::string& text = Sample(static_cast<int>(state.range(0)));
    SECEdit model;
    for (auto _ : state) {
        state.PauseTiming();
        model.SetEditText(text);
        state.ResumeTiming();
        model.InsertText({model.GetLineCount() / 2 + 7, 4}, "(", nullptr, true);
    }
}
BENCHMARK(BM_FirstKeyInMiddle)->Apply(Lines)->Iterations(20);

void BM_TypeCharacterInMiddle(benchmark::State& state)
{
    SECEdit model;
    model.SetEditText(Sample(static_cast<int>(state.range(0))));
    SECEditLineCol caret{model.GetLineCount() / 2, 10};
    std::int64_t typed = 0;
    for (auto _ : state) {
        // The caret is handed back through the third argument, so each character goes in behind
        // the one before.
        model.InsertText(caret, "x", &caret, true);
        if (++typed % 50 == 0) {  // keep the line short: start a fresh line
            model.InsertText(caret, "\r\n", &caret, true);
        }
    }
}
// Unit has to follow Apply: Lines sets microseconds, and the later setting wins.
BENCHMARK(BM_TypeCharacterInMiddle)->Apply(Lines)->Unit(benchmark::kNanosecond);

void BM_InsertDeleteLineInMiddle(benchmark::State& state)
{
    SECEdit model;
    model.SetEditText(Sample(static_cast<int>(state.range(0))));
    const int middle = model.GetLineCount() / 2;
    std::int64_t count = 0;
    for (auto _ : state) {
        model.InsertText({middle, 0}, kLine);
        // Takes out exactly the line just inserted, its line break included, so the text has the
        // same size in every pass.
        model.DeleteText({middle, 0}, {middle + 1, 0});
        // Two edits a pass, so the history grows by at most 8,192 edits between trims. The trim is
        // timed too, spread over 4,096 passes.
        if (++count % 4096 == 0)
            model.FreeUndoBuffers();  // bounded history, as a long session would trim
    }
}
BENCHMARK(BM_InsertDeleteLineInMiddle)->Apply(Lines)->Unit(benchmark::kNanosecond);

void BM_GetTextBlockOfLine(benchmark::State& state)
{
    SECEdit model;
    model.SetEditText(Sample(static_cast<int>(state.range(0))));
    const int middle = model.GetLineCount() / 2;
    // Lives outside the loop, so its buffer can be reused from pass to pass.
    std::string line;
    for (auto _ : state) {
        model.GetTextBlock(line, middle, 0, -1, -1);
        benchmark::DoNotOptimize(line.data());
    }
}
BENCHMARK(BM_GetTextBlockOfLine)->Apply(Lines)->Unit(benchmark::kNanosecond);

// range(1) 1: match case (memmem), 0: ignore case (memchr on both cases).
void BM_FindAbsentWord(benchmark::State& state)
{
    const std::string& text = Sample(static_cast<int>(state.range(0)));
    SECEdit model;
    model.SetEditText(text);
    SECEditFindOptions options;
    // Without wrapping, a search from the start for a missing word is one scan of the text.
    // Neither "P" nor "p" occurs in the sample.
    options.bWrap = FALSE;
    options.bMatchCase = state.range(1) != 0;
    int line = 0, col = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(model.FindText(0, 0, line, col, "Pressure_Alarm", options));
    // Bytes per second over all iterations, turned upside down. The raw value is in seconds, so
    // 1e-9 stands for one nanosecond a byte.
    state.counters["ns_per_byte"] = benchmark::Counter(
        static_cast<double>(text.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindAbsentWord)->ArgsProduct({{1000, 100000, 1000000}, {1, 0}})->Unit(benchmark::kMicrosecond);

void BM_Undo1000TypedCharacters(benchmark::State& state)
{
    SECEdit model;
    model.SetEditText(Sample(static_cast<int>(state.range(0))));
    const int middle = model.GetLineCount() / 2;
    for (auto _ : state) {
        state.PauseTiming();
        // The caret starts at the same place in each pass, which holds the same text again once
        // the loop below has undone everything.
        SECEditLineCol caret{middle, 4};
        // Every eighth character is a blank (i = 7, 15, ...), 125 in all, so the typing forms
        // words of seven letters.
        for (int i = 0; i < 1000; ++i)
            model.InsertText(caret, i % 8 == 7 ? " " : "a", &caret, true);
        state.ResumeTiming();
        // Runs until nothing is left to undo, so it does not depend on how many characters the
        // model groups into one step.
        while (model.Undo()) {
        }
    }
}
BENCHMARK(BM_Undo1000TypedCharacters)->Apply(Lines);

} // namespace

namespace {

// Replace All of a word on every line, then undo it: linear in the text.
void BM_ReplaceAllEveryLine(benchmark::State& state)
{
    // Declared before the view, so it is destroyed after it.
    hostui::ScriptedHostUi host;
    SECEdit model;
    model.SetEditText(Sample(static_cast<int>(state.range(0))));
    SECEditView view;
    view.AttachModel(&model);
    view.Create(nullptr, "bench", WS_CHILD, CRect(0, 0, 800, 600), nullptr, 1);
    SECEditController& controller = *view.GetController();
    // A reference to state obtained without a controller, so the settings made here are not tied
    // to this view.
    SECEditFindReplaceState& find = SECEditController::GetFindReplaceState();
    find.strFind = "Valve_17";
    find.strReplace = "Valve_18";
    find.bMatchCase = TRUE;
    for (auto _ : state) {
        benchmark::DoNotOptimize(secedit::ReplaceAll(controller, find));
        state.PauseTiming();
        // One Undo has to take back the whole Replace All, or the next pass would find fewer words
        // to replace.
        model.Undo();
        // Drops what the scripted host recorded in this pass, so that the records do not pile up
        // over the run.
        host.ClearRecords();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReplaceAllEveryLine)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

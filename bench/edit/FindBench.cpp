// Speed of the model's search and of Replace All on generated Structured Text
// of 1,000 to 1,000,000 lines of 46 bytes. The needles are absent; their
// first letters occur in the text in lower case only, in upper case only, in
// both or in neither, which is what decides the work of a search ignoring case.
#include "host/ui/ScriptedHostUi.h"
#include "platform/edit/SECEdit.h"
#include "platform/edit/SECEditController.h"
#include "platform/edit/SECEditFindReplace.h"
#include "platform/edit/SECEditView.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const char kLine[] = "IF zone_lv > 5 THEN Pump_on := TRUE; END_IF;\r\n";
static_assert(sizeof kLine - 1 == 46);

// No "Z", no "t", "e" and "E" often, no "x" or "X".
const char* const kNeedles[] = {"zone_absent", "tank_absent", "end_absent", "xylo_absent"};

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

void PerByte(benchmark::State& state, std::size_t bytes)
{
    state.counters["ns_per_byte"] = benchmark::Counter(
        static_cast<double>(bytes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// range(0) lines, range(1) the needle, range(2) 1: forward from the start,
// 0: backward from the end, range(3) 1: match case.
void BM_FindAbsent(benchmark::State& state)
{
    const std::string& text = Sample(static_cast<int>(state.range(0)));
    const char* needle = kNeedles[state.range(1)];
    SECEdit model;
    model.SetEditText(text);
    SECEditFindOptions options;
    options.bWrap = FALSE;
    options.bForward = state.range(2) != 0;
    options.bMatchCase = state.range(3) != 0;
    const SECEditLineCol from = options.bForward ? SECEditLineCol{0, 0} : model.EndOfText();
    int line = 0, col = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(model.FindText(from.nLine, from.nCol, line, col, needle, options));
    state.SetLabel(needle);
    PerByte(state, text.size());
}
BENCHMARK(BM_FindAbsent)
    ->ArgsProduct({{1000, 10000, 100000, 1000000}, {0, 1, 2, 3}, {1, 0}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// Replace All ignoring case of a word on every line whose first letter occurs
// in the text in lower case only, then undo it: linear in the text.
void BM_ReplaceAllIgnoringCase(benchmark::State& state)
{
    hostui::ScriptedHostUi host;
    SECEdit model;
    const std::string& text = Sample(static_cast<int>(state.range(0)));
    model.SetEditText(text);
    SECEditView view;
    view.AttachModel(&model);
    view.Create(nullptr, "bench", WS_CHILD, CRect(0, 0, 800, 600), nullptr, 1);
    SECEditController& controller = *view.GetController();
    SECEditFindReplaceState& find = SECEditController::GetFindReplaceState();
    find.strFind = "ZONE_LV";
    find.strReplace = "zone_lw";
    find.bMatchCase = FALSE;
    for (auto _ : state) {
        benchmark::DoNotOptimize(secedit::ReplaceAll(controller, find));
        state.PauseTiming();
        model.Undo();
        host.ClearRecords();
        state.ResumeTiming();
    }
    PerByte(state, text.size());
}
BENCHMARK(BM_ReplaceAllIgnoringCase)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

} // namespace

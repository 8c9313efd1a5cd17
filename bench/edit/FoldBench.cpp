// Folding a block of 10,000 lines in the middle of 100,000 lines of generated
// Structured Text, drawing the view, unfolding and drawing again: from the
// block's first line (the search reads the block once) and from a line in
// its middle (the search walks up to the block's head first). One frame is
// 16 ms.
#include "host/ui/ScriptedHostUi.h"
#include "platform/afx/RecordingSurface.h"
#include "platform/edit/SECEdit.h"
#include "platform/edit/SECEditCommands.h"
#include "platform/edit/SECEditController.h"
#include "platform/edit/SECEditView.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kBefore = 45000;
constexpr int kBlock = 10000;
constexpr int kAfter = 45000;

std::string Program()
{
    const std::string plain = "    Valve_17 := Tank_Level_123 > 50.0; (* open *)\r\n";
    const std::string nested = "    IF Tank_Level_123 > 50.0 THEN Valve_17 := TRUE; END_IF;\r\n";
    std::string text;
    for (int i = 0; i < kBefore; ++i)
        text += plain;
    text += "IF Plant_Running THEN\r\n";
    for (int i = 0; i < kBlock - 2; ++i)
        text += i % 2 ? plain : nested;
    text += "END_IF;\r\n";
    for (int i = 0; i < kAfter; ++i)
        text += plain;
    return text;
}

void BM_FoldUnfoldAndDraw(benchmark::State& state)
{
    const int line = kBefore + static_cast<int>(state.range(0));
    hostui::ScriptedHostUi host;
    SECEdit model;
    SECEditView view;
    view.AttachModel(&model);
    view.Create(nullptr, "edit", WS_CHILD | WS_VISIBLE, CRect(0, 0, 640, 480), nullptr, 1);
    SECEditController* ctl = view.GetController();
    model.SetEditText(Program());
    for (auto _ : state) {
        ctl->MoveCaret(line, 0);
        AfxExecuteCommand(ctl, ID_VIEW_FOLD);
        if (ctl->GetFolds().All().size() != 1 || ctl->GetFolds().All()[0].head != kBefore)
            state.SkipWithError("the block did not fold");
        afx::RecordingSurface folded;
        view.Draw(&folded);
        AfxExecuteCommand(ctl, ID_VIEW_UNFOLD);
        afx::RecordingSurface unfolded;
        view.Draw(&unfolded);
        if (!ctl->GetFolds().Empty())
            state.SkipWithError("the block did not unfold");
    }
}

// 0: the block's first line; kBlock / 2: its middle.
BENCHMARK(BM_FoldUnfoldAndDraw)->Arg(0)->Arg(kBlock / 2)->Unit(benchmark::kMillisecond);

}  // namespace

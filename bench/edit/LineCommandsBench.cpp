// The line commands on three lines in the middle of generated Structured Text
// of 1,000, 100,000 and 1,000,000 lines, each followed by its Undo: the cost
// follows the lines touched, not the text.
#include "host/ui/ScriptedHostUi.h"
#include "platform/afx/CmdTarget.h"
#include "platform/edit/SECEdit.h"
#include "platform/edit/SECEditCommands.h"
#include "platform/edit/SECEditController.h"
#include "platform/edit/SECEditView.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Four leading spaces put column 4 on the "I" of IF and column 10 inside Tank_Level_123; the
// selection below counts on these positions.
const char kLine[] = "    IF Tank_Level_123 > 50.0 THEN Valve_17 := TRUE; END_IF;\r\n";

// Building the text and the view happens before the loop, so only the selection, the command and
// its Undo are timed.
void BM_LineCommand(benchmark::State& state, UINT command)
{
    const int lines = static_cast<int>(state.range(0));
    std::string text;
    // sizeof counts the terminating NUL, which the appended text does not have, hence the - 1.
    text.reserve(static_cast<std::size_t>(lines) * (sizeof kLine - 1));
    for (int i = 0; i < lines; ++i)
        text += kLine;
    hostui::ScriptedHostUi host;
    SECEdit model;
    SECEditView view;
    view.AttachModel(&model);
    view.Create(nullptr, "edit", WS_CHILD | WS_VISIBLE, CRect(0, 0, 640, 480), nullptr, 1);
    SECEditController* ctl = view.GetController();
    model.SetEditText(text);
    const int middle = lines / 2;
    for (auto _ : state) {
        ctl->SetSelection({{middle, 4}, {middle + 2, 10}});
        AfxExecuteCommand(ctl, command);
        // Without the Undo the edits would pile up from pass to pass, and DeleteLine would keep
        // shrinking the text.
        AfxExecuteCommand(ctl, ID_EDIT_UNDO);
    }
}

void Lines(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
}

// The second argument becomes part of the reported name, as in BM_LineCommand/ToggleComment/1000;
// the third is passed as `command`.
BENCHMARK_CAPTURE(BM_LineCommand, ToggleComment, ID_EDIT_TOGGLE_COMMENT)->Apply(Lines);
BENCHMARK_CAPTURE(BM_LineCommand, DeleteLine, ID_EDIT_DELETE_LINE)->Apply(Lines);
BENCHMARK_CAPTURE(BM_LineCommand, MoveLinesDown, ID_EDIT_MOVE_LINES_DOWN)->Apply(Lines);
BENCHMARK_CAPTURE(BM_LineCommand, DuplicateLines, ID_EDIT_DUPLICATE_LINES)->Apply(Lines);
BENCHMARK_CAPTURE(BM_LineCommand, JoinLines, ID_EDIT_JOIN_LINES)->Apply(Lines);
BENCHMARK_CAPTURE(BM_LineCommand, UpperCase, ID_EDIT_UPPER_CASE)->Apply(Lines);
BENCHMARK_CAPTURE(BM_LineCommand, DeleteWordLeft, ID_EDIT_DELETE_WORD_LEFT)->Apply(Lines);

}  // namespace

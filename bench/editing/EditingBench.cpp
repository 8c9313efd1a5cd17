// A typed character and a caret move in a SEQ block of generated code with
// link blocks (one block of 15 lines in every 50 lines: 50,000 lines hold
// 1,000 blocks), each with the protection tests the key filter makes and the
// redraw of one screen of lines. The line counts show that the cost stays
// flat as the text grows. The document benchmark types through the whole path
// of an opened SEQ block: the link controller's key filter, the write-right
// check against the database, the change and the redraw. Run with
// --benchmark_repetitions=5
// --benchmark_report_aggregates_only=true for the medians.
#include "bench/editing/OpenedBlock.h"
#include "host/cli/demo/DemoDocument.h"
#include "host/ui/EditorHost.h"
#include "host/ui/ScriptedHostUi.h"
#include "platform/afx/Messages.h"
#include "platform/afx/RecordingSurface.h"
#include "platform/edit/SECEdit.h"
#include "platform/edit/SECEditController.h"
#include "platform/edit/SECEditView.h"
#include "platform/objsvc/ObjectServices.h"
#include "platform/objsvc/snapshot/SnapshotIO.h"
#include "quill/document/QuillDoc.h"
#include "quill/editing/QuillView.h"
#include "quill/links/LinkBlock.h"
#include "quill/links/ProtectedText.h"
#include "tests/objsvc/TestDb.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

constexpr int kLinesPerBlock = 50;

// `lines` lines: in every 50, a short link block of 15 lines, then 35 lines
// of code, some with a question marker.
std::string Sample(int lines)
{
    quill::links::LinkHeader header;
    header.linkName = "FIC101_LOOP";
    header.templateName = "PID_LOOP";
    header.answers.substitution = {"TAG-> FIC101", "GAIN-> 0.8"};
    const std::string block = quill::links::BuildShortLink(header) + "\r\n";
    const int blockLines = 17;
    std::string text;
    for (int line = 0; line < lines;) {
        if (line % kLinesPerBlock == 0 && line + blockLines < lines) {
            text += block;
            line += blockLines;
            continue;
        }
        text += line % 7 == 0 ? "    Valve_\xA4TAG\xA4 := Level_17 > 50.0;\r\n"
                              : "    IF Tank_Level_123 > 50.0 THEN Valve_17 := TRUE; END_IF;\r\n";
        ++line;
    }
    return text;
}

void Lines(benchmark::internal::Benchmark* b)
{
    b->Arg(10000)->Arg(50000)->Arg(200000)->Unit(benchmark::kMicrosecond);
}

// An edit view of 100 x 40 cells on a sample text, with the scripted host UI.
struct Editor {
    explicit Editor(int lines)
    {
        model.SetEditText(Sample(lines));
        view.AttachModel(&model);
        view.Create(nullptr, "edit", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 640), nullptr, 1);
        ctl = view.GetController();
    }
    void Key(UINT vk)
    {
        MSG msg = afx::MakeKeyMessage(&view, WM_KEYDOWN, vk);
        AfxDeliverMessage(msg);
    }
    void Redraw()
    {
        surface.Clear();
        view.Draw(&surface);
    }

    hostui::ScriptedHostUi host;
    SECEdit model;
    SECEditView view;
    SECEditController* ctl = nullptr;
    afx::RecordingSurface surface;
};

void BM_TypeCharacter(benchmark::State& state)
{
    Editor editor(static_cast<int>(state.range(0)));
    quill::ProtectedText protectedText(*editor.ctl);
    // The first code line below the block in the middle of the text.
    const int line = (editor.model.GetLineCount() / 2 / kLinesPerBlock) * kLinesPerBlock + 17;
    editor.ctl->MoveCaret(line, 4, TRUE);
    int typed = 0;
    for (auto _ : state) {
        if (!protectedText.IsCaretProtected(true) && !protectedText.IsCaretProtected(false)) {
            MSG msg = afx::MakeCharMessage(&editor.view, 'x');
            AfxDeliverMessage(msg);
        }
        if (++typed % 40 == 0)  // keep the line short
            editor.Key(VK_BACK), editor.ctl->MoveCaret(line, 4, TRUE);
        editor.Redraw();
        benchmark::DoNotOptimize(editor.surface.Calls().size());
    }
}
BENCHMARK(BM_TypeCharacter)->Apply(Lines);

void BM_CaretDown(benchmark::State& state)
{
    Editor editor(static_cast<int>(state.range(0)));
    quill::ProtectedText protectedText(*editor.ctl);
    const int start = editor.model.GetLineCount() / 2;
    const int stop = start + 10 * kLinesPerBlock;  // ten blocks to jump over
    editor.ctl->MoveCaret(start, 6, TRUE);
    for (auto _ : state) {
        if (!protectedText.HandleArrowKey(VK_DOWN))
            editor.Key(VK_DOWN);
        if (editor.ctl->GetCaretLine() >= stop)
            editor.ctl->MoveCaret(start, 6, TRUE);
        editor.Redraw();
        benchmark::DoNotOptimize(editor.surface.Calls().size());
    }
}
BENCHMARK(BM_CaretDown)->Apply(Lines);

void BM_TypeCharacterInDocument(benchmark::State& state)
{
    OpenedBlock block(Sample(static_cast<int>(state.range(0))));
    if (block.view == nullptr) {
        state.SkipWithError("the block does not open");
        return;
    }
    SECEditController* ctl = block.view->GetController();
    const int line = (block.doc->GetModel()->GetLineCount() / 2 / kLinesPerBlock) * kLinesPerBlock + 17;
    ctl->MoveCaret(line, 4, TRUE);
    const int lengthBefore = block.doc->GetModel()->GetLineLength(line);
    int typed = 0;
    for (auto _ : state) {
        AfxDeliverKeystroke(block.view, 'X', 'x');
        if (++typed % 40 == 0)
            ctl->MoveCaret(line + typed / 40 % 30, 4, TRUE);  // keep the lines short
        block.surface.Clear();
        block.view->Draw(&block.surface);
        benchmark::DoNotOptimize(block.surface.Calls().size());
    }
    if (block.doc->GetModel()->GetLineLength(line) <= lengthBefore)
        state.SkipWithError("the typed characters did not reach the text");
}
BENCHMARK(BM_TypeCharacterInDocument)->Apply(Lines);

} // namespace

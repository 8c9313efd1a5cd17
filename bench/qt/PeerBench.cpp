// The same work done by our text component and by the QScintilla widget and
// its Scintilla engine (Debian's libqscintilla2-qt6), side by side in one run,
// on the same generated text (46 bytes a line, CR LF) at 1,000 and 1,000,000
// lines, so that the comparison is repeated with every benchmark build. Each
// benchmark times both sides in the same iterations and reports their times
// per key (ours_us, peer_us) and the ratio ours / peer; below 1 we are faster.
//   - a keystroke until its frame is painted, in a shown window (QScintilla
//     with its modification events off, as an editor that listens to none);
//   - a typed character in the text alone: our model's insert against the
//     engine's SCI_INSERTTEXT, nothing drawn.
#include "bench/qt/QtBench.h"
#include "host/qt/EditSurface.h"
#include "host/qt/QtHostUi.h"
#include "platform/edit/SECEdit.h"
#include "platform/edit/SECEditController.h"
#include "platform/edit/SECEditView.h"

#include <Qsci/qsciscintilla.h>
#include <Qsci/qsciscintillabase.h>

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

using qtbench::Application;
using qtbench::Sample;

// QScintilla holding `text`, with the caret in the middle line, shown.
void LoadPeer(QsciScintilla& peer, const std::string& text, int lines)
{
    peer.SendScintilla(QsciScintillaBase::SCI_SETEOLMODE, QsciScintillaBase::SC_EOL_CRLF);
    peer.SendScintilla(QsciScintillaBase::SCI_SETTEXT, text.c_str());
    peer.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0UL);
    peer.SendScintilla(QsciScintillaBase::SCI_GOTOLINE, static_cast<unsigned long>(lines / 2));
}

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// A character typed and taken back with Backspace, the events handled.
Clock::duration TypeAndTakeBack(QWidget& widget)
{
    const Clock::time_point start = Clock::now();
    QTest::keyClick(&widget, Qt::Key_X);
    QApplication::processEvents();
    QTest::keyClick(&widget, Qt::Key_Backspace);
    QApplication::processEvents();
    return Clock::now() - start;
}

void Report(benchmark::State& state, Clock::duration ours, Clock::duration peer, double keysPerIteration)
{
    const double keys = keysPerIteration * static_cast<double>(state.iterations());
    state.counters["ours_us"] = Micros(ours) / keys;
    state.counters["peer_us"] = Micros(peer) / keys;
    state.counters["ratio"] = Micros(ours) / Micros(peer);
}

void BM_KeystrokeToFrameAgainstQScintilla(benchmark::State& state)
{
    Application();
    const int lines = static_cast<int>(state.range(0));
    const std::string text = Sample(lines);

    vedra::QtHostUi host;
    SECEdit model;
    model.SetEditText(text);
    SECEditView view;
    view.AttachModel(&model);
    view.Create(nullptr, "edit", WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 700), nullptr, 1);
    vedra::EditSurface surface(view);
    surface.resize(900, 700);
    surface.show();
    view.GetController()->MoveCaret(lines / 2, 10);

    QsciScintilla peer;
    peer.resize(900, 700);
    LoadPeer(peer, text, lines);
    peer.show();
    QApplication::processEvents();
    // The first keys, which may pay for what the load left to be worked out,
    // are not timed.
    surface.setFocus();
    TypeAndTakeBack(surface);
    peer.setFocus();
    TypeAndTakeBack(peer);

    Clock::duration ours{};
    Clock::duration theirs{};
    for (auto _ : state) {
        surface.setFocus();
        ours += TypeAndTakeBack(surface);
        peer.setFocus();
        theirs += TypeAndTakeBack(peer);
    }
    Report(state, ours, theirs, 2.0);
    view.DestroyWindow();
}
BENCHMARK(BM_KeystrokeToFrameAgainstQScintilla)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_TypedCharacterAgainstScintilla(benchmark::State& state)
{
    Application();
    const int lines = static_cast<int>(state.range(0));
    const std::string text = Sample(lines);
    SECEdit model;
    model.SetEditText(text);
    QsciScintillaBase engine;
    engine.SendScintilla(QsciScintillaBase::SCI_SETEOLMODE, QsciScintillaBase::SC_EOL_CRLF);
    engine.SendScintilla(QsciScintillaBase::SCI_SETTEXT, text.c_str());
    engine.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0UL);

    const int middle = lines / 2;
    Clock::duration ours{};
    Clock::duration theirs{};
    int typed = 0;
    for (auto _ : state) {
        const int line = middle + typed / 40 % 30;
        const int column = 4 + typed % 40;
        ++typed;
        Clock::time_point start = Clock::now();
        model.InsertText({line, column}, "x", nullptr, true);
        ours += Clock::now() - start;
        start = Clock::now();
        const long at = engine.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        engine.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, static_cast<uintptr_t>(at + column), "x");
        theirs += Clock::now() - start;
    }
    Report(state, ours, theirs, 1.0);
}
BENCHMARK(BM_TypedCharacterAgainstScintilla)->Arg(1000)->Arg(1000000)->Unit(benchmark::kNanosecond);

}  // namespace

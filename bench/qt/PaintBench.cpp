// A keystroke in the desktop host until its frame is painted: the key press
// reaches an edit view through its Qt surface, the view invalidates the lines
// it changed, and Qt paints them into the window's backing store. On 1,000
// and 1,000,000 lines of generated text (46 bytes a line, CR LF); the time
// should not grow with the text. Each iteration types a character and takes
// it back with Backspace, so the line keeps its length: two keystrokes.
#include "bench/qt/QtBench.h"
#include "host/qt/EditSurface.h"
#include "host/qt/QtHostUi.h"
#include "platform/edit/SECEdit.h"
#include "platform/edit/SECEditController.h"
#include "platform/edit/SECEditView.h"

#include <QApplication>
#include <QEvent>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

// Counts the paint events a widget receives: the frames really painted.
class PaintCounter : public QObject {
public:
    long long paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

using qtbench::Application;
using qtbench::Sample;

void BM_KeystrokeToPaintedFrame(benchmark::State& state)
{
    Application();
    vedra::QtHostUi host;
    SECEdit model;
    model.SetEditText(Sample(static_cast<int>(state.range(0))));
    SECEditView view;
    view.AttachModel(&model);
    view.Create(nullptr, "edit", WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 700), nullptr, 1);
    vedra::EditSurface surface(view);
    surface.resize(900, 700);
    surface.show();
    surface.setFocus();
    QApplication::processEvents();
    view.GetController()->MoveCaret(model.GetLineCount() / 2, 10);
    QApplication::processEvents();
    PaintCounter counter;
    surface.installEventFilter(&counter);
    for (auto _ : state) {
        QTest::keyClick(&surface, Qt::Key_X);
        QApplication::processEvents();
        QTest::keyClick(&surface, Qt::Key_Backspace);
        QApplication::processEvents();
    }
    state.counters["keystrokes"] = benchmark::Counter(2.0 * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["frames_per_key"] = static_cast<double>(counter.paints) / (2.0 * static_cast<double>(state.iterations()));
    surface.removeEventFilter(&counter);
    view.DestroyWindow();
}
BENCHMARK(BM_KeystrokeToPaintedFrame)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace

// A keystroke in vedra's main window until everything it repaints is painted:
// the real editor component loaded from its library, the demo configuration
// open, the ST block's code (1,000 generated lines above its own) in a child
// window. Each iteration types a character and takes it back with Backspace,
// so the line keeps its length: two keystrokes. Besides the time, the paint
// events per key of the edit surface, of the status bar (its panes and size
// grip included), of the main window itself and of every other widget; a key
// should paint its lines and the panes whose text changed, nothing else.
// Also vedra's start with a generated configuration of 50,000 objects.
#include "host/cli/demo/DemoDocument.h"
#include "host/qt/EditSurface.h"
#include "host/qt/MainWindow.h"
#include "host/qt/QtHostUi.h"
#include "host/ui/HostUiErrorSink.h"
#include "platform/corvo/CorvoEdit.h"
#include "platform/objsvc/ObjectServices.h"
#include "platform/objsvc/snapshot/SnapshotIO.h"
#include "tests/support/DemoIds.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempFolder.h"

#include "bench/common/Plant.h"
#include "bench/qt/QtBench.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QAbstractButton>
#include <QTimer>
#include <QStatusBar>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Counts the paint events of the whole program by where they land.
class PaintTally : public QObject {
public:
    PaintTally(const QWidget& surface, const QMainWindow& window) : m_surface(surface), m_window(window) {}
    long long surface = 0, statusBar = 0, window = 0, other = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        if (watched == &m_surface)
            ++surface;
        else if (watched == &m_window)
            ++window;
        else if (IsInside(watched, m_window.statusBar()))
            ++statusBar;
        else
            ++other;
        return false;
    }

private:
    static bool IsInside(const QObject* object, const QObject* ancestor)
    {
        for (; object != nullptr; object = object->parent()) {
            if (object == ancestor)
                return true;
        }
        return false;
    }
    const QWidget& m_surface;
    const QMainWindow& m_window;
};

using qtbench::kLine;

// The process-wide program: the offscreen application, the host UI installed
// before the library opens (as vedra does) and the editor's TEMP folder.
struct Program {
    Program()
    {
        std::filesystem::create_directory(folder.File("temp"));
        temp.emplace("TEMP", folder.File("temp"));
    }
    bool offscreen = setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0;  // before the application starts
    testsupport::TempFolder folder;
    std::optional<testsupport::ScopedVariable> temp;
    int argc = 1;
    char name[24] = "quill_qt_window_bench";
    char* argv[2] = {name, nullptr};
    QApplication app{argc, argv};
    vedra::QtHostUi hostUi;
    hostui::HostUiErrorSink errors;
};

Program& TheProgram()
{
    static Program* program = new Program;
    return *program;
}

// The ST block's code with lines more lines of generated code above it.
void GrowCode(const std::string& oid, int lines)
{
    COidHandleBase object;
    object.DeStringify(oid);
    objsvc::RunTransaction("GrowCode", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("WindowPaintBench"),
                           [&](CTransToken&) {
                               std::string code;
                               CCorvoEdit::ReadFile(object, code);
                               std::string grown;
                               for (int i = 0; i < lines; ++i)
                                   grown += kLine;
                               CCorvoEdit::WriteFile(object, grown + code);
                           });
}

void BM_KeystrokeInMainWindow(benchmark::State& state)
{
    Program& program = TheProgram();
    testsupport::TempFolder dir;
    const std::string db = dir.File("demo.db");
    objsvc::snapshot::ImportSnapshot(db, demo::DemoSnapshot(objsvc::CurrentUser()));
    vedra::MainWindow window(program.hostUi);
    window.resize(1000, 700);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) || !window.LoadEditorLibrary(QUILL_EDITOR_LIBRARY, "Quill Editor") ||
        !window.OpenDatabase(db)) {
        state.SkipWithError("the editor or the demo configuration did not open");
        return;
    }
    GrowCode(testsupport::demo::kFicCode, static_cast<int>(state.range(0)));
    if (!window.OpenObject(testsupport::demo::HostPath(testsupport::demo::kFicCode))) {
        state.SkipWithError("the ST block did not open");
        return;
    }
    QMdiSubWindow* child = window.MdiArea().activeSubWindow();
    auto* surface = child != nullptr ? qobject_cast<vedra::EditSurface*>(child->widget()) : nullptr;
    if (surface == nullptr) {
        state.SkipWithError("the ST block shows no edit surface");
        return;
    }
    child->showMaximized();
    surface->setFocus();
    for (int i = 0; i < 3; ++i)  // the caret a few lines down, the panes settled
        QTest::keyClick(surface, Qt::Key_Down);
    QApplication::processEvents();
    PaintTally tally(*surface, window);
    program.app.installEventFilter(&tally);
    for (auto _ : state) {
        QTest::keyClick(surface, Qt::Key_X);
        QApplication::processEvents();
        QTest::keyClick(surface, Qt::Key_Backspace);
        QApplication::processEvents();
    }
    program.app.removeEventFilter(&tally);
    const double keys = 2.0 * static_cast<double>(state.iterations());
    state.counters["keystrokes"] = benchmark::Counter(keys, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["surface_paints_per_key"] = static_cast<double>(tally.surface) / keys;
    state.counters["status_paints_per_key"] = static_cast<double>(tally.statusBar) / keys;
    state.counters["window_paints_per_key"] = static_cast<double>(tally.window) / keys;
    state.counters["other_paints_per_key"] = static_cast<double>(tally.other) / keys;
    // The question whether to save the typed-and-erased key is answered No.
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::No)->click();
    });
    window.Session().MainFrame().CloseAllFrames();
    window.SyncChildWindows();
}
BENCHMARK(BM_KeystrokeInMainWindow)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// vedra's start with a configuration of 50,000 objects generated as a plant's
// would be (bench/common/Plant.h): the main window shown, the editor library
// loaded, the database opened with its navigator filled, and the events that
// follow handled. Not counted: the process's own start and Qt's.
void BM_StartWithPlant(benchmark::State& state)
{
    Program& program = TheProgram();
    testsupport::TempFolder dir;
    const std::string db = dir.File("plant.db");
    bench::MakePlant(db, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        vedra::MainWindow window(program.hostUi);
        window.resize(1000, 700);
        window.show();
        if (!window.LoadEditorLibrary(QUILL_EDITOR_LIBRARY, "Quill Editor") || !window.OpenDatabase(db)) {
            state.SkipWithError("the editor or the configuration did not open");
            return;
        }
        QApplication::processEvents();
        state.PauseTiming();
        window.Session().MainFrame().CloseAllFrames();
        window.SyncChildWindows();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartWithPlant)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

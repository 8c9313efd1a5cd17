// vedra_screenshot DB OBJECT PNG: the desktop host with the editors registered
// for the user, the configuration database DB open, the object path OBJECT
// open in a maximised child window and compiled (so that the Output Window
// shows its lines), saved as the image PNG. Made for the documentation; runs
// on any Qt platform, offscreen too.
#include "host/qt/MainWindow.h"
#include "host/qt/QtHostUi.h"
#include "host/ui/HostUiErrorSink.h"
#include "host/ui/TempEnvironment.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QTest>

#include <cstdio>

namespace {

constexpr UINT kCompile = 59413;  // Tools > Compile

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: vedra_screenshot DB OBJECT PNG\n");
        return 2;
    }
    hostui::ProvideTempDirectory();  // the editors' temporary files go there
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vedra");
    vedra::QtHostUi hostUi;
    hostui::HostUiErrorSink errors;
    vedra::MainWindow window(hostUi);
    window.resize(1280, 1100);
    window.show();
    if (window.LoadRegisteredEditors() == 0 || !window.OpenDatabase(argv[1]) || !window.OpenObject(argv[2]))
        return 1;
    window.MdiArea().activeSubWindow()->showMaximized();
    window.RunCommand(kCompile);
    QTest::qWait(100);
    if (!window.grab().save(argv[3], "PNG")) {
        std::fprintf(stderr, "vedra_screenshot: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}

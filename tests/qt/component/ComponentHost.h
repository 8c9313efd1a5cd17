// The desktop host around the real editor component. For the whole program:
// the offscreen QApplication, the Qt host UI (installed before the library
// opens, as vedra does), the error sink, a temporary folder for TEMP, a
// temporary user configuration folder where the component's library is
// registered, and the library itself held open, so that it starts once. For each test: a copy of the demo database and
// a main window that found the editor through its registration.
#pragma once

#include "host/qt/EditSurface.h"
#include "host/qt/MainWindow.h"
#include "host/qt/QtHostUi.h"
#include "tests/objsvc/TestDb.h"
#include "tests/support/DemoIds.h"
#include "tests/support/TestDatabase.h"

#include <QImage>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vedratest {

// The host paths of the demo objects the tests open.
inline const std::string kFicCode = testsupport::demo::HostPath(testsupport::demo::kFicCode);
inline const std::string kRampCode = testsupport::demo::HostPath(testsupport::demo::kRampCode);
inline const std::string kSeqS1 = testsupport::demo::HostPath(testsupport::demo::kSeqS1);
inline const std::string kNotes = testsupport::demo::HostPath(testsupport::demo::kNotes);
inline const std::string kLockedCode = testsupport::demo::HostPath(testsupport::demo::kLockedCode);

// The process-wide host the component library was loaded into.
vedra::QtHostUi& HostUi();

class ComponentHost : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens a demo object in a child window of its own; its surface, or null.
    vedra::EditSurface* Open(const std::string& path);
    // The code text the database holds for an object.
    static std::string StoredCode(const std::string& oid);

    testsupport::TempFolder dir;
    std::string db;  // the demo configuration the window has open
    std::unique_ptr<vedra::MainWindow> window;
};

// The surface a child window shows.
vedra::EditSurface* SurfaceOf(QMdiSubWindow* child);

}  // namespace vedratest

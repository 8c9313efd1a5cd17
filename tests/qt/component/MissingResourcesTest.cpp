// The component's library opened by the desktop host without its resource
// module beside it: the message about the missing module is shown through the
// Qt host UI, once, while the library loads, and the library still starts.
#include "host/qt/QtHostUi.h"
#include "host/ui/ComponentLibrary.h"
#include "tests/qt/TestPlatform.h"
#include "tests/objsvc/TestDb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(MissingResources, TheMessageIsShownThroughTheQtHostWhileTheLibraryLoads)
{
    qttest::ChooseTestPlatform();
    int argc = 1;
    char name[] = "qt_missing_resources_tests";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    vedra::QtHostUi hostUi;

    // A copy of the library in a folder without QuillRes.ENU.
    testsupport::TempFolder dir;
    std::string copy = dir.File("libquill_editor.so");
    std::filesystem::copy_file(QUILL_EDITOR_LIBRARY, copy);

    // Every message box that comes up while the library loads is answered.
    std::vector<std::string> shown;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown.push_back(box->text().toStdString());
            box->button(QMessageBox::Ok)->click();
        }
    });
    answerer.start(10);
    std::string error;
    std::unique_ptr<hostui::ComponentLibrary> library = hostui::ComponentLibrary::Load(copy, error);
    ASSERT_NE(library, nullptr) << error;
    EXPECT_EQ(shown, (std::vector<std::string>{"HandleResources(): LoadLibrary FAILED=QuillRes.ENU"}));
}

}  // namespace

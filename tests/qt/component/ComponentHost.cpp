/*
 * Runs tests against the real editor library inside the desktop host. What is costly or global is
 * set up once per program: the application, the host UI, the private folders and registration, and
 * the loaded library. Each test then gets a fresh demo database and a main window that finds the
 * editor through that registration. The helpers open an object as its edit surface and read code
 * back from the database, so a test can type into the one and check the other.
 */
#include "tests/qt/component/ComponentHost.h"

#include "host/cli/demo/DemoDocument.h"
#include "host/ui/ComponentLibrary.h"
#include "tests/qt/TestPlatform.h"
#include "host/ui/HostUiErrorSink.h"
#include "platform/corvo/CorvoEdit.h"
#include "platform/hostsvc/EditorRegistry.h"
#include "platform/objsvc/ObjectServices.h"
#include "platform/objsvc/snapshot/SnapshotIO.h"
#include "tests/qt/ModalDriver.h"
#include "tests/support/ScopedVariable.h"

#include <QApplication>
#include <QMdiArea>
#include <QTest>

#include <filesystem>
#include <optional>

namespace vedratest {
namespace {

constexpr CLSID kQuillClsid = {0x5E0C2B71, 0x93A4, 0x4D6E, {0xB1, 0xF8, 0x27, 0xC4, 0xD9, 0xA0, 0x6E, 0x35}};

class ComponentHostEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // The platform is read when the QApplication is constructed, so it has to be chosen
        // before.
        qttest::ChooseTestPlatform();
        // QApplication keeps references to argc and argv, so both must outlive this function.
        static int argc = 1;
        static char name[] = "qt_component_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
        m_hostUi = std::make_unique<vedra::QtHostUi>();
        m_errors = std::make_unique<hostui::HostUiErrorSink>();
        // The editor's temporary files go to a folder of the program's own.
        std::filesystem::create_directory(m_config.File("temp"));
        m_temp.emplace("TEMP", m_config.File("temp"));
        // The user's registration, as DllRegisterServer writes it.
        m_xdg.emplace("XDG_CONFIG_HOME", m_config.File("config"));
        // The registration goes under XDG_CONFIG_HOME, so the variable must already point to the
        // private folder, or the user's own registration would be written.
        ASSERT_TRUE(hostsvc::WriteRegistration(kQuillClsid, "Quill Editor", QUILL_EDITOR_LIBRARY));
        std::string error;
        m_library = hostui::ComponentLibrary::Load(QUILL_EDITOR_LIBRARY, error);
        ASSERT_NE(m_library, nullptr) << error;
    }
    void TearDown() override
    {
        // The order is the reverse of the setup: the library goes while the host UI and the
        // application still exist, and the variables are restored last.
        m_library.reset();
        m_errors.reset();
        m_hostUi.reset();
        m_app.reset();
        m_xdg.reset();
        m_temp.reset();
    }
    vedra::QtHostUi& HostUi() { return *m_hostUi; }

private:
    // Declared first and so destroyed last, because the variables below point into this folder.
    testsupport::TempFolder m_config;
    std::optional<testsupport::ScopedVariable> m_temp;
    std::optional<testsupport::ScopedVariable> m_xdg;
    std::unique_ptr<QApplication> m_app;
    std::unique_ptr<vedra::QtHostUi> m_hostUi;
    std::unique_ptr<hostui::HostUiErrorSink> m_errors;
    std::unique_ptr<hostui::ComponentLibrary> m_library;
};

// GoogleTest owns the environment and deletes it; this pointer only gives access to it.
auto* const kEnvironment =
    static_cast<ComponentHostEnvironment*>(::testing::AddGlobalTestEnvironment(new ComponentHostEnvironment));

}  // namespace

// Valid only between the environment's SetUp and TearDown, as the host UI exists just that long.
vedra::QtHostUi& HostUi() { return kEnvironment->HostUi(); }

void ComponentHost::SetUp()
{
    db = testsupport::FreshDatabase(dir, "demo.db");
    objsvc::snapshot::ImportSnapshot(db, demo::DemoSnapshot(objsvc::CurrentUser()));
    window = std::make_unique<vedra::MainWindow>(HostUi());
    window->resize(1000, 700);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Exactly one, because the private configuration folder holds the single registration written
    // by the environment.
    ASSERT_EQ(window->LoadRegisteredEditors(), 1);
    ASSERT_NE(window->Session().FindEditor("Quill Editor"), nullptr);
    ASSERT_TRUE(window->OpenDatabase(db));
}

void ComponentHost::TearDown()
{
    CloseModalWindows();
    window.reset();
}

// Null means that the object was refused or that the active child holds no edit surface. The
// surface is given the focus so that key presses can follow.
vedra::EditSurface* ComponentHost::Open(const std::string& path)
{
    if (!window->OpenObject(path))
        return nullptr;
    QMdiSubWindow* child = window->MdiArea().activeSubWindow();
    vedra::EditSurface* surface = SurfaceOf(child);
    if (surface != nullptr)
        surface->setFocus();
    return surface;
}

std::string ComponentHost::StoredCode(const std::string& oid)
{
    COidHandleBase object;
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(object.DeStringify(oid), S_OK);
    std::string text;
    objsvc::RunTransaction("TestStoredCode", objsvc::TransMode::Read, std::nullopt, OBJSVC_HERE("ComponentHost"),
                           [&](CTransToken&) { CCorvoEdit::ReadFile(object, text); });
    return text;
}

// Takes null, so a caller may pass activeSubWindow() unchecked.
vedra::EditSurface* SurfaceOf(QMdiSubWindow* child)
{
    return child != nullptr ? qobject_cast<vedra::EditSurface*>(child->widget()) : nullptr;
}

}  // namespace vedratest

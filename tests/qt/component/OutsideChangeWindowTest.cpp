// A change another process makes to an object open in the desktop host
// reaches its child window from the event loop, without any input: on a
// server through the connection's socket, on a file through the timer.
#include "tests/qt/component/ComponentHost.h"

#include "platform/objsvc/ObjectServices.h"

#include <QMdiArea>
#include <QSocketNotifier>
#include <QTimer>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

namespace vedratest {
namespace {

struct OutsideChangeWindow : ComponentHost {};

// Renames an object from a process of its own on the database file.
bool RenameInOtherProcess(const std::string& db, const std::string& oid, const std::string& name)
{
    const pid_t pid = fork();
    if (pid == 0) {
        try {
            auto store = objsvc::Store::Open(db, objsvc::OpenMode::Existing);
            store->MakeCurrent();
            COidHandle<CpoPObject> object;
            object.DeStringify(oid);
            const bool done = objsvc::RunTransaction("Rename", objsvc::TransMode::Write, std::nullopt,
                                                     OBJSVC_HERE("Test"), [&](CTransToken&) { object->SetName(name); });
            _exit(done ? 0 : 1);
        } catch (...) {
            _exit(1);
        }
    }
    int status = 1;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(OutsideChangeWindow, ARenameInAnotherProcessChangesTheWindowTitle)
{
    ASSERT_NE(Open(kNotes), nullptr);
    QMdiSubWindow* child = window->MdiArea().subWindowList().front();
    EXPECT_FALSE(child->windowTitle().contains("PUMP_NOTES"));
    ASSERT_TRUE(RenameInOtherProcess(db, "1-000-0000-00000050", "PUMP_NOTES"));
    QTRY_VERIFY_WITH_TIMEOUT(child->windowTitle().contains("PUMP_NOTES"), 5000);
}

// On a server the window waits on the connection's socket instead of polling.
TEST_F(OutsideChangeWindow, OnAServerTheWindowWaitsOnTheConnection)
{
    if (!testsupport::OnServer())
        GTEST_SKIP() << "a file has no connection to wait on";
    EXPECT_EQ(window->findChildren<QSocketNotifier*>().size(), 1);
    EXPECT_TRUE(window->findChildren<QTimer*>(Qt::FindDirectChildrenOnly).isEmpty());
}

}  // namespace
}  // namespace vedratest

// Find in Configuration and Where Used in the desktop host with the real
// editor: the lines stream onto their tabs with a count, a double click opens
// the object at the line in the normal view, and Alt+Left goes back.
#include "tests/qt/component/ComponentHost.h"

#include "host/qt/ConfigurationFinder.h"
#include "host/qt/OutputWindow.h"
#include "host/qt/RememberedState.h"
#include "host/ui/HostSession.h"
#include "platform/corvo/ConfigurationSearch.h"
#include "platform/edit/SECEditController.h"
#include "platform/edit/SECEditViewport.h"
#include "tests/qt/QStringPrinter.h"
#include "tests/support/ScopedVariable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QTest>

namespace vedratest {
namespace {

struct WorkspaceWindow : ComponentHost {
    // Runs the window's events until the search has ended.
    void WaitForFind()
    {
        QElapsedTimer clock;
        clock.start();
        while (window->Finder().Running() && clock.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_FALSE(window->Finder().Running());
    }

    std::vector<std::string> Texts(const std::string& tab)
    {
        std::vector<std::string> texts;
        for (const afx::OutputLine& line : window->Output().Lines(tab))
            texts.push_back(line.text);
        return texts;
    }

    int CaretLine()
    {
        auto* viewport = dynamic_cast<SECEditViewport*>(window->Session().ActiveView());
        return viewport != nullptr ? viewport->GetController()->GetCaretLine() : -1;
    }

    void Activate(const std::string& tab, int row)
    {
        QListWidget* list = window->Output().TabList(tab);
        QListWidgetItem* item = list->item(row);
        ASSERT_NE(item, nullptr);
        emit list->itemActivated(item);
    }
};

TEST_F(WorkspaceWindow, FindStreamsItsLinesAndAPickOpensTheObjectAtTheLine)
{
    corvo::FindRequest request;
    request.pattern = "S1.DONE";
    ASSERT_TRUE(window->StartFind(request));
    WaitForFind();
    EXPECT_EQ(Texts(corvo::kFindTab),
              (std::vector<std::string>{"Find 'S1.DONE' in 8 objects",
                                        "S1 (SEQ Block) 57: TRANSITION FROM START TO HOLD := S1.DONE;",
                                        "S1 (SEQ Block) 61: TRANSITION FROM HOLD TO START := NOT S1.DONE;",
                                        "2 lines found in 1 object."}));
    EXPECT_EQ(window->Finder().Found(), 2u);
    Activate(corvo::kFindTab, 2);
    EXPECT_EQ(CaretLine(), 60);

    corvo::FindRequest bad;
    bad.pattern = "(";
    bad.regex = true;
    EXPECT_FALSE(window->StartFind(bad)) << "a pattern that does not compile starts nothing";
}

TEST_F(WorkspaceWindow, WhereUsedOfATemplateListsItsLinksAndAltLeftGoesBack)
{
    ASSERT_NE(Open(kSeqS1), nullptr);
    window->WhereUsed("1-000-0000-00000020");
    EXPECT_EQ(Texts(corvo::kWhereUsedTab),
              (std::vector<std::string>{"PID_TMPL: 2 links", "FIC101_CODE (ST Code) 2: FIC101_PID",
                                        "S1 (SEQ Block) 20: S1_PID"}));
    Activate(corvo::kWhereUsedTab, 1);
    EXPECT_EQ(window->Session().ActiveDocument()->GetTitle(), "FIC101_CODE Code");
    EXPECT_EQ(CaretLine(), 1);
    EXPECT_TRUE(window->NavigateBack());
    EXPECT_EQ(window->Session().ActiveDocument()->GetTitle(), "S1 SEQL Code");
    EXPECT_EQ(CaretLine(), 0);
    EXPECT_FALSE(window->NavigateBack()) << "nothing before that";
}

// The database, the windows with their carets and zooms, the Live Check and
// the auto-close settings come back in the next run; the user's state folder
// is the test's own.
TEST_F(WorkspaceWindow, AWindowThatRemembersBringsBackItsDatabaseWindowsAndSettings)
{
    testsupport::TempFolder state;
    testsupport::ScopedVariable xdg("XDG_STATE_HOME", state.path().string());
    window->RememberAcrossRuns();
    EXPECT_FALSE(window->LiveCheckEnabled());
    ASSERT_TRUE(window->OpenDatabase(db));
    ASSERT_NE(Open(kSeqS1), nullptr);
    SECEditController* before = dynamic_cast<SECEditViewport*>(window->Session().ActiveView())->GetController();
    before->MoveCaret(10, 2, FALSE);
    before->OnZoomIn();
    before->OnZoomIn();
    before->OnAutoClose();
    window->SetLiveCheck(true);
    window->close();
    EXPECT_EQ(vedra::RememberedState::RecentDatabases(), QStringList{QString::fromStdString(db)});

    window.reset();
    SECEditController::SetAutoClose(FALSE);
    window = std::make_unique<vedra::MainWindow>(HostUi());
    window->show();
    ASSERT_EQ(window->LoadRegisteredEditors(), 1);
    window->RememberAcrossRuns();
    EXPECT_TRUE(window->LiveCheckEnabled());
    ASSERT_TRUE(window->OpenDatabase(db));
    window->RestoreWindows();
    ASSERT_NE(window->Session().ActiveDocument(), nullptr);
    EXPECT_EQ(window->Session().ActiveDocument()->GetTitle(), "S1 SEQL Code");
    EXPECT_EQ(CaretLine(), 10);
    EXPECT_EQ(dynamic_cast<SECEditViewport*>(window->Session().ActiveView())->GetController()->GetZoom(), 2);
    EXPECT_TRUE(SECEditController::GetAutoClose());
    SECEditController::SetAutoClose(FALSE);
}

}  // namespace
}  // namespace vedratest

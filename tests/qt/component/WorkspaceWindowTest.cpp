// Find in Configuration, Replace in Configuration and Where Used in the
// desktop host with the real editor: the lines stream onto their tabs with a
// count, a double click opens the object at the line in the normal view, and
// Alt+Left goes back; a replace previews, then saves object by object.
#include "tests/qt/component/ComponentHost.h"

#include "host/qt/ConfigurationFinder.h"
#include "host/qt/HostResources.h"
#include "host/qt/OutputWindow.h"
#include "host/qt/ReplacePreviewDialog.h"
#include "host/qt/RememberedState.h"
#include "host/ui/HostSession.h"
#include "platform/afx/CmdUI.h"
#include "platform/corvo/ConfigurationSearch.h"
#include "platform/edit/SECEditController.h"
#include "platform/edit/SECEditViewport.h"
#include "tests/qt/QStringPrinter.h"
#include "tests/support/ScopedVariable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QTreeWidget>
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

    bool ExpandedShown()
    {
        CCmdUI state(vedra::ID_VEDRA_VIEW_EXPANDED);
        state.DoUpdate(&window->Session().MainFrame(), TRUE);
        return state.m_nCheck == 1;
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

// The preview lists the changes per object with the save's marks and the
// protected hits apart; then an object open with unsaved changes and a
// read-only one are listed with the reason and left whole, an object open
// in a window is changed and saved there, and one that was not open is
// saved without a window left behind.
TEST_F(WorkspaceWindow, ReplacePreviewsThenSavesEachObjectOrSaysWhyNot)
{
    vedra::EditSurface* s1 = Open(kSeqS1);
    ASSERT_NE(s1, nullptr);
    QTest::keyClick(s1, Qt::Key_Down);  // below the header line, which takes no typing
    QTest::keyClicks(s1, "x");
    ASSERT_NE(Open(kFicCode), nullptr);
    const std::string s1Before = StoredCode(testsupport::demo::kS1Code);
    const std::string lockedBefore = StoredCode(testsupport::demo::kLockedCode);

    corvo::FindRequest request;
    request.pattern = "S1\\.DONE|FIC10[12]\\.SP|feed|PID_TMPL";
    request.regex = true;
    std::vector<std::string> rows;
    const int saved = window->ReplaceInConfiguration(request, "CHANGED", [&](vedra::ReplacePreviewDialog& preview) {
        QTreeWidget& tree = preview.Tree();
        for (int i = 0; i < tree.topLevelItemCount(); ++i) {
            QTreeWidgetItem* object = tree.topLevelItem(i);
            rows.push_back(object->text(0).toStdString() + " | " + object->text(1).toStdString());
            for (int j = 0; j < object->childCount(); ++j)
                rows.push_back("  " + object->child(j)->text(0).toStdString() + " | "
                               + object->child(j)->text(1).toStdString() + " | "
                               + object->child(j)->text(2).toStdString());
        }
        return true;
    });
    EXPECT_EQ(saved, 2);
    auto has = [&rows](const std::string& row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); };
    EXPECT_TRUE(has("  Line 35 | FIC101.SP := 42.0; | CHANGED := 42.0;"));
    EXPECT_TRUE(has("  The save | SEQ block S1 marked not compiled | "));
    EXPECT_TRUE(has("S1 (SEQ Block) | 2 changes"));
    EXPECT_TRUE(has("Protected text: left as it is | 2 hits in links or question markers")) << testing::PrintToString(rows);
    EXPECT_EQ(rows.back().rfind("  S1 (SEQ Block) Line ", 0), 0u) << "protected hits are listed apart, last";

    const std::vector<std::string> results = Texts(corvo::kFindTab);
    ASSERT_EQ(results.size(), 6u);
    EXPECT_EQ(results.front(), "Replace 'S1\\.DONE|FIC10[12]\\.SP|feed|PID_TMPL' with 'CHANGED'");
    for (const char* outcome :
         {"FIC101_CODE (ST Code): saved, 1 replaced", "S1 (SEQ Block): not changed: open with changes not saved",
          "FIC102_CODE (ST Code): not changed: read-only", "NOTES (Text Object): saved, 1 replaced"})
        EXPECT_NE(std::find(results.begin(), results.end(), outcome), results.end()) << outcome << "\n" << testing::PrintToString(results);
    EXPECT_EQ(results.back(), "2 objects saved, 2 not changed");

    EXPECT_EQ(StoredCode(testsupport::demo::kS1Code), s1Before);
    EXPECT_EQ(StoredCode(testsupport::demo::kLockedCode), lockedBefore);
    EXPECT_NE(StoredCode(testsupport::demo::kFicCode).find("CHANGED := 42.0;"), std::string::npos);
    EXPECT_NE(StoredCode(testsupport::demo::kNotes).find("controls the CHANGED flow"), std::string::npos);
    EXPECT_EQ(window->MdiArea().subWindowList().size(), 2) << "the object opened for the change is closed";
    EXPECT_FALSE(window->Session().ActiveDocument()->IsModified()) << "the open window was saved";
    window->MdiArea().setActiveSubWindow(window->MdiArea().subWindowList().front());
    QTest::keyClick(s1, Qt::Key_S, Qt::ControlModifier);  // no question at the end
    EXPECT_NE(StoredCode(testsupport::demo::kS1Code).find('x'), std::string::npos) << "the window's own change is saved";
}

// The database, the windows with their carets, zooms and view modes, the
// Live Check and auto-close settings and the tabbed view come back in the
// next run; the user's state folder is the test's own.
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
    window->SetTabbedWindows(true);
    window->RunCommand(vedra::ID_VEDRA_VIEW_EXPANDED);
    ASSERT_TRUE(ExpandedShown());
    const int expandedLine = CaretLine();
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
    EXPECT_TRUE(ExpandedShown()) << "the window comes back in its view mode";
    EXPECT_EQ(CaretLine(), expandedLine);
    EXPECT_TRUE(window->TabbedWindows());
    EXPECT_EQ(dynamic_cast<SECEditViewport*>(window->Session().ActiveView())->GetController()->GetZoom(), 2);
    EXPECT_TRUE(SECEditController::GetAutoClose());
    SECEditController::SetAutoClose(FALSE);
}

}  // namespace
}  // namespace vedratest

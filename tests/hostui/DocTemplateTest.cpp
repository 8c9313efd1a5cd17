// The document template makes a document, a frame and a view for a path; commands
// route from the main frame to the active view and its document; the view's print
// commands reach the host with the text to print.
#include "host/ui/ScriptedHostUi.h"
#include "platform/afx/DocTemplate.h"
#include "platform/afx/Resources.h"
#include "platform/afx/StatusBar.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT IDR_CODE = 160;
constexpr UINT ID_DOC_COMMAND = 1012;
constexpr UINT ID_VIEW_COMMAND = 1022;

class TestDoc : public CDocument {
    DECLARE_DYNCREATE(TestDoc)
public:
    std::string opened;
    int docCommands = 0;
    // Counts the living documents. The framework creates and destroys them through the runtime
    // class, so this is how a test sees that none is left. It is shared by the tests, so each one
    // that opens a document also closes it.
    static int alive;
    TestDoc() { ++alive; }
    ~TestDoc() override { --alive; }
    // A path containing "bad" plays the part of an object that cannot be opened; returning FALSE
    // makes the template give up the document.
    BOOL OnOpenDocument(const char* path) override
    {
        opened = path;
        return opened.find("bad") == std::string::npos;
    }
    void OnDocCommand() { ++docCommands; }
    DECLARE_MESSAGE_MAP()
};
int TestDoc::alive = 0;

IMPLEMENT_DYNCREATE(TestDoc, CDocument)
BEGIN_MESSAGE_MAP(TestDoc, CDocument)
    ON_COMMAND(ID_DOC_COMMAND, OnDocCommand)
END_MESSAGE_MAP()

class TestView : public CView {
    DECLARE_DYNCREATE(TestView)
public:
    // One entry for each activation change, so a test sees both the order and any repeated
    // activation.
    std::vector<std::string> activations;
    int viewCommands = 0;
    static int alive;
    TestView() { ++alive; }
    ~TestView() override { --alive; }
    // What the print commands hand to the host; the two lines are separated by CR LF and must
    // arrive unchanged.
    std::string GetPrintText() override { return "line 1\r\nline 2"; }
    void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override
    {
        activations.push_back(activate ? "on" : "off");
        CView::OnActivateView(activate, activated, deactivated);
    }
    void OnViewCommand() { ++viewCommands; }
    // Enabled only while the view is attached to a document.
    void OnUpdateViewCommand(CCmdUI* ui) { ui->Enable(GetDocument() != nullptr); }
    DECLARE_MESSAGE_MAP()
};
int TestView::alive = 0;

IMPLEMENT_DYNCREATE(TestView, CView)
BEGIN_MESSAGE_MAP(TestView, CView)
    ON_COMMAND(ID_VIEW_COMMAND, OnViewCommand)
    ON_UPDATE_COMMAND_UI(ID_VIEW_COMMAND, OnUpdateViewCommand)
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrintDirect)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

class TestFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(TestFrame)
};
IMPLEMENT_DYNCREATE(TestFrame, CMDIChildWnd)

struct DocTemplates : ::testing::Test {
    // Members are destroyed in reverse order, so the host outlives the frame, the application and
    // the resource guard that are declared after it.
    hostui::ScriptedHostUi host;
    afx::ResourceModule resources{"QuillRes.ENU"};
    std::unique_ptr<AfxResourceGuard> guard;
    CWinApp app{"Vedra"};
    CMDIFrameWnd mainFrame;
    CMultiDocTemplate* templ = nullptr;

    void SetUp() override
    {
        using I = afx::MenuTemplateItem;
        // The seven fields of a document string are separated by newlines: the window title is
        // first, the file filter and its extension are left empty, and the registered type id and
        // name come last.
        resources.AddString(IDR_CODE, "Quill Editor\nCode\nCode\n\n\nQuill.Code\nCode");
        resources.AddMenu(IDR_CODE, {{I::Popup("&File", {I::Command("Insert ASCII File...", ID_DOC_COMMAND)})}});
        guard = std::make_unique<AfxResourceGuard>(&resources);
        // The main frame has to exist and be set as the main window before a document is opened,
        // because the child frames become its children.
        ASSERT_TRUE(mainFrame.Create(nullptr, "Vedra", 0, CRect(0, 0, 800, 600), nullptr, 1));
        AfxSetMainWnd(&mainFrame);
        // The same id finds both the string and the menu added above.
        templ = new CMultiDocTemplate(IDR_CODE, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(TestFrame), RUNTIME_CLASS(TestView));
        app.AddDocTemplate(templ);
    }
};

TEST_F(DocTemplates, OpeningAPathMakesDocumentFrameAndView)
{
    auto* doc = dynamic_cast<TestDoc*>(templ->OpenDocumentFile("Plant\\Area\\1-001-0001-00000042"));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->opened, "Plant\\Area\\1-001-0001-00000042");
    // The title is the part of the path after the last backslash.
    EXPECT_EQ(doc->GetTitle(), "1-001-0001-00000042");
    EXPECT_EQ(templ->GetDocuments(), std::vector<CDocument*>{doc});

    // GetNextView returns the view at pos and moves pos on, so pos is null once the last view has
    // been returned.
    POSITION pos = doc->GetFirstViewPosition();
    auto* view = dynamic_cast<TestView*>(doc->GetNextView(pos));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(pos, nullptr) << "one view";
    CFrameWnd* frame = view->GetParentFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsKindOf(RUNTIME_CLASS(TestFrame)));
    EXPECT_EQ(frame->GetParent(), &mainFrame);
    EXPECT_EQ(mainFrame.MDIGetActive(), frame);
    EXPECT_EQ(frame->GetWindowText(), "1-001-0001-00000042");
    // Exactly one entry: opening activates the view once and does not switch it off in between.
    EXPECT_EQ(view->activations, std::vector<std::string>{"on"});
    ASSERT_NE(mainFrame.GetMenu(), nullptr);
    // While the child frame is active, the main frame shows the menu that belongs to the template.
    EXPECT_EQ(mainFrame.GetMenu(), templ->GetSharedMenu());
    EXPECT_NE(host.MainMenu().find("Insert ASCII File... [1012]"), std::string::npos);

    std::string title;
    templ->GetDocString(title, CDocTemplate::windowTitle);
    EXPECT_EQ(title, "Quill Editor");

    // Closing the document destroys its view and frame and then the document itself, so doc, view
    // and frame must not be used after this call.
    doc->OnCloseDocument();
    EXPECT_EQ(TestDoc::alive, 0);
    EXPECT_EQ(TestView::alive, 0);
    EXPECT_TRUE(mainFrame.GetMDIChildren().empty());
    // The main frame was created without a menu, so nothing remains once the last child has gone.
    EXPECT_EQ(mainFrame.GetMenu(), nullptr);
}

TEST_F(DocTemplates, FailedOpenLeavesNothingBehind)
{
    // The document has already been constructed when OnOpenDocument refuses the path, so the
    // template has to destroy it again and leave no frame behind.
    EXPECT_EQ(templ->OpenDocumentFile("bad\\object"), nullptr);
    EXPECT_TRUE(templ->GetDocuments().empty());
    EXPECT_TRUE(mainFrame.GetChildren().empty());
    EXPECT_EQ(TestDoc::alive, 0);
    EXPECT_EQ(TestView::alive, 0);
}

TEST_F(DocTemplates, MenuCommandsRouteToTheActiveViewAndItsDocument)
{
    auto* doc = dynamic_cast<TestDoc*>(templ->OpenDocumentFile("0-000-0000-00000001"));
    POSITION pos = doc->GetFirstViewPosition();
    auto* view = dynamic_cast<TestView*>(doc->GetNextView(pos));

    EXPECT_TRUE(mainFrame.ExecuteMenuCommand(ID_VIEW_COMMAND));
    // The view's message map has no entry for this command, so it passes on to the document, whose
    // map has one.
    EXPECT_TRUE(mainFrame.ExecuteMenuCommand(ID_DOC_COMMAND));
    EXPECT_EQ(view->viewCommands, 1);
    EXPECT_EQ(doc->docCommands, 1);

    CMenu* file = mainFrame.GetMenu()->GetSubMenu(0);
    // Greyed by hand first, so that the update below has something to change.
    file->EnableMenuItem(0, MF_BYPOSITION | MF_GRAYED);
    mainFrame.UpdateMenuPopup(file);
    // There is no update handler for this command, so the item is enabled just because the
    // document has a command handler for it.
    EXPECT_EQ(file->GetMenuState(ID_DOC_COMMAND, MF_BYCOMMAND), MF_ENABLED) << "a handler exists";

    // The view's message map sends this to the CView handlers, which take the text from
    // GetPrintText and the title from the document.
    EXPECT_TRUE(mainFrame.ExecuteMenuCommand(ID_FILE_PRINT));
    EXPECT_TRUE(mainFrame.ExecuteMenuCommand(ID_FILE_PRINT_PREVIEW));
    ASSERT_EQ(host.PrintJobs().size(), 2u);
    EXPECT_EQ(host.PrintJobs()[0].mode, afx::PrintMode::Print);
    EXPECT_EQ(host.PrintJobs()[0].text, "line 1\r\nline 2");
    EXPECT_EQ(host.PrintJobs()[0].title, "0-000-0000-00000001");
    EXPECT_EQ(host.PrintJobs()[1].mode, afx::PrintMode::Preview);
    doc->OnCloseDocument();
}

TEST_F(DocTemplates, ClosingAModifiedDocumentAsksFirst)
{
    CDocument* doc = templ->OpenDocumentFile("0-000-0000-00000002");
    doc->SetModifiedFlag(TRUE);
    // Answers must be queued before OnClose, as the question is asked and answered inside that
    // call.
    host.QueueMessageBoxAnswer(IDCANCEL);
    CFrameWnd* frame = mainFrame.MDIGetActive();
    // Cancel stops the close, so frame is still valid for the second attempt. The answer No then
    // closes it without saving and destroys the document.
    frame->OnClose();
    EXPECT_EQ(TestDoc::alive, 1) << "cancelled";
    host.QueueMessageBoxAnswer(IDNO);
    frame->OnClose();
    EXPECT_EQ(TestDoc::alive, 0);
    ASSERT_EQ(host.MessageBoxes().size(), 2u);
    EXPECT_EQ(host.MessageBoxes()[0].text, "Save changes to 0-000-0000-00000002?");
}

class PaneRule : public CCmdTarget {
public:
    // Supplies the live text that replaces the placeholder from the string resource.
    void OnUpdatePane(CCmdUI* ui) { ui->SetText("Ln 3, Col 7"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PaneRule, CCmdTarget)
    ON_UPDATE_COMMAND_UI(22579, OnUpdatePane)
END_MESSAGE_MAP()

TEST(StatusBars, PanesReachTheHostAndFollowUpdateRules)
{
    hostui::ScriptedHostUi host;
    afx::ResourceModule resources("strings");
    resources.AddString(22579, "Ln 9999, Col 9999");
    AfxResourceGuard guard(&resources);
    CStatusBar bar;
    const UINT panes[] = {ID_SEPARATOR, 22579};
    // The separator takes index 0, so pane 22579 sits at index 1, and its first text comes from
    // the string with the same id.
    bar.SetIndicators(panes, 2);
    EXPECT_EQ(bar.CommandToIndex(22579), 1);
    EXPECT_EQ(host.Pane(22579).text, "Ln 9999, Col 9999");
    // The text "Ln 9999, Col 9999" has 17 characters, and the width allows 8 for each, which gives
    // 136.
    EXPECT_EQ(host.Pane(22579).width, 17 * 8);
    bar.SetPaneStyle(1, SBPS_DISABLED | SBPS_NOBORDERS);
    // The two flags combined: SBPS_DISABLED is 0x04000000 and SBPS_NOBORDERS is 0x0100.
    EXPECT_EQ(host.Pane(22579).style, 0x04000100u);

    PaneRule rule;
    // Asks the rule object about the panes; its update handler for 22579 sets the new text, which
    // goes on to the host.
    bar.OnUpdateCmdUI(&rule, TRUE);
    EXPECT_EQ(host.Pane(22579).text, "Ln 3, Col 7");
}

}  // namespace

// The SEQ controller in opened documents of the demo configuration: the
// compile flow from command to output window, the last clean compile mode,
// the header-line gate, the paste refusals, the picks of output lines and
// Print Expanded.
#include "quill/controllers/ControllerSEQ.h"

#include <fstream>

#include "platform/afx/AfxRes.h"
#include "platform/afx/Clipboard.h"
#include "platform/afx/File.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/Menu.h"
#include "platform/afx/Messages.h"
#include "quill/links/LinkClipboardEditing.h"
#include "quill/links/LinkKeys.h"
#include "platform/objsvc/Connections.h"
#include "platform/objsvc/Exceptions.h"
#include "quill/resources/CommandIds.h"
#include "quill/editing/PrintExpandedDlg.h"
#include "quill/resources/DialogIds.h"
#include "quill/resources/StringIds.h"
#include "tests/quill/document/DocFixture.h"

namespace quill::document::test {
namespace {

const std::string kSeqS3 = "1-000-0000-00000080";
const std::string kS3Code = "1-000-0000-00000081";

class ControllerSEQTest : public DocTest {
protected:
    static CControllerSEQ& Controller(CQuillDoc& doc)
    {
        auto* controller = dynamic_cast<CControllerSEQ*>(doc.GetCodeView()->GetController());
        EXPECT_NE(controller, nullptr);
        return *controller;
    }
    static void Command(CQuillDoc& doc, UINT id) { Controller(doc).OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    static CCmdUI Update(CQuillDoc& doc, UINT id)
    {
        CCmdUI ui(id);
        ui.DoUpdate(&Controller(doc), FALSE);
        return ui;
    }
    static bool KeyTaken(CQuillDoc& doc, UINT key)
    {
        MSG msg{};
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        return Controller(doc).PreTranslateMessage(&msg) != FALSE;
    }
    std::string FileParameter(const std::string& oid, const std::string& name)
    {
        std::string bytes;
        objsvc::RunTransaction("DocTest", objsvc::TransMode::Read, std::nullopt, OBJSVC_HERE("DocTest"),
                               [&](CTransToken&) { COidHandle<CpoST>(Handle(oid))->GetFileParm(bytes, name); });
        return bytes;
    }
    std::optional<std::string> Parameter(const std::string& oid, const std::string& name)
    {
        std::optional<std::string> value;
        objsvc::RunTransaction("DocTest", objsvc::TransMode::Read, std::nullopt, OBJSVC_HERE("DocTest"),
                               [&](CTransToken&) { value = Handle(oid)->GetParameter(name); });
        return value;
    }
    std::vector<std::string> OutputTexts() const
    {
        std::vector<std::string> texts;
        for (const afx::OutputLine& line : host.OutputLines())
            texts.push_back(line.text);
        return texts;
    }
};

// A compile with unsaved changes saves them, stores the code with every link
// expanded, and gives the editor back exactly as it was: text, link forms,
// caret, not modified; started in the expanded view, it ends there.
TEST_F(ControllerSEQTest, CompileSavesExpandsAndRestoresTheEditor)
{
    CQuillDoc* doc = Open(kSeqS1);
    CControllerSEQ& controller = Controller(*doc);
    controller.MoveCaret(1, 0, FALSE);
    controller.OnChar(' ', 1, 0);
    const std::string shown = Shown(*doc);
    controller.MoveCaret(53, 4, FALSE);
    ASSERT_TRUE(doc->IsModified());

    Command(*doc, ID_TOOLS_SYNTAX_CHECK_AND_COMPILE);

    EXPECT_EQ(Shown(*doc), shown);
    EXPECT_EQ(controller.GetCaretLine(), 53);
    EXPECT_EQ(controller.GetCaretCol(), 4);
    EXPECT_FALSE(doc->IsModified());
    ASSERT_EQ(doc->GetReferences().Size(), 2u);
    EXPECT_TRUE(doc->GetReferences()[0].isShort);
    EXPECT_FALSE(doc->GetReferences()[1].isShort);
    const std::string stored = Stored(kS1Code);
    EXPECT_EQ(stored.find(" ACTION CONTROL:\r\n" + StoredLink(kS1Ramp, true)), stored.find('\n') + 1);
    const std::string expanded = FileParameter(kSeqS1, "ExpandedST");
    EXPECT_EQ(expanded.find('\xF0'), std::string::npos);
    EXPECT_NE(expanded.find(" ACTION CONTROL:\r\n(* Ramp the output by 1.0 per cycle while S1.RUN holds *)"),
              std::string::npos);
    EXPECT_EQ(Parameter(kSeqS1, "Compile_Option"), "Production_Compilation");
    EXPECT_EQ(Parameter(kSeqS1, "SourceCodeCompiled"), "1");
    EXPECT_EQ(FileParameter(kSeqS1, "LastCompiledSource"), stored);
    EXPECT_EQ(OutputTexts(), (std::vector<std::string>{
                                 "Starting Syntax Check and Compile...\r\n",
                                 "Compilation of S1: 0 errors, 0 warnings; the compiled code is stored\r\n",
                                 "...Syntax Check and Compile Complete!\r\n"}));
    EXPECT_EQ(host.SelectedOutputTab(), "Compile");
    EXPECT_TRUE(host.Errors().empty());

    Command(*doc, ID_VIEW_EXPANDED);
    const std::string expandedView = Shown(*doc);
    Command(*doc, ID_TOOLS_SYNTAX_CHECK);
    EXPECT_TRUE(controller.IsExpandedMode());
    EXPECT_EQ(Shown(*doc), expandedView);
    EXPECT_EQ(Parameter(kSeqS1, "Compile_Option"), "Production_SyntaxCheck");
    EXPECT_EQ(Parameter(kSeqS1, "SourceCodeCompiled"), "1") << "unchanged code stays compiled";
}

// Each diagnostic leads to the block and, picked, to its line; a failed
// compile leaves the last clean results in place.
TEST_F(ControllerSEQTest, FailedCompileReportsItsLinesAndKeepsTheLastCleanResults)
{
    Write([&] { COidHandle<CpoST>(Handle(kSeqS3))->SetFileParm("CLEAN BEFORE", "LastCompiledSource"); });
    CQuillDoc* doc = Open(kSeqS3);
    Command(*doc, ID_TOOLS_SYNTAX_CHECK_AND_COMPILE);
    const std::vector<afx::OutputLine>& lines = host.OutputLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1].text, "(9:48) error S1010: ';' expected after the transition condition at the end of the "
                             "line\r\n");
    EXPECT_EQ(lines[2].text, "  <9:>(9:48)  TRANSITION FROM FILL TO IDLE := S3.LEVEL > 90.0\r\n");
    EXPECT_EQ(lines[3].text, "  <9:>(9:48)  " + std::string(47, ' ') + "^\r\n");
    for (const afx::OutputLine& line : lines) {
        EXPECT_EQ(line.target, kSeqS3) << line.text;
        EXPECT_EQ(line.editorName, "Quill Editor");
    }
    EXPECT_EQ(FileParameter(kSeqS3, "LastCompiledSource"), "CLEAN BEFORE");
    EXPECT_NE(Parameter(kSeqS3, "SourceCodeCompiled"), "1");

    for (std::size_t pick : {1u, 3u}) {
        Controller(*doc).MoveCaret(0, 0, FALSE);
        ASSERT_TRUE(editorHost.Session().PickOutputLine(lines[pick]));
        EXPECT_EQ(Controller(*doc).GetCaretLine(), 8) << pick;
        EXPECT_EQ(Controller(*doc).GetSelText(), "TRANSITION FROM FILL TO IDLE := S3.LEVEL > 90.0\r\n");
    }
}

// A save refused because another editor saved the block meanwhile, where the
// user keeps the own text, stops every flow that saves first: nothing is
// compiled, expanded, shown or exported, and the text stays unsaved.
class RefusedSaveTest : public ControllerSEQTest, public ::testing::WithParamInterface<UINT> {};

TEST_P(RefusedSaveTest, StopsTheFlowAndKeepsTheTextUnsaved)
{
    const UINT id = GetParam();
    const std::string exportPath = dir.File("export.txt");
    Write([&] { COidHandle<CpoST>(Handle(kSeqS1))->SetFileParm("CLEAN BEFORE", "LastCompiledSource"); });
    CQuillDoc* doc = Open(kSeqS1);
    Controller(*doc).MoveCaret(1, 0, FALSE);
    Controller(*doc).OnChar(' ', 1, 0);
    const std::string shown = Shown(*doc);
    const std::string other = "(* S1 *)\r\n(* saved elsewhere *)\r\n";
    SetStored(kS1Code, other);
    if (id == ID_VIEW_EXPANDED || id == ID_FILE_SAVE_AS_ASCII)
        host.QueueMessageBoxAnswer(IDYES);  // save before the expanded view is shown
    host.QueueMessageBoxAnswer(IDNO);       // keep the own text
    host.QueueFileDialogAnswer(exportPath);
    if (!doc->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr))
        Command(*doc, id);

    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(Shown(*doc), shown);
    EXPECT_FALSE(Controller(*doc).IsExpandedMode());
    EXPECT_FALSE(Controller(*doc).IsLastCleanCompileMode());
    EXPECT_EQ(Stored(kS1Code), other);
    EXPECT_NE(Parameter(kSeqS1, "SourceCodeCompiled"), "1");
    EXPECT_EQ(FileParameter(kSeqS1, "LastCompiledSource"), "CLEAN BEFORE");
    EXPECT_FALSE(std::filesystem::exists(exportPath));
    EXPECT_TRUE(host.OutputLines().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryFlowThatSaves, RefusedSaveTest,
                         ::testing::Values(ID_TOOLS_SYNTAX_CHECK_AND_COMPILE, ID_TOOLS_SYNTAX_CHECK, ID_VIEW_EXPANDED,
                                           ID_VIEW_LAST_CLEAN_COMPILE, ID_FILE_SAVE_AS_ASCII));

// A save that fails in the object store leaves the document modified, and
// the compile that asked for it stops there.
TEST_F(ControllerSEQTest, AFailedSaveLeavesTheDocumentModifiedAndUncompiled)
{
    CQuillDoc* doc = Open(kSeqS1);
    Controller(*doc).MoveCaret(1, 0, FALSE);
    Controller(*doc).OnChar(' ', 1, 0);
    const std::string stored = Stored(kS1Code);
    objsvc::SetTransactionFaultHook([](const std::string& name, int) {
        if (name == "OnFileSave")
            throw CObjectStoreException("disk full");
    });
    Command(*doc, ID_TOOLS_SYNTAX_CHECK_AND_COMPILE);
    objsvc::SetTransactionFaultHook(nullptr);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(Stored(kS1Code), stored);
    EXPECT_NE(Parameter(kSeqS1, "SourceCodeCompiled"), "1");
    EXPECT_TRUE(host.OutputLines().empty());
}

// A compile started in the expanded view leaves the caret where it stood.
TEST_F(ControllerSEQTest, ACompileInTheExpandedViewKeepsTheCaret)
{
    CQuillDoc* doc = Open(kSeqS1);
    Controller(*doc).MoveCaret(1, 2, FALSE);
    Command(*doc, ID_VIEW_EXPANDED);
    ASSERT_TRUE(Controller(*doc).IsExpandedMode());
    Controller(*doc).MoveCaret(3, 1, FALSE);
    Command(*doc, ID_TOOLS_SYNTAX_CHECK);
    EXPECT_TRUE(Controller(*doc).IsExpandedMode());
    EXPECT_EQ(Controller(*doc).GetCaretLine(), 3);
    EXPECT_EQ(Controller(*doc).GetCaretCol(), 1);
}

// A status parameter that cannot be read shows nothing and says why.
TEST_F(ControllerSEQTest, UnreadableStatusShowsNothing)
{
    CQuillDoc* doc = Open(kSeqS1);
    objsvc::SetTransactionFaultHook([](const std::string& name, int) {
        if (name == "CQuillControllerOnCompileResult")
            throw CObjectStoreException("unreadable");
    });
    Command(*doc, ID_TOOLS_SYNTAX_CHECK);
    EXPECT_TRUE(host.OutputLines().empty());
    EXPECT_EQ(Reports(IDS_COMPILATION_FAILED), 1);
    EXPECT_FALSE(doc->IsModified());
}

// A pick never saves, asks or speaks of links: a block without links goes
// to the line as shown; one with links and no changes shows the expanded
// view; one with unsaved changes stays as it is, unsaved.
TEST_F(ControllerSEQTest, PickingALineNeitherSavesNorAsks)
{
    afx::OutputLine pick{"Compile", "(5:1) error S1010: x\r\n", -1, kSeqS3, "Quill Editor", ""};
    CQuillDoc* s3 = Open(kSeqS3);
    ASSERT_TRUE(editorHost.Session().PickOutputLine(pick));
    EXPECT_FALSE(Controller(*s3).IsExpandedMode());
    EXPECT_EQ(Controller(*s3).GetCaretLine(), 4);

    CQuillDoc* s1 = Open(kSeqS1);
    const std::string stored = Stored(kS1Code);
    Controller(*s1).MoveCaret(1, 0, FALSE);
    Controller(*s1).OnChar(' ', 1, 0);
    pick.target = kSeqS1;
    ASSERT_TRUE(editorHost.Session().PickOutputLine(pick));
    EXPECT_FALSE(Controller(*s1).IsExpandedMode());
    EXPECT_TRUE(s1->IsModified());
    EXPECT_EQ(Stored(kS1Code), stored);

    s1->GetModel()->Undo();
    s1->SetModifiedFlag(FALSE);
    ASSERT_TRUE(editorHost.Session().PickOutputLine(pick));
    EXPECT_TRUE(Controller(*s1).IsExpandedMode());
    EXPECT_EQ(Controller(*s1).GetCaretLine(), 4);
    EXPECT_EQ(Stored(kS1Code), stored);
    EXPECT_TRUE(host.MessageBoxes().empty());
    EXPECT_TRUE(host.Errors().empty());
}

// The header line can be looked at but not typed over, pasted into or cut,
// and opens no context menu; below it everything works.
TEST_F(ControllerSEQTest, TheHeaderLineIsKeptFromChange)
{
    CQuillDoc* doc = Open(kSeqS1);
    CControllerSEQ& controller = Controller(*doc);
    const std::string shown = Shown(*doc);
    controller.MoveCaret(0, 3, FALSE);
    EXPECT_TRUE(KeyTaken(*doc, 'A'));
    EXPECT_TRUE(KeyTaken(*doc, VK_DELETE));
    for (UINT key : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_HOME, VK_SHIFT})
        EXPECT_FALSE(KeyTaken(*doc, key)) << key;
    MSG shiftUp{};
    shiftUp.message = WM_KEYUP;
    shiftUp.wParam = VK_SHIFT;
    controller.PreTranslateMessage(&shiftUp);
    host.PutClipboard(CF_TEXT, "X := 1;\r\n");
    Command(*doc, ID_EDIT_PASTE);
    controller.SetSelection({{0, 0}, {0, 5}});
    Command(*doc, ID_EDIT_CUT);
    EXPECT_EQ(Shown(*doc), shown);
    MSG rightUp{};
    rightUp.message = WM_RBUTTONUP;
    EXPECT_TRUE(controller.PreTranslateMessage(&rightUp));

    controller.MoveCaret(52, 0, FALSE);
    EXPECT_FALSE(KeyTaken(*doc, 'A'));
    Command(*doc, ID_EDIT_PASTE);
    EXPECT_NE(Shown(*doc).find("\xBA\r\nX := 1;\r\nEND_ACTION\r\n"), std::string::npos);

    Command(*doc, ID_EDIT_SELECT_ALL);
    SECEditLineColPair all;
    ASSERT_TRUE(controller.GetSelection(all, FALSE));
    EXPECT_EQ(all.start.nLine, 1);
    EXPECT_EQ(all.start.nCol, 0);
    EXPECT_EQ(all.end.nLine, controller.GetLineCount() - 1);
}

// A compile stopped by a link whose template is not valid (a question its
// code does not use) shows its two messages and writes one Compile-tab line
// naming the link and its line, the template and the question; the line leads
// to the template's code.
TEST_F(ControllerSEQTest, ACompileStoppedByAnInvalidTemplateSaysWhichQuestionOnTheCompileTab)
{
    Write([&] {
        COidHandle<CpoPObject> templ = Handle(kRampTemplate);
        COidHandle<CpoPObject> question =
            objsvc::CreateObject(objsvc::snapshot::kClassQuestion, "ST Substitution Question", "SPARE", 0, templ);
        templ->GetConnectionParam(kCnxSubstitutions).Connect(question->GetConnectionParam("CNX_Template"));
        COidHandle<CpoSTTemplate>(templ)->SetTemplateInvalid();
    });
    CQuillDoc* doc = Open(kSeqS1);
    Command(*doc, ID_TOOLS_SYNTAX_CHECK_AND_COMPILE);
    std::vector<UINT> reported;
    for (const auto& error : host.Errors())
        reported.push_back(error.text.find("Template Editor") != std::string::npos ? 253 : 0);
    EXPECT_NE(std::find(reported.begin(), reported.end(), 253u), reported.end());
    ASSERT_EQ(host.OutputLines().size(), 1u);
    const afx::OutputLine& line = host.OutputLines()[0];
    EXPECT_EQ(line.tab, "Compile");
    EXPECT_EQ(line.text, "S1 SEQL Code line 3: link S1_RAMP: the template RAMP_TMPL is not valid: its code does not "
                         "use the question SPARE.");
    EXPECT_EQ(line.target, kRampCode);
}

// The header line, a link line and read-only code take the keys that would
// change their text and no other: the bookmark, search, command and copy keys
// work there as anywhere (F2 from the header line reaches the bookmark).
TEST_F(ControllerSEQTest, ProtectedTextTakesOnlyTheKeysThatChangeIt)
{
    CQuillDoc* doc = Open(kSeqS1);
    CControllerSEQ& controller = Controller(*doc);
    CQuillView* view = doc->GetCodeView();
    const std::string shown = Shown(*doc);
    ASSERT_EQ(shown.find("\r\n\xF0"), shown.find("\r\n", shown.find("\r\n") + 2)) << "line 2 opens a link block";
    constexpr int kBookmark = 40;
    doc->GetModel()->SetItemDataFlag(kBookmark, SECEDIT_BOOKMARK);
    auto withControl = [&](auto pressed) {
        MSG down = afx::MakeKeyMessage(view, WM_KEYDOWN, VK_CONTROL);
        AfxDeliverMessage(down);
        const auto result = pressed();
        MSG up = afx::MakeKeyMessage(view, WM_KEYUP, VK_CONTROL);
        AfxDeliverMessage(up);
        return result;
    };
    struct Place {
        const char* name;
        int line;
        bool readOnly;
    };
    for (const Place& place : {Place{"header", 0, false}, Place{"link line", 2, false}, Place{"read-only", 5, true}}) {
        doc->SetReadOnly(place.readOnly);
        controller.MoveCaret(place.line, 3, FALSE);
        for (UINT key : {VK_F1 + 5, VK_F1 + 4, VK_F1 + 11, UINT(VK_ESCAPE), UINT(VK_INSERT), UINT(VK_PRIOR)})
            EXPECT_FALSE(KeyTaken(*doc, key)) << place.name << " " << key;
        for (UINT key : {UINT(VK_SPACE), VK_F1 + 3})
            EXPECT_FALSE(withControl([&] { return KeyTaken(*doc, key); })) << place.name << " Ctrl+" << key;
        host.EmptyClipboard();
        controller.SetSelection({{place.line, 3}, {place.line, 5}});
        withControl([&] { return AfxDeliverKeystroke(view, 'C', 0), 0; });
        // Inside a link line the copy widens to the whole block, in the link format.
        EXPECT_TRUE(host.ClipboardContent(CF_TEXT) ||
                    host.ClipboardContent(RegisterClipboardFormat(quill::links::kLinkClipboardFormatName)))
            << place.name << ": Ctrl+C copies";
        withControl([&] { return AfxDeliverKeystroke(view, VK_END, 0), 0; });
        EXPECT_EQ(controller.GetCaretLine(), controller.GetLineCount() - 1) << place.name << ": Ctrl+End";
        controller.MoveCaret(place.line, 3, FALSE);
        for (auto [key, ch] : {std::pair<UINT, char>{'X', 'x'}, {VK_OEM_TYPED, ';'}, {VK_SPACE, ' '}, {VK_RETURN, '\r'},
                               {VK_TAB, '\t'}, {VK_BACK, 0}, {VK_DELETE, 0}})
            AfxDeliverKeystroke(view, key, static_cast<unsigned char>(ch));
        EXPECT_EQ(Shown(*doc), shown) << place.name;
        AfxDeliverKeystroke(view, VK_F2, 0);
        EXPECT_EQ(controller.GetCaretLine(), kBookmark) << place.name << ": F2 goes to the bookmark";
    }
    doc->SetReadOnly(false);
    controller.MoveCaret(1, 0, FALSE);
    AfxDeliverKeystroke(view, VK_BACK, 0);
    EXPECT_EQ(Shown(*doc), shown) << "the line below is not joined to the header";
}

// A block whose code object exists but is empty opens with its header, so
// that code can be typed below it; the save stores both.
TEST_F(ControllerSEQTest, AnEmptyCodeObjectGetsItsHeader)
{
    SetStored(kS1Code, "");
    CQuillDoc* doc = Open(kSeqS1);
    EXPECT_EQ(Shown(*doc), "(* S1 *)\r\n");
    Controller(*doc).MoveCaret(1, 0, FALSE);
    for (char c : std::string("STEP A:"))
        Controller(*doc).OnChar(static_cast<unsigned char>(c), 1, 0);
    ASSERT_EQ(doc->OnFileSave(), S_OK);
    EXPECT_EQ(Stored(kS1Code), "(* S1 *)\r\nSTEP A:");
}

// Clipboard text with a question marker, or with a link that has a raised
// question, is refused with its message; nothing is pasted.
TEST_F(ControllerSEQTest, PasteRefusesQuestionsAndRaisedQuestions)
{
    Write([&] {
        COidHandle<CpoSTReference> link(Handle(kS1Pid));
        std::vector<snap::Answer> answers = link->GetAnswers();
        answers.erase(answers.begin());
        link->SetAnswers(answers);
    });
    CQuillDoc* doc = Open(kSeqS1);
    Controller(*doc).MoveCaret(52, 0, FALSE);
    const std::string shown = Shown(*doc);
    const struct {
        std::string clipboard;
        UINT message;
    } cases[] = {
        {"X := \xA4" "RATE\xA4;\r\n", IDS_CLIPBOARD_HAS_QUESTIONS},
        {"\r\n" + StoredLink(kS1Ramp, true) + "\r\n" + StoredLink(kS1Pid, false) + "\r\n", IDS_CLIPBOARD_HAS_RAISED_QUESTIONS},
    };
    for (const auto& c : cases) {
        host.ClearRecords();
        host.PutClipboard(CF_TEXT, c.clipboard);
        Command(*doc, ID_EDIT_PASTE);
        EXPECT_EQ(Reports(c.message), 1) << c.message;
        EXPECT_EQ(Shown(*doc), shown);
    }
}

// Expanded and Last Clean Compile exclude each other; Last Clean Compile
// needs a clean compile and shows its source read-only until it is left.
TEST_F(ControllerSEQTest, ViewModesExcludeEachOther)
{
    CQuillDoc* doc = Open(kSeqS1);
    EXPECT_FALSE(Update(*doc, ID_VIEW_LAST_CLEAN_COMPILE).m_bEnabled) << "no clean compile yet";
    Command(*doc, ID_TOOLS_SYNTAX_CHECK_AND_COMPILE);
    EXPECT_TRUE(Update(*doc, ID_VIEW_LAST_CLEAN_COMPILE).m_bEnabled);

    Command(*doc, ID_VIEW_EXPANDED);
    EXPECT_FALSE(Update(*doc, ID_VIEW_LAST_CLEAN_COMPILE).m_bEnabled);
    Command(*doc, ID_VIEW_EXPANDED);

    const std::string shown = Shown(*doc);
    Command(*doc, ID_VIEW_LAST_CLEAN_COMPILE);
    ASSERT_TRUE(Controller(*doc).IsLastCleanCompileMode());
    EXPECT_TRUE(doc->IsReadOnly());
    EXPECT_EQ(Shown(*doc), shown) << "the source compiled is the code shown";
    EXPECT_EQ(Parameter(kSeqS1, "SourceCodeCompiled"), "1") << "a look saves nothing";
    EXPECT_FALSE(Update(*doc, ID_VIEW_EXPANDED).m_bEnabled);
    EXPECT_EQ(Update(*doc, ID_VIEW_LAST_CLEAN_COMPILE).m_nCheck, 1);
    EXPECT_FALSE(Update(*doc, ID_TOOLS_SYNTAX_CHECK).m_bEnabled);

    Command(*doc, ID_VIEW_LAST_CLEAN_COMPILE);
    EXPECT_FALSE(Controller(*doc).IsLastCleanCompileMode());
    EXPECT_FALSE(doc->IsReadOnly());
    EXPECT_EQ(Shown(*doc), shown);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(PrivateTemp()) / "CompilationStatus.tmp"));
}

// Save As ASCII File in the last clean compile mode writes that source with
// its links as their code and stays in the mode, read-only.
TEST_F(ControllerSEQTest, ExportInTheLastCleanCompileModeStaysThere)
{
    CQuillDoc* doc = Open(kSeqS1);
    Command(*doc, ID_TOOLS_SYNTAX_CHECK_AND_COMPILE);
    const std::string expanded = FileParameter(kSeqS1, "ExpandedST");
    Command(*doc, ID_VIEW_LAST_CLEAN_COMPILE);
    ASSERT_TRUE(Controller(*doc).IsLastCleanCompileMode());
    const std::string shown = Shown(*doc);
    const std::string exportPath = dir.File("clean.txt");
    host.QueueFileDialogAnswer(exportPath);
    doc->OnCmdMsg(ID_FILE_SAVE_AS_ASCII, CN_COMMAND, nullptr, nullptr);

    EXPECT_TRUE(Controller(*doc).IsLastCleanCompileMode());
    EXPECT_FALSE(Controller(*doc).IsExpandedMode());
    EXPECT_TRUE(doc->IsReadOnly());
    EXPECT_EQ(Shown(*doc), shown);
    std::ifstream file(exportPath, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, expanded);
    EXPECT_TRUE(host.MessageBoxes().empty());
}

// The Tools menu offers compiling and every link command, enabled as the
// selected link allows; the View menu the two view modes.
TEST_F(ControllerSEQTest, MenusOfferCompilingTheViewModesAndTheLinkCommands)
{
    CQuillDoc* doc = Open(kSeqS1);
    CControllerSEQ& controller = Controller(*doc);
    auto tools = [&] {
        CMenu menu;
        menu.CreatePopupMenu();
        controller.AddToolsMenuItems(&menu);
        return afx::DescribeMenu(menu);
    };
    EXPECT_EQ(tools(), "-\nSyntax Check...\tShift+F7 [1014]\nSyntax Check and Compile...\tF7 [1015]\n-\n"
                       "Instance Wizard... [1019]\nModify Template Reference... [1020]\nConvert Link to Code... [1021]\n"
                       "Expand/Collapse Template... [1028]\n");
    // The link commands are enabled by the selected link: none without one,
    // all for a link whose template is valid and of the link's version.
    auto enabled = [&] {
        std::string states;
        for (UINT id : {ID_TOOLS_MODIFY_REFERENCE, ID_TOOLS_CONVERT_LINK, ID_TOOLS_EXPAND_COLLAPSE})
            states += Update(*doc, id).m_bEnabled ? '1' : '0';
        return states;
    };
    EXPECT_EQ(enabled(), "000");
    controller.MoveCaret(4, 4, FALSE);
    links::SelectLinksAfterClick(controller);
    EXPECT_EQ(enabled(), "111");
    doc->SetReadOnly(true);
    EXPECT_EQ(enabled(), "000") << "read-only code";
    doc->SetReadOnly(false);
    CMenu view;
    view.CreatePopupMenu();
    controller.AddViewMenuItems(&view);
    EXPECT_EQ(afx::DescribeMenu(view), "-\nExpanded [1011]\nLast Clean Compile [1045]\nEdit Here [33050]\n");
}

// Editor Options on a SEQ block stores its colour file in the block.
TEST_F(ControllerSEQTest, SyntaxColorFileTravelsBothWays)
{
    CQuillDoc* doc = Open(kSeqS1);
    CMemFile file;
    file.Attach("[ST  ]\r\nLanguage=SEQ\r\nTabSize=3\r\n");
    ASSERT_EQ(Controller(*doc).TransferSyntaxColorFile(file, 2), S_OK);
    CMemFile back;
    ASSERT_EQ(Controller(*doc).TransferSyntaxColorFile(back, 1), S_OK);
    EXPECT_EQ(back.Data(), "[ST  ]\r\nLanguage=SEQ\r\nTabSize=3\r\n");
    std::string stored;
    objsvc::RunTransaction("DocTest", objsvc::TransMode::Read, std::nullopt, OBJSVC_HERE("DocTest"),
                           [&](CTransToken&) { COidHandle<CpoSEQ>(Handle(kSeqS1))->GetSyntaxColorFile(stored); });
    EXPECT_EQ(stored, back.Data());
}

// Print Expanded offers the compile results that exist and preselects the
// last of them; Print prints it through the view and the editor shows its
// own text again, its temporary files gone.
TEST_F(ControllerSEQTest, PrintExpandedOffersWhatTheLastCleanCompileLeft)
{
    CQuillDoc* doc = Open(kSeqS1);
    Write([&] { COidHandle<CpoST>(Handle(kSeqS1))->SetFileParm("1  ONLY\r\n", "LineNumbers"); });
    auto run = [&](std::vector<hostui::DialogAction> actions) {
        auto dialog = std::make_unique<CPrintExpanded>(doc->GetCodeView());
        dialog->m_pDocument = doc;
        host.QueueDialogScript(IDD_PRINT_EXPANDED, std::move(actions));
        dialog->DoModal();
        return dialog;
    };
    auto only = run({hostui::DialogAction::Click(IDC_PRINT_EXPANDED_LINKS), hostui::DialogAction::Click(IDC_PRINT)});
    EXPECT_EQ(only->GetCheckedRadioButton(IDC_PRINT_LINE_NUMBERS, IDC_PRINT_CROSS_REFERENCE), IDC_PRINT_LINE_NUMBERS);
    EXPECT_FALSE(only->GetDlgItem(IDC_PRINT_CROSS_REFERENCE)->IsWindowEnabled());
    EXPECT_EQ(host.Dialogs().back().actionsAccepted, (std::vector<bool>{false, true}));
    ASSERT_EQ(host.PrintJobs().size(), 1u);
    EXPECT_EQ(host.PrintJobs()[0].text, "1  ONLY\r\n");

    Command(*doc, ID_TOOLS_SYNTAX_CHECK_AND_COMPILE);
    const std::string shown = Shown(*doc);
    auto all = run({});
    EXPECT_EQ(all->GetOption(), 3) << "the last result found is preselected";
    EXPECT_EQ(all->GetCheckedRadioButton(IDC_PRINT_LINE_NUMBERS, IDC_PRINT_CROSS_REFERENCE), IDC_PRINT_CROSS_REFERENCE);
    run({hostui::DialogAction::Click(IDC_PRINT_EXPANDED_LINKS), hostui::DialogAction::Click(IDC_PRINT)});
    ASSERT_EQ(host.PrintJobs().size(), 2u);
    EXPECT_EQ(host.PrintJobs()[1].text, FileParameter(kSeqS1, "ExpandedST"));
    EXPECT_EQ(Shown(*doc), shown);
    EXPECT_FALSE(doc->IsModified());

    // The printed text never enters the editor: its text, caret, scroll
    // position and undo history are as before.
    CControllerSEQ& controller = Controller(*doc);
    controller.MoveCaret(52, 0, FALSE);
    controller.OnChar('x', 1, 0);
    controller.SetTopLine(30);
    const std::string typed = Shown(*doc);
    run({hostui::DialogAction::Click(IDC_PRINT_LINE_NUMBERS), hostui::DialogAction::Click(IDC_PRINT)});
    ASSERT_EQ(host.PrintJobs().size(), 3u);
    EXPECT_EQ(Shown(*doc), typed);
    EXPECT_EQ(controller.GetCaretLine(), 52);
    EXPECT_EQ(controller.GetCaretCol(), 1);
    EXPECT_EQ(controller.GetTopLine(), 30);
    EXPECT_TRUE(doc->IsModified());
    Command(*doc, ID_EDIT_UNDO);
    EXPECT_EQ(Shown(*doc), shown) << "the typing is undone";
    for (const char* item : {"LineNumbers.tmp", "ExpandedST.tmp", "CrossReference.tmp"})
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(temp) / item)) << item;
}

}  // namespace
}  // namespace quill::document::test

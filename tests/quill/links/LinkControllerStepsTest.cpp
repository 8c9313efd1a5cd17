// The link controller's keys, clicks, commands and expanded view over an
// editor, a small stand-in document, the scripted host and wizard, and a
// real database.
#include "host/ui/ScriptedHostUi.h"
#include "host/ui/ScriptedWizardUi.h"
#include "platform/afx/MessageBox.h"
#include "platform/edit/SECEditController.h"
#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/Transaction.h"
#include "platform/objsvc/VersionSystem.h"
#include "quill/links/ExpandedView.h"
#include "quill/links/LinkChecks.h"
#include "quill/links/LinkEditCommands.h"
#include "quill/links/LinkKeys.h"
#include "quill/links/LinkReader.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"
#include "tests/quill/links/LinkFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace quill::links {
namespace {

// A document over one editor: the conversions run on the editor's text, the
// caret is kept by line and column, saving is counted.
class StandInDocument : public LinkDocument {
public:
    StandInDocument(SECEditController& editor, std::string codeOid) : m_editor(editor), m_code(std::move(codeOid)) {}

    ReferenceTable& References() override { return references; }
    ReferenceTable& NewReferences() override { return created; }
    ModifiedLinks& ModifiedLinkOriginals() override { return modified; }
    std::string CodeObjectOid() const override { return m_code; }
    // The document's own address names the lock owner, which is why tests release its locks with
    // doc.get().
    const void* LockOwner() const override { return this; }
    MarkerRule CodeMarkerRule() const override { return MarkerRule::Code; }
    // Reads the editor's whole text, converts it in the asked direction through the reference
    // table and writes the result back. The rendering flag counts only on the way to the displayed
    // form; storing does not look at it.
    void ConvertLinks(bool toStored) override
    {
        std::string text;
        m_editor.GetWindowText(text);
        StoreLinkRenderer renderer;
        RecordRewrite result = toStored ? LinksToStoredForm(text, references)
                                        : LinksToDisplayedForm(text, references, renderer,
                                                               expandedRendering ? LinkRendering::ExpandedCode
                                                                                 : LinkRendering::Blocks);
        // Text in which no marker was met is left alone, so the model is not loaded again for
        // nothing.
        if (result.markerMet)
            m_editor.GetEditModel()->SetEditText(result.text);
    }
    void SaveCaretPosition() override { m_caret = m_editor.GetCaret(); }
    void RestoreCaretPosition() override { m_editor.MoveCaret(m_caret.nLine, m_caret.nCol, FALSE); }
    void SetExpandedRendering(bool on) override { expandedRendering = on; }
    void BeginUndoableRebuild() override {}
    void EndUndoableRebuild() override {}
    bool IsReadOnly() const override { return readOnly; }
    void SetReadOnly(bool on) override { readOnly = on; }
    void RefreshObjectNames() override { ++refreshes; }
    bool IsModified() const override { return m_editor.GetEditModel()->IsModified() != FALSE; }
    // Counts every attempt, failed ones too. A failed save leaves the modified flag set, so the
    // text still counts as unsaved.
    bool Save() override
    {
        ++saves;
        if (saveFails)
            return false;
        m_editor.GetEditModel()->SetModified(FALSE);
        return true;
    }
    void Redraw() override {}

    ReferenceTable references, created;
    ModifiedLinks modified;
    bool expandedRendering = false;
    bool readOnly = false;
    bool saveFails = false;
    int saves = 0;
    int refreshes = 0;

private:
    SECEditController& m_editor;
    std::string m_code;
    SECEditLineCol m_caret;
};

// The code "A;", the fixture's link LINK1 shown short, "B;" (lines 0, 1..n, n+1).
class LinkControllerStepsTest : public test::LinkDbTest {
protected:
    void SetUp() override
    {
        LinkDbTest::SetUp();
        ctl.SetModel(&model);
        doc = std::make_unique<StandInDocument>(ctl, code.Stringify());
        Show("A;\r\n" + testsupport::StoredLink(link.GetOid(), true) + "\r\nB;");
        block = ReadShortLink(link.Stringify());
        last = 1 + static_cast<int>(std::count(block.begin(), block.end(), '\n'));
    }
    // Shows stored text as the document does after loading.
    void Show(const std::string& stored)
    {
        // An empty table makes the next conversion a first one, which takes the names and forms
        // from the records. Old entries would otherwise decide the forms.
        doc->references.Clear();
        model.SetEditText(stored);
        doc->ConvertLinks(false);
        // Loading and converting are not edits by the user, so the flag is cleared; tests that
        // check IsModified rely on this start.
        model.SetModified(FALSE);
        ctl.MoveCaret(0, 0, FALSE);
    }
    std::string Text() const
    {
        std::string text;
        model.GetEditText(text);
        return text;
    }
    // Passes one key press to the filter and returns whether it took the key. False means the key
    // is left to the editing component, which is not run here, so the text then stays as it was.
    bool Key(UINT key, bool readOnly = false)
    {
        MSG message;
        message.message = WM_KEYDOWN;
        message.wParam = key;
        return FilterLinkKey(ctl, !readOnly, message);
    }
    // The selection ends at the start of the line below, so it takes in the line break after the
    // block as well.
    void SelectBlock() { ctl.SetSelection({{1, 0}, {last + 1, 0}}); }
    std::string Shown() const { return "A;\r\n" + block + "\r\nB;"; }

    hostui::ScriptedHostUi host;
    hostui::ScriptedWizardUi wizard;
    SECEdit model;
    SECEditController ctl;
    // Declared after the editor, whose reference it holds, so it is destroyed first.
    std::unique_ptr<StandInDocument> doc;
    std::string block;
    int last = 0;
};

TEST_F(LinkControllerStepsTest, LinkLinesRefuseTypingAndJoining)
{
    ASSERT_EQ(Text(), Shown());
    // The cases are typing inside the block, Backspace at its first column, Delete inside it,
    // Backspace at the start of "B;" and Delete at the end of "A;". The second and the last two
    // would join a code line to a link line. The last caret is at column 2 because "A;" is two
    // characters long.
    struct Case {
        int line, col;
        UINT key;
    } refused[] = {
        {3, 5, 'X'}, {1, 0, VK_BACK}, {2, 4, VK_DELETE}, {last + 1, 0, VK_BACK}, {0, 2, VK_DELETE},
    };
    for (const Case& c : refused) {
        ctl.MoveCaret(c.line, c.col, FALSE);
        EXPECT_TRUE(Key(c.key)) << c.line << "," << c.col;
        EXPECT_EQ(Text(), Shown()) << c.line << "," << c.col;
    }
    ctl.MoveCaret(3, 5, FALSE);
    // Shift alone changes no text, so it passes even on a link line.
    EXPECT_FALSE(Key(VK_SHIFT));
    ctl.MoveCaret(last + 1, 2, FALSE);
    EXPECT_FALSE(Key('X'));
    // On a code line the filter deletes by itself and reports the key as taken: the caret stands
    // behind "B;", so the semicolon goes.
    EXPECT_TRUE(Key(VK_BACK));
    // Text the user may not change refuses Backspace and Delete and leaves
    // every other key to the editing component, which moves and copies.
    EXPECT_TRUE(Key(VK_BACK, true));
    EXPECT_TRUE(Key(VK_DELETE, true));
    EXPECT_FALSE(Key('X', true));
    EXPECT_FALSE(Key(VK_NEXT, true));
    // Only the one writable Backspace has changed the text; the read-only ones were taken without
    // any effect.
    EXPECT_EQ(Text(), "A;\r\n" + block + "\r\nB");
    EXPECT_TRUE(model.IsModified());
}

TEST_F(LinkControllerStepsTest, BackspaceAndDeleteTakeAQuestionMarkerWhole)
{
    // The marker fills columns 2 to 6. Backspace works from column 7, just behind it, and Delete
    // from column 2, just before it; either one removes all five characters and leaves the two
    // spaces.
    model.SetEditText("x \xA4TAG\xA4 y");
    ctl.MoveCaret(0, 7, FALSE);
    EXPECT_TRUE(Key(VK_BACK));
    EXPECT_EQ(Text(), "x  y");
    model.SetEditText("x \xA4TAG\xA4 y");
    ctl.MoveCaret(0, 2, FALSE);
    EXPECT_TRUE(Key(VK_DELETE));
    EXPECT_EQ(Text(), "x  y");
    model.SetEditText("x \xA4TAG\xA4 y");
    // Column 4 is inside the marker, where removing one character would break it, so both keys are
    // taken and nothing changes.
    ctl.MoveCaret(0, 4, FALSE);
    EXPECT_TRUE(Key(VK_BACK));
    EXPECT_TRUE(Key(VK_DELETE));
    EXPECT_EQ(Text(), "x \xA4TAG\xA4 y");
}

TEST_F(LinkControllerStepsTest, ClicksSelectWholeBlocks)
{
    // A bare caret inside the block grows into a selection of the whole block, which the name
    // lookup then accepts.
    ctl.MoveCaret(4, 3, FALSE);
    SelectLinksAfterClick(ctl);
    EXPECT_TRUE(IsWholeLinkSelected(ctl));
    EXPECT_EQ(SelectedLinkOid(ctl, doc->references), link.Stringify());

    ctl.SetSelection({{0, 1}, {3, 2}});
    SelectLinksAfterClick(ctl);
    EXPECT_EQ(ctl.GetSelText(), ";\r\n" + block + "\r\n");

    // A selection that touches no link line is left as it is and gives no identifier.
    ctl.SetSelection({{0, 0}, {0, 1}});
    SelectLinksAfterClick(ctl);
    EXPECT_EQ(ctl.GetSelText(), "A");
    EXPECT_EQ(SelectedLinkOid(ctl, doc->references), "");
}

TEST_F(LinkControllerStepsTest, InstanceWizardInsertsALinkOrCode)
{
    ctl.MoveCaret(0, 2, FALSE);
    // A cancelled wizard must leave both the text and the modified flag untouched.
    wizard.QueueCancel();
    InsertInstance(ctl, *doc, 0);
    EXPECT_EQ(Text(), Shown());
    EXPECT_FALSE(model.IsModified());

    wizard.QueueChoice(hostsvc::WizardChoice{"INNER", false, {{"RATE", "9"}}, ""});
    InsertInstance(ctl, *doc, 0);
    // The code goes in with a line break on both sides. The caret was at the end of "A;", so the
    // break that already followed it now makes an empty line before the block.
    EXPECT_EQ(Text(), "A;\r\nRATE := 9;\r\n\r\n" + block + "\r\nB;");
    EXPECT_TRUE(model.IsModified());

    // The name asked for is already in the table, so the new link is entered as LINK11. It joins
    // both tables and is shown short.
    wizard.QueueChoice(hostsvc::WizardChoice{"INNER", true, {{"RATE", "9"}}, "LINK1"});
    InsertInstance(ctl, *doc, 1);
    ASSERT_EQ(doc->created.Size(), 1u);
    EXPECT_EQ(doc->created[0].name, "LINK11");
    EXPECT_EQ(doc->references.Size(), 2u);
    EXPECT_NE(Text().find("\r\n" + ReadShortLink(doc->created[0].oid) + "\r\n"), std::string::npos);
    EXPECT_EQ(wizard.Requests().back().option, 1);
}

TEST_F(LinkControllerStepsTest, ModifyShowsNewAnswersAndName)
{
    // This leaves the link behind its template's version. Modifying goes ahead all the same,
    // without a report, while converting to code is refused in that state.
    outer->SetTemplateValid();
    SelectBlock();
    wizard.QueueChoice(hostsvc::WizardChoice{"", true, {{"TAG", "LIC200"}}, "RENAMED"});
    ModifyLink(ctl, *doc, 0);
    EXPECT_EQ(doc->references[0].name, "RENAMED");
    // The block is drawn again from the database, so the same text proves that the answer and the
    // name were stored in the link as well as shown.
    EXPECT_EQ(Text(), "A;\r\n" + ReadShortLink(link.Stringify()) + "\r\nB;");
    EXPECT_NE(Text().find("TAG-> LIC200"), std::string::npos);
    EXPECT_NE(Text().find("-> Reference Link Name: RENAMED"), std::string::npos);
    EXPECT_TRUE(model.IsModified());
    EXPECT_TRUE(sink.reports.empty());
}

TEST_F(LinkControllerStepsTest, ConvertReplacesTheBlockOnlyWithItsCode)
{
    // Validity is tested before the version: the first try stops at the invalid template. Once the
    // template is valid again its version has moved on, and the second try stops there.
    outer->SetTemplateInvalid();
    SelectBlock();
    ConvertLinkToCode(ctl, *doc);
    outer->SetTemplateValid();
    ConvertLinkToCode(ctl, *doc);
    ModifyLink(ctl, *doc, 0); // a cancelled modify still brings nothing
    EXPECT_EQ(Text(), Shown());
    ASSERT_EQ(sink.reports.size(), 2u);
    EXPECT_EQ(sink.reports[0].text, LoadString(IDS_TEMPLATE_INVALID));
    EXPECT_EQ(sink.reports[0].level, kLevelTemplate);
    EXPECT_EQ(sink.reports[1].text, LoadString(IDS_TEMPLATE_MODIFIED));

    // With equal versions both checks pass, so the next failure can come only from the expansion,
    // which cannot take a link locked by another owner.
    link->SetTemplateVersion(outer->GetVersion());
    int otherEditor = 0;
    ASSERT_EQ(CVersionSystem::GetInstance()->LockObject(link, &otherEditor, 1, 0, 0, 0), S_OK);
    SelectBlock();
    ConvertLinkToCode(ctl, *doc);
    EXPECT_EQ(Text(), Shown()); // the expansion failed: the link stays
    EXPECT_EQ(sink.reports.back().text, LoadString(IDS_EXPAND_LINK_FAILED));
    CpoMiniLocksMngr::GetInstance()->EditorMiniUnLock(&otherEditor);

    SelectBlock();
    ConvertLinkToCode(ctl, *doc);
    // The replaced selection held the block and its line break. The new text is a line break, the
    // generated code, which ends in its own break, and one more break.
    EXPECT_EQ(Text(), "A;\r\n\r\n" + kExpanded + "\r\nB;");
    // A conversion that succeeds keeps the link locked for the document, so the test gives the
    // lock back.
    CpoMiniLocksMngr::GetInstance()->EditorMiniUnLock(doc.get());
}

TEST_F(LinkControllerStepsTest, ExpandCollapseSwitchesTheForm)
{
    SelectBlock();
    ExpandCollapseLink(ctl, *doc);
    // The form is kept in the table entry, and the text is then drawn from it: the short entry
    // turns long and the block with it.
    EXPECT_FALSE(doc->references[0].isShort);
    EXPECT_EQ(Text(), "A;\r\n" + ExpandLink(link.Stringify()) + "\r\nB;");
    ctl.SetSelection({{0, 0}, {0, 2}});
    ExpandCollapseLink(ctl, *doc); // no name: every link stays as it was
    EXPECT_FALSE(doc->references[0].isShort);
    EXPECT_TRUE(model.IsModified());
}

TEST_F(LinkControllerStepsTest, AllLinksLongKeepsTheirForms)
{
    std::vector<bool> saved;
    ShowAllLinksLong(*doc, saved);
    // The forms are saved before the entries are switched to long, so the list holds the old
    // value, short, for the one link.
    EXPECT_EQ(saved, std::vector<bool>{true});
    EXPECT_FALSE(doc->references[0].isShort);
    EXPECT_EQ(Text(), "A;\r\n" + ExpandLink(link.Stringify()) + "\r\nB;");
}

TEST_F(LinkControllerStepsTest, ExpandedViewShowsCodeReadOnlyAndComesBack)
{
    bool expanded = false;
    std::string saved;
    // The state refers to these two variables, so the mode and the saved text carry over from one
    // call to the next.
    ExpandedViewState state{expanded, saved};

    model.SetModified(TRUE);
    // Unsaved text needs a yes before the view changes. A no neither saves nor switches.
    host.QueueMessageBoxAnswer(IDNO);
    ToggleExpandedView(ctl, *doc, state);
    EXPECT_FALSE(expanded);
    EXPECT_EQ(doc->saves, 0);
    ASSERT_EQ(host.MessageBoxes().size(), 1u);
    EXPECT_EQ(host.MessageBoxes()[0].text, LoadString(IDS_SAVE_BEFORE_EXPANDED));
    EXPECT_EQ(host.MessageBoxes()[0].type, MB_YESNO | MB_ICONEXCLAMATION);

    host.QueueMessageBoxAnswer(IDYES);
    // A yes is not enough when saving fails: the view stays and the text remains modified.
    doc->saveFails = true;
    ToggleExpandedView(ctl, *doc, state);
    EXPECT_FALSE(expanded);
    EXPECT_TRUE(model.IsModified());

    doc->saveFails = false;
    host.QueueMessageBoxAnswer(IDYES);
    ToggleExpandedView(ctl, *doc, state);
    ASSERT_TRUE(expanded);
    EXPECT_EQ(Text(), "A;\r\n" + kExpanded + "\r\nB;");
    EXPECT_TRUE(doc->readOnly);
    EXPECT_FALSE(model.IsModified());
    // The text shown before the switch is kept aside, and leaving the view brings it back.
    EXPECT_EQ(saved, Shown());

    // On the way back the read-only state is taken from the code object, not simply switched off.
    // It stays on here and is cleared in the later round, when the object is writable.
    code->SetReadOnly(true);
    ToggleExpandedView(ctl, *doc, state);
    EXPECT_FALSE(expanded);
    EXPECT_EQ(Text(), Shown());
    EXPECT_TRUE(doc->readOnly); // the object is read-only
    EXPECT_EQ(doc->refreshes, 1);

    code->SetReadOnly(false);
    doc->saveFails = true; // nothing to save: the mode is shown all the same
    ToggleExpandedView(ctl, *doc, state);
    EXPECT_TRUE(expanded);
    ToggleExpandedView(ctl, *doc, state);
    EXPECT_FALSE(doc->readOnly);
    EXPECT_TRUE(sink.reports.empty());
}

TEST_F(LinkControllerStepsTest, ExpandedViewNeedsLinksThatPassTheirChecks)
{
    bool expanded = false;
    std::string saved;
    // The links are checked before anything is switched, so one invalid template keeps the whole
    // document in its normal view.
    outer->SetTemplateInvalid();
    ToggleExpandedView(ctl, *doc, {expanded, saved});
    EXPECT_FALSE(expanded);
    EXPECT_EQ(sink.reports.back().text, LoadString(IDS_TEMPLATE_INVALID));

    // Text without a link has nothing to expand and is refused with a message of its own.
    Show("A;");
    ToggleExpandedView(ctl, *doc, {expanded, saved});
    EXPECT_FALSE(expanded);
    EXPECT_EQ(sink.reports.back().text, LoadString(IDS_NO_LINKS_FOR_EXPANDED));
    EXPECT_EQ(doc->saves, 0);
}

// A database failure inside a link check or an expansion is told once, with
// the operation's own message, not also as the bracket's raw text.
TEST_F(LinkControllerStepsTest, ADatabaseFailureInALinkStepIsToldOnce)
{
    // Equal versions let the conversion case get past its checks and reach the expansion that is
    // meant to fail.
    link->SetTemplateVersion(outer->GetVersion());
    const struct {
        const char* transaction;
        UINT message;
        std::function<void()> run;
    } cases[] = {
        {"IsTemplateValid", IDS_TEMPLATE_VALIDITY_FAILED, [&] { EXPECT_FALSE(IsTemplateValid(link, false)); }},
        {"IsVersionSame", IDS_TEMPLATE_VERSION_FAILED, [&] { EXPECT_FALSE(IsVersionSame(link)); }},
        {"DynCast", IDS_DYNAMIC_CAST_FAILED,
         [&] {
             COidHandle<CpoSTReference> reference;
             EXPECT_FALSE(DynCast(link, reference));
         }},
        {"ExpandLink", IDS_EXPAND_LINK_FAILED, [&] { ExpandLink(link.Stringify()); }},
        {"ExpandLink", IDS_EXPAND_LINK_FAILED,
         [&] {
             SelectBlock();
             ConvertLinkToCode(ctl, *doc);
             EXPECT_EQ(Text(), Shown()) << "the block stays";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.transaction);
        sink.reports.clear();
        const std::string failing = c.transaction;
        // Throws only in the transaction named by the case; the others run normally, so the
        // failure hits the step under test.
        objsvc::SetTransactionFaultHook([&](const std::string& name, int) {
            if (name == failing)
                throw CObjectStoreException("disk gone");
        });
        c.run();
        // The hook is removed before the assertion, since a failed ASSERT leaves the test at once
        // and would keep a hook that refers to dead locals.
        objsvc::SetTransactionFaultHook(nullptr);
        ASSERT_EQ(sink.reports.size(), 1u);
        EXPECT_NE(sink.reports[0].text.find(LoadString(c.message)), std::string::npos) << sink.reports[0].text;
    }
    CpoMiniLocksMngr::GetInstance()->EditorMiniUnLock(doc.get());
}

// Generated code that holds a marker byte is not put into the code: the
// block stays and the user is told.
TEST_F(LinkControllerStepsTest, ConvertRefusesGeneratedCodeWithAMarkerByte)
{
    // 0xBA is the byte that closes a link block, so within code it could be read as the end of a
    // link.
    outer->SetCode("X := 1; (* N\xBA 5 *)\r\n");
    outer->SetTemplateValid();
    // Valid and of equal version, the template passes both checks, and the refusal can only come
    // from the generated text.
    link->SetTemplateVersion(outer->GetVersion());
    SelectBlock();
    ConvertLinkToCode(ctl, *doc);
    EXPECT_EQ(Text(), Shown());
    EXPECT_TRUE(Reported(IDS_MARKER_BYTE_IN_CODE, kLevelError));
    // The link was taken for the document during the expansion, so its lock is released although
    // the block stayed.
    CpoMiniLocksMngr::GetInstance()->EditorMiniUnLock(doc.get());
}

} // namespace
} // namespace quill::links

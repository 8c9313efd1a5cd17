// The link controller in opened documents: its command table and enable
// rules, and the link commands from command to stored code.
#include "quill/controllers/ControllerTRL.h"

#include "host/ui/ScriptedWizardUi.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/Clipboard.h"
#include "platform/afx/CmdUI.h"
#include "quill/links/LinkClipboardEditing.h"
#include "quill/links/LinkKeys.h"
#include "quill/links/LinkMarkers.h"
#include "quill/resources/CommandIds.h"
#include "tests/quill/document/DocFixture.h"

#include <algorithm>

namespace quill::document::test {
namespace {

// Each test opens a document through the fixture, takes the controller from its code view and
// drives it with command ids or direct mouse and key calls. It then compares the shown text, where
// a link is a block of many lines, with the stored code, where it is one marker line. Link
// commands act on the current selection, so a block must be selected before it is copied or
// converted. Links made since the last save are read from GetNewReferences, and after a save from
// GetReferences.
class ControllerTRLTest : public DocTest {
protected:
    static CControllerTRL& Controller(CQuillDoc& doc)
    {
        auto* controller = dynamic_cast<CControllerTRL*>(doc.GetCodeView()->GetController());
        EXPECT_NE(controller, nullptr);
        return *controller;
    }
    static void Command(CControllerTRL& controller, UINT id)
    {
        controller.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
    }
    static CCmdUI Update(CControllerTRL& controller, UINT id)
    {
        CCmdUI ui(id);
        // FALSE leaves a command without an update handler enabled, so a false m_bEnabled in a
        // test comes from a handler's own rule.
        ui.DoUpdate(&controller, FALSE);
        return ui;
    }
    // Selects the first link block of the document by a click on its first line.
    static void SelectFirstBlock(CQuillDoc& doc)
    {
        CControllerTRL& controller = Controller(doc);
        const std::string text = Shown(doc);
        ASSERT_NE(text.find(links::kLinkStart), std::string::npos);
        const int line = static_cast<int>(std::count(text.begin(), text.begin() + text.find(links::kLinkStart), '\n'));
        controller.MoveCaret(line + 2, 4, FALSE);
        // MoveCaret bypasses the mouse handlers, so the step that widens a click to the whole
        // block is called here.
        links::SelectLinksAfterClick(controller);
    }
    std::vector<COidHandle<CpoPObject>> LinksOf(const std::string& codeOid)
    {
        std::vector<COidHandle<CpoPObject>> links;
        // The connections are read from the database in a transaction of their own, so unsaved
        // edits to the text don't count.
        objsvc::RunTransaction("DocTest", objsvc::TransMode::Read, std::nullopt, OBJSVC_HERE("DocTest"),
                               [&](CTransToken&) { Handle(codeOid)->GetConnectedObjects(kCnxReferences, links); });
        return links;
    }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    hostui::ScriptedWizardUi wizard;
};

TEST_F(ControllerTRLTest, CommandTableAndEnableRules)
{
    CQuillDoc* doc = Open(kFicCode);
    CControllerTRL& controller = Controller(*doc);
    // Registering the same format name again returns the same id, which makes the two values
    // comparable.
    EXPECT_EQ(controller.GetLinkClipboardFormat(), RegisterClipboardFormat("Copy Paste TRL"));
    EXPECT_TRUE(controller.GetShowSelAlways());

    EXPECT_TRUE(Update(controller, ID_EDIT_COPY).m_bEnabled);
    EXPECT_FALSE(Update(controller, ID_EDIT_COPY_REFERENCE_LINK).m_bEnabled);
    // Paste depends on an earlier reference copy, not on the selection; the same check passes once
    // the copy below has run.
    EXPECT_FALSE(Update(controller, ID_EDIT_PASTE_REFERENCE_LINK).m_bEnabled);
    SelectFirstBlock(*doc);
    EXPECT_TRUE(Update(controller, ID_EDIT_COPY_REFERENCE_LINK).m_bEnabled);
    Command(controller, ID_EDIT_COPY_REFERENCE_LINK);
    EXPECT_EQ(links::ReferenceLinkClipboard(), kFicLink + ";LONG;");
    EXPECT_TRUE(Update(controller, ID_EDIT_PASTE_REFERENCE_LINK).m_bEnabled);

    CCmdUI expanded = Update(controller, ID_VIEW_EXPANDED);
    EXPECT_TRUE(expanded.m_bEnabled);
    EXPECT_EQ(expanded.m_nCheck, 0);
    Command(controller, ID_VIEW_EXPANDED);
    EXPECT_EQ(Update(controller, ID_VIEW_EXPANDED).m_nCheck, 1);
    EXPECT_TRUE(doc->IsReadOnly());
    EXPECT_FALSE(Has(Shown(*doc), "\xF0"));

    MSG key;
    key.message = WM_KEYDOWN;
    key.wParam = VK_BACK;
    // TRUE means the key was consumed here and goes no further.
    EXPECT_TRUE(controller.PreTranslateMessage(&key)); // read-only: no deletion
    key.wParam = VK_NEXT;
    EXPECT_FALSE(controller.PreTranslateMessage(&key)); // moving is the editing component's

    Command(controller, ID_VIEW_EXPANDED);
    EXPECT_FALSE(controller.IsExpandedMode());
    EXPECT_FALSE(doc->IsReadOnly());
    EXPECT_TRUE(Has(Shown(*doc), "-> Reference Link Name: FIC101_PID"));
    EXPECT_TRUE(host.Errors().empty());
}

TEST_F(ControllerTRLTest, ClicksAndDragsSelectWholeBlocks)
{
    CQuillDoc* doc = Open(kFicCode);
    CControllerTRL& controller = Controller(*doc);
    // Points of the view scrolled to the top (each caret move scrolls it).
    auto at = [&](int line, int col) {
        controller.SetTopLine(0);
        return controller.LineColToPoint({line, col}, nullptr);
    };

    controller.OnLButtonDown(0, at(4, 6));
    controller.OnLButtonUp(0, at(4, 6));
    const std::string block = controller.GetSelText();
    EXPECT_TRUE(controller.IsWholeLinkSelected(block));
    EXPECT_EQ(controller.GetSelectedLinkOid(block), kFicLink);

    controller.OnLButtonDown(0, at(0, 3));
    EXPECT_EQ(controller.GetSelText(), "");
    controller.OnMouseMove(MK_LBUTTON, at(3, 2));
    controller.OnLButtonUp(0, at(3, 2));
    const std::string text = Shown(*doc);
    EXPECT_EQ(controller.GetSelText(), text.substr(3, text.find(block) + block.size() - 3));
}

TEST_F(ControllerTRLTest, ALockedObjectStaysReadOnlyAfterTheExpandedView)
{
    // The lock is stored before the document opens. Leaving the expanded view must therefore
    // restore the object's own state, not simply make the document writable.
    Write([&] { Handle(kFicCode)->SetReadOnly(true); });
    CQuillDoc* doc = Open(kFicCode);
    ASSERT_TRUE(doc->IsReadOnly());
    Command(Controller(*doc), ID_VIEW_EXPANDED);
    EXPECT_TRUE(Controller(*doc).IsExpandedMode());
    Command(Controller(*doc), ID_VIEW_EXPANDED);
    EXPECT_FALSE(Controller(*doc).IsExpandedMode());
    EXPECT_TRUE(doc->IsReadOnly());
    EXPECT_TRUE(Has(Shown(*doc), "-> Reference Link Name: FIC101_PID"));
}

TEST_F(ControllerTRLTest, CopiedLinksArePastedAsNewLinksAndSaved)
{
    CQuillDoc* fic = Open(kFicCode);
    CQuillDoc* seq = Open(kSeqS1);
    SelectFirstBlock(*fic);
    Command(Controller(*fic), ID_EDIT_COPY);
    CControllerTRL& target = Controller(*seq);
    target.MoveCaret(1, 0, FALSE);
    Command(target, ID_EDIT_PASTE);
    Command(target, ID_EDIT_PASTE);
    ASSERT_EQ(seq->GetNewReferences().Size(), 2u);
    EXPECT_EQ(seq->GetNewReferences()[0].name, "FIC101_PID");
    // The first paste took the name, so the second gets a number appended.
    EXPECT_EQ(seq->GetNewReferences()[1].name, "FIC101_PID1");

    ASSERT_EQ(seq->OnFileSave(), S_OK);
    const std::string stored = Stored(kS1Code);
    const std::string first = seq->GetReferences()[0].oid;
    // Each paste brings CR LF, the link, CR LF and the line end copied after the block.
    EXPECT_EQ(stored.find("\r\n" + StoredLink(first, false) + "\r\n\r\n\r\n" +
                          StoredLink(seq->GetReferences()[1].oid, false) + "\r\n\r\n"),
              std::string("(* Monitor sequence S1 *)\r\n").size());
    // The two links S1 already had plus the two pasted ones. The source keeps its single link
    // because pasting makes new objects.
    EXPECT_EQ(LinksOf(kS1Code).size(), 4u);
    EXPECT_EQ(LinksOf(kFicCode).size(), 1u);
}

TEST_F(ControllerTRLTest, InsertConvertAndSave)
{
    CQuillDoc* doc = Open(kFicCode);
    CControllerTRL& controller = Controller(*doc);
    // At the very top the new link precedes the existing one, so SelectFirstBlock picks it for the
    // conversion.
    controller.MoveCaret(0, 0, FALSE);
    wizard.QueueChoice(hostsvc::WizardChoice{"RAMP_TMPL", true, {{"RATE", "0.5"}, {"ENABLE", "RUN"}}, ""});
    controller.InsertInstance(0);
    ASSERT_EQ(doc->GetNewReferences().Size(), 1u);
    // The oid is kept now because the link can't be looked up through the document once it is
    // converted and saved.
    const std::string made = doc->GetNewReferences()[0].oid;
    EXPECT_EQ(doc->GetNewReferences()[0].name, "RAMP_TMPL");

    SelectFirstBlock(*doc);
    ASSERT_EQ(controller.GetSelectedLinkOid(controller.GetSelText()), made);
    Command(controller, ID_TOOLS_CONVERT_LINK);
    EXPECT_FALSE(Has(Shown(*doc), "-> Reference Link Name: RAMP_TMPL"));
    EXPECT_TRUE(Has(Shown(*doc), "0.5"));
    ASSERT_EQ(doc->OnFileSave(), S_OK);
    EXPECT_FALSE(Exists(made)); // the text no longer names it
    // Removing the converted link must leave the other link's marker line in place.
    EXPECT_TRUE(Has(Stored(kFicCode), StoredLink(kFicLink, false)));
}

} // namespace
} // namespace quill::document::test

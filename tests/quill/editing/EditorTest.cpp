// The controllers, the model and the view in documents of the demo
// configuration: controller and language by kind, enable rules and rights,
// typing, pasting into text objects, colouring, find, drawing and the pane.
#include "tests/quill/document/DocFixture.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/Clipboard.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/File.h"
#include "platform/afx/Messages.h"
#include "platform/afx/RecordingSurface.h"
#include "platform/edit/SECStatusBar.h"
#include "platform/objsvc/Settings.h"
#include "quill/controllers/ControllerSEQ.h"
#include "quill/controllers/ControllerTemplate.h"
#include "quill/controllers/ControllerText.h"
#include "quill/editing/ControllerRegistry.h"
#include "quill/editing/LanguageFile.h"
#include "quill/editing/QuillController.h"
#include "quill/links/LinkBlock.h"
#include "quill/resources/CommandIds.h"
#include "quill/resources/DialogIds.h"
#include "quill/resources/StringIds.h"

#include <cstdint>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

namespace quill::document::test {
namespace {

// The helpers work through the view's own controller and through routed messages, so a test sees
// the same enable rules, rights checks and key handling that a menu or a keyboard would meet.
class EditorTest : public DocTest {
protected:
    static CQuillController* Controller(CQuillDoc* doc) { return doc->GetCodeView()->GetQuillController(); }
    // The state an update rule gives command `id`.
    static CCmdUI State(CQuillController* ctl, UINT id)
    {
        // A fresh CCmdUI is made for each query, so no state is carried over from an earlier one.
        // The result of OnCmdMsg is dropped: for a command nobody handles, the caller gets the
        // state CCmdUI was built with.
        CCmdUI ui(id);
        ctl->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return ui;
    }
    static void TypeChar(CQuillDoc* doc, char c)
    {
        // The key goes through message delivery and not straight to OnChar. The cast keeps bytes
        // from 0x80 up from turning negative where char is signed, so 0xF0 arrives as 240.
        MSG msg = afx::MakeCharMessage(doc->GetCodeView(), static_cast<unsigned char>(c));
        AfxDeliverMessage(msg);
    }
};

TEST_F(EditorTest, EachKindGetsItsControllerAndLanguageFile)
{
    // `language` has three meanings here: a null pointer skips the language checks, an empty
    // string expects a controller without a language or colour file, and a name expects a
    // temporary copy called after it.
    struct Case {
        std::string oid;
        const char* language;
    } cases[] = {{kFicCode, ""}, {kRampCode, nullptr}, {kSeqS1, nullptr}, {kNotes, "TEXT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oid);
        CQuillDoc* doc = Open(c.oid);
        CQuillController* ctl = Controller(doc);
        const int kind = doc->GetCodeView()->GetObjectKind();
        // Each check compares the cast with the kind, so it fails both when the right controller
        // is missing and when the wrong one is used. ST code and SEQ blocks share the SEQ
        // controller.
        EXPECT_EQ(dynamic_cast<CControllerTemplate*>(ctl) != nullptr, kind == kKindSTTemplate);
        EXPECT_EQ(dynamic_cast<CControllerText*>(ctl) != nullptr, kind == kKindTextObject);
        EXPECT_EQ(dynamic_cast<CControllerSEQ*>(ctl) != nullptr, kind == kKindSTCode || kind == kKindSEQBlock);
        EXPECT_TRUE(quill::ControllerRegistry::Contains(ctl));
        if (c.language == nullptr)
            continue;  // the template and SEQ controllers read their own colour files
        EXPECT_EQ(ctl->GetLanguageName(), c.language);
        if (kind == kKindSTCode) {
            EXPECT_EQ(ctl->GetConfigFile(), "");
            continue;
        }
        // For the text object this is PrivateTemp() followed by "/TEXT.tmp".
        EXPECT_EQ(ctl->GetConfigFile(), PrivateTemp() + "/" + c.language + ".tmp");
        std::string written;
        ASSERT_TRUE(afx::ReadWholeFile(ctl->GetConfigFile(), written));
        // rfind with start position 0 can match at the very beginning alone, so this tests a
        // prefix: the copy has to start with "[TEXT".
        EXPECT_EQ(written.rfind(std::string("[") + c.language, 0), 0u) << "a copy of the stored colour file";
    }
}

// Temporary files go to a folder of the process's own, that nobody else may
// enter: a name planted in TEMP (a FIFO that would block a read for ever)
// is never opened.
TEST_F(EditorTest, TemporaryFilesLieInAPrivateFolder)
{
    // The FIFO must be in place before the document opens, since opening is what writes the colour
    // file. It bears the very name the editor uses, TEXT.tmp, but lies in TEMP itself.
    ASSERT_EQ(mkfifo((std::filesystem::path(temp) / "TEXT.tmp").c_str(), 0666), 0);
    CQuillDoc* doc = Open(kNotes);
    ASSERT_NE(doc, nullptr);
    const std::string folder = PrivateTemp();
    EXPECT_EQ(Controller(doc)->GetConfigFile(), folder + "/TEXT.tmp");
    // owner_all is mode 0700. Comparing for equality makes the test fail on any additional bit for
    // the group or for others, not just on a missing owner bit.
    EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all);
    EXPECT_TRUE(host.Errors().empty());

}

TEST_F(EditorTest, FirstActivationSwitchesTheLanguageOnce)
{
    CQuillDoc* doc = Open(kNotes);
    CQuillView* view = doc->GetCodeView();
    view->OnActivateView(TRUE, view, nullptr);
    EXPECT_STREQ(doc->GetModel()->GetLangId(), "TEXT");
    EXPECT_EQ(doc->GetModel()->GetLinkColourIndex(), 6);
    EXPECT_EQ(doc->GetModel()->GetQuestionColourIndex(), 7);
    // The language is changed by hand so that a repeated switch would show: if the second
    // activation set the language again, the model would be back at TEXT.
    doc->GetModel()->SetLanguage("SEQL");
    view->OnActivateView(TRUE, view, nullptr);
    EXPECT_STREQ(doc->GetModel()->GetLangId(), "SEQL");
}

TEST_F(EditorTest, SharedEnableRules)
{
    CQuillDoc* doc = Open(kSeqS1);
    CQuillController* ctl = Controller(doc);
    EXPECT_TRUE(State(ctl, ID_EDIT_FIND).m_bEnabled);
    EXPECT_TRUE(State(ctl, quill::ID_EDIT_FIND_REPLACE).m_bEnabled);
    EXPECT_TRUE(State(ctl, quill::ID_TOOLS_EDITOR_OPTIONS).m_bEnabled);
    EXPECT_TRUE(State(ctl, quill::ID_TOOLS_INSTANCE_WIZARD).m_bEnabled);
    EXPECT_TRUE(State(ctl, ID_FILE_PRINT_SETUP).m_bEnabled);
    // A caret move that does not extend the selection leaves nothing selected, which is the
    // condition the Cut rule is asked about.
    ctl->MoveCaret(0, 0, FALSE);
    EXPECT_FALSE(State(ctl, ID_EDIT_CUT).m_bEnabled) << "nothing selected";

    CQuillDoc* locked = Open(kLockedCode);
    CQuillController* readOnly = Controller(locked);
    for (UINT id : {quill::ID_EDIT_FIND_REPLACE, quill::ID_TOOLS_EDITOR_OPTIONS, quill::ID_TOOLS_INSTANCE_WIZARD,
                    ID_EDIT_PASTE, ID_EDIT_CUT})
        EXPECT_FALSE(State(readOnly, id).m_bEnabled) << id;
    // Find changes nothing in the text, so it stays available in a read-only document, unlike the
    // commands in the loop above.
    EXPECT_TRUE(State(readOnly, ID_EDIT_FIND).m_bEnabled);

    CQuillDoc* notes = Open(kNotes);
    CQuillController* text = Controller(notes);
    for (UINT id : {quill::ID_FILE_PRINT_EXPANDED, quill::ID_VIEW_EXPANDED, quill::ID_VIEW_LAST_CLEAN_COMPILE,
                    quill::ID_TOOLS_SCOPE_PARAMETERS, quill::ID_TOOLS_SYNTAX_CHECK,
                    quill::ID_TOOLS_SYNTAX_CHECK_AND_COMPILE, quill::ID_TOOLS_COMPILE,
                    quill::ID_VIEW_SUBSTITUTION_MANAGER})
        EXPECT_FALSE(State(text, id).m_bEnabled) << id;
    text->SetSelection({{0, 0}, {0, 2}}, 1);
    EXPECT_TRUE(State(text, ID_EDIT_CUT).m_bEnabled);
    EXPECT_TRUE(State(text, ID_EDIT_PASTE).m_bEnabled);
}

TEST_F(EditorTest, RightsDecideCutPasteAndTyping)
{
    CQuillDoc* doc = Open(kNotes);
    CQuillController* ctl = Controller(doc);
    const std::string before = Shown(*doc);
    // The user is switched after the document was opened, so the rules below pass only if the
    // right is looked up when it is needed and not remembered from the opening.
    objsvc::SetSetting("USER", "viewer");
    ctl->SetSelection({{0, 0}, {0, 2}}, 1);
    EXPECT_FALSE(State(ctl, ID_EDIT_CUT).m_bEnabled);
    EXPECT_FALSE(State(ctl, ID_EDIT_PASTE).m_bEnabled);
    // The selection is dropped first, so a key that got through would show as an insertion at the
    // start. The caret stays there for the second attempt, which expects "x" in front of the old
    // text.
    ctl->MoveCaret(0, 0, FALSE);
    TypeChar(doc, 'x');
    EXPECT_EQ(Shown(*doc), before);
    EXPECT_TRUE(host.MessageBoxes().empty());
    EXPECT_TRUE(host.Errors().empty());

    objsvc::ClearSetting("USER");
    TypeChar(doc, 'x');
    EXPECT_EQ(Shown(*doc), "x" + before);
    // The qualified call bypasses virtual dispatch and reads the base class's flag, whatever
    // CQuillDoc itself answers for IsModified.
    EXPECT_TRUE(doc->CDocument::IsModified()) << "the change reached the document";
}

// A right taken away while a document is open (or a login the database does
// not know): the document still shows as editable, but no command, key or
// save changes anything, even when a command reaches its handler without
// its enable rule (a shortcut, a stale menu).
TEST_F(EditorTest, EveryChangeNeedsTheWriteRightAtTheMomentOfTheChange)
{
    const UINT changes[] = {ID_EDIT_CUT, ID_EDIT_PASTE, ID_EDIT_UNDO, ID_EDIT_REDO, ID_EDIT_FIND_REPLACE,
                            ID_EDIT_PASTE_REFERENCE_LINK, ID_TOOLS_EDITOR_OPTIONS, ID_TOOLS_INSTANCE_WIZARD,
                            ID_TOOLS_MODIFY_REFERENCE, ID_TOOLS_CONVERT_LINK, ID_TOOLS_EXPAND_COLLAPSE,
                            ID_TOOLS_SYNTAX_CHECK_AND_COMPILE, ID_TOOLS_SCOPE_PARAMETERS};
    for (const std::string& oid : {kFicCode, kPidCode, kSeqS1, kNotes}) {
        SCOPED_TRACE(oid);
        CQuillDoc* doc = Open(oid);
        CQuillController* ctl = Controller(doc);
        const std::string shown = Shown(*doc);
        const std::string stored = Stored(doc->GetObjectOid());
        ctl->SetSelection({{0, 0}, {0, 3}}, 1);
        // The length of 3 takes in the terminating zero after "zz". With text on the clipboard, a
        // Paste that slipped through would alter the document instead of finding nothing to
        // insert.
        host.PutClipboard(CF_TEXT, std::string("zz", 3));
        ctl->MoveCaret(0, 0, FALSE);
        // Typing a key and undoing it leaves the text equal to `shown` but gives Redo a step to
        // repeat, so an unguarded Redo would be noticed.
        TypeChar(doc, 'x');
        ctl->OnEditUndo();
        objsvc::SetSetting("USER", "viewer");
        for (UINT id : changes) {
            SCOPED_TRACE(id);
            // The selection is set anew for each command, because an earlier handler may have
            // moved it and Cut needs something to remove.
            ctl->SetSelection({{0, 0}, {0, 3}}, 1);
            EXPECT_FALSE(State(ctl, id).m_bEnabled);
            // The command is sent although its rule has just said no, so the handler has to refuse
            // by itself.
            ctl->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
            EXPECT_EQ(Shown(*doc), shown);
        }
        for (UINT key : {VK_BACK, VK_DELETE}) {
            // Positions count from zero, so this is the second character of the second line. At
            // column 1 Backspace has a character of the same line to its left.
            ctl->MoveCaret(1, 1, FALSE);
            MSG msg = afx::MakeKeyMessage(doc->GetCodeView(), WM_KEYDOWN, key);
            AfxDeliverMessage(msg);
        }
        EXPECT_EQ(Shown(*doc), shown);
        // No edit got through, so the document is marked as modified by hand. That way the refusal
        // is tested for a document with something to save, and the stored text is compared
        // afterwards.
        doc->SetModifiedFlag(TRUE);
        EXPECT_NE(doc->OnFileSave(), S_OK);
        EXPECT_EQ(Stored(doc->GetObjectOid()), stored);
        // The setting outlives the document, so it has to be cleared before the next round opens
        // its object and makes its trial edit as the normal user.
        objsvc::ClearSetting("USER");
        doc->SetModifiedFlag(FALSE);
    }
}

TEST_F(EditorTest, PasteIntoATemplateIsRefusedWhileTheClipboardHoldsALink)
{
    CQuillDoc* doc = Open(kRampCode);
    CQuillController* ctl = Controller(doc);
    // Clipboard strings carry their terminating zero, hence the explicit lengths: "plain" has 5
    // characters and is put as 6 bytes, and the link below has 4 letters, two marker bytes and the
    // zero, 7 in all.
    host.PutClipboard(CF_TEXT, std::string("plain", 6));
    EXPECT_TRUE(State(ctl, ID_EDIT_PASTE).m_bEnabled);
    // The clipboard is not emptied first, so the plain text is still there beside the link. The
    // link alone decides, and Paste is disabled.
    host.PutClipboard(ctl->GetLinkClipboardFormat(), std::string("\xF0link\xBA", 7));
    EXPECT_FALSE(State(ctl, ID_EDIT_PASTE).m_bEnabled);
    host.SetClipboardOpenFails(true);
    host.EmptyClipboard();
    EXPECT_FALSE(State(ctl, ID_EDIT_PASTE).m_bEnabled);
}

TEST_F(EditorTest, TextObjectsRefuseLinksOnPaste)
{
    CQuillDoc* doc = Open(kNotes);
    auto* ctl = dynamic_cast<CControllerText*>(Controller(doc));
    ASSERT_NE(ctl, nullptr);
    const std::string before = Shown(*doc);
    const std::string refusal = LoadString(IDS_CLIPBOARD_HAS_LINKS);
    // The literals are split because a hex escape takes in every hex digit that follows: "\xF0b"
    // would be read as one escape, not as 0xF0 and b. The first clip holds a lone opening byte,
    // the second a complete record of 14 bytes plus the zero, and both must be refused.
    for (const std::string& clip : {std::string("a\xF0" "b", 4), std::string("\xF0" "1-000;SHORT;\xBA", 15)}) {
        // Earlier errors are cleared so that the count of 1 below belongs to this clip alone.
        host.ClearRecords();
        host.EmptyClipboard();
        host.PutClipboard(CF_TEXT, clip);
        ctl->PasteText();
        EXPECT_EQ(Shown(*doc), before);
        ASSERT_EQ(host.Errors().size(), 1u);
        EXPECT_EQ(host.Errors()[0].text, refusal);
    }
    host.ClearRecords();
    host.EmptyClipboard();
    // The text put next is harmless by itself. The single error shows that the link format is
    // looked at first and that the paste does not fall back to the text.
    host.PutClipboard(ctl->GetLinkClipboardFormat(), std::string("\xF0rec\xBA", 6));
    host.PutClipboard(CF_TEXT, std::string("plain", 6));
    ctl->PasteText();
    EXPECT_EQ(host.Errors().size(), 1u) << "the link payload comes first";

    host.ClearRecords();
    host.EmptyClipboard();
    // An empty clipboard is not an error: nothing is inserted and nothing is reported.
    ctl->PasteText();
    EXPECT_TRUE(host.Errors().empty());
    EXPECT_EQ(Shown(*doc), before);

    // Text without links still goes in at the caret, which shows that the refusals above came from
    // the links. The zero counted in the 7 bytes does not reach the document.
    host.PutClipboard(CF_TEXT, std::string("plain ", 7));
    ctl->MoveCaret(0, 0, FALSE);
    ctl->PasteText();
    EXPECT_EQ(Shown(*doc), "plain " + before);
}

TEST_F(EditorTest, ReadOnlyCodeIsDrawnOnGrey)
{
    CQuillDoc* doc = Open(kLockedCode);
    afx::RecordingSurface surface;
    doc->GetCodeView()->Draw(&surface);
    bool grey = false;
    // Text drawn left of this edge belongs to the gutter and may have another background, so the
    // colour check leaves it out.
    const int gutter = Controller(doc)->GetGutterWidth();
    for (const afx::DrawCall& call : surface.Calls()) {
        if (call.kind == afx::DrawCall::Kind::Text && call.rect.left >= gutter) {
            EXPECT_EQ(call.colours.background, RGB(210, 210, 210)) << call.text;
        }
        // The fill is looked for separately, because text on grey alone would not prove that the
        // area around the characters is grey too.
        grey = grey || (call.kind == afx::DrawCall::Kind::Fill && call.colours.background == RGB(210, 210, 210));
    }
    EXPECT_TRUE(grey);
}

TEST_F(EditorTest, LinkLinesAreDrawnInTheLinkColour)
{
    for (const std::string& oid : {kSeqS1, kFicCode}) {
        SCOPED_TRACE(oid);
        CQuillDoc* doc = Open(oid);
        CQuillView* view = doc->GetCodeView();
        // Activation comes before drawing because it is what switches the model to the object's
        // language, and the colours follow from that.
        view->OnActivateView(TRUE, view, nullptr);
        afx::RecordingSurface surface;
        view->Draw(&surface);
        CQuillController* ctl = Controller(doc);
        const COLORREF linkColour = RGB(0x80, 0, 0);
        int linkRuns = 0;
        for (const afx::DrawCall& call : surface.Calls()) {
            if (call.kind != afx::DrawCall::Kind::Text || call.rect.left < ctl->GetGutterWidth())
                continue;
            const int line = call.rect.top / ctl->CellSize().cy + ctl->GetTopLine();
            // Comparing the two conditions checks both directions: a link line in another colour
            // fails, and so does an ordinary line in the link colour.
            EXPECT_EQ(call.colours.foreground == linkColour, ctl->IsLinkLine(line)) << line << " " << call.text;
            linkRuns += ctl->IsLinkLine(line) ? 1 : 0;
        }
        // Without this the loop would also pass if no link line had been drawn at all.
        EXPECT_GT(linkRuns, 0);
        CloseQuietly(doc);
    }
}

// ST code names no language of its own: it is coloured in the built-in ST
// language, as is an object whose colour file names a language nobody knows.
TEST_F(EditorTest, STCodeIsColouredInTheBuiltInSTLanguage)
{
    CQuillDoc* doc = Open(kFicCode);
    CQuillView* view = doc->GetCodeView();
    view->OnActivateView(TRUE, view, nullptr);
    // The controller's own language name is empty for this kind, so the "ST" seen here is supplied
    // on activation by the view.
    EXPECT_STREQ(doc->GetModel()->GetLangId(), "ST");
    EXPECT_GE(doc->GetModel()->GetLangPtr()->KeywordColor("end_if"), 0);
    // An unknown name falls back to ST, while a known one is returned unchanged.
    EXPECT_EQ(quill::ViewLanguageName("NOSUCH"), "ST");
    EXPECT_EQ(quill::ViewLanguageName("SEQL"), "SEQL");
}

TEST_F(EditorTest, StatusPaneShowsTheCaretAndFitsItsText)
{
    CQuillDoc* doc = Open(kNotes);
    CQuillController* ctl = Controller(doc);
    SECStatusBar bar;
    ASSERT_TRUE(bar.Create(nullptr, "status", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 20), nullptr, 2));
    const UINT panes[] = {ID_SEPARATOR, quill::ID_INDICATOR_LINE_COL};
    bar.SetIndicators(panes, 2);
    // The caret counts from zero and the pane from one, so (1, 3) reads "Ln 2, Col 4". The move
    // has to come before the update, which takes the text from the caret's current place.
    ctl->MoveCaret(1, 3, FALSE);
    bar.OnUpdateCmdUI(ctl, FALSE);
    EXPECT_EQ(bar.GetPaneText(1), "Ln 2, Col 4");
    UINT id = 0, style = 0;
    int width = 0;
    bar.GetPaneInfo(1, id, style, width);
    // The pane was created without regard to this text, so equal widths show that the update
    // resized it to fit.
    EXPECT_EQ(width, bar.TextWidth("Ln 2, Col 4"));
}

TEST_F(EditorTest, PointOfALinePastTheEndUsesHalfTheLine)
{
    CQuillDoc* doc = Open(kNotes);
    CQuillController* ctl = Controller(doc);
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "line\r\n";
    doc->GetModel()->SetEditText(text + "last");
    EXPECT_EQ(ctl->LineColToPoint({40, 0}, nullptr).y, ctl->LineColToPoint({20, 0}, nullptr).y);
}

TEST(CutThroughSeparator, DropsEverythingUpToTheSeparatorsFirstCharacter)
{
    std::string text = "name;rest";
    // The semicolon is at index 4. That index is returned, and the string is changed in place to
    // what follows it.
    EXPECT_EQ(CQuillController::CutThroughSeparator(text, ";"), 4);
    EXPECT_EQ(text, "rest");
    text = "a->b";
    // The whole separator is searched for, but the cut goes just one character past its start:
    // "->" is found at 1, "a-" is dropped and ">b" remains.
    EXPECT_EQ(CQuillController::CutThroughSeparator(text, "->"), 1);
    EXPECT_EQ(text, ">b");
    // A separator that does not occur gives -1 and leaves the string alone, so a caller can tell
    // this from a match at index 0.
    EXPECT_EQ(CQuillController::CutThroughSeparator(text, "|"), -1);
    EXPECT_EQ(text, ">b");
}

// The callback hands a change to every live controller, and one that closes
// its editor while the change goes round does not keep the next from hearing.
TEST_F(EditorTest, OutsideChangesReachEveryLiveController)
{
    CQuillDoc* notes = Open(kNotes);
    CQuillDoc* ramp = Open(kRampCode);
    ASSERT_NE(notes, nullptr);
    ASSERT_NE(ramp, nullptr);
    // The new name is written before the callback runs, because the controller can only show what
    // the database already holds.
    Write([&] { Handle(kNotes)->SetName("Renamed"); });
    CQuillController::NotificationCallback(*store, 1, 2, kNotes);
    EXPECT_NE(notes->GetTitle().find("Renamed"), std::string::npos);
    // This call closes the notes editor, so `notes` must not be used after it. The checks below go
    // through the template's document list and through `ramp`, which has to be the one document
    // left.
    CQuillController::NotificationCallback(*store, 1, 4, kNotes);
    EXPECT_FALSE(quill::ControllerRegistry::Contains(nullptr));
    EXPECT_EQ(codeTemplate->GetDocuments().size(), 1u);
    EXPECT_TRUE(quill::ControllerRegistry::Contains(Controller(ramp)));
}

TEST_F(EditorTest, EditorOptionsStoreTheTabSizeInTheTextObject)
{
    CQuillDoc* doc = Open(kNotes);
    // The script is queued before the command, since the dialog runs inside AfxExecuteCommand and
    // takes its answers from the queue.
    host.QueueDialogScript(IDD_EDITOR_OPTIONS, {hostui::DialogAction::Type(426, "8"), hostui::DialogAction::Click(IDOK)});
    AfxExecuteCommand(Controller(doc), quill::ID_TOOLS_EDITOR_OPTIONS);
    EXPECT_TRUE(host.Errors().empty());
    std::string stored;
    objsvc::RunTransaction("ReadColours", objsvc::TransMode::Read, std::nullopt, OBJSVC_HERE("EditorTest"),
                           [&](CTransToken&) {
                               COidHandle<CpoTextObject> notes;
                               // ASSERT_EQ leaves just this lambda, not the test. If the object
                               // cannot be found, `stored` stays empty and the TabSize check below
                               // fails as well.
                               ASSERT_EQ(notes.DeStringify(kNotes), S_OK);
                               notes->GetSyntaxColorFile(stored);
                           });
    EXPECT_NE(stored.find("TabSize=8"), std::string::npos) << stored;
    // The stored file and the open model are checked separately, as either could be updated
    // without the other.
    EXPECT_EQ(doc->GetModel()->GetLangPtr()->GetTabSize(), 8);
}

// Template code keeps its language with its template.
TEST_F(EditorTest, EditorOptionsStoreTheTabSizeInTheTemplate)
{
    CQuillDoc* doc = Open(kRampCode);
    host.QueueDialogScript(IDD_EDITOR_OPTIONS, {hostui::DialogAction::Type(426, "5"), hostui::DialogAction::Click(IDOK)});
    AfxExecuteCommand(Controller(doc), quill::ID_TOOLS_EDITOR_OPTIONS);
    EXPECT_TRUE(host.Errors().empty());
    std::string stored;
    objsvc::RunTransaction("ReadColours", objsvc::TransMode::Read, std::nullopt, OBJSVC_HERE("EditorTest"),
                           [&](CTransToken&) {
                               // The colour file is read from the template object, not from the
                               // code object that was opened, since that is where the option has
                               // to end up.
                               COidHandle<CpoSTTemplate> ramp;
                               ASSERT_EQ(ramp.DeStringify("1-000-0000-00000010"), S_OK);
                               ramp->GetSyntaxColorFile(stored);
                           });
    EXPECT_NE(stored.find("TabSize=5"), std::string::npos) << stored;
}

TEST_F(EditorTest, EditorOptionsOfSTCodeStoreNothing)
{
    CQuillDoc* doc = Open(kFicCode);
    host.QueueDialogScript(IDD_EDITOR_OPTIONS, {hostui::DialogAction::Type(426, "6"), hostui::DialogAction::Click(IDOK)});
    AfxExecuteCommand(Controller(doc), quill::ID_TOOLS_EDITOR_OPTIONS);
    // The new size takes effect in the open view although storing it fails, so the user gets both
    // the setting and exactly one error.
    EXPECT_EQ(doc->GetModel()->GetLangPtr()->GetTabSize(), 6) << "the open view keeps the setting";
    ASSERT_EQ(host.Errors().size(), 1u);
    const std::string& text = host.Errors()[0].text;
    EXPECT_TRUE(text == "Failed to write language to  language configuration ini file" ||
                text == LoadString(IDS_CONFIG_READ_FAILED))
        << text;
}

TEST_F(EditorTest, ActivationSwitchesTheLineColumnPane)
{
    SECStatusBar bar;
    ASSERT_TRUE(bar.Create(nullptr, "status", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 20), nullptr, 2));
    const UINT panes[] = {ID_SEPARATOR, quill::ID_INDICATOR_LINE_COL};
    bar.SetIndicators(panes, 2);
    // The bar has to be attached before the view is activated, because activation reaches the pane
    // through the main frame.
    mainFrame.SetMessageBar(&bar);
    CQuillView* view = Open(kNotes)->GetCodeView();
    view->OnActivateView(TRUE, view, nullptr);
    EXPECT_EQ(bar.GetPaneStyle(1), 0u);
    // Deactivation is tried twice, here with a view named as the next active one and below with
    // none. The pane has to end in the same style both times, so it is activated again in between.
    view->OnActivateView(FALSE, view, view);
    EXPECT_EQ(bar.GetPaneStyle(1), 0x04000100u);
    view->OnActivateView(TRUE, view, nullptr);
    view->OnActivateView(FALSE, nullptr, view);
    EXPECT_EQ(bar.GetPaneStyle(1), 0x04000100u);
    // `bar` is a local object and the frame outlives it, so the pointer is taken back before the
    // test returns.
    mainFrame.SetMessageBar(nullptr);
}


// The font and colour dialog's choices apply to the open view at once, in
// every kind (ST code keeps them for the open view only, and says that it
// cannot store them); a text object stays without keyword colouring.
TEST_F(EditorTest, KeywordColoringAppliesToTheOpenView)
{
    for (const std::string& oid : {std::string(kFicCode), std::string(kNotes)}) {
        SCOPED_TRACE(oid);
        CQuillDoc* doc = Open(oid);
        // The switch is remembered before the dialog runs and compared afterwards, so the test
        // holds for both kinds, whichever value each starts with.
        const BOOL coloring = doc->GetModel()->GetSyntaxColoring();
        host.QueueDialogScript(IDD_EDITOR_OPTIONS, {hostui::DialogAction::Click(500), hostui::DialogAction::Click(IDOK)});
        // This second dialog is opened from within the first, so its script must also be waiting
        // before the command starts. The colour is typed with red first: FF0000 becomes RGB(255,
        // 0, 0), which a COLORREF holds as 0x0000FF.
        host.QueueDialogScript(22700, {hostui::DialogAction::Type(1102, "FF0000"), hostui::DialogAction::Click(1101),
                                       hostui::DialogAction::Type(1108, "14"), hostui::DialogAction::Click(IDOK)});
        AfxExecuteCommand(Controller(doc), quill::ID_TOOLS_EDITOR_OPTIONS);
        const SECEditLangConfig* lang = doc->GetModel()->GetLangPtr();
        EXPECT_EQ(lang->GetFontSize(), 14);
        EXPECT_EQ(lang->GetColor(0)->foreground, RGB(255, 0, 0));
        EXPECT_EQ(doc->GetModel()->GetSyntaxColoring(), coloring);
        // `lang` points into this document's model, so the checks on it have to be finished before
        // the document closes.
        doc->OnCloseDocument();
    }
}

} // namespace
} // namespace quill::document::test

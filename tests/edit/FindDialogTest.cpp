/*
 * Plays scripted user actions in the find and replace dialogs of an edit controller and checks the
 * selection, the text and the message boxes that follow. A test queues a script under a dialog's
 * id and then calls ShowFindReplaceDlg, with TRUE for the find dialog and FALSE for the replace
 * dialog; the script has to be queued before that call. Search text and options live in a state
 * shared by all controllers, so a second dialog in the same test starts with the choices of the
 * first.
 */
#include "EditFixture.h"

#include "platform/edit/SECEditFindReplace.h"

namespace {

using hostui::DialogAction;
using namespace secedit;

// Loads a text with "level" in three spellings and once as part of "Level2", so that case, whole
// words and plain matching each give different results.
class FindDialog : public EditFixture {
protected:
    void SetUp() override
    {
        EditFixture::SetUp();
        model.SetEditText("level := 1;\r\nLevel2 := level;\r\nx := LEVEL;");
        // The state is static and would carry options such as whole word or regular expression
        // over from an earlier test, so it is set back to its defaults through the reference.
        SECEditFindReplaceState& state = SECEditController::GetFindReplaceState();
        state = SECEditFindReplaceState();
    }
    // Gives an empty string when no box has come up, since back() must not be called on an empty
    // list.
    std::string LastMessage() const { return host.MessageBoxes().empty() ? "" : host.MessageBoxes().back().text; }
};

TEST_F(FindDialog, FindNextSelectsMatchesAndReportsWrapping)
{
    // The caret stands inside the first "level", so the search begins behind its start and passes
    // it over.
    ctl->MoveCaret(0, 1);
    host.QueueDialogScript(IDD_FIND, {DialogAction::Type(IDC_FIND_WHAT, "level"),
                                      DialogAction::Check(IDC_WHOLE_WORD), DialogAction::Click(IDC_FIND_NEXT),
                                      DialogAction::Click(IDC_FIND_NEXT)});
    ctl->ShowFindReplaceDlg(TRUE);
    // Whole words, no case: "level" on line 1, then "LEVEL" on line 2.
    EXPECT_EQ(ctl->GetSelText(), "LEVEL");
    EXPECT_EQ(ctl->GetCaretLine(), 2);
    EXPECT_TRUE(host.MessageBoxes().empty());
    // The selected match becomes the search text of the next dialog.
    // Past the end the search goes on from the top without a box to answer.
    host.QueueDialogScript(IDD_FIND, {DialogAction::Click(IDC_FIND_NEXT)});
    ctl->ShowFindReplaceDlg(TRUE);
    EXPECT_TRUE(host.MessageBoxes().empty()) << LastMessage();
    EXPECT_EQ(ctl->GetSelText(), "level");
    // A match is selected with the caret at its end: the first "level" covers columns 0 to 5.
    EXPECT_EQ(ctl->GetCaret(), SECEditLineCol(0, 5));
    // The shared state must not keep a pointer to a dialog that has closed.
    EXPECT_EQ(SECEditController::GetFindReplaceState().pDialog, nullptr);
    // A search that comes round to the only match has been through the whole text.
    host.QueueDialogScript(IDD_FIND, {DialogAction::Type(IDC_FIND_WHAT, "x"), DialogAction::Click(IDC_FIND_NEXT),
                                      DialogAction::Click(IDC_FIND_NEXT)});
    ctl->ShowFindReplaceDlg(TRUE);
    EXPECT_EQ(LastMessage(), "Finished searching for 'x'.");
    EXPECT_EQ(ctl->GetCaret(), SECEditLineCol(2, 1));
}

TEST_F(FindDialog, AbsentTextAndBadExpressionsAreReported)
{
    host.QueueDialogScript(IDD_FIND, {DialogAction::Type(IDC_FIND_WHAT, "pressure"), DialogAction::Click(IDC_FIND_NEXT),
                                      DialogAction::Type(IDC_FIND_WHAT, "lev(el"), DialogAction::Check(IDC_REGEX),
                                      DialogAction::Click(IDC_FIND_NEXT)});
    ctl->ShowFindReplaceDlg(TRUE);
    // One box comes from each click: the first for text that isn't there, the second for the
    // unclosed parenthesis, which is an error only once the regular expression option is checked.
    ASSERT_EQ(host.MessageBoxes().size(), 2u);
    EXPECT_EQ(host.MessageBoxes()[0].text, "Cannot find the string 'pressure'.");
    EXPECT_NE(host.MessageBoxes()[1].text.find("parenthesis"), std::string::npos) << host.MessageBoxes()[1].text;
}

TEST_F(FindDialog, RegularExpressionUpwards)
{
    ctl->MoveCaret(2, 0);
    host.QueueDialogScript(IDD_FIND, {DialogAction::Type(IDC_FIND_WHAT, "[0-9]+"), DialogAction::Check(IDC_REGEX),
                                      DialogAction::Click(IDC_UP), DialogAction::Click(IDC_FIND_NEXT)});
    ctl->ShowFindReplaceDlg(TRUE);
    EXPECT_EQ(ctl->GetSelText(), "2");
    EXPECT_FALSE(SECEditController::GetFindReplaceState().bForward);
}

TEST_F(FindDialog, MarkAllFlagsEveryLineWithAMatch)
{
    host.QueueDialogScript(IDD_FIND, {DialogAction::Type(IDC_FIND_WHAT, "Level"), DialogAction::Check(IDC_MATCH_CASE),
                                      DialogAction::Click(IDC_MARK_ALL)});
    ctl->ShowFindReplaceDlg(TRUE);
    EXPECT_EQ(model.GetItemData(0), 0u);
    EXPECT_EQ(model.GetItemData(1), SECEDIT_MARKALL);
    EXPECT_EQ(model.GetItemData(2), 0u);
    // The SECEDIT_BOOKMARKS mask covers the flag that Mark All sets, so the line's data goes back
    // to 0.
    model.DeleteAllItemDataFlag(SECEDIT_BOOKMARKS);
    EXPECT_EQ(model.GetItemData(1), 0u);
}

TEST_F(FindDialog, ReplaceAllCountsInDocumentAndSelection)
{
    host.QueueDialogScript(IDD_REPLACE, {DialogAction::Type(IDC_FIND_WHAT, "level"),
                                         DialogAction::Type(IDC_REPLACE_WITH, "Tank_Level"),
                                         DialogAction::Click(IDC_WHOLE_FILE), DialogAction::Click(IDC_REPLACE_ALL)});
    ctl->ShowFindReplaceDlg(FALSE);
    // Case and word limits are off, so "Level2" counts too and becomes "Tank_Level2". The
    // replacement contains the search text itself; the count of 4 shows that inserted text isn't
    // searched again.
    EXPECT_EQ(LastMessage(), "The document has been searched and 4 replacements were made.");
    EXPECT_EQ(Text(), "Tank_Level := 1;\r\nTank_Level2 := Tank_Level;\r\nx := Tank_Level;");
    AfxExecuteCommand(ctl, ID_EDIT_UNDO);  // one step
    EXPECT_EQ(Text(), "level := 1;\r\nLevel2 := level;\r\nx := LEVEL;");

    ctl->SetSelection({{1, 0}, {2, 11}});
    host.QueueDialogScript(IDD_REPLACE, {DialogAction::Type(IDC_FIND_WHAT, ":="), DialogAction::Type(IDC_REPLACE_WITH, "="),
                                         DialogAction::Click(IDC_REPLACE_ALL)});
    ctl->ShowFindReplaceDlg(FALSE);
    EXPECT_EQ(LastMessage(), "The selection has been searched and 2 replacements were made.");
    EXPECT_EQ(Text(), "level := 1;\r\nLevel2 = level;\r\nx = LEVEL;");
    // Each replacement shortens its line by one character, and the selection has to shrink with
    // the text to keep covering the same two lines.
    EXPECT_EQ(ctl->GetSelText(), "Level2 = level;\r\nx = LEVEL;");
}

TEST_F(FindDialog, ReplaceReplacesTheSelectedMatchThenFindsTheNext)
{
    host.QueueDialogScript(IDD_REPLACE, {DialogAction::Type(IDC_FIND_WHAT, "level"), DialogAction::Type(IDC_REPLACE_WITH, "L"),
                                         DialogAction::Check(IDC_MATCH_CASE), DialogAction::Click(IDC_REPLACE),
                                         DialogAction::Click(IDC_REPLACE)});
    ctl->ShowFindReplaceDlg(FALSE);
    EXPECT_EQ(Text(), "L := 1;\r\nLevel2 := level;\r\nx := LEVEL;");
    EXPECT_EQ(ctl->GetSelText(), "level");
    EXPECT_EQ(ctl->GetCaret(), SECEditLineCol(1, 15));
}

TEST_F(FindDialog, RefusedReplacementsChangeNothing)
{
    model.SetReadOnly(TRUE);
    host.QueueDialogScript(IDD_REPLACE, {DialogAction::Type(IDC_FIND_WHAT, "level"), DialogAction::Click(IDC_REPLACE_ALL)});
    ctl->ShowFindReplaceDlg(FALSE);
    EXPECT_EQ(LastMessage(), "Text is read-only. Cannot perform replace.");
    model.SetReadOnly(FALSE);
    // The line is exactly at the limit, and each "x" turned into "yy" would add a character. The
    // unchanged length shows that Replace All left nothing half done.
    model.SetEditText(std::string(SECEDIT_MAX_LINE_LENGTH - 4, 'a') + " x x");
    host.QueueDialogScript(IDD_REPLACE, {DialogAction::Type(IDC_FIND_WHAT, "x"), DialogAction::Type(IDC_REPLACE_WITH, "yy"),
                                         DialogAction::Click(IDC_REPLACE_ALL)});
    ctl->ShowFindReplaceDlg(FALSE);
    EXPECT_EQ(LastMessage(), "Cannot replace text. Line would exceed " + std::to_string(SECEDIT_MAX_LINE_LENGTH)
                                 + " characters.");
    EXPECT_EQ(model.GetLineLength(0), SECEDIT_MAX_LINE_LENGTH);
}

// A model that refuses matches on lines starting with '#', as a program's
// model protects text: Replace All never touches them.
struct ProtectingModel : SECEdit {
    BOOL FindText(int startLine, int startCol, int& foundLine, int& foundCol, const char* text,
                  SECEditFindOptions& options) override
    {
        int line = startLine, col = startCol;
        for (int tries = 0; tries < 100 && SECEdit::FindText(line, col, foundLine, foundCol, text, options); ++tries) {
            std::string lineText;
            GetTextBlock(lineText, foundLine, 0, -1, -1);
            if (lineText.empty() || lineText[0] != '#')
                return TRUE;
            line = foundLine + 1;
            col = 0;
            if (line >= GetLineCount())
                return FALSE;
        }
        return FALSE;
    }
};

TEST(FindDialogHook, ReplaceAllSkipsWhatTheModelRejects)
{
    hostui::ScriptedHostUi host;
    // The model is declared before the view, so the view attached to it is destroyed first.
    ProtectingModel model;
    SECEditView view;
    view.AttachModel(&model);
    ASSERT_TRUE(view.Create(nullptr, "edit", WS_CHILD, CRect(0, 0, 640, 160), nullptr, 1));
    model.SetEditText("a := b;\r\n#a\r\na");
    host.QueueDialogScript(IDD_REPLACE, {DialogAction::Type(IDC_FIND_WHAT, "a"), DialogAction::Type(IDC_REPLACE_WITH, "c"),
                                         DialogAction::Click(IDC_REPLACE_ALL)});
    view.GetController()->ShowFindReplaceDlg(FALSE);
    std::string text;
    model.GetEditText(text);
    EXPECT_EQ(text, "c := b;\r\n#a\r\nc");
    // Three lines contain an "a", but the count must leave out the one the model refused.
    EXPECT_EQ(host.MessageBoxes().back().text, "The document has been searched and 2 replacements were made.");
}

} // namespace

namespace {

TEST_F(FindDialog, RegularExpressionReplacementsUseGroups)
{
    model.SetEditText("Valve_17 := TRUE;\r\nValve_3 := FALSE;");
    // On the first line $1 is "17" and $2 is "TRUE", which gives "SetValve(17, TRUE)". The
    // semicolon isn't part of the match and stays where it is.
    host.QueueDialogScript(IDD_REPLACE, {DialogAction::Type(IDC_FIND_WHAT, "Valve_([0-9]+) := (\\w+)"),
                                         DialogAction::Type(IDC_REPLACE_WITH, "SetValve($1, $2)"),
                                         DialogAction::Check(IDC_REGEX), DialogAction::Click(IDC_REPLACE_ALL)});
    ctl->ShowFindReplaceDlg(FALSE);
    EXPECT_EQ(Text(), "SetValve(17, TRUE);\r\nSetValve(3, FALSE);");
    // The regular expression option is still on from the dialog before, so the script doesn't
    // check it again. The expression has one group, and $9 refers to none.
    host.QueueDialogScript(IDD_REPLACE, {DialogAction::Type(IDC_FIND_WHAT, "(\\d+)"),
                                         DialogAction::Type(IDC_REPLACE_WITH, "$9"),
                                         DialogAction::Click(IDC_REPLACE_ALL)});
    ctl->ShowFindReplaceDlg(FALSE);
    EXPECT_EQ(Text(), "SetValve(17, TRUE);\r\nSetValve(3, FALSE);");  // a bad group changes nothing
    EXPECT_FALSE(LastMessage().empty());
}

} // namespace

// The Go To Line and Editor Options dialogs, worked through the scripted host
// UI on their templates: their checks, messages and effects.
#include "quill/editing/GoToDlg.h"
#include "quill/editing/OptionsDlg.h"

#include "host/ui/ScriptedHostUi.h"
#include "platform/afx/MessageBox.h"
#include "platform/edit/SECEdit.h"
#include "quill/editing/QuillController.h"
#include "quill/links/LinkBlock.h"
#include "quill/resources/CommandIds.h"
#include "quill/resources/DialogIds.h"
#include "quill/resources/ResourceModule.h"
#include "quill/resources/StringIds.h"
#include "quill/resources/StringTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using hostui::DialogAction;

// Plays scripted typing and clicks into the two dialogs and checks what comes out. A test queues
// the actions for a dialog template, builds the dialog and calls DoModal, which works through
// them; the result is then read from the return value, the boxes recorded by the host, and the
// caret or model settings. The script has to be queued before DoModal, and one that runs out with
// the dialog still open yields IDCANCEL. Go-to tests call Load first, while the options tests use
// the model directly.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override { AfxSetResourceHandle(module.get()); }
    // Clears the global handle while the module still exists: fixture members are destroyed after
    // TearDown.
    void TearDown() override { AfxSetResourceHandle(nullptr); }

    void Load(const std::string& text)
    {
        model.SetEditText(text);
        ctl.SetModel(&model);
    }
    // The texts of the message boxes shown so far.
    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> texts;
        for (const auto& box : host.MessageBoxes())
            texts.push_back(box.text);
        return texts;
    }

    hostui::ScriptedHostUi host;
    std::unique_ptr<afx::ResourceModule> module = quill::BuildResourceModule();
    SECEdit model;
    // Declared after the model, so it is destroyed first and never outlives the model it was
    // given.
    CQuillController ctl;
};

// Builds `count` entries joined by CRLF with none after the last, so plain entries give exactly
// `count` lines. Entry `at` is replaced by `middle`, which may itself span lines: ten entries with
// a 15-line block at 3 make 24 lines. The default of -1 matches no entry.
std::string NumberedLines(int count, const std::string& middle = {}, int at = -1)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += "\r\n";
        text += i == at ? middle : "line " + std::to_string(i + 1);
    }
    return text;
}

std::string Block()
{
    quill::links::LinkHeader header;
    header.linkName = "LINK1";
    header.templateName = "TMPL";
    return quill::links::BuildShortLink(header);
}

// The line count of Block(), which has no line break at its end; the caret expectations below
// depend on it.
constexpr int kBlockLines = 15;

TEST_F(DialogTest, GoToClampsTheLineToTheText)
{
    struct Case {
        const char* typed;
        int line;
    } cases[] = {{"0", 0}, {"", 0}, {"7", 6}, {"999999999", 49}};
    Load(NumberedLines(50));
    for (const Case& c : cases) {
        ctl.MoveCaret(20, 3, FALSE);
        host.QueueDialogScript(quill::IDD_GOTO_LINE, {DialogAction::Type(420, c.typed), DialogAction::Click(IDOK)});
        CGoToDlg dlg(&ctl);
        EXPECT_EQ(dlg.DoModal(), IDOK) << c.typed;
        EXPECT_EQ(ctl.GetCaret(), SECEditLineCol(c.line, 0)) << c.typed;
        EXPECT_EQ(dlg.GetDlgItemText(420), std::to_string(c.line + 1));
    }
    EXPECT_TRUE(host.MessageBoxes().empty());
}

TEST_F(DialogTest, GoToRefusesAnythingButDigits)
{
    Load(NumberedLines(50));
    for (const char* typed : {"-3", "+5", " 7", "12a"}) {
        ctl.MoveCaret(20, 3, FALSE);
        host.ClearRecords();
        host.QueueDialogScript(quill::IDD_GOTO_LINE, {DialogAction::Type(420, typed), DialogAction::Click(IDOK)});
        CGoToDlg dlg(&ctl);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << typed;  // still open when the script ran out
        EXPECT_EQ(Boxes(), std::vector<std::string>{quill::LoadString(quill::IDS_INVALID_LINE_NUMBER)});
        EXPECT_EQ(host.MessageBoxes()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
        // A refusal empties the field and leaves the caret alone.
        EXPECT_EQ(dlg.GetDlgItemText(420), "");
        EXPECT_EQ(ctl.GetCaret(), SECEditLineCol(20, 3));
    }
}

// Nine digits reach at most 999999999, which fits a 32-bit int. No button is clicked, so the text
// is read as the field limited it.
TEST_F(DialogTest, GoToTakesNineCharactersAtMost)
{
    Load(NumberedLines(5));
    host.QueueDialogScript(quill::IDD_GOTO_LINE, {DialogAction::Type(420, "1234567890")});
    CGoToDlg dlg(&ctl);
    dlg.DoModal();
    EXPECT_EQ(dlg.GetDlgItemText(420), "123456789");
}

TEST_F(DialogTest, GoToALinkLineGoesBelowTheBlock)
{
    Load(NumberedLines(10, Block(), 3));  // the block takes lines 3 to 17
    for (const char* typed : {"4", "10", "18"}) {
        host.ClearRecords();
        host.QueueDialogScript(quill::IDD_GOTO_LINE, {DialogAction::Type(420, typed), DialogAction::Click(IDOK)});
        CGoToDlg dlg(&ctl);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(Boxes(), std::vector<std::string>{quill::LoadString(quill::IDS_LINE_IS_LINK)});
        EXPECT_EQ(ctl.GetCaret(), SECEditLineCol(3 + kBlockLines, 0)) << typed;
    }
}

TEST_F(DialogTest, GoToABlockThatEndsTheTextGoesToTheEnd)
{
    Load(NumberedLines(3) + "\r\n" + Block());
    host.QueueDialogScript(quill::IDD_GOTO_LINE, {DialogAction::Type(420, "6"), DialogAction::Click(IDOK)});
    CGoToDlg dlg(&ctl);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Three lines and the block make 18, so no line follows index 17. The caret goes behind the
    // last character there instead.
    const int last = model.GetLineCount() - 1;
    EXPECT_EQ(ctl.GetCaret(), SECEditLineCol(last, model.GetLineLength(last)));
}

// The upper limit of 70 is itself accepted. Unlike the line number, "12a" passes as 12, its
// leading digits, while an empty field is refused.
TEST_F(DialogTest, OptionsCheckTheTabSize)
{
    struct Case {
        const char* typed;
        bool accepted;
        int tabSize;
    } cases[] = {{"0", false, 4}, {"70", true, 70}, {"71", false, 4}, {"12a", true, 12}, {"", false, 4}};
    for (const Case& c : cases) {
        // The setting lives in the model's language and would carry over from an accepted case.
        model.GetLangPtr()->SetTabSize(4);
        host.ClearRecords();
        host.QueueDialogScript(quill::IDD_EDITOR_OPTIONS,
                               {DialogAction::Type(426, c.typed), DialogAction::Click(IDOK)});
        COptionsDlg dlg(&model, true);
        EXPECT_EQ(dlg.DoModal(), c.accepted ? IDOK : IDCANCEL) << c.typed;
        EXPECT_EQ(model.GetLangPtr()->GetTabSize(), c.tabSize) << c.typed;
        const std::vector<std::string> expected =
            c.accepted ? std::vector<std::string>{}
                       : std::vector<std::string>{quill::LoadString(quill::IDS_TAB_SIZE_RANGE)};
        EXPECT_EQ(Boxes(), expected) << c.typed;
    }
}

TEST_F(DialogTest, OptionsShowAndSetTheColouringSwitch)
{
    model.SetSyntaxColoring(TRUE);
    host.QueueDialogScript(quill::IDD_EDITOR_OPTIONS, {DialogAction::Check(410, false), DialogAction::Click(IDOK)});
    COptionsDlg dlg(&model, true);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(model.GetSyntaxColoring());
}

TEST_F(DialogTest, OptionsOfATextObjectCannotSwitchColouring)
{
    model.SetSyntaxColoring(FALSE);
    host.QueueDialogScript(quill::IDD_EDITOR_OPTIONS, {DialogAction::Check(410, true), DialogAction::Click(IDOK)});
    COptionsDlg dlg(&model, false);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(dlg.GetDlgItem(410)->IsWindowEnabled());
    // The disabled check box rejects the scripted click, but OK still goes through and closes the
    // dialog.
    EXPECT_EQ(host.Dialogs().back().actionsAccepted, (std::vector<bool>{false, true}));
    EXPECT_FALSE(model.GetSyntaxColoring());
}

// Edits stay in the controls until OK, so Cancel has nothing to undo in the model.
TEST_F(DialogTest, OptionsCancelChangesNothing)
{
    model.GetLangPtr()->SetTabSize(4);
    model.SetSyntaxColoring(TRUE);
    host.QueueDialogScript(quill::IDD_EDITOR_OPTIONS, {DialogAction::Type(426, "8"), DialogAction::Check(410, false),
                                                       DialogAction::Click(IDCANCEL)});
    COptionsDlg dlg(&model, true);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(model.GetLangPtr()->GetTabSize(), 4);
    EXPECT_TRUE(model.GetSyntaxColoring());
}

} // namespace

// quill script sessions that run the line commands and column edits on ST
// code with a link block, on a SEQ block with links, on template code with
// question markers and on a text object: what they do to code, and that on a
// link line, across a block's edge or inside a marker they change nothing
// and say why.
#include "tests/quill/editing/ScriptFixture.h"

#include "platform/edit/SECEditController.h"

namespace {

using LineCommandsScriptTest = quill::test::ScriptFixture;

// The FIC101 code: line 0 is code, lines 1 to 33 one link block, line 34 code.
constexpr const char* kFic = "open Plant\\Area\\1-000-0000-00000031\n";
constexpr const char* kFicFirst = "(* Flow control FIC101 *)";
constexpr const char* kFicLast = "FIC101.SP := 42.0;";
// The S1 SEQ block: line 1 opens an action, a link block starts on line 2.
constexpr const char* kS1 = "open Plant\\Area\\1-000-0000-00000040\n";
constexpr const char* kRamp = "open 1-000-0000-00000011\n";
constexpr const char* kNotes = "open Plant\\Area\\1-000-0000-00000050\n";

struct Case {
    const char* name;
    const char* open;
    const char* steps;
    const char* printedLine;  // a line that `text` then prints first ("" for none)
    const char* status;       // what the status bar says
};

TEST_F(LineCommandsScriptTest, CommandsChangeCodeAndLeaveProtectedTextAlone)
{
    const Case cases[] = {
        {"comment code", kFic, "caret 0 3\nkey ctrl+/\n", "// (* Flow control FIC101 *)", ""},
        {"comment a link line", kFic, "caret 5 3\nkey ctrl+/\n", kFicFirst,
         "A reference link block cannot be commented: the command changed nothing."},
        {"comment across the block's edge", kFic, "select 0 0 2 0\nkey ctrl+/\n", kFicFirst,
         "A reference link block cannot be commented: the command changed nothing."},
        {"delete a code line", kFic, "caret 34 0\nkey ctrl+shift+K\n", kFicFirst, ""},
        {"delete a link line", kFic, "caret 7 0\nkey ctrl+shift+K\n", kFicFirst,
         "A reference link block is not deleted line by line: select the whole block and press Delete."},
        {"move code into a block", kFic, "caret 0 0\nkey alt+Down\n", kFicFirst,
         "A reference link block is not moved by lines: the command changed nothing."},
        {"move a link line", kFic, "caret 9 0\nkey alt+Up\n", kFicFirst,
         "A reference link block is not moved by lines: the command changed nothing."},
        {"duplicate a link block right above another", kS1, "caret 5 0\nkey ctrl+shift+D\n", "(* Monitor sequence S1 *)",
         "A reference link block is not duplicated by lines: copy and paste it to make a new link."},
        {"join code to a block", kFic, "caret 0 3\nkey ctrl+J\n", kFicFirst,
         "A reference link block cannot be joined to another line: the command changed nothing."},
        {"delete a word below a block", kFic, "caret 34 0\nkey ctrl+Back\n", kFicFirst,
         "A reference link block cannot be joined to another line: the command changed nothing."},
        {"delete a word on a link line", kFic, "caret 5 8\nkey ctrl+Back\n", kFicFirst,
         "A reference link block is read-only: the command changed nothing."},
        {"lower case of a link line", kFic, "select 4 0 4 10\nkey ctrl+U\n", kFicFirst,
         "A reference link block is read-only: the command changed nothing."},
        {"upper case of code", kFic, "select 0 3 0 7\nkey ctrl+shift+U\n", "(* FLOW control FIC101 *)", ""},
        {"comment SEQ code", kS1, "caret 1 0\nkey ctrl+/\n", "(* Monitor sequence S1 *)", ""},
        {"move SEQ code onto a block", kS1, "caret 1 0\nkey alt+Down\n", "(* Monitor sequence S1 *)",
         "A reference link block is not moved by lines: the command changed nothing."},
        {"comment a SEQ block's header from the menu", kS1, "caret 0 0\ncommand ID_EDIT_TOGGLE_COMMENT\n",
         "(* Monitor sequence S1 *)", "The first line of a SEQ block is its header: the command changed nothing."},
        {"move a line above a SEQ block's header", kS1, "caret 1 0\nkey alt+Up\n", "(* Monitor sequence S1 *)",
         "The first line of a SEQ block is its header: the command changed nothing."},
        {"type into a column over a SEQ block's header", kS1, "caret 0 0\nkey alt+shift+Down\ntype x\n",
         "(* Monitor sequence S1 *)", "The first line of a SEQ block is its header: the command changed nothing."},
        {"upper case inside a marker", kRamp, "select 0 24 0 26\nkey ctrl+shift+U\n",
         "(* Ramp the output by \\xA4RATE\\xA4 per cycle while \\xA4ENABLE\\xA4 holds *)",
         "A substitution question marker is read-only: the command changed nothing."},
        {"upper case over a whole marker", kRamp, "select 1 0 1 12\nkey ctrl+shift+U\n",
         "(* Ramp the output by \\xA4RATE\\xA4 per cycle while \\xA4ENABLE\\xA4 holds *)",
         "A substitution question marker is read-only: the command changed nothing."},
        {"comment template code", kRamp, "caret 3 0\nkey ctrl+/\n",
         "(* Ramp the output by \\xA4RATE\\xA4 per cycle while \\xA4ENABLE\\xA4 holds *)", ""},
        {"type into a column over a link line", kFic, "caret 0 3\nkey alt+shift+Down\ntype x\nkey Delete\n", kFicFirst,
         "A reference link block is read-only: the command changed nothing."},
        {"type into a column of a marker", kRamp, "caret 0 24\nkey alt+shift+Down\ntype x\n",
         "(* Ramp the output by \\xA4RATE\\xA4 per cycle while \\xA4ENABLE\\xA4 holds *)",
         "A substitution question marker is read-only: the command changed nothing."},
        {"type into a column of text", kNotes, "caret 0 0\nkey alt+shift+Down\ntype >\x20\n", "> Demo plant notes", ""},
        {"comment a text object", kNotes, "caret 0 0\nkey ctrl+/\n", "Demo plant notes", "This text has no comments."},
        {"join in a text object", kNotes, "caret 0 0\nkey ctrl+J\n",
         "Demo plant notes FIC101 controls the feed flow; S1 monitors the heater.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Run(std::string(c.open) + c.steps + "statusbar\ntext\n"), 0) << err;
        const std::size_t statusEnd = out.find('\n');
        EXPECT_EQ(out.substr(0, statusEnd), c.status);
        EXPECT_EQ(out.compare(statusEnd + 1, std::string(c.printedLine).size(), c.printedLine), 0) << out;
    }
}

// Ctrl+Shift+D on a link block duplicates the whole block below it as a new
// link object, named and stored as Paste makes one; a SEQ block's block too.
TEST_F(LineCommandsScriptTest, ADuplicatedLinkBlockIsANewLink)
{
    ASSERT_EQ(Run(std::string(kFic) + "select 2 0 3 5\nkey ctrl+shift+D\nstatusbar\ntext\nsave\ndbtext 1-000-0000-00000031\n"),
              0)
        << err;
    EXPECT_EQ(out.substr(0, 1), "\n") << "nothing refused";
    EXPECT_NE(out.find("-> Reference Link Name: FIC101_PID "), std::string::npos) << out;
    EXPECT_NE(out.find("-> Reference Link Name: FIC101_PID1 "), std::string::npos) << out;
    const std::size_t stored = out.find("(* Flow control FIC101 *)\\x0D\n\\xF01-000-0000-00000032;LONG;\\xBA");
    ASSERT_NE(stored, std::string::npos) << out;
    const std::size_t copy = out.find(";LONG;\\xBA", stored + 60);
    ASSERT_NE(copy, std::string::npos) << out;
    EXPECT_NE(out.substr(copy - 19, 19), "1-000-0000-00000032") << "the copy is an object of its own";
    EXPECT_NE(out.find(kFicLast), std::string::npos);
    ASSERT_EQ(Run(std::string(kS1) + "caret 30 0\nkey ctrl+shift+D\ntext\n"), 0) << err;
    EXPECT_NE(out.find("-> Reference Link Name: S1_PID1 "), std::string::npos) << out;
}

// A refused command leaves every line of the text as it was.
TEST_F(LineCommandsScriptTest, RefusedCommandsLeaveTheWholeTextAlone)
{
    ASSERT_EQ(Run(std::string(kFic) + "text\n"), 0) << err;
    const std::string before = out;
    for (const char* steps : {"caret 0 0\nkey alt+Down\n", "caret 34 0\nkey alt+Up\n", "select 0 0 34 0\nkey ctrl+/\n",
                              "select 0 0 34 3\nkey ctrl+J\n", "caret 20 2\nkey ctrl+shift+K\n"}) {
        SCOPED_TRACE(steps);
        ASSERT_EQ(Run(std::string(kFic) + steps + "text\nstatus\n"), 0) << err;
        EXPECT_EQ(out.substr(0, before.size()), before);
        EXPECT_NE(out.find("modified=0"), std::string::npos) << out;
    }
}

// The menus' commands do what their keys do.
TEST_F(LineCommandsScriptTest, MenuCommandsRunAsTheirKeysDo)
{
    ASSERT_EQ(Run(std::string(kFic) + "caret 34 0\ncommand ID_EDIT_DUPLICATE_LINES\ncommand ID_EDIT_TOGGLE_COMMENT\ntext\n"), 0) << err;
    EXPECT_NE(out.find(std::string(kFicLast) + "\\x0D\n// " + kFicLast), std::string::npos) << out;
}

} // namespace

namespace {

using FindingScriptTest = quill::test::ScriptFixture;

// Ctrl+F3 and F3 find the word at the caret in code and pass over the link
// block's text, as the find dialog does.
TEST_F(FindingScriptTest, FindingTheWordAtTheCaretSkipsLinkBlocks)
{
    ASSERT_EQ(Run(std::string(kFic) + "caret 34 2\nkey ctrl+F3\nselection\nkey F3\nselection\nkey shift+F3\nselection\n"),
              0)
        << err;
    EXPECT_EQ(out, "0,16 0,22\n34,0 34,6\n0,16 0,22\n");
}

} // namespace

namespace {

using ContextMenuScriptTest = quill::test::ScriptFixture;

// A text object has a context menu of the clipboard commands; its pick runs.
TEST_F(ContextMenuScriptTest, ATextObjectsContextMenuHoldsTheClipboardCommands)
{
    ASSERT_EQ(Run(std::string(kNotes) + "select 0 0 0 4\nanswer menu ID_EDIT_CUT\nrclick 0 2\ntext\nclipboard\n"), 0) << err;
    EXPECT_EQ(out, "Cu&t\tCtrl+X [57635]\n&Copy\tCtrl+C [57634]\n&Paste\tCtrl+V [57637]\nSelect &All\tCtrl+A [57642]\n"
                   " plant notes\\x0D\nFIC101 controls the feed flow; S1 monitors the heater.\\x0D\n\n"
                   "formats=text\nDemo\n");
}

} // namespace

namespace {

using FoldingScriptTest = quill::test::ScriptFixture;

struct FoldCase {
    const char* name;
    const char* open;
    const char* steps;
    const char* folds;  // what `folds` prints
};

// Folding through keys, the gutter and the menu on code with link blocks,
// a SEQ block's ACTION around two link blocks and a text object; the text
// is the same before and after.
TEST_F(FoldingScriptTest, FoldsAreTheViewsAndLeaveTheTextAlone)
{
    const FoldCase cases[] = {
        {"an IF in a link block's code", kFic, "caret 25 3\nkey ctrl+shift+[\n", "25 26\n"},
        {"a link line outside any block", kFic, "caret 5 0\nkey ctrl+shift+[\n", "none\n"},
        {"an ACTION around two link blocks", kS1, "caret 1 0\nkey ctrl+shift+[\n", "1 51\n"},
        {"unfolded by its key", kS1, "caret 1 0\nkey ctrl+shift+[\nkey ctrl+shift+]\n", "none\n"},
        {"a step from the gutter", kS1, "gutter 53\n", "53 54\n"},
        {"the gutter again unfolds", kS1, "gutter 53\ngutter 53\n", "none\n"},
        {"the menu inside a step", kS1, "caret 54 2\ncommand ID_VIEW_FOLD\n", "53 54\n"},
        {"the caret sent into it unfolds", kS1, "gutter 1\ncaret 30 0\n", "none\n"},
        {"Unfold All", kS1, "gutter 1\ngutter 53\ncommand ID_VIEW_UNFOLD_ALL\n", "none\n"},
        {"a text object with no blocks", kNotes, "caret 1 0\nkey ctrl+shift+[\n", "none\n"},
    };
    for (const FoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Run(std::string(c.open) + "text\n"), 0) << err;
        const std::string before = out;
        ASSERT_EQ(Run(std::string(c.open) + c.steps + "folds\ntext\nstatus\n"), 0) << err;
        const std::string folds = c.folds;
        EXPECT_EQ(out.substr(0, folds.size()), folds) << out;
        EXPECT_EQ(out.substr(folds.size(), before.size()), before);
        EXPECT_NE(out.find("modified=0"), std::string::npos) << out;
    }
}

// A block folded over link blocks is saved as the same stored text as
// without the fold: the links keep their stored form.
TEST_F(FoldingScriptTest, ASaveWithAFoldStoresWhatItStoresWithout)
{
    const std::string edit = "caret 53 0\ntype x\nsave\ndbtext 1-000-0000-00000041\n";
    ASSERT_EQ(Run(std::string(kS1) + edit), 0) << err;
    const std::string unfolded = out;
    db = testsupport::FreshDatabase(dir, "second.db");
    ASSERT_EQ(cli::RunCommandLine({"demo", db}), 0);
    ASSERT_EQ(Run(std::string(kS1) + "caret 1 0\nkey ctrl+shift+[\n" + edit), 0) << err;
    EXPECT_EQ(out, unfolded);
    EXPECT_NE(out.find("xINITIAL_STEP START:"), std::string::npos) << out;
    EXPECT_NE(out.find("\\xF01-000-0000-00000042;SHORT;\\xBA\\x0D\n\\xF01-000-0000-00000043;LONG;\\xBA"), std::string::npos) << out;
}

} // namespace

namespace {

struct AutoCloseScriptTest : quill::test::ScriptFixture {
    void TearDown() override { SECEditController::SetAutoClose(FALSE); }
};

struct AutoCloseCase {
    const char* name;
    const char* open;
    const char* steps;
    const char* found;  // in what `text` prints
};

// Edit > Auto-Close Brackets and Quotes on code, SEQ code, template code and
// a text object; on a link line or inside a question marker nothing is typed.
TEST_F(AutoCloseScriptTest, TypedBracketsGetTheirPartnerWhereTypingMay)
{
    const AutoCloseCase cases[] = {
        {"ST code", kFic, "caret 34 9\ntype [\n", "FIC101.SP[] := 42.0;"},
        {"a link line", kFic, "caret 5 3\ntype (\n", "-> Reference Link Name: FIC101_PID  "},
        {"SEQ code", kS1, "caret 56 40\ntype (\n", "HOLD := S1.DONE();"},
        {"the first line of a SEQ block", kS1, "caret 0 25\ntype (\n", "(* Monitor sequence S1 *)\\x0D"},
        {"inside a question marker", kRamp, "caret 0 24\ntype (\n", "by \\xA4RATE\\xA4 per"},
        {"a text object", kNotes, "caret 0 16\ntype \\x20'x'\n", "Demo plant notes 'x'\\x0D"},
    };
    for (const AutoCloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Run(std::string(c.open) + "command ID_EDIT_AUTO_CLOSE\n" + c.steps + "text\ncommand ID_EDIT_AUTO_CLOSE\n"),
                  0)
            << err;
        EXPECT_NE(out.find(c.found), std::string::npos) << out;
    }
    ASSERT_EQ(Run(std::string(kFic) + "state ID_EDIT_AUTO_CLOSE\ncommand ID_EDIT_AUTO_CLOSE\nstate ID_EDIT_AUTO_CLOSE\n"), 0);
    EXPECT_EQ(out, "enabled\nenabled checked\n");
}

} // namespace

namespace {

using ColumnClipboardScriptTest = quill::test::ScriptFixture;

struct ColumnCase {
    const char* name;
    const char* open;
    const char* steps;
    const char* found;   // in what `text` prints
    const char* status;  // what the status bar says
};

// Cut, Copy and Paste of a column selection on code with links, SEQ code,
// template code with markers and a text object.
TEST_F(ColumnClipboardScriptTest, RectanglesAreCutAndPastedAsRectanglesButNeverInProtectedText)
{
    const char* twoWide = "key alt+shift+Down\nkey alt+shift+Right\nkey alt+shift+Right\n";
    const ColumnCase cases[] = {
        {"cut a column of a text object", kNotes,
         "caret 0 0\nkey alt+shift+Down\nkey alt+shift+Right\nkey alt+shift+Right\nkey alt+shift+Right\n"
         "key alt+shift+Right\ncommand ID_EDIT_CUT\n",
         " plant notes\\x0D\n01 controls", ""},
        {"copy and paste a column of SEQ code", kS1, "caret 55 0\n*command ID_EDIT_COPY\ncaret 53 0\ncommand ID_EDIT_PASTE\n",
         "END_ACTION\\x0D\nENINITIAL_STEP START:\\x0D\nTR    CONTROL(N);\\x0D\nEND_STEP", ""},
        {"cut a column over a link block's last line", kFic, "caret 33 0\n*command ID_EDIT_CUT\n",
         "\\xBA\\x0D\nFIC101.SP := 42.0;", "A reference link block is read-only: the command changed nothing."},
        {"paste a column onto a link line", kFic, "caret 34 0\n*command ID_EDIT_COPY\ncaret 32 3\ncommand ID_EDIT_PASTE\n",
         "\\xBA\\x0D\nFIC101.SP := 42.0;", ""},
        {"paste a column into a marker", kRamp, "caret 2 0\n*command ID_EDIT_COPY\ncaret 0 24\ncommand ID_EDIT_PASTE\n",
         "by \\xA4RATE\\xA4 per", "A substitution question marker is read-only: the command changed nothing."},
    };
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string steps = c.steps;
        if (const std::size_t star = steps.find('*'); star != std::string::npos)
            steps.replace(star, 1, twoWide);
        ASSERT_EQ(Run(std::string(c.open) + steps + "statusbar\ntext\n"), 0) << err;
        EXPECT_EQ(out.substr(0, out.find('\n')), c.status);
        EXPECT_NE(out.find(c.found), std::string::npos) << out;
    }
}

} // namespace

namespace {

using WordWrapScriptTest = quill::test::ScriptFixture;

// View > Word Wrap changes no text of code with links, a SEQ block or a text
// object; in a wrapped line Down goes to the next row of the same line, and
// a click on a later row puts the caret at its column of that line.
TEST_F(WordWrapScriptTest, WrappedLinesKeepTheirTextAndPositions)
{
    for (const char* open : {kFic, kS1, kNotes}) {
        SCOPED_TRACE(open);
        ASSERT_EQ(Run(std::string(open) + "text\n"), 0) << err;
        const std::string before = out;
        ASSERT_EQ(Run(std::string(open) + "command ID_VIEW_WORD_WRAP\nstate ID_VIEW_WORD_WRAP\nkey Down\nkey Down\ntext\n"), 0)
            << err;
        EXPECT_EQ(out, "enabled checked\n" + before);
    }
    std::string words;
    for (int i = 0; i < 25; ++i)
        words += "a := b; ";
    ASSERT_EQ(Run(std::string(kFic) + "caret 34 18\ntype " + words + "\ncommand ID_VIEW_WORD_WRAP\ncaret 34 2\nkey Down\n" +
                  "status\nclick 34 150\nstatus\n"),
              0)
        << err;
    const std::size_t first = out.find("caret=");
    ASSERT_NE(first, std::string::npos) << out;
    const int rowStart = std::stoi(out.substr(out.find(',', first) + 1)) - 2;
    EXPECT_GT(rowStart, 18) << "the caret went down a row of line 34: " << out;
    EXPECT_NE(out.find("caret=34," + std::to_string(rowStart + 2) + "\n"), std::string::npos) << out;
    EXPECT_NE(out.find("caret=34,150\n"), std::string::npos) << out;
}

} // namespace

namespace {

using NewWindowScriptTest = quill::test::ScriptFixture;

// Window > New Window shows the document once more: the text and the view
// mode are the document's, the caret and the folds each window's own;
// closing one of the windows asks nothing, closing the last asks to save.
TEST_F(NewWindowScriptTest, TwoWindowsOfOneDocumentKeepInStep)
{
    ASSERT_EQ(Run(std::string(kS1) +
                  "caret 53 0\ncommand ID_WINDOW_NEW\nstatus\ngutter 53\ncaret 56 0\ntype x\nfolds\nclose\nmessages\n"
                  "status\nfolds\ntext\nanswer no\nclose\nmessages\n"),
              0)
        << err;
    EXPECT_NE(out.find("modified=0 readonly=0 mode=normal caret=0,0\n53 54\n"), std::string::npos)
        << "the new window starts at the top and folds on its own: " << out;
    EXPECT_NE(out.find("modified=1 readonly=0 mode=normal caret=53,0\nnone\n"), std::string::npos)
        << "the first window kept its caret and has no fold: " << out;
    EXPECT_NE(out.find("xTRANSITION FROM START"), std::string::npos) << "what the second typed: " << out;
    EXPECT_NE(out.find("box: Save changes to S1?"), std::string::npos) << "only the last window asks: " << out;
    EXPECT_EQ(out.find("box:"), out.rfind("box:")) << out;
    // The view mode goes with the document, whichever window changes it.
    ASSERT_EQ(Run(std::string(kFic) + "command ID_VIEW_EXPANDED\ncommand ID_WINDOW_NEW\nstate ID_VIEW_EXPANDED\n"
                                      "command ID_VIEW_EXPANDED\nclose\nstate ID_VIEW_EXPANDED\n"),
              0)
        << err;
    EXPECT_EQ(out, "enabled checked\nenabled\n");
}

} // namespace

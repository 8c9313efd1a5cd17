// quill script sessions that try the ordinary edits which could remove or
// break a link block without a word: typing over a selected block, typing
// "-> " below one, Replace running into one, Find wrapping while it skips
// protected matches, and pasting over a block that has another below it.
#include "tests/quill/editing/ScriptFixture.h"

#include <cstdlib>

namespace {

using LinkEditsScriptTest = quill::test::ScriptFixture;

// The FIC101 code: line 0 is code, lines 1 to 33 one link block, line 34 code.
constexpr const char* kOpenCode = "open Plant\\Area\\1-000-0000-00000031\n";
constexpr const char* kCodeStart = "(* Flow control FIC101 *)\\x0D\n\\xF0-> ---";

TEST_F(LinkEditsScriptTest, TypingNeverReplacesASelectedBlock)
{
    for (const char* typed : {"type x\n", "key Return\n", "key Tab\n"}) {
        SCOPED_TRACE(typed);
        ASSERT_EQ(Run(std::string(kOpenCode) + "click 3 4\n" + typed + "selection\ntext\n"), 0) << err;
        EXPECT_EQ(out.rfind(std::string("1,0 34,0\n") + kCodeStart, 0), 0u) << out;
    }
    // Delete on the selection still removes the block.
    ASSERT_EQ(Run(std::string(kOpenCode) + "click 3 4\nkey Delete\ntext\n"), 0) << err;
    EXPECT_EQ(out, "(* Flow control FIC101 *)\\x0D\nFIC101.SP := 42.0;\\x0D\n\n");
}

// The line below a closing line is code, whatever it begins with.
TEST_F(LinkEditsScriptTest, ArrowPrefixBelowABlockStaysEditable)
{
    ASSERT_EQ(Run(std::string(kOpenCode) +
                  "caret 34 0\n"
                  "type -> a\n"
                  "save\n"
                  "dbtext 1-000-0000-00000031\n"),
              0)
        << err;
    EXPECT_TRUE(Printed(";LONG;\\xBA\\x0D\n-> aFIC101.SP := 42.0;\\x0D\n")) << out;
}

// Stripping trailing blanks with a regular expression: a match that runs
// through the line break into the link's opening line is left alone (the
// block would be joined to the line above); one that stops before the line
// break strips the blanks.
TEST_F(LinkEditsScriptTest, ReplaceAllNeverJoinsALinkLine)
{
    const struct {
        const char* pattern;
        const char* stored;
    } cases[] = {
        {"\\\\x20+$",
         "(* Flow control FIC101 *)\\x0D\n\\xF01-000-0000-00000032;LONG;\\xBA\\x0D\nFIC101.SP := 42.0;\\x0D\n\n"},
        {"\\\\s+$", "(* Flow control FIC101 *)  \\x0D\n\\xF01-000-0000-00000032;LONG;\\xBA\\x0D\nFIC101.SP := 42.0;\n"},
    };
    // Each case saves; the next types the same blanks again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        ASSERT_EQ(Run(std::string(kOpenCode) +
                      "caret 0 25\n"
                      "type \\x20\\x20\n"
                      "caret 34 18\n"
                      "type \\x20\n"
                      "dialog IDD_REPLACE set IDC_FIND_WHAT " + c.pattern + "; set IDC_REPLACE_WITH ; check IDC_REGEX; click IDC_REPLACE_ALL; click IDCANCEL\n"
                      "command ID_EDIT_FIND_REPLACE\n"
                      "save\n"
                      "dbtext 1-000-0000-00000031\n"),
                  0)
            << err;
        EXPECT_EQ(out, c.stored);
    }
}

// A replacement text is inserted text: it may not bring a marker byte in.
TEST_F(LinkEditsScriptTest, ReplacementRefusesMarkerBytes)
{
    for (const char* button : {"IDC_REPLACE", "IDC_REPLACE_ALL"}) {
        SCOPED_TRACE(button);
        ASSERT_EQ(Run(std::string(kOpenCode) + "select 34 0 34 6\n" +
                      "dialog IDD_REPLACE set IDC_FIND_WHAT FIC101; set IDC_REPLACE_WITH N\\xBA 5; uncheck IDC_REGEX; click " + button + "; click IDCANCEL\n" +
                      "command ID_EDIT_FIND_REPLACE\n"
                      "messages\n"
                      "text\n"),
                  0)
            << err;
        EXPECT_TRUE(Printed("cannot be used in code")) << out;
        EXPECT_TRUE(Printed("\\x0D\nFIC101.SP := 42.0;")) << out;
        EXPECT_FALSE(Printed("replacements were made")) << out;
    }
}

// From the last match that may be shown, the search wraps onto matches inside
// the block, skips them and comes back: it has gone through the whole text.
TEST_F(LinkEditsScriptTest, FindTellsOfTheWrapWhileSkippingProtectedMatches)
{
    ASSERT_EQ(Run(std::string(kOpenCode) +
                  "caret 34 1\n"
                  "dialog IDD_FIND set IDC_FIND_WHAT FIC101.; uncheck IDC_REGEX; click IDC_FIND_NEXT; click IDCANCEL\n"
                  "command ID_EDIT_FIND\n"
                  "messages\n"
                  "selection\n"),
              0)
        << err;
    EXPECT_EQ(out, "34,0 34,7\n") << "past the end the search goes on from the top with a note, no box";
}

// S1's code holds two blocks one right after the other (lines 2 to 18 and 19
// to 51). A click on the first selects it up to the second's opening line;
// the paste replaces the first block and leaves the second whole.
TEST_F(LinkEditsScriptTest, PasteOverABlockWithAnotherRightBelow)
{
    ASSERT_EQ(Run("open Plant\\Area\\1-000-0000-00000040\n"
                  "clipboard set X := 1;\n"
                  "click 5 4\n"
                  "selection\n"
                  "command ID_EDIT_PASTE\n"
                  "save\n"
                  "dbtext 1-000-0000-00000041\n"),
              0)
        << err;
    EXPECT_TRUE(Printed("2,0 19,0\n")) << out;
    EXPECT_TRUE(Printed("ACTION CONTROL:\\x0D\nX := 1;\\x0D\n\\xF01-000-0000-00000043;LONG;\\xBA\\x0D\nEND_ACTION"))
        << out;
}

// S2 has no code object yet. A link made or pasted into it belongs to the
// code object, which it gets at once, as its first save would make it: so the
// link object is connected, and removed by the save after its block is deleted.
TEST_F(LinkEditsScriptTest, LinksIntoASeqBlockWithoutCodeObjectBelongToTheNewCodeObject)
{
    ASSERT_EQ(Run("open Plant\\Area\\1-000-0000-00000031\n"
                  "click 3 4\n"
                  "command ID_EDIT_COPY\n"
                  "open Plant\\Area\\1-000-0000-00000070\n"
                  "caret 1 0\n"
                  "command ID_EDIT_PASTE\n"
                  "answer wizard RAMP_TMPL link RATE=0.5\n"
                  "command ID_TOOLS_INSTANCE_WIZARD\n"
                  "save\n"
                  "dbtext 1-000-0000-00000114\n"
                  "messages\n"),
              0)
        << err;
    EXPECT_EQ(out.rfind("(* S2 *)\\x0D\n", 0), 0u) << out;
    EXPECT_TRUE(Printed("\\xF01-000-0000-00000117;SHORT;\\xBA")) << out;
    EXPECT_TRUE(Printed("\\xF01-000-0000-00000115;LONG;\\xBA")) << out;
    ASSERT_EQ(RunCommand({"ls", db}), 0) << err;
    EXPECT_TRUE(Printed("1-000-0000-00000114\tSTCode\tIND\tS2_CODE\n")) << out;

    // Both blocks deleted, the save removes both link objects.
    ASSERT_EQ(Run("open Plant\\Area\\1-000-0000-00000070\n"
                  "select 1 0 60 0\n"
                  "key Delete\n"
                  "save\n"
                  "dbtext 1-000-0000-00000114\n"),
              0)
        << err;
    EXPECT_FALSE(Printed("\\xF0")) << out;
    EXPECT_EQ(out.rfind("(* S2 *)\\x0D\n", 0), 0u) << out;
    ASSERT_EQ(RunCommand({"ls", db}), 0) << err;
    EXPECT_FALSE(Printed("1-000-0000-00000115")) << out;
    EXPECT_FALSE(Printed("1-000-0000-00000117")) << out;
}

// A selection set by a caller that ends (or starts) inside a link block is
// widened to whole blocks before it is cut or copied: no half banner is
// ever stored as code, and the cut link is kept for the clipboard.
TEST_F(LinkEditsScriptTest, CutAndCopyTakeWholeBlocks)
{
    int round = 0;
    for (const char* selection : {"select 0 3 4 2\n", "select 5 2 40 0\n"}) {
        SCOPED_TRACE(selection);
        db = testsupport::FreshDatabase(dir, "round" + std::to_string(++round) + ".db");
        ASSERT_EQ(RunCommand({"demo", db}), 0) << err;
        ASSERT_EQ(Run(std::string(kOpenCode) + selection + "command ID_EDIT_COPY\nclipboard\n"), 0) << err;
        EXPECT_EQ(out.rfind("formats=Copy Paste TRL\n", 0), 0u) << out;
        ASSERT_EQ(Run(std::string(kOpenCode) + selection + "command ID_EDIT_CUT\nsave\n"), 0) << err;
        ASSERT_EQ(Run("dbtext 1-000-0000-00000031\n"), 0) << err;
        EXPECT_EQ(out.find("->"), std::string::npos) << out;
        ASSERT_EQ(RunCommand({"ls", db}), 0) << err;
        EXPECT_TRUE(Printed("1-000-0000-00000032\t")) << out;
    }
}

// Links whose name or answer another program wrote with a link marker byte
// are shown as the unreadable-link line and stored back exactly as read:
// no link object is lost and no banner line becomes code.
TEST_F(LinkEditsScriptTest, ALinkWithMarkerBytesFromOutsideIsKeptAsStored)
{
    if (std::system("sqlite3 -version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "the sqlite3 shell is not installed";
    if (db.rfind("postgresql:", 0) == 0 || db.rfind("service=", 0) == 0)
        GTEST_SKIP() << "the outside write is made with the sqlite3 shell, on a database file";
    const std::string sql = "UPDATE objects SET name = CAST(X'53315FF052414D50' AS TEXT) WHERE name = 'S1_RAMP'; "
                            "UPDATE answers SET answer = CAST(X'3930BA' AS TEXT) WHERE answer = 'TIC201';";
    ASSERT_EQ(std::system(("sqlite3 '" + db + "' \"" + sql + "\"").c_str()), 0);
    ASSERT_EQ(Run("dbtext 1-000-0000-00000041\n"), 0) << err;
    const std::string stored = out;
    ASSERT_EQ(Run("open Plant\\Area\\1-000-0000-00000040\ntext\ncaret 1 0\ntype x\nsave\n"), 0) << err;
    EXPECT_TRUE(Printed("\\xF0-> (* THIS LINK CANNOT BE READ AND IS KEPT AS STORED: 1-000-0000-00000042;SHORT; *)\\xBA"))
        << out;
    EXPECT_TRUE(Printed("\\xF0-> (* THIS LINK CANNOT BE READ AND IS KEPT AS STORED: 1-000-0000-00000043;LONG; *)\\xBA"))
        << out;
    ASSERT_EQ(Run("dbtext 1-000-0000-00000041\n"), 0) << err;
    EXPECT_EQ(out, stored.substr(0, stored.find('\n') + 1) + "x" + stored.substr(stored.find('\n') + 1));
    ASSERT_EQ(RunCommand({"ls", db}), 0) << err;
    EXPECT_TRUE(Printed("1-000-0000-00000042\t")) << out;
    EXPECT_TRUE(Printed("1-000-0000-00000043\t")) << out;
}

// A link cut and saved can still be pasted: the save keeps the link object
// that the clipboard names; once the clipboard holds something else, the
// next save removes it.
TEST_F(LinkEditsScriptTest, CutSaveThenPasteKeepsTheLink)
{
    ASSERT_EQ(Run(std::string(kOpenCode) +
                  "click 3 4\n"
                  "command ID_EDIT_CUT\n"
                  "save\n"
                  "caret 1 0\n"
                  "command ID_EDIT_PASTE\n"
                  "messages\n"
                  "save\n"
                  "dbtext 1-000-0000-00000031\n"),
              0)
        << err;
    EXPECT_EQ(out, "(* Flow control FIC101 *)\\x0D\n\\x0D\n\\xF01-000-0000-00000114;LONG;\\xBA\\x0D\n\\x0D\n"
                   "FIC101.SP := 42.0;\\x0D\n\n");
    ASSERT_EQ(RunCommand({"ls", db}), 0) << err;
    EXPECT_TRUE(Printed("1-000-0000-00000032\t")) << out;

    ASSERT_EQ(Run(std::string(kOpenCode) + "clipboard set x\ncaret 0 0\ntype y\nsave\n"), 0) << err;
    ASSERT_EQ(RunCommand({"ls", db}), 0) << err;
    EXPECT_FALSE(Printed("1-000-0000-00000032\t")) << out;
}

// Modify Template Reference changes the link object at once; answering No to
// "Save changes?" gives it back what it was at the last save.
TEST_F(LinkEditsScriptTest, DiscardingUndoesAModifiedLink)
{
    ASSERT_EQ(Run(std::string(kOpenCode) +
                  "click 3 4\n"
                  "answer wizard PID_TMPL link TAG=FIC555 MODE=AUTO\n"
                  "command ID_TOOLS_MODIFY_REFERENCE\n"
                  "save\n"
                  "click 3 4\n"
                  "answer wizard PID_TMPL link=RENAMED TAG=FIC999 MODE=MAN\n"
                  "command ID_TOOLS_MODIFY_REFERENCE\n"
                  "text\n"
                  "answer no\n"
                  "close\n"
                  "messages\n"),
              0)
        << err;
    EXPECT_TRUE(Printed("-> Reference Link Name: RENAMED ")) << out;
    EXPECT_TRUE(Printed("->      TAG-> FIC999 ")) << out;
    ASSERT_EQ(Run(std::string(kOpenCode) + "text\nmessages\n"), 0) << err;
    EXPECT_TRUE(Printed("-> Reference Link Name: FIC101_PID ")) << out;
    EXPECT_TRUE(Printed("->      TAG-> FIC555 ")) << out;
    EXPECT_TRUE(Printed("->      MODE-> AUTO ")) << out;
}

// Expand/Collapse rebuilds the whole text as one undo step: undoing it and
// then the typing before it gives back exactly the text that was stored.
TEST_F(LinkEditsScriptTest, ExpandCollapseKeepsTheUndoHistory)
{
    ASSERT_EQ(Run(std::string(kOpenCode) +
                  "caret 0 0\n"
                  "type k\n"
                  "click 3 4\n"
                  "command ID_TOOLS_EXPAND_COLLAPSE\n"
                  "text\n"
                  "key ctrl+90\n"
                  "key ctrl+90\n"
                  "save\n"
                  "dbtext 1-000-0000-00000031\n"),
              0)
        << err;
    EXPECT_TRUE(Printed("-> END TEMPLATE REFERENCE LINK - DO NOT MODIFY CODE BLOCK ABOVE THIS LINE|\\x0D\n"
                        "-> ----------------------------------------------------------------------\\xBA\\x0D\n"
                        "FIC101.SP"))
        << out;
    EXPECT_FALSE(Printed("ASSOCIATED CODE SNIPPETS")) << "collapsed first";
    EXPECT_TRUE(Printed("\n(* Flow control FIC101 *)\\x0D\n\\xF01-000-0000-00000032;LONG;\\xBA\\x0D\nFIC101.SP := 42.0;\\x0D\n\n"))
        << out;
}

} // namespace

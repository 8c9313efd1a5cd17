// quill script sessions over the links of the demo configuration: copy,
// paste, convert and the reference-link clipboard, checked in the stored code
// after save and in the printed clipboard; the expanded view's prompt; and the
// written wizard answers.
#include "tests/quill/editing/ScriptFixture.h"

namespace {

using LinkScriptTest = quill::test::ScriptFixture;

TEST_F(LinkScriptTest, CopyPasteAndConvertReachTheStoredCode)
{
    ASSERT_EQ(Run("open Plant\\Area\\1-000-0000-00000031\n"
                  "click 3 4\n"
                  "selection\n"
                  "command ID_EDIT_COPY\n"
                  "clipboard\n"
                  "caret 0 0\n"
                  "command ID_EDIT_PASTE\n"
                  "save\n"
                  "dbtext 1-000-0000-00000031\n"
                  "click 3 4\n"
                  "command ID_TOOLS_CONVERT_LINK\n"
                  "save\n"
                  "dbtext 1-000-0000-00000031\n"
                  "messages\n"),
              0)
        << err;
    EXPECT_TRUE(Printed("1,0 34,0\n")) << out;
    EXPECT_TRUE(Printed("formats=Copy Paste TRL\n"));
    // The pasted copy is a new link; the one it was copied from stays.
    EXPECT_TRUE(Printed("\\x0D\n\\xF01-000-0000-00000114;LONG;\\xBA\\x0D\n\\x0D\n(* Flow control FIC101 *)\\x0D\n"
                        "\\xF01-000-0000-00000032;LONG;\\xBA\\x0D\n"))
        << out;
    // Converted, the copy is its generated code.
    EXPECT_TRUE(Printed("\\x0D\n\\x0D\n(* PID loop FIC101 *)\\x0D\nFIC101.MODE := AUTO;\\x0D\n")) << out;
}

// The clipboard prints the plain text, else the link payload with its records.
TEST_F(LinkScriptTest, ClipboardPrintsTheCopiedRecords)
{
    const struct {
        const char* selecting;
        const char* printed;
    } cases[] = {
        {"click 3 4", "formats=Copy Paste TRL\n\\xF01-000-0000-00000032;LONG;\\xBA\\x0D\n\n"},
        {"select 0 0 35 0",
         "formats=Copy Paste TRL\n(* Flow control FIC101 *)\\x0D\n\\xF01-000-0000-00000032;LONG;\\xBA\\x0D\n"
         "FIC101.SP := 42.0;\\x0D\n\n"},
        {"select 0 0 1 0", "formats=text\n(* Flow control FIC101 *)\\x0D\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selecting);
        ASSERT_EQ(Run(std::string("open Plant\\Area\\1-000-0000-00000031\n") + c.selecting +
                      "\n"
                      "command ID_EDIT_COPY\n"
                      "clipboard\n"),
                  0)
            << err;
        EXPECT_EQ(out, c.printed);
    }
}

// One typed character is enough for the expanded view to ask before it saves:
// "no" leaves the text unsaved in the normal view, "yes" saves it first.
TEST_F(LinkScriptTest, ExpandedViewAsksBeforeSavingOneTypedCharacter)
{
    const struct {
        const char* answer;
        const char* status;
        bool saved;
    } cases[] = {
        {"no", "modified=1 readonly=0 mode=normal", false},
        {"yes", "modified=0 readonly=1 mode=expanded", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ASSERT_EQ(Run(std::string("open Plant\\Area\\1-000-0000-00000040\n"
                                  "caret 1 0\n"
                                  "type k\n"
                                  "answer ") +
                      c.answer +
                      "\n"
                      "command ID_VIEW_EXPANDED\n"
                      "messages\n"
                      "status\n"
                      "dbtext 1-000-0000-00000041\n"),
                  0)
            << err;
        EXPECT_TRUE(Printed("box: This block will be automatically saved before changing to Expanded mode.  "
                            "Do you wish to continue?\n"))
            << out;
        EXPECT_TRUE(Printed(c.status)) << out;
        EXPECT_EQ(Printed("\nkACTION CONTROL:"), c.saved) << out;
    }
}

TEST_F(LinkScriptTest, ReferenceLinkTravelsBetweenDocuments)
{
    ASSERT_EQ(Run("open Plant\\Area\\1-000-0000-00000031\n"
                  "state ID_EDIT_COPY_REFERENCE_LINK\n"
                  "click 3 4\n"
                  "state ID_EDIT_COPY_REFERENCE_LINK\n"
                  "command ID_EDIT_COPY_REFERENCE_LINK\n"
                  "open Plant\\Area\\1-000-0000-00000040\n"
                  "state ID_EDIT_PASTE_REFERENCE_LINK\n"
                  "caret 0 0\n"
                  "command ID_EDIT_PASTE_REFERENCE_LINK\n"
                  "save\n"
                  "dbtext 1-000-0000-00000041\n"),
              0)
        << err;
    EXPECT_TRUE(Printed("disabled\nenabled\nenabled\n")) << out;
    EXPECT_TRUE(Printed("\\x0D\n\\xF01-000-0000-00000114;LONG;\\xBA\\x0D\n(* Monitor sequence S1 *)")) << out;
}

TEST_F(LinkScriptTest, InstanceWizardCommandInsertsALinkIntoSeqCode)
{
    ASSERT_EQ(Run("open Plant\\Area\\1-000-0000-00000040\n"
                  "caret 0 0\n"
                  "answer wizard RAMP_TMPL link RATE=0.5\n"
                  "command ID_TOOLS_INSTANCE_WIZARD\n"
                  "answer wizard cancel\n"
                  "command ID_TOOLS_INSTANCE_WIZARD\n"
                  "save\n"
                  "dbtext 1-000-0000-00000041\n"),
              0)
        << err;
    // One new link (the cancelled run adds nothing), then the block's own code.
    EXPECT_TRUE(Printed("\\x0D\n\\xF01-000-0000-00000114;SHORT;\\xBA\\x0D\n(* Monitor sequence S1 *)")) << out;
    EXPECT_FALSE(Printed("1-000-0000-00000115")) << out;
}

TEST_F(LinkScriptTest, WizardAnswersMustBeWellFormed)
{
    EXPECT_EQ(Run("answer wizard RAMP_TMPL link RATE=0.5\nanswer wizard cancel\n"), 0) << err;
    EXPECT_EQ(Run("answer wizard RAMP_TMPL sometimes\n"), 2);
    EXPECT_EQ(err.rfind("line 1: ", 0), 0u) << err;
}

// After a save the caret leaves a link line as the Down key does: past both
// of two adjacent blocks, in its own column, not onto the second's opening line.
TEST_F(LinkScriptTest, SaveMovesTheCaretPastAdjacentBlocks)
{
    ASSERT_EQ(Run("open Plant\\Area\\1-000-0000-00000040\n"
                  "caret 1 0\n"
                  "type k\n"
                  "caret 3 5\n"
                  "save\n"
                  "status\n"),
              0)
        << err;
    EXPECT_TRUE(Printed("modified=0 readonly=0 mode=normal caret=52,5")) << out;
}

} // namespace

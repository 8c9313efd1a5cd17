// The bytes that mark links and question markers are also letters of the
// configuration's character set (ð, º, ¤): text objects keep them as typed,
// and code refuses them outside a link or question marker, so that no stored
// text can be read back as something it was not.
#include "tests/quill/editing/ScriptFixture.h"

namespace {

using MarkerBytesScriptTest = quill::test::ScriptFixture;

TEST_F(MarkerBytesScriptTest, TextObjectKeepsEveryByteThroughSaveAndReopen)
{
    ASSERT_EQ(Run("open Plant\\Area\\1-000-0000-00000050\n"
                  "caret 0 0\n"
                  "type Gu\\xF0r\\xFAn N\\xBA 5 \\xA4\n"
                  "save\n"
                  "close\n"
                  "open Plant\\Area\\1-000-0000-00000050\n"
                  "text\n"
                  "dbtext 1-000-0000-00000050\n"
                  "messages\n"),
              0)
        << err;
    EXPECT_TRUE(Printed("Gu\\xF0r\\xFAn N\\xBA 5 \\xA4Demo plant notes\\x0D\n")) << out;
    EXPECT_FALSE(Printed("REMOVED")) << out;
}

// In code each marker byte typed or pasted as text is refused with a message
// (a question marker pasted into code of this controller is refused with its
// own paste message) and the text stays as it was.
TEST_F(MarkerBytesScriptTest, CodeRefusesMarkerBytesOutsideLinksAndMarkers)
{
    const char* entries[] = {
        "type \\xF0\n",
        "type \\xBA\n",
        "type \\xA4\n",
        "clipboard set (* Gu\\xF0r\\xFAn N\\xBA 5 *)\ncommand ID_EDIT_PASTE\n",
        "clipboard set \\xA4TAG\\xA4\ncommand ID_EDIT_PASTE\n",
    };
    for (const char* entry : entries) {
        SCOPED_TRACE(entry);
        ASSERT_EQ(Run(std::string("open Plant\\Area\\1-000-0000-00000031\n"
                                  "caret 0 0\n") +
                      entry +
                      "text\n"
                      "messages\n"),
                  0)
            << err;
        EXPECT_EQ(out.rfind("(* Flow control FIC101 *)\\x0D\n\\xF0-> ---", 0), 0u) << out;
        EXPECT_TRUE(Printed("cannot be used in code") || Printed("substitution questions")) << out;
    }
}

} // namespace

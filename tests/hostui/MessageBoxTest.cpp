// Message boxes are answered from the queue, or with their default button, and recorded.
#include "host/ui/ScriptedHostUi.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/Resources.h"
#include "platform/afx/WaitCursor.h"
#include "platform/objsvc/ErrorMgr.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageBoxes, QueuedAnswersThenDefaultButtons)
{
    hostui::ScriptedHostUi host;
    host.QueueMessageBoxAnswer(IDNO);
    // The second box takes this answer from the queue but has only an OK button, so it returns its
    // default instead.
    host.QueueMessageBoxAnswer(IDRETRY);  // not a button of an OK box

    EXPECT_EQ(AfxMessageBox("Save?", MB_YESNOCANCEL), IDNO);
    EXPECT_EQ(AfxMessageBox("Done", MB_OK), IDOK);
    // The queue is empty from here on. MB_DEFBUTTON2 makes No the default, while the same box
    // without it falls back to its first button, Yes.
    EXPECT_EQ(AfxMessageBox("Continue?", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(AfxMessageBox("Continue?", MB_YESNO), IDYES);

    ASSERT_EQ(host.MessageBoxes().size(), 4u);
    EXPECT_EQ(host.MessageBoxes()[0].text, "Save?");
    EXPECT_EQ(host.MessageBoxes()[0].caption, afx::ApplicationTitle());
    EXPECT_EQ(host.MessageBoxes()[1].answer, IDRETRY) << "the record keeps what the script said";
}

TEST(MessageBoxes, StringIdsComeFromTheResources)
{
    hostui::ScriptedHostUi host;
    afx::ResourceModule module("strings");
    module.AddString(271, "Please enter a valid line number!");
    // Makes the module the source of string ids for this scope; it is declared after the module so
    // that it ends first.
    AfxResourceGuard guard(&module);
    AfxMessageBox(271, MB_ICONEXCLAMATION);
    ASSERT_EQ(host.MessageBoxes().size(), 1u);
    EXPECT_EQ(host.MessageBoxes()[0].text, "Please enter a valid line number!");
}

TEST(MessageBoxes, HostIsRestoredAndWaitCursorCounted)
{
    {
        hostui::ScriptedHostUi outer;
        {
            // The newest host receives the boxes. When it is destroyed the outer one takes over
            // again, which the second message box proves.
            hostui::ScriptedHostUi inner;
            AfxMessageBox("to inner");
            CWaitCursor wait;
            {
                // Nested cursors are counted: the count rises to 2 and falls back to 1 at the end
                // of this block, so the cursor stays shown for the outer one.
                CWaitCursor nested;
            }
            EXPECT_TRUE(inner.WaitCursorShown());
            EXPECT_EQ(inner.WaitCursorCount(), 1);
        }
        // The first cursor ended with the inner host's scope, so the outer host has recorded
        // neither that cursor nor the first box.
        AfxMessageBox("to outer");
        ASSERT_EQ(outer.MessageBoxes().size(), 1u);
        EXPECT_EQ(outer.MessageBoxes()[0].text, "to outer");
        EXPECT_FALSE(outer.WaitCursorShown());
    }
}

}  // namespace

namespace {

TEST(ErrorReports, ErrorManagerReportsReachTheHostWithTheirLevel)
{
    hostui::ScriptedHostUi host;
    // Handed back through the answer pointer of the first report; the second report passes a null
    // pointer because it wants no answer.
    host.QueueErrorAnswer(4);
    int answer = 0;
    GetErrorManager()->ReportError("Database Abort Exception:  Unable to open the document", 5, &answer, 2);
    // This overload takes the level first and the text second, so the 8 is what appears as the
    // level in the host's record.
    GetErrorManager()->ReportError(8, "", nullptr, 2);
    EXPECT_EQ(answer, 4);
    ASSERT_EQ(host.Errors().size(), 2u);
    EXPECT_EQ(host.Errors()[0].text, "Database Abort Exception:  Unable to open the document");
    EXPECT_EQ(host.Errors()[0].level, 5);
    EXPECT_EQ(host.Errors()[1].level, 8);
}

}  // namespace

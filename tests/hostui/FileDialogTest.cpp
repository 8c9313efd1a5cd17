// File dialogs answered by the scripted host.
#include "host/ui/ScriptedHostUi.h"
#include "platform/afx/FileDialog.h"

#include <gtest/gtest.h>

namespace {

TEST(FileDialogs, FiltersAnswersAndCancel)
{
    hostui::ScriptedHostUi host;
    // Answers are used up in the order of the DoModal calls below. The filter index counts from 1,
    // so 2 picks the Structured Text filter.
    host.QueueFileDialogAnswer("/data/code.s", 2);
    // An empty optional stands for the user pressing Cancel.
    host.QueueFileDialogAnswer(std::nullopt);
    host.QueueFileDialogAnswer("/data/out");

    // The filter string alternates description and pattern, separated by bars and ended by two,
    // which gives two pairs here.
    CFileDialog open(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     "Text Files (*.txt)|*.txt|Structured Text (*.s)|*.s||");
    ASSERT_EQ(open.DoModal(), IDOK);
    EXPECT_EQ(open.GetPathName(), "/data/code.s");
    EXPECT_EQ(open.GetFileName(), "code.s");
    EXPECT_EQ(open.m_ofn.nFilterIndex, 2u);
    const auto& request = host.FileDialogs()[0].request;
    EXPECT_TRUE(request.open);
    EXPECT_EQ(request.filters, (std::vector<std::pair<std::string, std::string>>{
                                   {"Text Files (*.txt)", "*.txt"}, {"Structured Text (*.s)", "*.s"}}));

    CFileDialog cancelled(TRUE);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);

    CFileDialog save(FALSE, "txt", "*.*", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "All Files (*.*)|*.*||");
    ASSERT_EQ(save.DoModal(), IDOK);
    // The answer "/data/out" has no extension, so "txt" from the constructor is appended.
    EXPECT_EQ(save.GetPathName(), "/data/out.txt") << "the default extension is added";

    // The three queued answers are used up, and a dialog without one counts as cancelled.
    CFileDialog unanswered(TRUE);
    EXPECT_EQ(unanswered.DoModal(), IDCANCEL);
}

TEST(FileDialogs, PathLongerThanTheBufferIsRefused)
{
    hostui::ScriptedHostUi host;
    // 301 characters in all, more than the path buffer takes; the dialog reports Cancel instead of
    // returning a cut path.
    host.QueueFileDialogAnswer("/" + std::string(300, 'a'));
    CFileDialog open(TRUE);
    EXPECT_EQ(open.DoModal(), IDCANCEL);
}

}  // namespace

// The headless editor host: objects open in the component's own child frame
// with its resources, the editors get a temporary folder when TEMP is unset,
// and the end closes every document without asking and puts the resource
// handle back.
#include "host/ui/EditorHost.h"

#include "host/cli/demo/DemoDocument.h"
#include "platform/afx/DocTemplate.h"
#include "platform/objsvc/ObjectServices.h"
#include "platform/objsvc/snapshot/SnapshotIO.h"
#include "quill/component/ChildFrame.h"
#include "quill/component/ComponentState.h"
#include "quill/document/QuillDoc.h"
#include "quill/editing/QuillController.h"
#include "quill/editing/QuillView.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EditorHost, OpensInTheComponentsFrameInAProvidedTempFolderAndClosesInOrder)
{
    testsupport::TempFolder dir;
    testsupport::ScopedVariable temp("TEMP");
    // TEMP must be unset before the host is constructed, so that the host has to provide one.
    // TMPDIR points into the test's own folder, where the language file is then expected.
    temp.Unset();
    testsupport::ScopedVariable tmpdir("TMPDIR", dir.File(""));
    // The database is written first, because the store below opens only an existing one, and it
    // must be current before the editor looks up the object by its path.
    objsvc::snapshot::ImportSnapshot(dir.File("config.db"), demo::DemoSnapshot(objsvc::CurrentUser()));
    auto store = objsvc::Store::Open(dir.File("config.db"), objsvc::OpenMode::Existing);
    store->MakeCurrent();
    // Taken before the host exists, as the value that has to be back after its end.
    const HINSTANCE handleBefore = AfxGetResourceHandle();
    {
        // The inner scope ends the host before the last three checks, which look at the
        // process-wide state it leaves behind.
        hostui::EditorHost host;
        CQuillDoc* doc = host.Open("Plant\\Area\\1-000-0000-00000040");
        ASSERT_NE(doc, nullptr);
        CQuillView* view = doc->GetCodeView();
        auto* frame = dynamic_cast<CChildFrame*>(view->GetParentFrame());
        ASSERT_NE(frame, nullptr) << "the frame the component registers";
        EXPECT_EQ(frame->GetHalvEditor(), &host.Editor());
        EXPECT_NE(frame->GetResourceHandle(), nullptr);
        EXPECT_EQ(frame->GetResourceHandle(), AfxGetResourceHandle());
        EXPECT_EQ(host.Session().ActiveView(), view);
        // rfind with position 0 can match only at the start, so a result of 0 means the path
        // begins with the folder.
        EXPECT_EQ(view->GetQuillController()->GetConfigFile().rfind(dir.File(""), 0), 0u)
            << "the language file goes to the provided folder, not the current one";

        // The edit makes the document modified, which would normally bring up a save question on
        // closing.
        doc->GetModel()->InsertText(SECEditLineCol(0, 0), "changed ");
        ASSERT_TRUE(doc->IsModified());
        host.CloseAll();
        EXPECT_TRUE(host.Template().GetDocuments().empty());
        EXPECT_TRUE(host.Session().MainFrame().GetMDIChildren().empty());
        EXPECT_TRUE(host.Ui().MessageBoxes().empty()) << "a batch close asks nothing";
        // Opened again and not closed, so that the host's destructor also has a document to deal
        // with.
        EXPECT_NE(host.Open("Plant\\Area\\1-000-0000-00000040"), nullptr) << "left open for the host's end";
    }
    EXPECT_EQ(AfxGetResourceHandle(), handleBefore);
    EXPECT_EQ(quill::component::ProcessState().resourceModule, nullptr);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

}  // namespace

// The editing benchmarks' opened code: the demo configuration's SEQ block S1
// opened in the headless editor host as the desktop host opens it (document,
// code view and controller in the component's own frame, over a database
// file), its text then replaced by the benchmark's own.
#pragma once

#include "host/cli/demo/DemoDocument.h"
#include "host/ui/EditorHost.h"
#include "platform/afx/RecordingSurface.h"
#include "platform/objsvc/ObjectServices.h"
#include "platform/objsvc/snapshot/SnapshotIO.h"
#include "quill/document/QuillDoc.h"
#include "quill/editing/QuillView.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempFolder.h"

#include <memory>
#include <string>

struct OpenedBlock {
    explicit OpenedBlock(const std::string& text)
    {
        objsvc::snapshot::ImportSnapshot(dir.File("config.db"), demo::DemoSnapshot(objsvc::CurrentUser()));
        store = objsvc::Store::Open(dir.File("config.db"), objsvc::OpenMode::Existing);
        store->MakeCurrent();
        doc = host.Open("Plant\\Area\\1-000-0000-00000040");
        if (doc == nullptr)
            return;
        view = doc->GetCodeView();
        doc->GetModel()->SetEditText(text);
    }
    ~OpenedBlock() { host.CloseAll(); }

    testsupport::TempFolder dir;
    testsupport::ScopedVariable temp{"TEMP", dir.File("")};  // the language files go there
    std::unique_ptr<objsvc::Store> store;
    hostui::EditorHost host;
    CQuillDoc* doc = nullptr;
    CQuillView* view = nullptr;
    afx::RecordingSurface surface;
};

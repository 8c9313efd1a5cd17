// The editing benchmarks' opened code: the demo configuration's SEQ block S1
// opened in the scripted host as the desktop host opens it (document, code
// view and controller over a database file), its text then replaced by the
// benchmark's own.
#pragma once

#include "host/cli/demo/DemoDocument.h"
#include "host/ui/ScriptedHostUi.h"
#include "platform/afx/DocTemplate.h"
#include "platform/afx/RecordingSurface.h"
#include "platform/objsvc/ObjectServices.h"
#include "platform/objsvc/snapshot/SnapshotIO.h"
#include "quill/controllers/CodeDocTemplate.h"
#include "quill/document/QuillDoc.h"
#include "quill/editing/QuillView.h"
#include "quill/resources/ResourceModule.h"
#include "tests/objsvc/TestDb.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

struct OpenedBlock {
    explicit OpenedBlock(const std::string& text)
    {
        const char* temp = std::getenv("TEMP");
        tempBefore = temp != nullptr ? std::optional<std::string>(temp) : std::nullopt;
        setenv("TEMP", dir.File("").c_str(), 1);  // the language files go there
        objsvc::snapshot::ImportSnapshot(dir.File("config.db"), demo::DemoSnapshot(objsvc::CurrentUser()));
        store = objsvc::Store::Open(dir.File("config.db"), objsvc::OpenMode::Existing);
        store->MakeCurrent();
        app.AddDocTemplate(codeTemplate);
        mainFrame.Create(nullptr, "Vedra", 0, CRect(0, 0, 800, 640), nullptr, 1);
        AfxSetMainWnd(&mainFrame);
        doc = dynamic_cast<CQuillDoc*>(codeTemplate->OpenDocumentFile("Plant\\Area\\1-000-0000-00000040"));
        if (doc == nullptr)
            return;
        view = doc->GetCodeView();
        doc->GetModel()->SetEditText(text);
    }
    ~OpenedBlock()
    {
        if (doc != nullptr) {
            doc->CDocument::SetModifiedFlag(FALSE);
            doc->GetModel()->SetModified(FALSE);
            doc->OnCloseDocument();
        }
        AfxSetMainWnd(nullptr);
        if (tempBefore)
            setenv("TEMP", tempBefore->c_str(), 1);
        else
            unsetenv("TEMP");
    }

    objsvc::test::TempDir dir;
    std::optional<std::string> tempBefore;
    std::unique_ptr<objsvc::Store> store;
    hostui::ScriptedHostUi host;
    std::unique_ptr<afx::ResourceModule> resources = quill::BuildResourceModule();
    AfxResourceGuard guard{resources.get()};
    CWinApp app{"Vedra"};
    CMDIFrameWnd mainFrame;
    CMultiDocTemplate* codeTemplate = quill::controllers::NewCodeDocTemplate();
    CQuillDoc* doc = nullptr;
    CQuillView* view = nullptr;
    afx::RecordingSurface surface;
};

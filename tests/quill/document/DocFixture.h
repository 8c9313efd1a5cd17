// The demo configuration in a database file of a temporary directory (or a
// fresh schema on the test server), made current, and the headless editor host the code editor runs in.
#pragma once

#include "host/cli/demo/DemoDocument.h"
#include "host/ui/EditorHost.h"
#include "platform/afx/DocTemplate.h"
#include "platform/afx/Environment.h"
#include "platform/corvo/CorvoEdit.h"
#include "platform/objsvc/ObjectServices.h"
#include "platform/objsvc/snapshot/SnapshotIO.h"
#include "quill/document/QuillDoc.h"
#include "quill/editing/QuillView.h"
#include "quill/resources/StringTable.h"
#include "tests/objsvc/TestDb.h"
#include "tests/support/DemoIds.h"
#include "tests/support/StoredLink.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace quill::document::test {

namespace snap = objsvc::snapshot;

using namespace testsupport::demo;
using testsupport::QuestionMarker;
using testsupport::StoredLink;

class DocTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Temporary files of the editor go to a folder of the test's own.
        const char* before = std::getenv("TEMP");
        tempBefore = before != nullptr ? std::optional<std::string>(before) : std::nullopt;
        temp = dir.File("temp");
        std::filesystem::create_directory(temp);
        setenv("TEMP", temp.c_str(), 1);
        path = testsupport::FreshDatabase(dir, "config.db");
        snap::ImportSnapshot(path, demo::DemoSnapshot(objsvc::CurrentUser()));
        store = objsvc::Store::Open(path, objsvc::OpenMode::Existing);
        store->MakeCurrent();
    }
    void TearDown() override
    {
        objsvc::SetTransactionFaultHook(nullptr);
        objsvc::ClearSetting("USER");
        editorHost.CloseAll();
        store.reset();
        if (tempBefore)
            setenv("TEMP", tempBefore->c_str(), 1);
        else
            unsetenv("TEMP");
    }

    // Opens `oid` as the host does, under a host path.
    CQuillDoc* Open(const std::string& oid)
    {
        return editorHost.Open("Plant\\Area\\" + oid);
    }
    // Closes a document without the save prompt.
    static void CloseQuietly(CDocument* doc) { hostui::EditorHost::CloseWithoutAsking(*doc); }

    static std::string Shown(const CQuillDoc& doc)
    {
        std::string text;
        doc.GetModel()->GetEditText(text);
        return text;
    }
    static void Show(CQuillDoc& doc, const std::string& text)
    {
        doc.GetModel()->SetEditText(text);
        doc.GetModel()->SetModified(TRUE);
    }

    // The editor's private folder of temporary files, inside `temp`.
    std::string PrivateTemp() const
    {
        const std::string folder = afx::GetPrivateTempDirectory();
        EXPECT_EQ(std::filesystem::path(folder).parent_path(), std::filesystem::path(temp));
        return folder;
    }

    // Database work of the test itself.
    template <class F>
    void Write(F&& work)
    {
        ASSERT_TRUE(objsvc::RunTransaction("DocTest", objsvc::TransMode::Write, std::nullopt,
                                           OBJSVC_HERE("DocTest"), [&](CTransToken&) { work(); }));
    }
    std::string Stored(const std::string& oid)
    {
        std::string text;
        objsvc::RunTransaction("DocTest", objsvc::TransMode::Read, std::nullopt, OBJSVC_HERE("DocTest"),
                               [&](CTransToken&) { CCorvoEdit::ReadFile(Handle(oid), text); });
        return text;
    }
    void SetStored(const std::string& oid, const std::string& text)
    {
        Write([&] { Handle(oid)->SetCode(text); });
    }
    static COidHandle<CpoPObject> Handle(const std::string& oid)
    {
        COidHandle<CpoPObject> handle;
        handle.DeStringify(oid);
        return handle;
    }
    bool Exists(const std::string& oid) { return Handle(oid).NotNull(); }

    // How many error reports hold string `id`'s text.
    int Reports(UINT id) const
    {
        int count = 0;
        for (const hostui::ErrorRecord& error : host.Errors())
            count += error.text.find(LoadString(id)) != std::string::npos;
        return count;
    }

    testsupport::TempFolder dir;
    std::string temp;
    std::optional<std::string> tempBefore;
    std::string path;
    std::unique_ptr<objsvc::Store> store;
    hostui::EditorHost editorHost;
    hostui::ScriptedHostUi& host = editorHost.Ui();
    hostui::MainFrame& mainFrame = editorHost.Session().MainFrame();
    CDocTemplate* codeTemplate = &editorHost.Template();
};

}  // namespace quill::document::test

// The framework document: read-only state from the object and the user's rights,
// code text read and written, the output window and menu rights.
#include "platform/corvo/CorvoDoc.h"
#include "platform/corvo/CorvoEdit.h"
#include "platform/corvo/HalvEditor.h"
#include "platform/corvo/HostApplication.h"
#include "platform/corvo/MenuAccess.h"
#include "tests/corvo/CorvoFixture.h"

namespace {

using corvo::test::CorvoTest;
using corvo::test::snap::kClassSTCode;

// Exercises the framework document against a real store and a scripted host. This helper puts a
// document on the stack, so automatic deletion is turned off, lets it work out its state inside a
// read transaction, and returns the flag that the document keeps afterwards. The tests vary the
// object and the current user's rights, pass code text through the static read and write calls of
// the edit class, and follow output lines and menu states to where the user would see them.
bool ReadOnlyFor(const COidHandleBase& object)
{
    CCorvoDoc doc;
    doc.m_bAutoDelete = FALSE;
    objsvc::RunTransaction("ReadOnly", objsvc::TransMode::Read, std::nullopt, OBJSVC_HERE("CorvoDocTest"),
                           [&](CTransToken&) { doc.SetReadOnly(object); });
    return doc.IsReadOnly();
}

TEST_F(CorvoTest, ReadOnlyWhenTheObjectIsOrTheUserMayNotWrite)
{
    COidHandle<CpoPObject> writable = MakeObject(kClassSTCode, "C1", "x := 1;");
    COidHandle<CpoPObject> locked = MakeObject(kClassSTCode, "C2", "");
    // The lock is written in its own transaction, which ends before the read transaction of
    // ReadOnlyFor begins.
    objsvc::RunTransaction("Lock", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("CorvoDocTest"),
                           [&](CTransToken&) { locked->SetReadOnly(true); });

    EXPECT_FALSE(ReadOnlyFor(writable));
    EXPECT_TRUE(ReadOnlyFor(locked));
    // With no object to ask, the user's rights alone decide: editable here, read-only for the
    // viewer below.
    EXPECT_FALSE(ReadOnlyFor(COidHandle<CpoPObject>()));

    ASSERT_EQ(CSecMgr::GetInstance()->SetUserRights("viewer", {"Read"}), S_OK);
    // Changes the current user for the rest of the test; the fixture's TearDown clears the setting
    // again.
    objsvc::SetSetting("USER", "viewer");
    EXPECT_TRUE(ReadOnlyFor(writable));
    EXPECT_TRUE(ReadOnlyFor(COidHandle<CpoPObject>())) << "no Write right at all";
}

TEST_F(CorvoTest, CodeTextIsReadAndWrittenWholeWithEveryByte)
{
    COidHandle<CpoPObject> object = MakeObject(kClassSTCode, "C1", "");
    std::string code("a\xF0" "0-000-0000-00000000;SHORT;\xBA\r\n\xA4q\xA4", 33);
    // Starts with other text, so a read that reports success without filling the string is
    // noticed.
    std::string back = "stale";
    objsvc::RunTransaction("Code", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("CorvoDocTest"),
                           [&](CTransToken&) {
                               EXPECT_EQ(CCorvoEdit::WriteFile(object, code), S_OK);
                               EXPECT_EQ(CCorvoEdit::ReadFile(object, back), S_OK);
                           });
    EXPECT_EQ(back, code);
    EXPECT_EQ(CCorvoEdit::ReadFile(COidHandle<CpoPObject>(), back), E_FAIL);
    // The string still held the code from the earlier read, so this shows that a failed read
    // empties it.
    EXPECT_EQ(back, "");
    EXPECT_EQ(CCorvoEdit::WriteFile(COidHandle<CpoPObject>(), code), E_FAIL);
}

// The least an editor needs to be created: it keeps no object count and offers no resource module
// or document template. That is enough for InitEditor and the output window, but not for opening
// documents.
class TestEditor : public CHalvEditor {
public:
    void IncrementObjectCount() override {}
    void DecrementObjectCount() override {}
    UINT GetResourceID() override { return 160; }
    HINSTANCE GetResourceModule() override { return nullptr; }
    void SetResourceModule(HINSTANCE) override {}
    std::string GetResourceModuleName() override { return "QuillRes"; }
    CDocTemplate* CreateDocTemplate() override { return nullptr; }
};

TEST_F(CorvoTest, OutputWindowLinesReachTheHost)
{
    corvo::HostApplication app(&mainFrame);
    auto* editor = new TestEditor;
    // Has to come before the document is asked for its output window: the document is not handed
    // the application, and the editor is what brings it in.
    ASSERT_EQ(editor->InitEditor(&app, nullptr, 0), S_OK);
    CCorvoDoc doc;
    doc.m_bAutoDelete = FALSE;
    IHalvOutputWindow* output = doc.GetOutputWindow();
    ASSERT_NE(output, nullptr);

    BSTR tab = SysAllocStringFromBytes("Compile");
    BSTR line = SysAllocStringFromBytes("Error (3:E1) \xE4\r\n");
    BSTR target = SysAllocStringFromBytes("1-001-0001-00000007");
    BSTR name = SysAllocStringFromBytes("Quill Editor");
    BSTR empty = SysAllocStringFromBytes("");
    output->AddTab(tab, -1);
    output->ClearTab(tab);
    output->SelectTab(tab);
    output->AddMessage(tab, line, -1, target, name, empty);
    // The test owns these strings and frees them before it looks at the host, so the text checked
    // below must be the host's own copy.
    for (BSTR s : {tab, line, target, name, empty})
        SysFreeString(s);
    doc.ReleaseOutputWindow();
    // Gives up the test's reference instead of deleting the editor; the last check relies on this
    // release to detach the application.
    editor->Release();

    EXPECT_EQ(host.OutputTabs(), std::vector<std::string>{"Compile"});
    EXPECT_EQ(host.SelectedOutputTab(), "Compile");
    ASSERT_EQ(host.OutputLines().size(), 1u);
    EXPECT_EQ(host.OutputLines()[0].text, "Error (3:E1) \xE4\r\n");
    EXPECT_EQ(host.OutputLines()[0].target, "1-001-0001-00000007");
    EXPECT_EQ(host.OutputLines()[0].editorName, "Quill Editor");
    EXPECT_EQ(corvo::GetCorvoApplication(), nullptr) << "the editor's end lets go of the host";
}

TEST_F(CorvoTest, MenuItemsTheUserMayNotUseAreGrayed)
{
    COidHandle<CpoPObject> object = MakeObject(kClassSTCode, "C1", "");
    ASSERT_EQ(CSecMgr::GetInstance()->SetUserRights("viewer", {"Read"}), S_OK);
    objsvc::SetSetting("USER", "viewer");
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 57635, "Cut");
    // A separator carries no command, so the pass over the menu has to cope with an item that has
    // no right to look up.
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 1019, "Find...");
    objsvc::RunTransaction("Menu", objsvc::TransMode::Read, std::nullopt, OBJSVC_HERE("CorvoDocTest"),
                           [&](CTransToken&) { EXPECT_EQ(corvo::DisableMenuItems(object, &menu), S_OK); });
    // Cut changes the object and the viewer holds only Read, so it is grayed, while Find only
    // reads and stays usable.
    EXPECT_EQ(menu.GetMenuState(57635, MF_BYCOMMAND), MF_GRAYED);
    // MF_ENABLED is zero, so equality means that no gray or disabled flag is set.
    EXPECT_EQ(menu.GetMenuState(1019, MF_BYCOMMAND), MF_ENABLED);
}

}  // namespace

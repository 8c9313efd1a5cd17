// The editor framework end to end: the class-object entry hands out a factory,
// the factory an editor, and the editor's document template opens an object path
// by making a document, a child frame and a code view.
#include "platform/afx/Resources.h"
#include "platform/corvo/CorvoChildFrame.h"
#include "platform/corvo/CorvoDoc.h"
#include "platform/corvo/CorvoEdit.h"
#include "platform/corvo/CorvoViews.h"
#include "platform/corvo/HalvEditor.h"
#include "platform/corvo/HostApplication.h"
#include "platform/edit/SECEdit.h"
#include "tests/corvo/CorvoFixture.h"
#include "tests/corvo/TestEditor.h"

namespace {

using corvo::test::CorvoTest;
using namespace corvo::test;
using corvo::test::snap::kClassSTCode;

// Drives an editor the way a host does: from class object to factory, from factory to editor, and
// from an object path to an open window. SetUp fills a resource module with the strings and menu
// the document template needs and links it in as an extension library, which must happen before an
// editor opens anything. CreateEditor walks the factory steps and hands over an editor that the
// caller must release. Other tests cover the unload count, registration by class identifier, and
// the text form of identifiers.
class EditorFramework : public CorvoTest {
protected:
    void SetUp() override
    {
        CorvoTest::SetUp();
        using I = afx::MenuTemplateItem;
        // Seven parts separated by line breaks, in the order of an MFC document template string;
        // the fourth and fifth, the file filter's name and extension, are empty here.
        resources.AddString(IDR_CODE, "Quill Editor\nCode\nCode\n\n\nQuill.Code\nCode");
        resources.AddMenu(IDR_CODE, {{I::Popup("&File", {I::Command("&Save\tCtrl+S", 57603)})}});
        module.hModule = module.hResource = &resources;
        module.bInitialized = TRUE;
        // Made last, when the module structure is filled in, since this is what adds its resources
        // to the chain that is searched.
        library = std::make_unique<CDynLinkLibrary>(module);
    }
    void TearDown() override
    {
        // Taken out of the chain while the resources it refers to still exist, and before the base
        // class closes the store.
        library.reset();
        CorvoTest::TearDown();
    }

    IHalvEditor* CreateEditor()
    {
        IClassFactory* factory = nullptr;
        EXPECT_EQ(HalvGetClassObject(IID_IClassFactory, reinterpret_cast<void**>(&factory), new TestFactory), S_OK);
        IHalvEditor* editor = nullptr;
        EXPECT_EQ(factory->CreateInstance(nullptr, IID_IHalvEditor, reinterpret_cast<void**>(&editor)), S_OK);
        // The editor holds its own reference, so the factory can go as soon as it has made one.
        factory->Release();
        return editor;
    }

    afx::ResourceModule resources{"QuillRes.ENU"};
    AFX_EXTENSION_MODULE module;
    std::unique_ptr<CDynLinkLibrary> library;
    corvo::HostApplication app{&mainFrame};
};

TEST_F(EditorFramework, OpeningAnObjectPathMakesDocumentFrameAndView)
{
    COidHandle<CpoPObject> object = MakeObject(kClassSTCode, "B2", "x := 1;\r\n");
    IHalvEditor* editor = CreateEditor();
    ASSERT_NE(editor, nullptr);
    // Must precede OpenObject, which needs the application and its main frame to place the new
    // window in.
    ASSERT_EQ(editor->InitEditor(&app, nullptr, 0), S_OK);
    auto* halv = static_cast<CHalvEditor*>(editor);

    // The last part of the path is the object's identifier; the parts before it are plain folder
    // names.
    auto* doc = dynamic_cast<CodeDoc*>(halv->OpenObject("Plant\\Area\\" + object.Stringify()));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->code, "x := 1;\r\n");
    EXPECT_FALSE(doc->IsReadOnly());
    // GetNextView moves the position on as it returns a view, so it needs a variable of its own.
    POSITION pos = doc->GetFirstViewPosition();
    auto* view = dynamic_cast<CodeView*>(doc->GetNextView(pos));
    ASSERT_NE(view, nullptr);
    auto* frame = dynamic_cast<ChildFrame*>(view->GetParentFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(mainFrame.MDIGetActive(), frame);
    EXPECT_EQ(app.AnnouncedResources(), std::vector<UINT>{IDR_CODE});
    ASSERT_EQ(app.Toolbars().size(), 1u);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(app.Toolbars()[0].buttons, (std::vector<UINT>{59413, 57664}));
    ASSERT_NE(mainFrame.GetMenu(), nullptr) << "the template's menu, found through the extension's resources";

    EXPECT_EQ(halv->OpenObject("Plant\\not-an-identifier"), nullptr);
    // Still the one document opened above, so the failed path left nothing half-made behind.
    EXPECT_EQ(halv->GetDocTemplate()->GetDocuments().size(), 1u);

    // Closing takes the frame and view with it, so doc, view and frame must not be used after this
    // line.
    doc->OnCloseDocument();
    EXPECT_TRUE(mainFrame.GetMDIChildren().empty());
    editor->Release();
    // The count is back at zero once the document is closed and the editor released; an object
    // still held would give S_FALSE.
    EXPECT_EQ(HalvCanUnloadNow(objectCount), S_OK);
}

TEST_F(EditorFramework, FactoryRefusesAggregationAndCountsLocks)
{
    IClassFactory* factory = nullptr;
    ASSERT_EQ(HalvGetClassObject(IID_IClassFactory, reinterpret_cast<void**>(&factory), new TestFactory), S_OK);
    EXPECT_EQ(HalvCanUnloadNow(objectCount), S_FALSE);
    // Any non-null value will do; it lets the check below prove that the refused call cleared the
    // pointer.
    void* out = &out;
    // The factory serves only as a non-null outer object, which is what makes this a request for
    // aggregation.
    EXPECT_EQ(factory->CreateInstance(reinterpret_cast<IUnknown*>(factory), IID_IHalvEditor, &out), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IHalvOutputWindow, &out), E_NOINTERFACE);
    factory->LockServer(TRUE);
    factory->Release();
    EXPECT_EQ(HalvCanUnloadNow(objectCount), S_FALSE) << "the server lock remains";
    // Stands in for LockServer(FALSE), as the factory is already released. The count runs from 1
    // for the factory to 2 with the lock, 1 after the release and 0 here.
    --objectCount;
    EXPECT_EQ(HalvCanUnloadNow(objectCount), S_OK);

    void* none = &none;
    EXPECT_EQ(HalvGetClassObject(IID_IHalvEditor, &none, new TestFactory), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
}

TEST_F(EditorFramework, RegistrationKeepsTheEditorNameByClassId)
{
    EXPECT_EQ(HalvRegisterServer(CLSID_TestEditor, "Quill Editor", module), S_OK);
    EXPECT_EQ(corvo::RegisteredEditorName(CLSID_TestEditor), "Quill Editor");
    EXPECT_EQ(corvo::RegisteredClassId("Quill Editor"), CLSID_TestEditor);
    // A name that does not match must leave the entry alone; the S_OK on the next line shows that
    // it was still registered.
    EXPECT_EQ(HalvUnregisterServer(CLSID_TestEditor, "Other Editor"), S_FALSE);
    EXPECT_EQ(HalvUnregisterServer(CLSID_TestEditor, "Quill Editor"), S_OK);
    EXPECT_EQ(corvo::RegisteredEditorName(CLSID_TestEditor), std::nullopt);
    EXPECT_EQ(GuidToString(CLSID_TestEditor), "{1234ABCD-0001-0002-0102-030405060708}");
}

TEST(GuidText, ReadsBackTheRegistryFormAndNothingElse)
{
    EXPECT_EQ(GuidFromString("{1234ABCD-0001-0002-0102-030405060708}"), CLSID_TestEditor);
    EXPECT_EQ(GuidFromString("{1234abcd-0001-0002-0102-030405060708}"), CLSID_TestEditor);
    // Refused in turn: empty text, missing braces, a trailing space, a group that is too short, a
    // letter that is not a hex digit, and a space in place of a digit, which a lenient number
    // parser would skip.
    for (const char* bad : {"", "1234ABCD-0001-0002-0102-030405060708", "{1234ABCD-0001-0002-0102-030405060708} ",
                            "{1234ABCD-01-0002-0102-030405060708}", "{1234ABCD-0001-0002-0102-0304050607G8}",
                            "{ 234ABCD-0001-0002-0102-030405060708}"})
        EXPECT_EQ(GuidFromString(bad), std::nullopt) << bad;
}

}  // namespace

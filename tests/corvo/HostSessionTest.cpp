// The host session: editors loaded by class id open objects in the main frame,
// user input reaches the active view, and a picked output line leads back to its
// object.
#include "host/ui/HostSession.h"
#include "tests/corvo/CorvoFixture.h"
#include "tests/corvo/TestEditor.h"

namespace {

using namespace corvo::test;

// Each test starts with a current store holding one object whose code is "x", and a resource
// module that gives IDR_CODE its string and File menu. The sessions are made by the tests.
class Session : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = objsvc::Store::Open(dir.File("config.db"), objsvc::OpenMode::Create);
        store->MakeCurrent();
        using I = afx::MenuTemplateItem;
        // The newline-separated fields follow the order of an MFC document template string. The
        // first, the window title, is the name by which the test loads the editor and opens
        // objects.
        resources.AddString(IDR_CODE, "Quill Editor\nCode\nCode\n\n\nQuill.Code\nCode");
        resources.AddMenu(IDR_CODE, {{I::Popup("&File", {I::Command("&Print...\tCtrl+P", ID_FILE_PRINT),
                                                          I::Command("&Save\tCtrl+S", ID_FILE_SAVE)})}});
        AfxAddResourceModule(&resources);
        objsvc::RunTransaction("Make", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("Session"),
                               [&](CTransToken&) {
                                   object = objsvc::CreateObject(snap::kClassSTCode, "ST_CODE", "B2", kFlagInstance, {});
                                   object->SetCode("x");
                               });
    }
    // The module was registered by address and is a member, so it has to be taken out before the
    // fixture is destroyed.
    void TearDown() override { AfxRemoveResourceModule(&resources); }

    testsupport::TempFolder dir;
    std::unique_ptr<objsvc::Store> store;
    afx::ResourceModule resources{"QuillRes.ENU"};
    COidHandle<CpoPObject> object;
    hostui::ScriptedHostUi host;
};

TEST_F(Session, EditorsOpenObjectsAndTakeTheUsersInput)
{
    {
        // The inner block ends the session before objectCount is read, since the count must fall
        // to 0 through the session's destructor.
        hostui::HostSession session;
        EXPECT_EQ(host.Pane(hostui::ID_INDICATOR_LINECOL).text, "Ln 9999, Col 9999");
        EXPECT_NE(host.MainMenu().find("E&xit\tAlt+F4 [57665]"), std::string::npos) << "the host's own menu";
        EXPECT_EQ(session.LoadEditor(&TestGetClassObject, CLSID{}, "Quill Editor"), nullptr) << "unknown class id";
        ASSERT_NE(session.LoadEditor(&TestGetClassObject, CLSID_TestEditor, "Quill Editor"), nullptr);

        // The id may follow a path such as "Plant\". The second call passes the bare id and must
        // reach the same document.
        auto* doc = dynamic_cast<CodeDoc*>(session.OpenObject("Plant\\" + object.Stringify(), "Quill Editor"));
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(session.OpenObject(object.Stringify()), doc) << "an open object is brought to the front";
        EXPECT_EQ(session.ActiveDocument(), doc);
        ASSERT_NE(dynamic_cast<CodeView*>(session.ActiveView()), nullptr);

        // The caret starts before the "x" of the object's code, so the typed "ab" gives "abx".
        session.TypeText("ab");
        std::string text;
        doc->model.GetEditText(text);
        EXPECT_EQ(text, "abx");

        EXPECT_TRUE(session.PickOutputLine({"Compile", "Error (2:E1)\r\n", -1, object.Stringify(), "Quill Editor", ""}));
        EXPECT_EQ(doc->lastMessage, "Error (2:E1)\r\n");
        CMenu* file = session.OpenMenu(0);
        ASSERT_NE(file, nullptr);
        // The menu text is read after OpenMenu, because the item's state is brought up to date as
        // the menu opens.
        EXPECT_NE(host.MainMenu().find("&Save\tCtrl+S [57603] (grayed)"), std::string::npos)
            << "no handler: grayed as the menu opens\n" << host.MainMenu();
        EXPECT_FALSE(session.RunCommand(ID_FILE_SAVE));

        // The object is open already, yet an editor name that was never loaded makes the pick
        // fail.
        EXPECT_FALSE(session.PickOutputLine({"Compile", "x", -1, object.Stringify(), "No Such Editor", ""}));

        doc->SetModifiedFlag(TRUE);
        // The answer is queued first because the box comes up while the command runs. Cancel stops
        // the exit and leaves the child window; No, queued below, lets it close with its changes
        // dropped.
        host.QueueMessageBoxAnswer(IDCANCEL);
        session.RunCommand(ID_APP_EXIT);
        EXPECT_FALSE(session.MainFrame().ExitRequested()) << "the user kept the document open";
        EXPECT_EQ(session.MainFrame().GetMDIChildren().size(), 1u);
        host.QueueMessageBoxAnswer(IDNO);
        EXPECT_TRUE(session.RunCommand(hostui::ID_WINDOW_CLOSE_ALL));
        EXPECT_TRUE(session.MainFrame().GetMDIChildren().empty());
    }
    EXPECT_EQ(objectCount, 0) << "the session closed its documents and let its editors go";
}

}  // namespace

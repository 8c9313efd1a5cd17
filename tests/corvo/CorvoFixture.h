// A configuration database in a temporary directory, current for the test, with
// the scripted host UI installed and a main frame to open editors in.
#pragma once

#include "host/ui/ScriptedHostUi.h"
#include "platform/afx/DocView.h"
#include "platform/objsvc/ObjectServices.h"
#include "tests/objsvc/TestDb.h"

namespace corvo::test {

namespace snap = objsvc::snapshot;

class CorvoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = objsvc::Store::Open(dir.File("config.db"), objsvc::OpenMode::Create);
        store->MakeCurrent();
        ASSERT_TRUE(mainFrame.Create(nullptr, "Vedra", 0, CRect(0, 0, 800, 600), nullptr, 1));
        AfxSetMainWnd(&mainFrame);
    }
    void TearDown() override
    {
        objsvc::ClearSetting("USER");
        store.reset();
    }

    // Creates an object of objectClass with code text, as the host's tools do.
    COidHandle<CpoPObject> MakeObject(const std::string& objectClass, const std::string& name, const std::string& code)
    {
        COidHandle<CpoPObject> object;
        objsvc::RunTransaction("MakeObject", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("CorvoTest"),
                               [&](CTransToken&) {
                                   object = objsvc::CreateObject(objectClass, "ST_CODE", name, kFlagInstance, {});
                                   object->SetCode(code);
                               });
        return object;
    }

    testsupport::TempFolder dir;
    std::unique_ptr<objsvc::Store> store;
    hostui::ScriptedHostUi host;
    CMDIFrameWnd mainFrame;
};

}  // namespace corvo::test

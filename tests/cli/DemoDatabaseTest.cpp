// The demo configuration, stored in a database, works with the object
// services as the editor will use it: its links are valid, of the current
// template version, and expand with nested answers.
#include <gtest/gtest.h>

#include "host/cli/demo/DemoDocument.h"
#include "platform/objsvc/Objects.h"
#include "platform/objsvc/SecMgr.h"
#include "platform/objsvc/Settings.h"
#include "platform/objsvc/Store.h"
#include "platform/objsvc/snapshot/SnapshotIO.h"
#include "tests/support/TempFolder.h"

namespace {

// Builds a database file in a temporary folder from the demo snapshot and reads it back through
// object handles. SetUp imports the snapshot, opens the file as an existing store and makes that
// store current, in this order, because the handles are given an identifier and no store. The
// tests then turn identifiers into references and check their template, expanded code, question
// records and access rights.
class DemoDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string path = (folder.path() / "demo.db").string();
        objsvc::snapshot::ImportSnapshot(path, demo::DemoSnapshot("tester"));
        store = objsvc::Store::Open(path, objsvc::OpenMode::Existing);
        store->MakeCurrent();
    }

    static COidHandle<CpoSTReference> Reference(const std::string& oid)
    {
        // Uses EXPECT rather than ASSERT, since a failing ASSERT returns without a value and so
        // cannot stand in a function that returns a handle.
        COidHandle<CpoSTReference> reference;
        EXPECT_EQ(reference.DeStringify(oid), S_OK);
        EXPECT_TRUE(reference.NotNull()) << oid;
        return reference;
    }

    testsupport::TempFolder folder;
    std::unique_ptr<objsvc::Store> store;  // declared after the folder: closed before it goes
};

TEST_F(DemoDatabase, EveryLinkHasAValidTemplateOfItsVersion)
{
    // The snapshot is built again only to list the identifiers; the checks run on the objects
    // loaded from the store.
    for (const auto& o : demo::DemoSnapshot("tester").objects) {
        if (o.objectClass != objsvc::snapshot::kClassSTReference)
            continue;
        const COidHandle<CpoSTReference> reference = Reference(o.oid);
        EXPECT_EQ(reference->IsTemplateValid(false), 1) << o.name;
        EXPECT_EQ(reference->IsVersionSame(), 1) << o.name;
    }
}

TEST_F(DemoDatabase, TheOuterTemplateExpandsWithTheNestedTemplateAnswered)
{
    const std::string code = Reference("1-000-0000-00000032")->Expand(false);
    EXPECT_NE(code.find("(* PID loop FIC101 *)\r\n"), std::string::npos) << code;
    EXPECT_NE(code.find("FIC101.MODE := AUTO;\r\n"), std::string::npos) << code;
    EXPECT_NE(code.find("IF FIC101.RUN THEN\r\n    OUT := OUT + 2.5;\r\n"), std::string::npos) << code;
    // Byte F0 opens a stored link and byte A4 encloses a question marker, so finding either here
    // would mean that a link or a question was left unexpanded.
    EXPECT_EQ(code.find('\xF0'), std::string::npos) << code;
    EXPECT_EQ(code.find('\xA4'), std::string::npos) << code;
}

TEST_F(DemoDatabase, QuestionRecordsNameTheNestedPath)
{
    const std::string records = Reference("1-000-0000-00000032")->GetQuestionRecords("Quill Editor", false);
    // The literal is split after \xBF because F is a hex digit and would be read as part of the
    // escape.
    EXPECT_NE(records.find("1-000-0000-00000022\xBF" "FIC101\xBF\n"), std::string::npos);
    EXPECT_NE(records.find("1-000-0000-00000012\xBF" "2.5\xBF" "1-000-0000-00000024\n"), std::string::npos);
}

TEST_F(DemoDatabase, TheCreatorMayChangeObjectsAndTheViewerMayOnlyRead)
{
    COidHandleBase code;
    // Stops the test before USER is set; the later checks use EXPECT, so ClearSetting is reached
    // even when one fails.
    ASSERT_EQ(code.DeStringify("1-000-0000-00000031"), S_OK);
    objsvc::SetSetting("USER", "tester");
    EXPECT_EQ(CSecMgr::GetInstance()->ValidateAccess("Write", code, 0), S_OK);
    objsvc::SetSetting("USER", "viewer");
    EXPECT_EQ(CSecMgr::GetInstance()->ValidateAccess("Read", code, 0), S_OK);
    EXPECT_NE(CSecMgr::GetInstance()->ValidateAccess("Write", code, 0), S_OK);
    objsvc::ClearSetting("USER");
}

}  // namespace

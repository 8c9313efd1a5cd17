// On a database server, who the user is and what the user may do are the
// server's: the user is the connection's login, the rights are roles granted
// on the server, and a login's own SQL can do no more than the editor lets it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#include "platform/objsvc/ObjectServices.h"
#include "platform/objsvc/Rights.h"
#include "platform/objsvc/Settings.h"
#include "platform/objsvc/StoreAccess.h"
#include "TestDb.h"

namespace {

namespace snap = objsvc::snapshot;
using objsvc::Store;

class ServerRightsTest : public objsvc::test::DbTest {
protected:
    void SetUp() override
    {
        if (!testsupport::OnServer())
            GTEST_SKIP() << "a server's logins and roles; this run is on a database file";
        DbTest::SetUp();
        object = objsvc::CreateObject(snap::kClassSTCode, "ST_CODE", "C1", kFlagInstance, {});
    }
    void TearDown() override
    {
        objsvc::ClearSetting("USER");
        DbTest::TearDown();
    }

    // A login of this test's own (parallel tests share the server), with no right yet.
    static std::string Name(const std::string& role) { return role + "_" + std::to_string(getpid()); }
    std::string NewLogin(const std::string& role)
    {
        testsupport::ServerLogin(path, Name(role));
        return Name(role);
    }
    std::string As(const std::string& login) { return testsupport::ServerLogin(path, login); }
    std::unique_ptr<Store> OpenAs(const std::string& login)
    {
        return Store::Open(As(login), objsvc::OpenMode::Existing);
    }
    // "permission denied" when the server refuses `sql` to the login of
    // `location` for want of a privilege, else the server's answer.
    static std::string Refusal(const std::string& location, const std::string& sql)
    {
        try {
            testsupport::RunOnServer(location, sql);
            return "done";
        } catch (const std::runtime_error& e) {
            const std::string why = e.what();
            return why.find("permission denied") != std::string::npos ? "permission denied" : why;
        }
    }
    HRESULT MayWrite() { return security->ValidateAccess(objsvc::kRightWrite, object, 0); }
    HRESULT MayRead() { return security->ValidateAccess(objsvc::kRightRead, object, 0); }

    CSecMgr* security = CSecMgr::GetInstance();
    COidHandle<CpoPObject> object;
};

TEST_F(ServerRightsTest, TheUserIsTheLoginAndQuillUserIsRefused)
{
    const std::string creator = store->Db().Login();
    ASSERT_FALSE(creator.empty());
    EXPECT_EQ(objsvc::StoreUser(), creator);
    EXPECT_FALSE(store->IsReadOnly());
    EXPECT_EQ(MayWrite(), S_OK);

    objsvc::SetSetting("USER", creator);
    try {
        Store::Open(path, objsvc::OpenMode::Existing);
        ADD_FAILURE() << "QUILL_USER was taken on a server";
    } catch (const objsvc::DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("QUILL_USER cannot name the user of a database server"),
                  std::string::npos) << e.what();
    }
}

// A login granted only the read role opens the configuration read-only, is
// refused every change by the editor, and its own SQL is refused by the
// server: rows, the change log, the locks, and the rights themselves.
TEST_F(ServerRightsTest, AReadLoginCannotChangeARowEvenWithItsOwnSql)
{
    const std::string reader = NewLogin("reader");
    ASSERT_EQ(security->SetUserRights(reader, {objsvc::kRightRead}), S_OK);
    {
        auto asReader = OpenAs(reader);
        objsvc::StoreScope scope(*asReader);
        EXPECT_TRUE(asReader->IsReadOnly());
        EXPECT_EQ(objsvc::StoreUser(), reader);
        EXPECT_EQ(MayRead(), S_OK);
        EXPECT_EQ(MayWrite(), OBJSVC_E_ACCESSDENIED);
        EXPECT_EQ(security->SetUserRights(reader, objsvc::FullRights()), OBJSVC_E_ACCESSDENIED);
    }
    const std::string oid = std::to_string(object.GetOid().Value());
    const std::string changes[] = {
        "UPDATE objects SET name = 'x'",
        "DELETE FROM object_code",
        "INSERT INTO locks(oid, owner, pid, host, session) VALUES(1, 'o', 1, 'h', 1)",
        "INSERT INTO changes(oid, category, event, origin) VALUES(1, 1, 2, 'o')",
        "UPDATE meta SET value = '9' WHERE key = 'next_oid'",
        "INSERT INTO rights(login, right_name) VALUES('x', 'Write')",
        "CREATE TABLE objects2(x int)",
        "SELECT quill_set_rights('" + reader + "', true, true)",
    };
    for (const std::string& sql : changes)
        EXPECT_EQ(Refusal(As(reader), sql), "permission denied") << sql;
    EXPECT_NO_THROW(testsupport::RunOnServer(As(reader), "SELECT name FROM objects WHERE oid = " + oid));
    EXPECT_EQ(security->ValidateAccess(objsvc::kRightWrite, object, 0), S_OK);
    EXPECT_EQ(objsvc::detail::Db().Rights(reader), std::vector<std::string>{objsvc::kRightRead});
}

// Rights given and taken away: a writer's own SQL may write, a writer may
// give rights in turn, and a login whose rights are gone cannot open the
// configuration at all; the listing shows the logins that hold a right.
TEST_F(ServerRightsTest, GrantedAndRevokedRightsAreTheServers)
{
    const std::string writer = NewLogin("writer");
    const std::string reader = NewLogin("reader");
    ASSERT_EQ(security->SetUserRights(writer, objsvc::FullRights()), S_OK);
    {
        auto asWriter = OpenAs(writer);
        objsvc::StoreScope scope(*asWriter);
        EXPECT_FALSE(asWriter->IsReadOnly());
        EXPECT_EQ(MayWrite(), S_OK);
        EXPECT_EQ(security->SetUserRights(reader, {objsvc::kRightRead}), S_OK);
    }
    EXPECT_NO_THROW(testsupport::RunOnServer(As(writer), "UPDATE objects SET name = 'x'"));
    const std::vector<snap::User> users = store->Db().Users();
    const snap::User expected[] = {{reader, {objsvc::kRightRead}}, {writer, objsvc::FullRights()}};
    for (const snap::User& user : expected)
        EXPECT_NE(std::find(users.begin(), users.end(), user), users.end()) << user.login;

    ASSERT_EQ(security->SetUserRights(writer, {}), S_OK);
    EXPECT_EQ(objsvc::detail::Db().Rights(writer), std::nullopt);
    // The schema by name: the server leaves a schema the login may not use out of its search path.
    const std::string schema = path.substr(path.rfind("%3D") + 3);
    EXPECT_EQ(Refusal(As(writer), "UPDATE " + schema + ".objects SET name = 'y'"), "permission denied");
    try {
        OpenAs(writer);
        ADD_FAILURE() << "a login without rights opened the configuration";
    } catch (const objsvc::DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("the login " + writer + " may not read this configuration"),
                  std::string::npos) << e.what();
    }
    EXPECT_THROW(security->SetUserRights(Name("nobody_here"), {objsvc::kRightRead}), CObjectStoreException);
}

// A login is outside input: whatever its name holds is a name to the server.
TEST_F(ServerRightsTest, ALoginNameIsQuotedNeverRun)
{
    const std::string odd = NewLogin("o'b\"; DROP TABLE objects; --");
    ASSERT_EQ(security->SetUserRights(odd, {objsvc::kRightRead}), S_OK);
    EXPECT_EQ(objsvc::detail::Db().Rights(odd), std::vector<std::string>{objsvc::kRightRead});
    EXPECT_NO_THROW(testsupport::RunOnServer(path, "SELECT 1 FROM objects"));
}

}  // namespace

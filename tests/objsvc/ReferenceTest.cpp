/*
 * Checks how a link to a template becomes text: the template's code with its question markers
 * replaced by answers and its stored links expanded in turn. The fixture builds two templates and
 * a link of each, one nested in the other, and the tests read them through the link's expansion
 * and its question records. Both results come from the answers, the template code and the
 * connections, so a test changes one of these and reads the link again.
 */
#include <gtest/gtest.h>

#include "platform/objsvc/ObjectServices.h"
#include "TestDb.h"
#include "tests/support/StoredLink.h"

namespace {

namespace snap = objsvc::snapshot;
using testsupport::QuestionMarker;
using testsupport::StoredLink;

// Two templates: RAMP (questions RATE and ENABLE) and PID (question TAG),
// whose code holds a link to RAMP, so that expanding a PID link nests.
class ReferenceTest : public objsvc::test::DbTest {
protected:
    // Builds from the inside out. The markers need the questions' identifiers, so both templates
    // come first; RAMP_LINK is placed in pidCode, which Template() sets; and PID's code can be
    // written only when RAMP_LINK has an identifier to store.
    void SetUp() override
    {
        DbTest::SetUp();
        ramp = Template("RAMP", {"RATE", "ENABLE"}, rampQuestions);
        pid = Template("PID", {"TAG"}, pidQuestions);
        SetTemplateCode(ramp, "ramp " + QuestionMarker(rampQuestions[0]) + " if " + QuestionMarker(rampQuestions[1]) + "\r\n");
        // An answer is a question, a value and a path of links. The empty path means a question of
        // this link's own template.
        rampLink = objsvc::CreateReference(ramp, pidCode, "RAMP_LINK",
                                           {{rampQuestions[0].Stringify(), "0.5", ""},
                                            {rampQuestions[1].Stringify(), "TRUE", ""}});
        SetTemplateCode(pid, "pid " + QuestionMarker(pidQuestions[0]) + "\r\n" + StoredLink(rampLink.GetOid(), true) +
                                 "end\r\n");
        code = objsvc::CreateObject(snap::kClassSTCode, "ST_CODE", "FIC101_CODE", kFlagInstance, {});
        // The second answer is for a RAMP question, reached through RAMP_LINK, so its path is that
        // link's identifier. It competes with the 0.5 stored in RAMP_LINK itself.
        pidLink = objsvc::CreateReference(pid, code, "FIC101_PID",
                                          {{pidQuestions[0].Stringify(), "FIC101", ""},
                                           {rampQuestions[0].Stringify(), "2.5", rampLink.Stringify()}});
    }

    // Makes a template, its code object and its questions, and appends the questions in the order
    // of the names, which is the order the tests index them by and expect their records in.
    COidHandle<CpoSTTemplate> Template(const std::string& name, const std::vector<std::string>& questionNames,
                                       std::vector<COidHandle<CpoPObject>>& questions)
    {
        COidHandle<CpoSTTemplate> templ(objsvc::CreateObject(snap::kClassSTTemplate, "ST_TMPL", name, 0, {}));
        const auto templateCode = objsvc::CreateObject(snap::kClassSTCode, "ST_CODE", name + "_CODE", kFlagInstance, templ);
        templateCode->GetConnectionParam(kCnxTemplate).Connect(templ->GetConnectionParam(kCnxCode));
        if (name == "PID")
            pidCode = templateCode;
        for (const std::string& q : questionNames) {
            const char* type = q == "ENABLE" ? "ST Control Question" : "ST Substitution Question";
            questions.push_back(objsvc::CreateObject(snap::kClassQuestion, type, q, 0, templ));
            templ->GetConnectionParam(kCnxSubstitutions).Connect(questions.back()->GetConnectionParam("CNX_Template"));
        }
        return templ;
    }

    // Template code lives in the template's ST code object.
    void SetTemplateCode(const COidHandle<CpoSTTemplate>& templ, const std::string& text)
    {
        // A failed assertion leaves only this helper, and the caller goes on. With no code object
        // connected, at(0) throws.
        std::vector<COidHandle<CpoPObject>> codeObjects;
        ASSERT_EQ(templ->GetConnectedObjects(kCnxCode, codeObjects), S_OK);
        codeObjects.at(0)->SetCode(text);
    }

    COidHandle<CpoSTTemplate> ramp, pid;
    std::vector<COidHandle<CpoPObject>> rampQuestions, pidQuestions;
    COidHandle<CpoPObject> pidCode, code;
    COidHandle<CpoSTReference> rampLink, pidLink;
};

TEST_F(ReferenceTest, ExpansionReplacesMarkersAndExpandsNestedLinks)
{
    EXPECT_EQ(rampLink->Expand(false), "ramp 0.5 if TRUE\r\n");
    // The outer link's answer on the path through RAMP_LINK wins over the
    // nested link's own; ENABLE keeps the nested link's answer.
    EXPECT_EQ(pidLink->Expand(false), "pid FIC101\r\nramp 2.5 if TRUE\r\nend\r\n");
}

TEST_F(ReferenceTest, QuestionRecordsCarryNestedPaths)
{
    // A record is question, answer and path with this byte between them, ended by a line feed. The
    // sums below start with a std::string, since adding a char to a literal would move a pointer
    // instead.
    const char sep = '\xBF';
    // The outer link's own question comes first with an empty path, then RAMP's two with the path
    // of RAMP_LINK. RATE carries 2.5, the same winner as in the expansion.
    const std::string expected = pidQuestions[0].Stringify() + sep + "FIC101" + sep + "\n" +
                                 rampQuestions[0].Stringify() + sep + "2.5" + sep + rampLink.Stringify() + "\n" +
                                 rampQuestions[1].Stringify() + sep + "TRUE" + sep + rampLink.Stringify() + "\n";
    EXPECT_EQ(pidLink->GetQuestionRecords("Quill Editor", false), expected);

    // An unanswered question is raised: its answer field is empty.
    rampLink->SetAnswers({{rampQuestions[0].Stringify(), "0.5", ""}});
    EXPECT_EQ(rampLink->GetQuestionRecords("Quill Editor", false),
              rampQuestions[0].Stringify() + sep + "0.5" + sep + "\n" + rampQuestions[1].Stringify() + sep + sep +
                  "\n");
    // A marker without an answer expands to nothing and the text around it stays, here the blank
    // before the line end.
    EXPECT_EQ(rampLink->Expand(false), "ramp 0.5 if \r\n");
}

// Links (and objects with their connections) read ahead answer every later
// read of the transaction as reading them one by one does; on a server with
// no further request, and the reading ahead itself costs as many requests for
// one link as for many. A write made after it is read back.
TEST_F(ReferenceTest, LinksReadAheadAnswerLaterReadsAndSeeLaterWrites)
{
    // Joins what six reads give for each link, so that one comparison covers them all. Each link
    // is reached by a new handle made from its identifier.
    const auto readAll = [](const std::vector<std::string>& oids) {
        std::string all;
        for (const std::string& oid : oids) {
            COidHandle<CpoSTReference> link;
            link.DeStringify(oid);
            all += link->GetName() + link->Expand(false) + link->GetQuestionRecords("Quill Editor", false) +
                   link->GetTemplate()->GetName() + std::to_string(link->IsTemplateValid(false)) +
                   std::to_string(link->IsVersionSame());
        }
        return all;
    };
    std::vector<std::string> oids{pidLink.Stringify(), rampLink.Stringify()};
    for (int i = 0; i < 20; ++i)
        oids.push_back(objsvc::CreateReference(pid, code, "LINK" + std::to_string(i), {}).Stringify());
    const std::string oneByOne = readAll(oids);
    objsvc::Backend& db = store->Db();
    // Counts the requests of the reading ahead alone: the second count is taken before readAll()
    // runs.
    const auto costAhead = [&](const std::vector<std::string>& links) {
        std::int64_t cost = -1;
        objsvc::RunTransaction("Read", objsvc::TransMode::Read, std::nullopt, OBJSVC_HERE("Test"), [&](CTransToken&) {
            const std::int64_t before = db.RoundTrips();
            objsvc::ReadReferencesAhead(links);
            cost = db.RoundTrips() - before;
            EXPECT_EQ(readAll(links), readAll(links));
        });
        return cost;
    };
    costAhead(oids);  // the statements are prepared once
    std::vector<std::string> pidLinks = oids;
    // Takes out rampLink at index 1. The 21 links left are all of PID, like the single link they
    // are compared with, so only the number of links differs.
    pidLinks.erase(pidLinks.begin() + 1);
    EXPECT_EQ(costAhead({oids[0]}), costAhead(pidLinks));

    objsvc::RunTransaction("Read", objsvc::TransMode::Read, std::nullopt, OBJSVC_HERE("Test"), [&](CTransToken&) {
        objsvc::ReadReferencesAhead(oids);
        // Counted from after the reading ahead, so a single request made by readAll() would show
        // as a difference.
        const std::int64_t before = db.RoundTrips();
        EXPECT_EQ(readAll(oids), oneByOne);
        EXPECT_EQ(db.RoundTrips(), before);
    });

    // Templates with their connections: the questions and the code object.
    const auto connected = [](const COidHandle<CpoSTTemplate>& templ) {
        std::string all;
        for (const char* point : {kCnxSubstitutions, kCnxCode}) {
            std::vector<COidHandle<CpoPObject>> objects;
            templ->GetConnectedObjects(point, objects);
            for (const COidHandle<CpoPObject>& object : objects)
                all += object.Stringify() + object->GetName() + object->GetTypeName();
        }
        return all;
    };
    const std::string templatesOneByOne = connected(ramp) + connected(pid);
    objsvc::RunTransaction("Read", objsvc::TransMode::Read, std::nullopt, OBJSVC_HERE("Test"), [&](CTransToken&) {
        objsvc::ReadObjectsAhead({ramp.GetOid(), pid.GetOid()}, true);
        const std::int64_t before = db.RoundTrips();
        EXPECT_EQ(connected(ramp) + connected(pid), templatesOneByOne);
        EXPECT_EQ(db.RoundTrips(), before);
    });

    const char sep = '\xBF';
    // Made before the transaction but not yet connected, so the reading ahead below cannot find it
    // through RAMP's connections.
    const auto question = objsvc::CreateObject(snap::kClassQuestion, "ST Substitution Question", "LIMIT", 0, ramp);
    objsvc::RunTransaction("Write", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("Test"), [&](CTransToken&) {
        objsvc::ReadReferencesAhead(oids);
        // SetAnswers() replaces the whole list, so ENABLE loses its TRUE and its record below has
        // an empty answer.
        rampLink->SetAnswers({{rampQuestions[0].Stringify(), "0.7", ""}});
        ramp->GetConnectionParam(kCnxSubstitutions).Connect(question->GetConnectionParam("CNX_Template"));
        SetTemplateCode(ramp, "ramp " + QuestionMarker(rampQuestions[0]) + "\r\n");
        EXPECT_EQ(rampLink->Expand(false), "ramp 0.7\r\n");
        // Records follow the connected questions, not the markers: ENABLE is listed though the new
        // code no longer mentions it, and LIMIT comes last as the one connected last.
        EXPECT_EQ(rampLink->GetQuestionRecords("Quill Editor", false),
                  rampQuestions[0].Stringify() + sep + "0.7" + sep + "\n" + rampQuestions[1].Stringify() + sep + sep +
                      "\n" + question.Stringify() + sep + sep + "\n");
        ASSERT_EQ(COidHandle<CpoPObject>(rampLink)->Delete(), S_OK);
        EXPECT_TRUE(COidHandle<CpoSTReference>(COidStruct(rampLink.GetOid())).IsNull());
    });
}

TEST_F(ReferenceTest, ValidityAndVersionFollowTheTemplate)
{
    EXPECT_EQ(pidLink->IsTemplateValid(false), 1);
    EXPECT_EQ(pidLink->IsTemplateValid(true), 1);
    EXPECT_EQ(pidLink->IsVersionSame(), 1);

    pid->SetTemplateInvalid();
    EXPECT_EQ(pidLink->IsTemplateValid(false), 0);
    EXPECT_EQ(pidLink->IsVersionSame(), 1);

    // Making the template valid again also gives it a new version, while the link keeps the one it
    // was made with. Invalidating it above left the version alone.
    pid->SetTemplateValid();
    EXPECT_EQ(pidLink->IsTemplateValid(false), 1);
    EXPECT_EQ(pidLink->IsVersionSame(), 0);

    // A link whose template is gone is neither valid nor of the same version.
    const std::string oid = rampLink.Stringify();
    ASSERT_EQ(ramp->Delete(), S_OK);
    EXPECT_EQ(rampLink->IsTemplateValid(false), 0);
    EXPECT_EQ(rampLink->IsVersionSame(), 0);
    EXPECT_EQ(rampLink->Expand(false), "");
}

TEST_F(ReferenceTest, CopyMakesAnIndependentLinkOfTheTarget)
{
    const auto target = objsvc::CreateObject(snap::kClassSTCode, "ST_CODE", "OTHER", kFlagInstance, {});
    pid->SetTemplateValid();  // the original was made with the older version
    const COidHandle<CpoSTReference> copy = pidLink->Copy(target);
    ASSERT_TRUE(copy.NotNull());
    EXPECT_NE(copy, pidLink);
    EXPECT_EQ(copy->GetName(), "FIC101_PID");
    EXPECT_EQ(copy->GetTemplate(), pid);
    // The copy takes over the original's version, not the template's present one, so copying does
    // not hide that the template has changed.
    EXPECT_EQ(copy->IsVersionSame(), 0);
    EXPECT_EQ(copy->Expand(false), pidLink->Expand(false));

    std::vector<COidHandle<CpoPObject>> links;
    ASSERT_EQ(target->GetConnectedObjects(kCnxReferences, links), S_OK);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0], copy);

    copy->SetAnswers({});
    EXPECT_EQ(pidLink->GetAnswers().size(), 2u);
}

// Globals, because the subscriber is a plain function and cannot capture the fixture.
int templatesHeard = 0;
std::string heardOid;
int CountModified(objsvc::Store&, std::uint16_t, std::uint16_t event, const std::string& oid)
{
    if (event == 2 && oid == heardOid)
        ++templatesHeard;
    return 0;
}

TEST_F(ReferenceTest, ChangingATemplatesCodeChangesTheTemplate)
{
    heardOid = pid.Stringify();
    templatesHeard = 0;
    GetNotificationManager()->Subscribe(&CountModified, 1, 7);
    SetTemplateCode(pid, "pid only\r\n");
    // Ended before the checks, so that nothing after the write can be counted.
    GetNotificationManager()->Unsubscribe(&CountModified, 1);
    EXPECT_EQ(templatesHeard, 1);
    EXPECT_EQ(pidLink->Expand(false), "pid only\r\n");
}

TEST_F(ReferenceTest, ATemplateThatContainsItselfFailsInsteadOfLoopingForever)
{
    // Closes a circle: PID's code holds RAMP_LINK, RAMP's code now holds the PID link, and that
    // leads back to PID. Both walks through nested links must stop with an exception.
    SetTemplateCode(ramp, "again " + StoredLink(pidLink.GetOid(), false));
    EXPECT_THROW(pidLink->Expand(false), CObjectStoreException);
    EXPECT_THROW(pidLink->GetQuestionRecords("Quill Editor", false), CObjectStoreException);
}

}  // namespace

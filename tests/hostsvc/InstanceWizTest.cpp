// The instance wizard over a real database, answered by the scripted wizard UI.
#include "platform/hostsvc/InstanceWiz.h"

#include "host/ui/ScriptedWizardUi.h"
#include "platform/objsvc/Connections.h"
#include "platform/objsvc/Objects.h"
#include "tests/objsvc/TestDb.h"
#include "tests/support/StoredLink.h"

#include <gtest/gtest.h>

namespace {

namespace snap = objsvc::snapshot;
using testsupport::QuestionMarker;
using testsupport::StoredLink;
using hostsvc::WizardChoice;

// Template OUTER asks TAG and, through its link to INNER, RATE; the code
// object B1_CODE has no link yet.
class InstanceWizTest : public objsvc::test::DbTest {
protected:
    // The order matters: a template's code contains the ids of its questions and links, so those
    // have to exist before SetCode. INNER is finished first because OUTER's link points to it.
    void SetUp() override
    {
        DbTest::SetUp();
        code = Make(snap::kClassSTCode, "STCode", "B1_CODE");
        inner = COidHandle<CpoSTTemplate>(Make(snap::kClassSTTemplate, "ST_TMPL", "INNER"));
        rate = Question(inner, "RATE");
        inner->SetCode("RATE := " + QuestionMarker(rate) + ";");
        outer = COidHandle<CpoSTTemplate>(Make(snap::kClassSTTemplate, "ST_TMPL", "OUTER"));
        tag = Question(outer, "TAG");
        nested = objsvc::CreateReference(inner, outer, "NESTED", {});
        outer->SetCode("TAG := " + QuestionMarker(tag) + ";\r\n" + StoredLink(nested.GetOid(), true));
    }

    COidHandle<CpoPObject> Make(const char* objectClass, const char* type, const char* name)
    {
        return objsvc::CreateObject(objectClass, type, name, kFlagInstance, COidHandleBase());
    }
    COidHandle<CpoPObject> Question(const COidHandleBase& templ, const char* name)
    {
        COidHandle<CpoPObject> question = Make(snap::kClassQuestion, "ST Substitution Question", name);
        // This connection is what makes the question belong to the template; the marker in the
        // code merely says where its answer goes.
        COidHandle<CpoPObject>(templ)->GetConnectionParam(kCnxSubstitutions)
            .Connect(question->GetConnectionParam(kCnxCode));
        return question;
    }
    static WizardChoice Choice(std::string templ, bool asLink, std::map<std::string, std::string> answers,
                               std::string name = "")
    {
        return WizardChoice{std::move(templ), asLink, std::move(answers), std::move(name)};
    }
    // The links are read back through the code object's connection, in their stored order, so the
    // tests don't depend on what the wizard returned.
    std::vector<COidHandle<CpoPObject>> Links() const
    {
        std::vector<COidHandle<CpoPObject>> links;
        code->GetConnectedObjects(kCnxReferences, links);
        return links;
    }
    // The scripted wizard takes its answer from a queue, so the choice has to be queued before
    // CreateInstance runs. An empty optional stands for a wizard left without a choice.
    std::string Create(std::optional<WizardChoice> choice, BOOL& isLink)
    {
        wizard.QueueChoice(std::move(choice));
        return CSTInstanceWiz::CreateInstance(code.Stringify(), 0, isLink);
    }

    hostui::ScriptedWizardUi wizard;
    COidHandle<CpoPObject> code, rate, tag;
    COidHandle<CpoSTTemplate> inner, outer;
    COidHandle<CpoSTReference> nested;
};

TEST_F(InstanceWizTest, OffersEveryTemplateWithItsNestedQuestions)
{
    BOOL isLink = TRUE;
    EXPECT_EQ(Create(std::nullopt, isLink), "");
    ASSERT_EQ(wizard.Requests().size(), 1u);
    const hostsvc::WizardRequest& shown = wizard.Requests()[0];
    EXPECT_EQ(shown.codeObjectOid, code.Stringify());
    ASSERT_EQ(shown.templates.size(), 2u);
    EXPECT_EQ(shown.templates[0].name, "INNER");
    const hostsvc::WizardTemplate& offered = shown.templates[1];
    ASSERT_EQ(offered.questions.size(), 2u);
    EXPECT_EQ(offered.questions[0].label, "TAG");
    // The label of a nested question is prefixed with the name of the linked template, INNER, and
    // not with that of the link, NESTED. The path carries the link's id instead, which tells apart
    // questions reached through different links.
    EXPECT_EQ(offered.questions[1].label, "INNER\\RATE");
    EXPECT_EQ(offered.questions[1].path, nested.Stringify());
    EXPECT_TRUE(Links().empty());
}

TEST_F(InstanceWizTest, CreatesLinksWithNamesUniqueAmongTheCodeObjectsLinks)
{
    BOOL isLink = FALSE;
    // Answers are keyed by the labels the wizard shows, so the nested question needs its "INNER\"
    // prefix. A created link is returned as its object id in text form.
    std::string first = Create(Choice("OUTER", true, {{"TAG", "FIC101"}, {"INNER\\RATE", "5.0"}}), isLink);
    EXPECT_TRUE(isLink);
    COidHandle<CpoSTReference> link;
    ASSERT_EQ(link.DeStringify(first), S_OK);
    ASSERT_TRUE(link.NotNull());
    EXPECT_EQ(link->GetName(), "OUTER");
    // Expanding the outer link also expands the nested one, and the answer for RATE given to the
    // outer link reaches it there.
    EXPECT_EQ(link->Expand(false), "TAG := FIC101;\r\nRATE := 5.0;");
    EXPECT_EQ(link->IsVersionSame(), 1);

    std::string second = Create(Choice("OUTER", true, {}), isLink);
    // This link comes from another template but asks for a name in use. Names are compared across
    // all links of the code object, so with OUTER and OUTER1 taken it becomes OUTER2.
    std::string third = Create(Choice("INNER", true, {}, "OUTER"), isLink);
    std::vector<COidHandle<CpoPObject>> links = Links();
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0].Stringify(), first);
    EXPECT_EQ(links[1]->GetName(), "OUTER1");
    EXPECT_EQ(links[1].Stringify(), second);
    EXPECT_EQ(links[2]->GetName(), "OUTER2");
    EXPECT_EQ(links[2].Stringify(), third);
    EXPECT_TRUE(sink.reports.empty());
}

TEST_F(InstanceWizTest, PlainCodeLeavesNoLinkBehind)
{
    // The count covers the whole database, so it would also show a link object left behind without
    // a connection to the code object, which Links can't see.
    std::size_t before = objsvc::CurrentStore().Db().ListObjects().size();
    BOOL isLink = TRUE;
    EXPECT_EQ(Create(Choice("INNER", false, {{"RATE", "2.5"}}), isLink), "RATE := 2.5;");
    EXPECT_FALSE(isLink);
    EXPECT_TRUE(Links().empty());
    EXPECT_EQ(objsvc::CurrentStore().Db().ListObjects().size(), before);
}

// A name or answer that holds a byte marking links or questions in code, or a
// name of blanks, would make the stored code ambiguous: each is refused with
// a message and nothing is created.
TEST_F(InstanceWizTest, RefusesNamesAndAnswersThatCodeCouldMistake)
{
    // The cases cover answers as well as names, and the last one asks for plain code, so the rule
    // doesn't depend on a link being made. "a\xBF" is kept apart from "b" because a hexadecimal
    // escape would otherwise take in the "b" as another digit.
    const WizardChoice choices[] = {
        Choice("INNER", true, {{"RATE", "N\xBA 5"}}),
        Choice("INNER", true, {{"RATE", "Gu\xF0r\xFAn"}}),
        Choice("INNER", true, {{"RATE", "\xA4"}}),
        Choice("INNER", true, {{"RATE", "a\xBF" "b"}}),
        Choice("INNER", true, {}, "N\xBA 5"),
        Choice("INNER", true, {}, "   "),
        Choice("INNER", false, {{"RATE", "\xF0"}}),
    };
    for (const WizardChoice& choice : choices) {
        // Clearing the reports for each round ties the single expected message to the choice at
        // hand.
        sink.reports.clear();
        BOOL isLink = TRUE;
        EXPECT_EQ(Create(choice, isLink), "");
        EXPECT_FALSE(isLink);
        ASSERT_EQ(sink.reports.size(), 1u);
    }
    EXPECT_TRUE(Links().empty());
    BOOL isLink = FALSE;
    // Bytes above 127 are not refused as such: 0xE9 marks nothing in code and passes.
    EXPECT_NE(Create(Choice("INNER", true, {{"RATE", "\xE9t\xE9"}}, "Nr 5"), isLink), "");
}

TEST_F(InstanceWizTest, RefusesUnknownTemplatesAndQuestions)
{
    BOOL isLink = TRUE;
    EXPECT_EQ(Create(Choice("NOPE", true, {}), isLink), "");
    // TAG is a question of OUTER, and a template accepts answers just to questions it reaches
    // itself or through its links.
    EXPECT_EQ(Create(Choice("INNER", true, {{"TAG", "X"}}), isLink), "");
    EXPECT_FALSE(isLink);
    EXPECT_TRUE(Links().empty());
    ASSERT_EQ(sink.reports.size(), 2u);
    EXPECT_EQ(sink.reports[0].text, "There is no template NOPE.");
    EXPECT_EQ(sink.reports[1].text, "The template INNER has no question TAG.");
    EXPECT_EQ(CSTInstanceWiz::CreateInstance("not an identifier", 0, isLink), "");
}

TEST_F(InstanceWizTest, ModifyChangesAnswersNameAndVersion)
{
    COidHandle<CpoSTReference> link =
        objsvc::CreateReference(outer, code, "LINK", {{tag.Stringify(), "OLD", ""}});
    // This second link exists to hold the name TAKEN, which the rename further down then runs
    // into.
    objsvc::CreateReference(outer, code, "TAKEN", {});
    outer->SetTemplateValid();
    // The link must start out behind its template, or the matching version after the change would
    // prove nothing.
    ASSERT_EQ(link->IsVersionSame(), 0);

    // After a cancel the link keeps its one answer, though the wizard was shown with the link's
    // current name and answers filled in.
    wizard.QueueCancel();
    EXPECT_EQ(CSTInstanceWiz::ModifyInstance(link.Stringify(), 1), "");
    EXPECT_EQ(link->GetAnswers().size(), 1u);
    ASSERT_EQ(wizard.Requests().size(), 1u);
    const hostsvc::WizardRequest& shown = wizard.Requests()[0];
    EXPECT_EQ(shown.linkName, "LINK");
    EXPECT_EQ(shown.option, 1);
    EXPECT_EQ(shown.codeObjectOid, code.Stringify());
    // For an existing link the wizard offers the link's own template and no other.
    ASSERT_EQ(shown.templates.size(), 1u);
    EXPECT_EQ(shown.templates[0].questions[0].answer, "OLD");

    // The empty template name leaves the template as it is. Just RATE is answered, so TAG keeps
    // "OLD", and because TAKEN is in use the link becomes TAKEN1. The change also brings the link
    // up to the template's version.
    wizard.QueueChoice(Choice("", true, {{"INNER\\RATE", "7"}}, "TAKEN"));
    EXPECT_EQ(CSTInstanceWiz::ModifyInstance(link.Stringify(), 1), link.Stringify());
    EXPECT_EQ(link->Expand(false), "TAG := OLD;\r\nRATE := 7;");
    EXPECT_EQ(link->GetName(), "TAKEN1");
    EXPECT_EQ(link->IsVersionSame(), 1);

    // A link can't be moved to a different template: naming INNER for a link to OUTER is refused
    // with a message, the first one in this test.
    wizard.QueueChoice(Choice("INNER", true, {}));
    EXPECT_EQ(CSTInstanceWiz::ModifyInstance(link.Stringify(), 1), "");
    EXPECT_EQ(sink.reports.size(), 1u);
}

} // namespace

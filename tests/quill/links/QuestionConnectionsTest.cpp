// The question connections of a template's code object: the question list,
// the marker conversions by it, and the removal of unused connections.
#include "quill/links/QuestionConnections.h"

#include "platform/objsvc/Connections.h"
#include "platform/objsvc/Objects.h"
#include "quill/resources/StringIds.h"
#include "quill/resources/StringTable.h"
#include "tests/objsvc/TestDb.h"

#include <gtest/gtest.h>

namespace quill::links {
namespace {

namespace snap = objsvc::snapshot;

// A code object connected to questions TAG, RATE and a second TAG.
class QuestionConnectionsTest : public objsvc::test::DbTest {
protected:
    // Connection order decides the list: TAG gets index 0, RATE index 1 and the second TAG index
    // 2. The expected lists, the Find result and the last-listed rule for shared names depend on
    // this order.
    void SetUp() override
    {
        DbTest::SetUp();
        code = Make(snap::kClassSTCode, "TMPL_CODE");
        tag = Connected("TAG");
        rate = Connected("RATE");
        tag2 = Connected("TAG");
    }

    COidHandle<CpoPObject> Make(const char* objectClass, const char* name)
    {
        return objsvc::CreateObject(objectClass, "ST Substitution Question", name, kFlagInstance, COidHandleBase());
    }
    COidHandle<CpoPObject> Connected(const char* name)
    {
        COidHandle<CpoPObject> question = Make(snap::kClassQuestion, name);
        // One call joins the code's question parameter to the question's code parameter, so both
        // ends have to exist before it runs.
        code->GetConnectionParam(kCnxQuestions).Connect(question->GetConnectionParam(kCnxCode));
        return question;
    }
    std::vector<std::string> ConnectedNames()
    {
        return ReadQuestionList(code).names;
    }
    int Reports(UINT id) const
    {
        // Reports are matched by their full text against the loaded string, since they are not
        // compared by id. The count covers the whole test so far, so a second conversion adds to
        // the first.
        return static_cast<int>(std::count_if(sink.reports.begin(), sink.reports.end(), [&](const auto& r) {
            return r.text == LoadString(id);
        }));
    }

    COidHandle<CpoPObject> code, tag, rate, tag2;
};

TEST_F(QuestionConnectionsTest, ListInConnectionOrder)
{
    QuestionList list = ReadQuestionList(code);
    EXPECT_EQ(list.names, (std::vector<std::string>{"TAG", "RATE", "TAG"}));
    EXPECT_EQ(list.oids, (std::vector<std::string>{tag.Stringify(), rate.Stringify(), tag2.Stringify()}));
    // Find gives the zero-based position of an identifier, and -1 for one that is not listed.
    EXPECT_EQ(list.Find(rate.Stringify()), 1);
    EXPECT_EQ(list.Find("0-000-0000-00000000"), -1);
}

TEST_F(QuestionConnectionsTest, MarkersBothWays)
{
    QuestionList list = ReadQuestionList(code);
    std::string shown = "X := \xA4TAG\xA4 * \xA4RATE\xA4 + \xA4GONE\xA4;";
    // GONE matches no listed name, so its marker receives the all-zero identifier and one report
    // is made. The text around the markers stays as it was.
    MarkerRewrite stored = QuestionNamesToOids(shown, list);
    // Two questions share the name TAG: the one listed last is stored.
    EXPECT_EQ(stored.text, "X := \xA4" + tag2.Stringify() + "\xA4 * \xA4" + rate.Stringify() +
                               "\xA4 + \xA4" "0-000-0000-00000000\xA4;");
    EXPECT_EQ(Reports(IDS_QUESTION_NOT_FOUND), 1);

    // The all-zero identifier stored for GONE is not in the list either. Its marker therefore gets
    // the removed-object text, and the report count rises from 1 to 2.
    MarkerRewrite back = QuestionOidsToNames(stored.text, list);
    EXPECT_EQ(back.text, "X := \xA4TAG\xA4 * \xA4RATE\xA4 + \xA4(*     REMOVED INVALID OBJECT     *)\xA4;");
    EXPECT_EQ(Reports(IDS_QUESTION_NOT_FOUND), 2);
}

TEST_F(QuestionConnectionsTest, UnusedQuestionsAreDisconnected)
{
    // The text names RATE alone, so both questions called TAG lose their connection.
    DisconnectUnusedQuestions(code, "A := \xA4RATE\xA4;");
    EXPECT_EQ(ConnectedNames(), (std::vector<std::string>{"RATE"}));
    EXPECT_TRUE(COidHandle<CpoPObject>(tag.GetOid()).NotNull()); // only the connection goes
    EXPECT_TRUE(sink.reports.empty());
}

TEST_F(QuestionConnectionsTest, NewQuestionsAreDisconnectedOnDiscard)
{
    // RATE is removed by name, while NOT_CONNECTED matches nothing and leaves the list alone.
    DisconnectNewQuestions(code, {"RATE", "NOT_CONNECTED"});
    EXPECT_EQ(ConnectedNames(), (std::vector<std::string>{"TAG", "TAG"}));
}

TEST_F(QuestionConnectionsTest, RefusedDeletionUndoesTheRun)
{
    rate->SetReadOnly(true);
    // Empty text uses no question, so all three are due for removal. The read-only RATE refuses,
    // and the full list must come back in its old order, both TAGs included, without a report.
    DisconnectUnusedQuestions(code, "");
    EXPECT_EQ(ConnectedNames(), (std::vector<std::string>{"TAG", "RATE", "TAG"}));
    EXPECT_TRUE(sink.reports.empty());
}

} // namespace
} // namespace quill::links

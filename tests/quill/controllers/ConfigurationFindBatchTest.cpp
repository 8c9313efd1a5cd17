// Find in Configuration reads and shows the code objects many at a time: over
// more objects than one batch holds, each object's hits are those of reading
// and showing it on its own.
#include "platform/objsvc/Connections.h"
#include "platform/objsvc/ObjectServices.h"
#include "platform/objsvc/Transaction.h"
#include "quill/workspace/ConfigurationFind.h"
#include "tests/quill/editing/ScriptFixture.h"
#include "tests/support/StoredLink.h"

namespace {

namespace snap = objsvc::snapshot;
using ConfigurationFindBatches = quill::test::ScriptFixture;

COidHandle<CpoPObject> Make(const char* objectClass, const char* type, const std::string& name)
{
    return objsvc::CreateObject(objectClass, type, name, kFlagInstance, COidHandleBase());
}

// Needs an open write transaction, which the caller supplies. All the code objects link to one
// template, but each link has its own answer.
void MakeLinkedObjects(int count)
{
    COidHandle<CpoSTTemplate> templ(Make(snap::kClassSTTemplate, "ST_TMPL", "BATCH_TMPL"));
    COidHandle<CpoPObject> tag = Make(snap::kClassQuestion, "ST Substitution Question", "TAG");
    templ->GetConnectionParam(kCnxSubstitutions).Connect(tag->GetConnectionParam(kCnxCode));
    // Two lines hold PID here, so a link contributes hits that are not in the linking object's own
    // text.
    templ->SetCode("PID(TAG := " + testsupport::QuestionMarker(tag) + ");\r\nPID.RUN := TRUE;\r\n");
    templ->SetTemplateValid();
    for (int n = 0; n < count; ++n) {
        COidHandle<CpoPObject> code = Make(snap::kClassSTCode, "ST_CODE", "BATCH" + std::to_string(n));
        // The answer is keyed by the question's id and changes with n (FIC0, FIC1, ...), so hits
        // credited to the wrong object can differ in their line text.
        COidHandle<CpoSTReference> link =
            objsvc::CreateReference(templ, code, "LINK", {{tag.Stringify(), "FIC" + std::to_string(n), ""}});
        // Even n stores the link with true, odd n with false, so neighbouring objects alternate
        // between the two stored forms. PID.OUT adds a hit outside the link.
        code->SetCode("X := " + std::to_string(n) + ";\r\n" + testsupport::StoredLink(link.GetOid(), n % 2 == 0) +
                      "\r\nPID.OUT := 1;\r\n");
    }
}

TEST_F(ConfigurationFindBatches, EachObjectHasTheHitsOfItsOwnReading)
{
    // Must stay above the number of objects in a batch, or no batch boundary is crossed.
    constexpr int kLinked = 450;
    std::unique_ptr<objsvc::Store> store = objsvc::Store::Open(db, objsvc::OpenMode::Existing);
    objsvc::StoreScope scope(*store);
    ASSERT_TRUE(objsvc::RunTransaction("MakeObjects", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("Test"),
                                       [&](CTransToken&) { MakeLinkedObjects(kLinked); }));

    const secedit::SearchQuery query{"PID", false, false, false};
    quill::workspace::ConfigurationFind find;
    std::string error;
    ASSERT_TRUE(find.Start(query, {}, &error)) << error;
    ASSERT_GT(find.Total(), static_cast<std::size_t>(kLinked));
    // A second search prepared from the same query, so the expected hits owe nothing to the state
    // of the find.
    secedit::TextSearch alone;
    ASSERT_TRUE(alone.Prepare(query, &error)) << error;
    std::size_t withHits = 0;
    quill::workspace::ObjectHits found;
    while (find.Next(found)) {
        const bool isText = found.object.kind == quill::workspace::kKindTextObject;
        const std::vector<quill::workspace::TextHit> expected =
            quill::workspace::FindHits(alone, quill::workspace::ShownCode(found.object), !isText,
                                       found.object.kind == quill::workspace::kKindSTTemplate);
        // Stops the test on a mismatch, because the loop below indexes both lists by the expected
        // size.
        ASSERT_EQ(found.hits.size(), expected.size()) << found.object.path;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(found.hits[i].offset, expected[i].offset) << found.object.path;
            EXPECT_EQ(found.hits[i].lineText, expected[i].lineText) << found.object.path;
            EXPECT_EQ(found.hits[i].isProtected, expected[i].isProtected) << found.object.path;
        }
        // Counts objects, not hits: one with three hits still adds 1.
        withHits += found.hits.empty() ? 0 : 1;
    }
    EXPECT_EQ(find.Done(), find.Total());
    // Without this, finding nothing on both sides would pass every comparison above.
    EXPECT_GE(withHits, static_cast<std::size_t>(kLinked)) << "every linked object shows its link's PID lines";
}

}  // namespace

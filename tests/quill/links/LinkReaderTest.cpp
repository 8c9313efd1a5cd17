// Reading links from a real configuration database: blocks, expansion,
// status words, question sorting with nested templates, the template checks
// and the removal of unused references.
#include "quill/links/LinkReader.h"

#include "platform/objsvc/VersionSystem.h"
#include "quill/links/LinkChecks.h"
#include "quill/links/LinkConversion.h"
#include "quill/links/ReferenceCleanup.h"
#include "quill/resources/StringIds.h"
#include "tests/quill/links/LinkFixture.h"

#include <gtest/gtest.h>

namespace quill::links {
namespace {

using LinkReaderTest = test::LinkDbTest;

TEST_F(LinkReaderTest, ShortAndLongBlocks)
{
    // The expected blocks come from the builders fed with the fixture's header, so the test ties
    // the reader to the builders' layout without spelling out its bytes.
    EXPECT_EQ(ReadShortLink(link.Stringify()), BuildShortLink(Header(TemplateStatus::Valid)));
    EXPECT_EQ(ExpandLink(link.Stringify()), BuildLongLink(Header(TemplateStatus::Valid), kExpanded));
    EXPECT_EQ(ReadExpandedCode(link.Stringify()), kExpanded);
    EXPECT_TRUE(sink.reports.empty());
}

TEST_F(LinkReaderTest, StatusFollowsTheTemplate)
{
    outer->SetTemplateValid(); // a new version: the link was made with the old one
    // ReadReference must return exactly what AppendHeader writes, with nothing before or after it.
    // The comparison covers the full text, so an extra line break would fail here.
    EXPECT_EQ(ReadReference(link.Stringify()),
              [&] {
                  std::string text;
                  AppendHeader(text, Header(TemplateStatus::VersionDiffers));
                  return text;
              }());
    // An outdated template also bars the long form, so a caller has to ask MayShowLong before it
    // expands a link.
    EXPECT_FALSE(MayShowLong(link.Stringify()));

    outer->SetTemplateInvalid();
    EXPECT_NE(ReadReference(link.Stringify()).find("-> Template Status:     Not Valid!"), std::string::npos);
}

TEST_F(LinkReaderTest, NullAndUnreadableIdentifiers)
{
    // A null identifier counts as "no link": empty text and no report. This has to be checked
    // before the unreadable identifier below, because the sink keeps the reports it has received.
    EXPECT_EQ(ReadReference("0-000-0000-00000000"), "");
    EXPECT_EQ(ReadExpandedCode("0-000-0000-00000000"), "");
    EXPECT_TRUE(sink.reports.empty());

    EXPECT_EQ(ReadReference("garbage"), "");
    EXPECT_TRUE(Reported(IDS_READ_REFERENCE_FAILED, 5));
    // False does not prove that a link is fully answered: unreadable and null identifiers give it
    // too.
    EXPECT_FALSE(HasRaisedQuestions("garbage"));
    EXPECT_FALSE(HasRaisedQuestions("0-000-0000-00000000"));
}

TEST_F(LinkReaderTest, RaisedQuestions)
{
    EXPECT_TRUE(HasRaisedQuestions(link.Stringify()));
    // Answering rate with "1" at creation leaves nothing open, while the fixture's own link still
    // raises a question.
    COidHandle<CpoSTReference> answered =
        objsvc::CreateReference(inner, code, "LINK2", {{rate.Stringify(), "1", ""}});
    EXPECT_FALSE(HasRaisedQuestions(answered.Stringify()));
}

TEST_F(LinkReaderTest, StoredLinksShownThroughTheStore)
{
    COidHandle<CpoSTReference> gone = objsvc::CreateReference(inner, code, "GONE", {});
    // The identifier is taken before the deletion, so the stored text holds a well-formed
    // identifier whose object is gone.
    std::string goneOid = gone.Stringify();
    gone->Delete();
    // Three records: a live long link, one to the deleted reference and one that cannot be read as
    // an identifier.
    std::string stored = "A;\r\n" + testsupport::StoredLink(link.GetOid(), false) + "\r\n\xF0" + goneOid +
                         ";LONG;\xBA\r\n\xF0garbage;SHORT;\xBA";
    ReferenceTable table;
    StoreLinkRenderer renderer;
    RecordRewrite shown = LinksToDisplayedForm(stored, table, renderer, LinkRendering::Blocks);
    // Both dead records turn into the same removal text, and the line breaks between the records
    // stay as they were.
    EXPECT_EQ(shown.text, "A;\r\n" + BuildLongLink(Header(TemplateStatus::Valid), kExpanded) + "\r\n" +
                              RemovedLinkText() + "\r\n" + RemovedLinkText());
    // Only the link that resolves gets a table row; its isShort is false because its record was
    // stored with the long form.
    ASSERT_EQ(table.Size(), 1u);
    EXPECT_EQ(table[0].name, "LINK1");
    EXPECT_FALSE(table[0].isShort);
    EXPECT_EQ(sink.reports.size(), 2u);
    EXPECT_TRUE(Reported(IDS_REFERENCE_NOT_FOUND, 2));
}

TEST_F(LinkReaderTest, CheckAllLinks)
{
    ReferenceTable table;
    table.Append("LINK1", link.Stringify(), true);
    EXPECT_TRUE(CheckAllLinks(table));

    outer->SetTemplateValid();
    EXPECT_FALSE(CheckAllLinks(table));
    EXPECT_TRUE(Reported(IDS_TEMPLATE_MODIFIED, 4));

    outer->SetTemplateInvalid();
    EXPECT_FALSE(CheckAllLinks(table));
    EXPECT_TRUE(Reported(IDS_TEMPLATE_INVALID, 4));

    // The reports of the failed checks above would otherwise still be in the sink and break the
    // emptiness check below.
    sink.reports.clear();
    ReferenceTable notReference;
    // The identifier of code is readable but names an object that is not a reference: the check
    // fails without a message. The unreadable identifier further down fails with one.
    notReference.Append("X", code.Stringify(), true);
    EXPECT_FALSE(CheckAllLinks(notReference));
    EXPECT_TRUE(sink.reports.empty());

    ReferenceTable unreadable;
    unreadable.Append("X", "not an identifier", true);
    EXPECT_FALSE(CheckAllLinks(unreadable));
    EXPECT_TRUE(Reported(IDS_DATABASE_ACTION_FAILED, 2));
}

TEST_F(LinkReaderTest, UpdateReferencesDeletesWhatTheTextDoesNotHold)
{
    COidHandle<CpoSTReference> unused = objsvc::CreateReference(inner, code, "UNUSED", {});
    COidHandle<CpoSTReference> kept = objsvc::CreateReference(inner, code, "KEPT", {});
    COidHandle<CpoSTReference> named = objsvc::CreateReference(inner, code, "NAMED", {});
    ReferenceTable shown;
    // KEPT is listed twice, as when a text shows one link in two places; the duplicate must do no
    // harm. It is also in created, and being shown outweighs that.
    shown.Append("KEPT", kept.Stringify(), true);
    shown.Append("KEPT", kept.Stringify(), true);
    ReferenceTable created;
    created.Append("KEPT", kept.Stringify(), true);
    // A record without its end marker is text, yet it names its reference;
    // an identifier without a start marker before it names nothing.
    const std::string text = "A\r\n\xF0" + named.Stringify() + ";LONG;\r\nB " + unused.Stringify() + "\r\n\xF0";
    // The value is irrelevant: the address of the variable serves as the lock owner's identity.
    int owner = 0;
    UpdateReferences(code, shown, text, created, &owner);
    EXPECT_TRUE(created.Empty());
    EXPECT_TRUE(COidHandle<CpoPObject>(kept.GetOid()).NotNull());
    EXPECT_TRUE(COidHandle<CpoPObject>(named.GetOid()).NotNull());
    EXPECT_TRUE(COidHandle<CpoPObject>(unused.GetOid()).IsNull());
    // Neither the tables nor the text name the fixture's link, so it is deleted as well, although
    // this test did not create it.
    EXPECT_TRUE(COidHandle<CpoPObject>(link.GetOid()).IsNull());
    EXPECT_TRUE(sink.reports.empty());

    // A null handle for the code is accepted quietly.
    UpdateReferences(COidHandleBase(), shown, text, created, &owner);
    EXPECT_TRUE(sink.reports.empty());
}

TEST_F(LinkReaderTest, DeleteNewReferencesAndRefusedLocks)
{
    COidHandle<CpoSTReference> first = objsvc::CreateReference(inner, code, "NEW1", {});
    COidHandle<CpoSTReference> second = objsvc::CreateReference(inner, code, "NEW2", {});
    ReferenceTable created;
    created.Append("NEW1", first.Stringify(), true);
    created.Append("NEW2", second.Stringify(), true);
    int owner = 0;
    int otherOwner = 0;

    // Another editor holds NEW2: nothing of the run survives, no message.
    CVersionSystem::GetInstance()->LockObject(second, &otherOwner, 1, 0, 0, 0);
    DeleteNewReferences(created, &owner);
    EXPECT_TRUE(COidHandle<CpoPObject>(first.GetOid()).NotNull());
    EXPECT_TRUE(COidHandle<CpoPObject>(second.GetOid()).NotNull());
    EXPECT_TRUE(sink.reports.empty());

    CpoMiniLocksMngr::GetInstance()->EditorMiniUnLock(&otherOwner);
    // The same table is passed again, so the refused run must have left its rows in place for this
    // retry to find both references.
    DeleteNewReferences(created, &owner);
    EXPECT_TRUE(COidHandle<CpoPObject>(first.GetOid()).IsNull());
    EXPECT_TRUE(COidHandle<CpoPObject>(second.GetOid()).IsNull());
    // Unlike UpdateReferences, this deletes just what the table lists, so the unlisted link
    // survives.
    EXPECT_TRUE(COidHandle<CpoPObject>(link.GetOid()).NotNull());
}

} // namespace
} // namespace quill::links

// Copying link blocks to the clipboard as records and pasting them back as
// new links, over a real database.
#include "quill/links/LinkClipboard.h"

#include "quill/links/LinkReader.h"
#include "quill/links/LinkText.h"
#include "quill/resources/StringIds.h"
#include "tests/quill/links/LinkFixture.h"

#include <gtest/gtest.h>

namespace quill::links {
namespace {

// Checks the trip of link blocks to the clipboard and back. LinksToClipboardText turns shown
// blocks into records, and Paste runs BuildPastedText, whose callback hands a record to PasteLink
// to make a new link and its text. A PasteTarget ties the code object to two tables, the names in
// use and the links made by pasting. Each Paste builds a fresh target over the same two tables, so
// entries gather within a test and later names must avoid earlier ones.
class LinkClipboardTest : public test::LinkDbTest {
protected:
    ReferenceTable references;
    ReferenceTable created;
    PasteTarget Target() { return PasteTarget{code.Stringify(), references, created}; }
    std::optional<std::string> Paste(const std::string& clip)
    {
        PasteTarget target = Target();
        return BuildPastedText(clip, [&](const StoredLinkFields& r) { return PasteLink(r, target); });
    }
};

TEST_F(LinkClipboardTest, CopiedTextCarriesRecords)
{
    // The shown block carries only the name LINK1; this entry supplies the identifier that goes
    // into the record.
    references.Append("LINK1", link.Stringify(), false);
    std::string shown = "A;\r\n" + ExpandLink(link.Stringify()) + "\r\nB;";
    ClipboardText clip = LinksToClipboardText(shown, references);
    EXPECT_TRUE(clip.hasLinks);
    EXPECT_EQ(clip.text, "A;\r\n" + testsupport::StoredLink(link.GetOid(), false) + "\r\nB;");

    ClipboardText plain = LinksToClipboardText("no links here", references);
    EXPECT_FALSE(plain.hasLinks);
    EXPECT_EQ(plain.text, "no links here");
    EXPECT_EQ(ReferenceLinkText(link.Stringify(), true), link.Stringify() + ";SHORT;");
}

TEST_F(LinkClipboardTest, PastedLinksAreNewObjectsWithUniqueNames)
{
    references.Append("LINK1", link.Stringify(), true);
    std::optional<std::string> text =
        Paste("X;" + testsupport::StoredLink(link.GetOid(), false) + "Y;" + testsupport::StoredLink(link.GetOid(), true));
    ASSERT_TRUE(text.has_value());
    ASSERT_EQ(created.Size(), 2u);
    // LINK1 is taken, so the first copy gets the old name plus a number, LINK11. That name is then
    // taken as well, and the second copy becomes LINK12.
    EXPECT_EQ(created[0].name, "LINK11");
    EXPECT_EQ(created[1].name, "LINK12");
    EXPECT_NE(created[0].oid, link.Stringify());
    EXPECT_FALSE(created[0].isShort);
    EXPECT_TRUE(created[1].isShort);
    EXPECT_EQ(references.Size(), 3u);
    EXPECT_EQ(*text, "X;\r\n" + ExpandLink(created[0].oid) + "\r\nY;\r\n" + ReadShortLink(created[1].oid) + "\r\n");
    EXPECT_EQ(GetLinkName(ReadShortLink(created[1].oid)), "LINK12");
    EXPECT_TRUE(sink.reports.empty());
}

TEST_F(LinkClipboardTest, LongLinkOfAChangedTemplatePastesShort)
{
    // Validating the template again moves its version past the one the link was made with, so the
    // long form asked for is not allowed.
    outer->SetTemplateValid();
    std::optional<std::string> text = Paste(testsupport::StoredLink(link.GetOid(), false));
    ASSERT_TRUE(text.has_value());
    ASSERT_EQ(created.Size(), 1u);
    EXPECT_TRUE(created[0].isShort);
    EXPECT_EQ(created[0].name, "LINK1"); // no shown link has the name
}

TEST_F(LinkClipboardTest, UnknownLinkStopsThePaste)
{
    // The literal is split after 0xF0 because a hex escape would otherwise swallow the digit 0
    // that follows it.
    std::optional<std::string> text =
        Paste(testsupport::StoredLink(link.GetOid(), true) + "\xF0" "0-000-0000-00000000;SHORT;\xBA");
    EXPECT_FALSE(text.has_value());
    ASSERT_EQ(sink.reports.size(), 2u);
    EXPECT_EQ(sink.reports[0].text, LoadString(IDS_DATABASE_ACTION_FAILED));
    EXPECT_EQ(sink.reports[1].text, LoadString(IDS_PASTE_REFERENCE_FAILED));
    EXPECT_EQ(created.Size(), 1u); // the copy made before the failure stays
}

TEST_F(LinkClipboardTest, InvalidTemplateRefusesTheCopy)
{
    outer->SetTemplateInvalid();
    CopiedLink copy = CopyLink(link.Stringify(), code.Stringify());
    // An empty identifier is how the caller learns that no copy was made.
    EXPECT_TRUE(copy.oid.empty());
    ASSERT_EQ(sink.reports.size(), 1u);
    EXPECT_EQ(sink.reports[0].text, LoadString(IDS_PASTE_REFERENCE_FAILED));
}

} // namespace
} // namespace quill::links

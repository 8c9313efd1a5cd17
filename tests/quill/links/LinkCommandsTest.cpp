// The steps of the commands on one link, over a real database.
#include "quill/links/LinkCommands.h"

#include "platform/objsvc/VersionSystem.h"
#include "quill/links/LinkReader.h"
#include "quill/resources/StringIds.h"
#include "tests/quill/links/LinkFixture.h"

#include <gtest/gtest.h>

namespace quill::links {
namespace {

using LinkCommandsTest = test::LinkDbTest;

TEST_F(LinkCommandsTest, SelectedLinkNeedsOneWholeBlockWithAKnownName)
{
    ReferenceTable table;
    table.Append("LINK1", link.Stringify(), true);
    std::string block = ReadShortLink(link.Stringify());
    // The whole block with its line break gives the identifier. A false flag, or a table without
    // the name, gives an empty string.
    EXPECT_EQ(GetSelectedLinkOid(block + "\r\n", true, table), link.Stringify());
    EXPECT_EQ(GetSelectedLinkOid(block, false, table), "");
    EXPECT_EQ(GetSelectedLinkOid(block + "\r\n", true, ReferenceTable()), "");
}

TEST_F(LinkCommandsTest, NewLinkEntersBothTablesShort)
{
    ReferenceTable references, created;
    EXPECT_EQ(NewLinkText(link.Stringify(), references, created), "\r\n" + ReadShortLink(link.Stringify()) + "\r\n");
    ASSERT_EQ(references.Size(), 1u);
    ASSERT_EQ(created.Size(), 1u);
    // Both tables start empty, so the name comes from the link object itself and needs no number.
    EXPECT_EQ(references[0].name, "LINK1");
    EXPECT_TRUE(references[0].isShort);
    EXPECT_EQ(created[0].oid, link.Stringify());
}

TEST_F(LinkCommandsTest, ExpandToCodeTakesTheLinkForTheDocument)
{
    // Only the addresses of these integers matter: they stand for two different lock owners.
    int document = 0;
    EXPECT_EQ(ExpandLinkToCode(link.Stringify(), &document), kExpanded);
    EXPECT_TRUE(sink.reports.empty());

    int otherDocument = 0;
    // The first expansion still holds the link for its document, so a second owner is refused and
    // gets no text.
    EXPECT_FALSE(ExpandLinkToCode(link.Stringify(), &otherDocument).has_value());
    ASSERT_FALSE(sink.reports.empty());
    EXPECT_EQ(sink.reports.back().text, LoadString(IDS_EXPAND_LINK_FAILED));
    // The lock manager is shared by the process, so the lock is given back before the owner's
    // address goes out of use.
    CpoMiniLocksMngr::GetInstance()->EditorMiniUnLock(&document);
}

} // namespace
} // namespace quill::links

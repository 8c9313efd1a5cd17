// The clipboard commands of the link controller over an editor, the
// in-memory clipboard of the scripted host and a real database.
#include "quill/links/LinkClipboardEditing.h"

#include "host/ui/ScriptedHostUi.h"
#include "platform/afx/Clipboard.h"
#include "platform/edit/SECEditController.h"
#include "quill/links/LinkReader.h"
#include "quill/resources/StringIds.h"
#include "tests/quill/links/LinkFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace quill::links {
namespace {

using namespace std::string_literals;

// One open document: its editor and tables over one code object.
struct Document {
    explicit Document(std::string codeOid) : editing{ctl, references, created, std::move(codeOid)}
    {
        ctl.SetModel(&model);
    }
    static UINT Format() { return RegisterClipboardFormat(kLinkClipboardFormatName); }
    void Show(const std::string& text)
    {
        model.SetEditText(text);
        ctl.MoveCaret(0, 0, FALSE);
    }
    std::string Text() const
    {
        std::string text;
        model.GetEditText(text);
        return text;
    }
    void Select(int line1, int col1, int line2, int col2) { ctl.SetSelection({{line1, col1}, {line2, col2}}); }

    SECEdit model;
    SECEditController ctl;
    ReferenceTable references;
    ReferenceTable created;
    // Declared last: it is built from ctl, references and created, and members are initialised in
    // the order of their declaration.
    LinkEditing editing;
};

// The fixture's link LINK1 and a link LINK shown short between two lines of
// code (lines 0 and 2 of the block's surroundings).
class LinkClipboardEditingTest : public test::LinkDbTest {
protected:
    void SetUp() override
    {
        LinkDbTest::SetUp();
        // Only this link goes into the document's table below; the fixture's LINK1 stays in the
        // database alone.
        named = objsvc::CreateReference(outer, code, "LINK", {{tag.Stringify(), "TI7", ""}});
        doc = std::make_unique<Document>(code.Stringify());
        doc->references.Append("LINK", named.Stringify(), true);
        block = ReadShortLink(named.Stringify());
        doc->Show("A;\r\n" + block + "\r\nB;");
        blockLast = 1 + static_cast<int>(std::count(block.begin(), block.end(), '\n'));
    }
    std::string Record(const COidHandleBase& oid, const char* word) const
    {
        return "\xF0" + oid.Stringify() + ";" + word + ";\xBA";
    }
    std::vector<COidHandle<CpoPObject>> LinksOf(const COidHandleBase& object) const
    {
        std::vector<COidHandle<CpoPObject>> links;
        // Asks the database and not the document's tables, so it also finds links that no table
        // lists.
        COidHandle<CpoPObject>(object)->GetConnectedObjects(kCnxReferences, links);
        return links;
    }

    // Pastes into `into` what the scripted host's clipboard holds, as the
    // controller reads it.
    void Paste(Document& into)
    {
        PasteLinks(into.editing, [this]() -> std::optional<std::string> {
            std::optional<std::string> data = host.ClipboardContent(Document::Format());
            // The link format comes first; plain text is read only when that is missing.
            if (!data)
                data = host.ClipboardContent(CF_TEXT);
            // The clipboard text ends in a NUL that must not reach the editor. The length is cut
            // at the first one and the search is bounded by the size: te with its NUL, 3 bytes,
            // becomes 2.
            if (data)
                data->resize(strnlen(data->c_str(), data->size()));
            return data;
        });
    }

    hostui::ScriptedHostUi host;
    COidHandle<CpoSTReference> named;
    std::unique_ptr<Document> doc;
    std::string block;
    int blockLast = 0; // the line of the block's closing line
};

TEST_F(LinkClipboardEditingTest, CopyPutsRecordsUnderTheLinkFormatWithANul)
{
    doc->Select(0, 1, blockLast + 1, 1);
    ASSERT_TRUE(CopyText(doc->ctl, doc->references, Document::Format()));
    std::optional<std::string> payload = host.ClipboardContent(Document::Format());
    ASSERT_TRUE(payload.has_value());
    EXPECT_EQ(*payload, ";\r\n\xF0"s + named.Stringify() + ";SHORT;\xBA\r\nB" + '\0');
    EXPECT_FALSE(host.ClipboardContent(CF_TEXT).has_value());

    // The word in the record comes from the table and not from the text: the block is still shown
    // short, yet the copy says LONG.
    doc->references.SetShort(0, false);
    CopyText(doc->ctl, doc->references, Document::Format());
    EXPECT_EQ(*host.ClipboardContent(Document::Format()), ";\r\n"s + Record(named, "LONG") + "\r\nB" + '\0');
}

TEST_F(LinkClipboardEditingTest, TextWithoutLinksTravelsAsPlainText)
{
    doc->Show("plain;\r\ntext");
    doc->Select(0, 0, 1, 2);
    ASSERT_TRUE(CopyText(doc->ctl, doc->references, Document::Format()));
    EXPECT_EQ(*host.ClipboardContent(CF_TEXT), "plain;\r\nte"s + '\0');
    EXPECT_FALSE(host.ClipboardContent(Document::Format()).has_value());

    doc->ctl.MoveCaret(1, 4, FALSE);
    Paste(*doc);
    EXPECT_EQ(doc->Text(), "plain;\r\ntextplain;\r\nte");
    EXPECT_TRUE(doc->created.Empty());
}

TEST_F(LinkClipboardEditingTest, CutAndPasteInOneDocumentMakesNewLinks)
{
    // The selection ends at column 0 of the line after the block, so the block's CR LF is cut with
    // it and the pastes go in front of B;.
    doc->Select(1, 0, blockLast + 1, 0);
    CutText(doc->ctl, doc->references, Document::Format());
    EXPECT_EQ(doc->Text(), "A;\r\nB;");
    Paste(*doc);
    Paste(*doc);
    ASSERT_EQ(doc->created.Size(), 2u);
    // The first copy becomes LINK1 although the code object already has a LINK1 in the database;
    // the document's table lists only LINK.
    EXPECT_EQ(doc->created[0].name, "LINK1");
    EXPECT_EQ(doc->created[1].name, "LINK2");
    EXPECT_NE(doc->created[0].oid, named.Stringify());
    EXPECT_NE(doc->created[1].oid, doc->created[0].oid);
    // Each paste puts a CR LF before and after the link, then the CR LF that was cut along with
    // it. The two copies are therefore three line ends apart: one after the first link, the copied
    // one, and one before the second link.
    EXPECT_EQ(doc->Text(), "A;\r\n\r\n" + ReadShortLink(doc->created[0].oid) + "\r\n\r\n\r\n" +
                               ReadShortLink(doc->created[1].oid) + "\r\n\r\nB;");
    EXPECT_EQ(LinksOf(code).size(), 4u); // LINK1, LINK and the two copies
    EXPECT_TRUE(sink.reports.empty());
}

TEST_F(LinkClipboardEditingTest, PasteIntoAnotherDocumentCopiesIntoItsCodeObject)
{
    COidHandle<CpoPObject> other = Make(test::snap::kClassSTCode, "STCode", "B2_CODE");
    Document second(other.Stringify());
    second.Show("X;");
    doc->Select(1, 0, blockLast + 1, 0);
    CopyText(doc->ctl, doc->references, Document::Format());
    second.ctl.MoveCaret(0, 2, FALSE);
    Paste(second);
    Paste(second);
    std::vector<COidHandle<CpoPObject>> links = LinksOf(other);
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0]->GetName(), "LINK");
    EXPECT_EQ(links[1]->GetName(), "LINK1");
    EXPECT_EQ(second.references.Size(), 2u);
    EXPECT_EQ(doc->Text(), "A;\r\n" + block + "\r\nB;");
}

TEST_F(LinkClipboardEditingTest, ARecordOfAnUnknownLinkPastesNothing)
{
    // With the table emptied, the copy finds no link for the block and writes an ID of zeros. The
    // paste then drops the whole text, including the plain A; and B; around the record.
    doc->references.Clear();
    doc->Select(0, 0, blockLast + 1, 2);
    CopyText(doc->ctl, doc->references, Document::Format());
    EXPECT_EQ(*host.ClipboardContent(Document::Format()),
              "A;\r\n\xF0" "0-000-0000-00000000;SHORT;\xBA\r\nB;"s + '\0');
    doc->Show("Y;");
    Paste(*doc);
    EXPECT_EQ(doc->Text(), "Y;");
    ASSERT_EQ(sink.reports.size(), 2u);
    EXPECT_EQ(sink.reports[0].text, LoadString(IDS_DATABASE_ACTION_FAILED));
    EXPECT_EQ(sink.reports[1].text, LoadString(IDS_PASTE_REFERENCE_FAILED));
    EXPECT_TRUE(doc->created.Empty());
}

TEST_F(LinkClipboardEditingTest, PastedLongLinkOfAChangedTemplateArrivesShort)
{
    host.PutClipboard(Document::Format(), Record(named, "LONG") + '\0');
    // The record asks for LONG, but the template is changed after the link was made, and the copy
    // is then shown short.
    outer->SetTemplateValid();
    Paste(*doc);
    ASSERT_EQ(doc->created.Size(), 1u);
    EXPECT_TRUE(doc->created[0].isShort);
    // The paste goes in at 0,0 and starts with a CR LF, so the link begins at offset 2.
    EXPECT_EQ(doc->Text().find(ReadShortLink(doc->created[0].oid)), 2u);
}

TEST_F(LinkClipboardEditingTest, NothingHappensOnALinkLineOrWithoutAClipboard)
{
    host.PutClipboard(CF_TEXT, "typed"s + '\0');
    doc->ctl.MoveCaret(3, 0, FALSE);
    Paste(*doc);
    EXPECT_EQ(doc->Text(), "A;\r\n" + block + "\r\nB;");

    host.SetClipboardOpenFails(true);
    doc->Select(1, 0, blockLast + 1, 0);
    CutText(doc->ctl, doc->references, Document::Format());
    EXPECT_EQ(doc->Text(), "A;\r\n" + block + "\r\nB;"); // not on the clipboard: not removed
}

TEST_F(LinkClipboardEditingTest, ReferenceLinkClipboardCarriesOneLink)
{
    doc->Select(1, 0, blockLast + 1, 0);
    CopyReferenceLink(doc->ctl, doc->references);
    // This clipboard is a string the program keeps for itself: unlike the record on the system
    // clipboard, it has no marker bytes and no NUL.
    EXPECT_EQ(ReferenceLinkClipboard(), named.Stringify() + ";SHORT;");
    EXPECT_TRUE(CanPasteReferenceLink());

    doc->ctl.MoveCaret(0, 2, FALSE);
    PasteReferenceLink(doc->editing);
    ASSERT_EQ(doc->created.Size(), 1u);
    EXPECT_EQ(doc->created[0].name, "LINK1");
    EXPECT_EQ(doc->Text(), "A;\r\n" + ReadShortLink(doc->created[0].oid) + "\r\n\r\n" + block + "\r\nB;");
    EXPECT_EQ(ReferenceLinkClipboard(), named.Stringify() + ";SHORT;");

    // The string is unchanged but its link is gone from the database, so a well-formed record
    // alone does not allow a paste.
    named->Delete();
    EXPECT_FALSE(CanPasteReferenceLink());
    ReferenceLinkClipboard() = "garbage;SHORT;";
    EXPECT_FALSE(CanPasteReferenceLink());
    // A selection without a link empties the string instead of keeping the former content.
    doc->Select(0, 0, 0, 2);
    CopyReferenceLink(doc->ctl, doc->references);
    EXPECT_EQ(ReferenceLinkClipboard(), "");
    EXPECT_FALSE(CanPasteReferenceLink());
}

} // namespace
} // namespace quill::links

// Whole-text link conversions and the reference table, over a fake renderer.
#include "quill/links/LinkConversion.h"

#include "quill/links/LinkBlock.h"
#include "quill/links/QuestionMarkers.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace quill::links {
namespace {

// Checks the conversions between stored records and shown text in both directions, with a fake
// renderer in place of the database. The first conversion to shown text fills a ReferenceTable in
// text order; later ones, and the way back to records, take identifiers and forms from it, so the
// table has to stay in step with the blocks. The table's lookups and naming are then tested alone,
// followed by the question tokens, which are swapped between names and identifiers by two parallel
// lists.
const std::string kA = "1-000-0000-00000001";
const std::string kB = "1-000-0000-00000002";
// Has no name in the fake renderer, so a record with it counts as a link whose object no longer
// exists.
const std::string kGone = "1-000-0000-00000099";
// Written into a record or token when a shown name cannot be matched to an object.
const std::string kNull = "0-000-0000-00000000";

std::string Stored(const std::string& oid, const char* word)
{
    return "\xF0" + oid + ";" + word + ";\xBA";
}

// Links named after their identifier's last digits; kB's template has changed.
class FakeRenderer : public LinkRenderer {
public:
    int unresolvedReports = 0;

    bool Resolves(std::string_view oid) override { return names.count(std::string(oid)) != 0; }
    std::string ShortLink(std::string_view oid) override { return BuildShortLink(Header(oid)); }
    std::string LongLink(std::string_view oid) override { return BuildLongLink(Header(oid), Code(oid)); }
    std::string ExpandedCode(std::string_view oid) override { return Code(oid); }
    // Refuses the long form for kB only, which forces a LONG record of that link to be shown
    // short.
    bool MayShowLong(std::string_view oid) override { return oid != kB; }
    void ReportUnresolved() override { ++unresolvedReports; }

    std::map<std::string, std::string> names = {{kA, "LINK_A"}, {kB, "LINK_B"}};

private:
    LinkHeader Header(std::string_view oid)
    {
        // The index operator would add an empty name for an unknown identifier, and Resolves would
        // then accept it. Ask for headers only of identifiers that resolve.
        return LinkHeader{names[std::string(oid)], "TMPL", TemplateStatus::Valid, {}};
    }
    // The last four digits start at position 15, so kA gives "CODE_0001;". A shorter identifier
    // than that would throw.
    static std::string Code(std::string_view oid) { return "CODE_" + std::string(oid.substr(15)) + ";"; }
};

TEST(LinkConversion, FirstConversionChoosesFormsAndFillsTheTable)
{
    FakeRenderer renderer;
    ReferenceTable table;
    // kA comes twice in different forms to show that every record gets its own entry, even for the
    // same link. kGone is the one that cannot be resolved.
    std::string stored = "X;\r\n" + Stored(kA, "LONG") + "\r\n" + Stored(kB, "LONG") + "\r\n" +
                         Stored(kA, "SHORT") + "\r\n" + Stored(kGone, "LONG") + "\r\nY;";
    RecordRewrite shown = LinksToDisplayedForm(stored, table, renderer, LinkRendering::Blocks);

    std::string expected = "X;\r\n" + renderer.LongLink(kA) + "\r\n" + renderer.ShortLink(kB) + "\r\n" +
                           renderer.ShortLink(kA) + "\r\n" + RemovedLinkText() + "\r\nY;";
    EXPECT_EQ(shown.text, expected);
    EXPECT_EQ(renderer.unresolvedReports, 1);
    // Four records give three entries, because the removed link gets none.
    ASSERT_EQ(table.Size(), 3u);
    EXPECT_EQ(table[0].name, "LINK_A");
    EXPECT_FALSE(table[0].isShort);
    EXPECT_EQ(table[1].oid, kB);
    EXPECT_TRUE(table[1].isShort); // long asked for, but the template changed
    EXPECT_TRUE(table[2].isShort);

    // Back to stored: each block of a name takes its own entry, in the form
    // it is shown; the removed line is stored with the null identifier.
    RecordRewrite back = LinksToStoredForm(shown.text, table);
    EXPECT_EQ(back.text, "X;\r\n" + Stored(kA, "LONG") + "\r\n" + Stored(kB, "SHORT") + "\r\n" +
                             Stored(kA, "SHORT") + "\r\n" + Stored(kNull, "SHORT") + "\r\nY;");
}

TEST(LinkConversion, LaterConversionFollowsTheTable)
{
    FakeRenderer renderer;
    ReferenceTable table;
    // The entries hold the opposite forms to the records. The entries win: kA is shown short
    // despite LONG, and kB long despite SHORT.
    table.Append("LINK_A", kA, true);
    table.Append("LINK_B", kB, false);
    RecordRewrite shown = LinksToDisplayedForm(Stored(kA, "LONG") + Stored(kB, "SHORT"), table, renderer,
                                               LinkRendering::Blocks);
    EXPECT_EQ(shown.text, renderer.ShortLink(kA) + renderer.LongLink(kB));
    EXPECT_EQ(table.Size(), 2u);
}

TEST(LinkConversion, ExpandedRenderingShowsCodeAloneWithoutTableEntries)
{
    FakeRenderer renderer;
    ReferenceTable table;
    RecordRewrite shown = LinksToDisplayedForm("A\r\n" + Stored(kA, "SHORT") + "\r\nB", table, renderer,
                                               LinkRendering::ExpandedCode);
    // The line breaks around the record are kept, and only the record itself turns into code.
    EXPECT_EQ(shown.text, "A\r\nCODE_0001;\r\nB");
    EXPECT_TRUE(table.Empty());
}

TEST(LinkConversion, UnknownNamesAndUnterminatedBlocks)
{
    ReferenceTable table;
    table.Append("LINK_A", kA, false);
    FakeRenderer renderer;
    // LINK_B is not in the table, so its block is stored with the null identifier in the short
    // form.
    std::string unknown = renderer.ShortLink(kB);
    std::string cut = renderer.ShortLink(kA);
    cut.pop_back(); // no end marker: kept as it stands
    RecordRewrite r = LinksToStoredForm(unknown + "\r\n" + cut, table);
    EXPECT_EQ(r.text, Stored(kNull, "SHORT") + "\r\n" + cut);
    EXPECT_TRUE(r.markerMet);

    RecordRewrite plain = LinksToStoredForm("no links", table);
    EXPECT_FALSE(plain.markerMet);
}

TEST(ReferenceTable, LookupsAndUniqueNames)
{
    ReferenceTable table;
    // Names and identifiers may both repeat, and the lookups return the first match: LINK is found
    // at 0, not 3, and kB at 1.
    table.Append("LINK", kA, true);
    table.Append("LINK1", kB, false);
    table.Append("LINK2", kA, true);
    table.Append("LINK", kB, false);
    EXPECT_EQ(table.FindName("LINK"), 0);
    EXPECT_EQ(table.FindOid(kB), 1);
    EXPECT_EQ(table.FindName("link"), ReferenceTable::kNotFound);
    EXPECT_FALSE(table.IsNameUnique("LINK1"));
    EXPECT_TRUE(table.IsNameUnique("LINK3"));
    // LINK1 and LINK2 are taken, so the next number is 3. A number is added even when the plain
    // name is free, as OTHER shows.
    EXPECT_EQ(table.MakeUniqueName("LINK"), "LINK3");
    EXPECT_EQ(table.MakeUniqueName("OTHER"), "OTHER1");

    // Renaming the first LINK makes the second one the first of that name.
    EXPECT_TRUE(table.RenameFirst("LINK", "PUMP"));
    EXPECT_EQ(table.FindName("PUMP"), 0);
    EXPECT_EQ(table.FindName("LINK"), 3);
    EXPECT_FALSE(table.RenameFirst("NONE", "X"));
    // The switch applies to the first entry with the name, which is now the one at index 3, and
    // turns it from long to short.
    EXPECT_TRUE(table.ToggleFormOf("LINK"));
    EXPECT_TRUE(table[3].isShort);
    EXPECT_FALSE(table.ToggleFormOf("NONE"));

    table.Clear();
    EXPECT_EQ(table.FindName("LINK"), ReferenceTable::kNotFound);
    EXPECT_EQ(table.MakeUniqueName("LINK"), "LINK1");
}

TEST(QuestionConversion, LastMatchWinsAndUnmatchedAreReported)
{
    // TAG stands at 0 and 2, and the later one wins, so it becomes kGone and not kA. NONE is not
    // listed: it gets the fallback text and one report.
    const std::vector<std::string> names = {"TAG", "RATE", "TAG"};
    const std::vector<std::string> oids = {kA, kB, kGone};
    int reports = 0;
    auto report = [&] { ++reports; };

    MarkerRewrite toOids =
        ReplaceQuestionTokens("\xA4TAG\xA4 := \xA4RATE\xA4 + \xA4NONE\xA4;", names, oids, kNull, report);
    EXPECT_EQ(toOids.text, "\xA4" + kGone + "\xA4 := \xA4" + kB + "\xA4 + \xA4" + kNull + "\xA4;");
    EXPECT_EQ(reports, 1);

    // With the two lists swapped, the same function goes back to names. The null identifier is in
    // neither list, so it is reported again and replaced by the removed text.
    MarkerRewrite toNames = ReplaceQuestionTokens(toOids.text, oids, names,
                                                  "(*     REMOVED INVALID OBJECT     *)", report);
    EXPECT_EQ(toNames.text, "\xA4TAG\xA4 := \xA4RATE\xA4 + \xA4(*     REMOVED INVALID OBJECT     *)\xA4;");
    EXPECT_EQ(reports, 2);
}

// An opening 0xA4 without its closing one on its line, before a link record
// or at the end is text both ways: nothing else is taken into a token.
TEST(QuestionConversion, UnclosedMarkersAreKeptAsText)
{
    const std::vector<std::string> names = {"TAG", "RATE"};
    const std::vector<std::string> oids = {kA, kB};
    const std::string tagStored = "\xA4" + kA + "\xA4";
    const std::string rateStored = "\xA4" + kB + "\xA4";
    struct Case {
        const char* name;
        std::string stored;
        std::string shown;
    };
    // Literals are split between 0xA4 and "b" because b is a hex digit and would be read as part
    // of the escape.
    const Case cases[] = {
        {"closed normally", "x " + tagStored + " y\r\n", "x \xA4TAG\xA4 y\r\n"},
        {"two on a line", tagStored + " := " + rateStored + ";", "\xA4TAG\xA4 := \xA4RATE\xA4;"},
        {"unclosed before CR LF", "a " + tagStored + " \xA4" "b\r\nc " + rateStored + " d\r\n",
         "a \xA4TAG\xA4 \xA4" "b\r\nc \xA4RATE\xA4 d\r\n"},
        {"unclosed before a link record", "a \xA4" "b\r\n" + Stored(kA, "SHORT") + "\r\nc " + rateStored,
         "a \xA4" "b\r\n" + Stored(kA, "SHORT") + "\r\nc \xA4RATE\xA4"},
        {"unclosed on the record's line", "a \xA4" "b " + Stored(kA, "LONG") + " " + rateStored,
         "a \xA4" "b " + Stored(kA, "LONG") + " \xA4RATE\xA4"},
        {"unclosed at the end", tagStored + " \xA4tail", "\xA4TAG\xA4 \xA4tail"},
    };
    for (const Case& c : cases) {
        int reports = 0;
        auto report = [&] { ++reports; };
        EXPECT_EQ(ReplaceQuestionTokens(c.stored, oids, names, "REMOVED", report).text, c.shown) << c.name;
        EXPECT_EQ(ReplaceQuestionTokens(c.shown, names, oids, kNull, report).text, c.stored) << c.name;
        // No report may come in either direction: an unclosed marker is never looked up, so it
        // cannot count as an unmatched question.
        EXPECT_EQ(reports, 0) << c.name;
    }
}

} // namespace
} // namespace quill::links

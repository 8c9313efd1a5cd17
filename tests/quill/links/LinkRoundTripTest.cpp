// Random stored texts, with any bytes, stray and unterminated markers, shown
// and stored again: the text outside links must come back unchanged.
#include "quill/links/LinkConversion.h"

#include "quill/links/LinkBlock.h"
#include "quill/links/MarkerBytes.h"
#include "quill/links/QuestionMarkers.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace quill::links {
namespace {

const std::string kKnown = "1-000-0000-00000001";

class OneLinkRenderer : public LinkRenderer {
public:
    bool Resolves(std::string_view oid) override { return oid == kKnown; }
    std::string ShortLink(std::string_view) override { return BuildShortLink(Header()); }
    std::string LongLink(std::string_view) override { return BuildLongLink(Header(), "G := 1;\r\n"); }
    std::string ExpandedCode(std::string_view) override { return "G := 1;"; }
    bool MayShowLong(std::string_view) override { return true; }
    void ReportUnresolved() override {}

private:
    static LinkHeader Header() { return LinkHeader{"KNOWN", "T", TemplateStatus::Valid, {{}, {"A-> 1"}, {}}}; }
};

// A text of random pieces: any bytes, line breaks, markers, and stored
// records naming a known object, a garbage identifier or nothing.
std::string RandomStoredText(std::mt19937& rng)
{
    std::uniform_int_distribution<int> piece(0, 9);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string text;
    for (int n = std::uniform_int_distribution<int>(0, 40)(rng); n > 0; --n) {
        switch (piece(rng)) {
        case 0: text += "\xF0" + kKnown + ";SHORT;\xBA"; break;
        case 1: text += "\xF0" + kKnown + ";LONG;\xBA"; break;
        case 2: text += "\xF0garbage;LONG;\xBA"; break;
        case 3: text += '\xF0'; break;
        case 4: text += '\xBA'; break;
        case 5: text += "\r\n"; break;
        case 6: text += '\xA4'; break;
        default: text += static_cast<char>(byte(rng)); break;
        }
    }
    return text;
}

// The text outside complete link records, and how many records there are.
std::pair<std::string, std::size_t> OutsideRecords(const std::string& text)
{
    RecordRewrite r = RewriteLinkRecords(text, [](std::string_view, std::string&) {});
    return {r.text, r.records};
}

TEST(LinkRoundTrip, TextOutsideLinksSurvivesShowAndStore)
{
    std::mt19937 rng(20261222);
    OneLinkRenderer renderer;
    for (int round = 0; round < 2000; ++round) {
        std::string stored = RandomStoredText(rng);
        ReferenceTable table;
        std::string shown = LinksToDisplayedForm(stored, table, renderer, LinkRendering::Blocks).text;
        ASSERT_EQ(table.CheckInvariants(), "") << "round " << round;
        std::string again = LinksToStoredForm(shown, table).text;
        ASSERT_EQ(OutsideRecords(again), OutsideRecords(stored)) << "round " << round;
        // A second cycle gives the same stored text.
        std::string shownAgain = LinksToDisplayedForm(again, table, renderer, LinkRendering::Blocks).text;
        ASSERT_EQ(LinksToStoredForm(shownAgain, table).text, again) << "round " << round;
    }
}

TEST(LinkRoundTrip, TextOutsideMarkersSurvivesQuestionConversion)
{
    std::mt19937 rng(7);
    const std::vector<std::string> names = {"TAG"};
    const std::vector<std::string> oids = {kKnown};
    auto outside = [](const std::string& text) {
        return RewriteQuestionMarkers(text, [](std::string_view) { return std::string(); }).text;
    };
    for (int round = 0; round < 2000; ++round) {
        std::string shown = RandomStoredText(rng);
        std::string stored = ReplaceQuestionTokens(shown, names, oids, "0-000-0000-00000000", [] {}).text;
        std::string back = ReplaceQuestionTokens(stored, oids, names, "REMOVED", [] {}).text;
        ASSERT_EQ(outside(back), outside(shown)) << "round " << round;
    }
}

// A field as a user might type it: printable and Latin-1 bytes, the marker
// bytes among them.
std::string RandomField(std::mt19937& rng)
{
    const std::string special = "\xF0\xBA\xA4\xBF|;-> ";
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<int> printable(0x20, 0xFF);
    std::string field;
    for (int n = std::uniform_int_distribution<int>(1, 12)(rng); n > 0; --n) {
        if (kind(rng) == 0)
            field += special[std::uniform_int_distribution<std::size_t>(0, special.size() - 1)(rng)];
        else
            field += static_cast<char>(printable(rng));
    }
    return field;
}

// Shows every link with the name, template name and answers of its round.
class FieldRenderer : public LinkRenderer {
public:
    explicit FieldRenderer(LinkHeader header) : m_header(std::move(header)) {}
    bool Resolves(std::string_view oid) override { return oid == kKnown; }
    std::string ShortLink(std::string_view) override { return BuildShortLink(m_header); }
    std::string LongLink(std::string_view) override { return BuildLongLink(m_header, "G := 1;\r\n"); }
    std::string ExpandedCode(std::string_view) override { return "G := 1;"; }
    bool MayShowLong(std::string_view) override { return true; }
    void ReportUnresolved() override {}

private:
    LinkHeader m_header;
};

// Names, template names and answers are refused when they hold a marker
// byte (and names when they are blank); any field that is let through keeps its link whole through show and
// store, whatever else its bytes are.
TEST(LinkRoundTrip, AcceptedFieldsKeepTheirLinkWhole)
{
    std::mt19937 rng(13);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        const std::string name = RandomField(rng);
        const std::string templateName = RandomField(rng);
        const std::string answer = RandomField(rng);
        // What the wizard and the import refuse: marker bytes, a name of blanks.
        const bool blankName = name.find_first_not_of(" \t") == std::string::npos;
        if (HoldsMarkerByte(name) || HoldsMarkerByte(templateName) || HoldsMarkerByte(answer) || blankName)
            continue;
        ++accepted;
        FieldRenderer renderer(LinkHeader{name, templateName, TemplateStatus::Valid, {{}, {"A-> " + answer}, {}}});
        const std::string stored = "X;\r\n\xF0" + kKnown + (round % 2 ? ";SHORT;" : ";LONG;") + "\xBA\r\nY;\r\n";
        ReferenceTable table;
        const std::string shown = LinksToDisplayedForm(stored, table, renderer, LinkRendering::Blocks).text;
        ASSERT_EQ(LinksToStoredForm(shown, table).text, stored) << "round " << round;
    }
    EXPECT_GT(accepted, 0);
}

} // namespace
} // namespace quill::links

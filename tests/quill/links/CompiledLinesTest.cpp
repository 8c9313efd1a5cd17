// The compiled text's lines placed on the shown ones: the code between link
// blocks maps line for line, a line of a link's generated code to the link's
// first shown line with its name.
#include "quill/links/CompiledLines.h"

#include "quill/links/CheckedCode.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using quill::links::ShownLine;

std::string Block(const std::string& name)
{
    return "\xF0-> -----|\r\n-> Reference Link Name: " + name + "   |\r\n-> more lines |\r\n-> -----\xBA";
}

struct MapCase {
    const char* name;
    std::string shown;
    std::vector<std::string> codes;  // each block's generated code
    std::vector<ShownLine> expected;
};

class CompiledLines : public ::testing::TestWithParam<MapCase> {};

TEST_P(CompiledLines, EachCompiledLineFindsItsShownLine)
{
    // The compiled text: the shown one with each block replaced by its code.
    const MapCase& c = GetParam();
    std::string compiled;
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    std::size_t at = 0;
    for (const std::string& code : c.codes) {
        const std::size_t start = c.shown.find('\xF0', at);
        const std::size_t end = c.shown.find('\xBA', start) + 1;
        compiled += c.shown.substr(at, start - at);
        spans.emplace_back(compiled.size(), compiled.size() + code.size());
        compiled += code;
        at = end;
    }
    compiled += c.shown.substr(at);
    const std::vector<ShownLine> lines = quill::links::MapCompiledLines(c.shown, compiled, spans);
    ASSERT_EQ(lines.size(), c.expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].line, c.expected[i].line) << "compiled line " << i;
        EXPECT_EQ(lines[i].within, c.expected[i].within) << "compiled line " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CompiledLines,
    ::testing::Values(
        MapCase{"NoLinks", "a\r\nb\r\nc", {}, {{0, ""}, {1, ""}, {2, ""}}},
        MapCase{"CodeLongerThanBlock", "a\r\n" + Block("RAMP_1") + "\r\nb\r\nc",
                {"x1\r\nx2\r\nx3\r\nx4\r\nx5\r\nx6"},
                {{0, ""}, {1, "RAMP_1"}, {1, "RAMP_1"}, {1, "RAMP_1"}, {1, "RAMP_1"}, {1, "RAMP_1"}, {1, "RAMP_1"},
                 {5, ""}, {6, ""}}},
        MapCase{"CodeShorterThanBlock", Block("P") + "\r\nb", {"x"}, {{0, "P"}, {4, ""}}},
        MapCase{"TwoLinksAndEmptyCode", "a\r\n" + Block("ONE") + "\r\n" + Block("TWO") + "\r\nz",
                {"", "y1\r\ny2"},
                {{0, ""}, {4, ""}, {5, "TWO"}, {5, "TWO"}, {9, ""}}}),
    [](const ::testing::TestParamInfo<MapCase>& info) { return std::string(info.param.name); });

TEST(CompiledLinesPairing, BlocksAndSpansThatDoNotPairPlaceNoLine)
{
    EXPECT_TRUE(quill::links::MapCompiledLines("a\r\n" + Block("X"), "a\r\nx", {}).empty());
}

// Gives each link's code from a table; a link not in it does not resolve.
class TableRenderer : public quill::links::LinkRenderer {
public:
    explicit TableRenderer(std::map<std::string, std::string> codes) : m_codes(std::move(codes)) {}
    bool Resolves(std::string_view oid) override { return m_codes.count(std::string(oid)) != 0; }
    std::string ShortLink(std::string_view) override { return {}; }
    std::string LongLink(std::string_view) override { return {}; }
    std::string ExpandedCode(std::string_view oid) override { return m_codes.at(std::string(oid)); }
    bool MayShowLong(std::string_view) override { return false; }
    void ReportUnresolved() override { ++unresolved; }
    int unresolved = 0;

private:
    std::map<std::string, std::string> m_codes;
};

// The text a check reads for a shown text: each block by its link's code,
// found through the reference table by the block's name, and every line
// placed back on the shown one.
TEST(CompiledFromShown, BlocksGiveTheirLinksCodeAndTheLinesComeBack)
{
    quill::links::ReferenceTable table;
    table.Append("ONE", "1-000-0000-00000001", true);
    table.Append("TWO", "1-000-0000-00000002", true);
    TableRenderer renderer({{"1-000-0000-00000001", "x1\r\nx2\r\nx3"}, {"1-000-0000-00000002", "y"}});

    const secedit::CheckedText plain = quill::links::CompiledFromShown("a\r\nb", table, renderer);
    EXPECT_EQ(plain.text, "a\r\nb");
    EXPECT_FALSE(plain.mapped);

    const std::string shown = "a\r\n" + Block("ONE") + "\r\nb\r\n" + Block("TWO") + "\r\nc";
    const secedit::CheckedText checked = quill::links::CompiledFromShown(shown, table, renderer);
    EXPECT_EQ(checked.text, "a\r\nx1\r\nx2\r\nx3\r\nb\r\ny\r\nc");
    EXPECT_TRUE(checked.mapped);
    EXPECT_EQ(checked.lines, (std::vector<ShownLine>{
                                 {0, ""}, {1, "ONE"}, {1, "ONE"}, {1, "ONE"}, {5, ""}, {6, "TWO"}, {10, ""}}));
    EXPECT_EQ(renderer.unresolved, 0);
}

} // namespace

// Walking link records and question markers, the stored record form, and the
// tidying of stored records after loading.
#include "quill/links/LinkRecords.h"

#include "quill/links/QuestionMarkers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quill::links {
namespace {

const std::string kOid = "1-234-5678-00000042";

std::string Stored(const std::string& fields)
{
    return "\xF0" + fields + "\xBA";
}

// Replaces every record by "[body]".
RecordRewrite Bracketed(const std::string& text)
{
    return RewriteLinkRecords(text, [](std::string_view body, std::string& out) {
        out += '[';
        out += body;
        out += ']';
    });
}

TEST(LinkRecords, RewriteKeepsTextAroundRecords)
{
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal + a string temporary.
    RecordRewrite r = Bracketed(std::string("a").append(Stored("x;SHORT;")).append("b").append(Stored("")).append("c"));
    EXPECT_EQ(r.text, "a[x;SHORT;]b[]c");
    EXPECT_TRUE(r.markerMet);
    EXPECT_EQ(r.records, 2u);
}

TEST(LinkRecords, UnterminatedRecordKeepsTheRestAsItStood)
{
    const std::string tail = "\xF0" + kOid + ";LONG;\r\nX := 1;\r\n\xA4Q";
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal + a string temporary.
    RecordRewrite r = Bracketed(std::string("a").append(Stored("1;SHORT;")).append("b").append(tail));
    EXPECT_EQ(r.text, "a[1;SHORT;]b" + tail);
    EXPECT_EQ(r.records, 1u);

    RecordRewrite none = Bracketed("plain \xBA text");
    EXPECT_FALSE(none.markerMet);
    EXPECT_EQ(none.text, "plain \xBA text");

    RecordRewrite lone = Bracketed("x\xF0y");
    EXPECT_TRUE(lone.markerMet);
    EXPECT_EQ(lone.text, "x\xF0y");

    // A start marker that meets another start marker first is text, and is
    // not swallowed into the record that follows.
    RecordRewrite stray = Bracketed("a\xF0keep me\r\n" + Stored("x;SHORT;") + "c");
    EXPECT_EQ(stray.text, "a\xF0keep me\r\n[x;SHORT;]c");
    EXPECT_EQ(stray.records, 1u);
}

TEST(LinkRecords, StoredFields)
{
    struct Case {
        std::string body, oid, word;
    };
    const Case cases[] = {
        {kOid + ";SHORT;", kOid, "SHORT"},
        {kOid + ";LONG;junk", kOid, "LONG"},
        {kOid + ";LONG", kOid, "LONG"},
        {kOid, kOid, ""},
        {"", "", ""},
        {";;", "", ""},
    };
    for (const Case& c : cases) {
        StoredLinkFields f = ParseStoredLink(c.body);
        EXPECT_EQ(f.oid, c.oid) << c.body;
        EXPECT_EQ(f.lengthWord, c.word) << c.body;
    }
    std::string out;
    AppendStoredLink(out, "0-000-0000-00000000", true);
    AppendStoredLink(out, kOid, false);
    EXPECT_EQ(out, Stored("0-000-0000-00000000;SHORT;") + Stored(kOid + ";LONG;"));
}

TEST(LinkRecords, NormaliseStoredLinks)
{
    const std::string rec = Stored(kOid + ";SHORT;");
    struct Case {
        std::string text, expected;
        bool dropped;
    };
    const Case cases[] = {
        // Already tidy: nothing changes, nothing dropped.
        {"A;\r\n" + rec + "\r\nB;", "A;\r\n" + rec + "\r\nB;", false},
        // A record at the very start gets an empty first line.
        {rec + "\r\nB;", "\r\n" + rec + "\r\nB;", false},
        // Line breaks are inserted where missing; they count as no dropped text.
        {"A;" + rec + "B;", "A;\r\n" + rec + "\r\nB;", false},
        {"A;\r\n" + rec + rec, "A;\r\n" + rec + "\r\n" + rec + "\r\n", false},
        // Text after the second ";" is dropped.
        {"A;\r\n" + Stored(kOid + ";LONG;old block text") + "\r\n",
         "A;\r\n" + Stored(kOid + ";LONG;") + "\r\n", true},
        // A record with fewer than two ";" loses nothing.
        {"A;\r\n" + Stored("garbage") + "\r\n", "A;\r\n" + Stored("garbage") + "\r\n", false},
        // An unterminated record keeps the rest as it stood.
        {"A;\r\n" + Stored(kOid + ";SHORT;x") + "\xF0" + kOid + ";LONG;tail",
         "A;\r\n" + rec + "\r\n\xF0" + kOid + ";LONG;tail", true},
        {"A;\xF0no end", "A;\xF0no end", false},
        {"A;\xF0stray\r\n" + Stored(kOid + ";LONG;x"), "A;\xF0stray\r\n" + Stored(kOid + ";LONG;") + "\r\n",
         true},
        {"", "", false},
    };
    for (const Case& c : cases) {
        NormalisedLinks n = NormaliseStoredLinkText(c.text);
        EXPECT_EQ(n.text, c.expected) << c.text;
        EXPECT_EQ(n.droppedText, c.dropped) << c.text;
    }
}

TEST(QuestionMarkers, RewriteAndCollect)
{
    auto upper = [](std::string_view token) {
        std::string t(token);
        for (char& ch : t)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return t;
    };
    MarkerRewrite r = RewriteQuestionMarkers("x \xA4tag\xA4 := \xA4\xA4 + \xA4rate\xA4;", upper);
    EXPECT_EQ(r.text, "x \xA4TAG\xA4 := \xA4\xA4 + \xA4RATE\xA4;");
    EXPECT_EQ(r.markers, 3u);
    EXPECT_TRUE(r.markerMet);

    // An opening marker without its closing byte keeps the rest unchanged.
    MarkerRewrite open = RewriteQuestionMarkers("a \xA4q\xA4 b \xA4unclosed\r\nnext line", upper);
    EXPECT_EQ(open.text, "a \xA4Q\xA4 b \xA4unclosed\r\nnext line");
    EXPECT_EQ(open.markers, 1u);

    MarkerRewrite none = RewriteQuestionMarkers("no markers", upper);
    EXPECT_FALSE(none.markerMet);
    EXPECT_EQ(none.text, "no markers");

    EXPECT_EQ(CollectQuestionTokens("\xA4" "A\xA4 \xA4" "B\xA4 \xA4" "C"),
              (std::vector<std::string>{"A", "B"}));
}

// A token never holds a CR LF line end nor a link marker byte: an opening
// 0xA4 they meet before its closing one opens no marker.
TEST(QuestionMarkers, TokensStayWithinTheirLineAndOutsideLinks)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> tokens;
    };
    const Case cases[] = {
        {"closed normally", "\xA4" "A\xA4 \xA4" "B\xA4", {"A", "B"}},
        {"two on a line, then one open at the end", "\xA4" "A\xA4\xA4" "B\xA4\xA4", {"A", "B"}},
        {"empty token", "\xA4\xA4", {""}},
        {"unclosed before CR LF", "\xA4" "a\r\nb \xA4" "C\xA4", {"C"}},
        {"unclosed just before CR LF", "\xA4\r\n\xA4", {}},
        {"lone CR and LF are token bytes", "\xA4" "a\rb\xA4\xA4" "c\nd\xA4", {"a\rb", "c\nd"}},
        {"unclosed before a link record", "\xA4" "a \xF0" "x;SHORT;\xBA\xA4" "B\xA4", {"B"}},
        {"unclosed before a link end", "\xA4" "a\xBA" "b\xA4", {}},
        {"unclosed before a link start", "\xA4" "a\xF0" "b\xA4", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CollectQuestionTokens(c.text), c.tokens) << c.name;
        MarkerRewrite r = RewriteQuestionMarkers(c.text, [](std::string_view token) { return std::string(token); });
        EXPECT_EQ(r.text, c.text) << c.name;
        EXPECT_EQ(r.markers, c.tokens.size()) << c.name;
    }
}

TEST(QuestionMarkers, TheMarkerHoldingAColumn)
{
    const std::string text = "a\xA4" "b\xA4" "c\xA4" "d\r\n\xA4" "e\xA4";
    const auto first = QuestionMarkerHolding(text, 2);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->open, 1u);
    EXPECT_EQ(first->close, 3u);
    EXPECT_TRUE(QuestionMarkerHolding(text, 3)) << "the closing byte's column";
    EXPECT_FALSE(QuestionMarkerHolding(text, 1)) << "the opening byte's column";
    EXPECT_FALSE(QuestionMarkerHolding(text, 6)) << "after the unclosed 0xA4";
    const auto last = QuestionMarkerHolding(text, 10);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->open, 9u);
    EXPECT_FALSE(QuestionMarkerHolding(text, 40));
}

} // namespace
} // namespace quill::links

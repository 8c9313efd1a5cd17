// The literal search against a plain scan of every start, over every range of
// texts whose letters occur in one case only, with matches at the very start,
// at the very end and on both sides of each sixteen-byte block.
#include "platform/edit/SECEdit.h"
#include "platform/edit/TextSearch.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

using secedit::SearchHit;
using secedit::TextSearch;

struct Query {
    std::string needle;
    bool matchCase, wholeWord, forward;
};

// The caller must make sure that the whole needle fits at start, as there is no bounds check here;
// Reference does so through its upper limit. Bytes are compared as unsigned because std::tolower
// is undefined for negative values other than EOF.
bool EqualAt(const std::string& text, std::int64_t start, const Query& q)
{
    for (std::size_t i = 0; i < q.needle.size(); ++i) {
        const auto a = static_cast<unsigned char>(text[static_cast<std::size_t>(start) + i]);
        const auto b = static_cast<unsigned char>(q.needle[i]);
        if (q.matchCase ? a != b : std::tolower(a) != std::tolower(b))
            return false;
    }
    return true;
}

// Looks just at the two bytes beside the match, and an edge of the text counts as a word boundary.
// In "zonez", zone at 0 fails because the z after it is a word byte.
bool WordAt(const std::string& text, std::int64_t start, std::int64_t length)
{
    const auto size = static_cast<std::int64_t>(text.size());
    const auto byte = [&](std::int64_t i) { return static_cast<unsigned char>(text[static_cast<std::size_t>(i)]); };
    return !(start > 0 && TextSearch::IsWordByte(byte(start - 1)))
           && !(start + length < size && TextSearch::IsWordByte(byte(start + length)));
}

// Every start in [from, limit) tried in turn.
std::int64_t Reference(const std::string& text, const Query& q, std::int64_t from, std::int64_t limit)
{
    const auto n = static_cast<std::int64_t>(q.needle.size());
    // The limit bounds where a match may start, not where it ends. Signed arithmetic matters when
    // the needle is longer than the text: zone in "zz" gives 2 - 4 + 1 = -1, so the loop does not
    // run and the result is -1.
    const std::int64_t to = std::min<std::int64_t>(limit, static_cast<std::int64_t>(text.size()) - n + 1);
    std::int64_t found = -1;
    for (std::int64_t start = std::max<std::int64_t>(from, 0); start < to; ++start) {
        if (!EqualAt(text, start, q) || (q.wholeWord && !WordAt(text, start, n)))
            continue;
        found = start;
        // A backward search wants the last start in the range, so the loop runs on and later
        // matches overwrite earlier ones.
        if (q.forward)
            break;
    }
    return found;
}

std::string Blocks()
{
    std::string text(70, '.');
    // Order matters, as later words overwrite earlier ones: the word at 14 keeps just its z once
    // 15 is written, leaving a false first letter before a real match. The word at 15 crosses byte
    // 16, the one at 32 begins a block, and the one at 66 ends on the last of the 70 bytes.
    for (std::size_t at : {0u, 14u, 15u, 31u, 32u, 47u, 66u})
        text.replace(at, 4, at % 2 ? "ZonE" : "zone");
    return text;
}

const std::vector<std::string> kTexts = {
    "zone_lvl := zone_b + zonez; (* zone *)\r\nzone",  // no capital Z
    "THEN TANK:=TANKT; IF TANK THEN\r\nTANK",           // no lower-case t
    Blocks(),
    std::string("\xa4Q\0tank \xa4q TANK\xa4", 16),
    "zz",
    "",
};

// The last needle is the first text plus one character, so that text has no room for it at all.
const std::vector<std::string> kNeedles = {"zone", "ZONE", "z", "tank", "TaNk", "e", "zonez", "\xa4q", "tank\xa4",
                                           "zone_lvl := zone_b + zonez; (* zone *)\r\nzone!"};

TEST(LiteralSearch, FindsWhatAScanOfEveryStartFinds)
{
    // One object serves all combinations, so anything left over from an earlier Prepare would show
    // up as a mismatch.
    TextSearch search;
    for (const std::string& text : kTexts)
        for (const std::string& needle : kNeedles)
            for (int options = 0; options < 8; ++options) {
                // The three bits give the eight combinations; 5, for instance, is match case and
                // forward without whole word.
                const Query q{needle, (options & 1) != 0, (options & 2) != 0, (options & 4) != 0};
                ASSERT_TRUE(search.Prepare({needle, q.matchCase, q.wholeWord, false}));
                const auto size = static_cast<std::int64_t>(text.size());
                for (std::int64_t from = 0; from <= size; ++from)
                    for (std::int64_t limit = from; limit <= size; ++limit) {
                        const SearchHit hit =
                            q.forward ? search.Forward(text, from, limit) : search.Backward(text, from, limit);
                        ASSERT_EQ(hit.position, Reference(text, q, from, limit))
                            << "text \"" << text << "\" needle \"" << needle << "\" options " << options << " range "
                            << from << ".." << limit;
                        ASSERT_EQ(hit.length, hit.Found() ? static_cast<std::int64_t>(needle.size()) : 0);
                    }
            }
}

// An edit leaves the gap of the text store inside the word that is then found.
TEST(LiteralSearch, FindsAMatchAcrossTheLastEdit)
{
    for (const bool forward : {true, false})
        for (const bool matchCase : {true, false}) {
            SECEdit model;
            model.SetEditText("x ne y\r\nne");
            // Turns "x ne y" into "x zone y", with the match at column 2 made half of old and half
            // of new text.
            model.InsertText({0, 2}, "zo");
            SECEditFindOptions options;
            options.bForward = forward;
            options.bMatchCase = matchCase;
            options.bWrap = FALSE;
            int line = -1, col = -1;
            const SECEditLineCol from = forward ? SECEditLineCol{0, 0} : model.EndOfText();
            ASSERT_TRUE(model.FindText(from.nLine, from.nCol, line, col, matchCase ? "zone" : "ZONE", options))
                << forward << matchCase;
            EXPECT_EQ(line, 0);
            EXPECT_EQ(col, 2);
            EXPECT_EQ(options.nMatchLength, 4);
        }
}

} // namespace

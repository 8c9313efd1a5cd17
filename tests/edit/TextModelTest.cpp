#include "platform/edit/SECEdit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

std::string Text(const SECEdit& model)
{
    std::string text;
    model.GetEditText(text);
    return text;
}

std::string Line(const SECEdit& model, int line)
{
    std::string text;
    model.GetTextBlock(text, line, 0, -1, -1);
    return text;
}

TEST(TextModel, LoadsLinesAndKeepsEveryByte)
{
    SECEdit model;
    const std::string text("a\0b\r\n\xff\xa4x\r\n", 10);
    model.SetEditText(text.data(), static_cast<long>(text.size()));
    EXPECT_EQ(Text(model), text);
    ASSERT_EQ(model.GetLineCount(), 3);
    EXPECT_EQ(Line(model, 0), std::string("a\0b", 3));
    EXPECT_EQ(model.GetLineLength(1), 3);
    EXPECT_EQ(model.GetLineLength(2), 0);
    // Length -1 stops at the first NUL.
    model.SetEditText(text.data(), -1);
    EXPECT_EQ(Text(model), "a");
}

// The lines of a text: the pieces between its CR LF pairs.
std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string> LinesOf(const SECEdit& model)
{
    std::vector<std::string> lines;
    for (int line = 0; line < model.GetLineCount(); ++line) {
        lines.push_back(Line(model, line));
        EXPECT_EQ(model.GetLineLength(line), static_cast<int>(lines.back().size())) << "line " << line;
    }
    return lines;
}

// The model holds `text` byte for byte, with a line for each piece between
// its CR LF pairs.
void ExpectHolds(const SECEdit& model, const std::string& text)
{
    EXPECT_EQ(Text(model), text);
    EXPECT_EQ(LinesOf(model), LinesOf(text)) << ::testing::PrintToString(text);
}

// Each way of loading a text gives the same model, and an edit after it
// works; a reading that fails leaves an empty text, never a half-made one.
TEST(TextModel, EveryWayOfLoadingHoldsTheSameText)
{
    const std::string text("first\r\n\xF0\x00 second\r\n\r\n(* third", 27);
    using Load = std::function<void(SECEdit&)>;
    const std::vector<std::pair<const char*, Load>> loads = {
        {"a copy", [&](SECEdit& m) { m.SetEditText(std::string_view(text)); }},
        {"handed over", [&](SECEdit& m) { m.SetEditText(std::string(text)); }},
        {"read in place",
         [&](SECEdit& m) {
             m.ReadEditText([&](const secedit::TextStore::Room& room) {
                 std::memcpy(room(text.size()), text.data(), text.size());
             });
         }},
    };
    for (const auto& [name, load] : loads) {
        SCOPED_TRACE(name);
        SECEdit model;
        model.SetEditText("old text");
        load(model);
        ExpectHolds(model, text);
        model.InsertText(SECEditLineCol(1, 0), "x");
        EXPECT_EQ(Line(model, 1), std::string("x\xF0\x00 second", 10));
        EXPECT_EQ(model.CheckInvariants(), "");
    }
    SECEdit model;
    model.SetEditText("old text");
    model.ReadEditText([](const secedit::TextStore::Room&) {});
    ExpectHolds(model, "");
    model.SetEditText("old text");
    EXPECT_THROW(model.ReadEditText([](const secedit::TextStore::Room& room) {
        room(100);
        throw std::runtime_error("the read failed");
    }),
                 std::runtime_error);
    ExpectHolds(model, "");
    EXPECT_EQ(model.CheckInvariants(), "");
}

TEST(TextModel, LoneCrAndLfAreCharactersOfTheirLine)
{
    const char* texts[] = {
        "a\nb\rc\r\nd", "\n", "\r", "\nabc", "\rabc", "abc\n", "abc\r", "a\r\r\nb", "a\r\n\nb",
        "\n\r", "a\n\rb", "\r\r\n\n", "\n\r\n\r", "x\r\n\r", "\n\nx\r\r", "\r\n\r\n", "",
    };
    SECEdit model;
    for (const std::string text : texts) {
        model.SetEditText(text);
        ExpectHolds(model, text);
    }
}

// Edits that make or break a CR LF pair where they meet a lone CR or LF: the
// lines follow the pairs, and undo and redo give back the very bytes.
TEST(TextModel, EditsThatMakeOrBreakLineEndsAtTheirEdgesUndoExactly)
{
    struct Edit {
        const char* text;
        SECEditLineCol from, to;  // the range removed (empty: none)
        const char* inserted;     // inserted at `from` after the removal
        const char* after;
    } cases[] = {
        {"ab\rcd", {0, 3}, {0, 3}, "\n", "ab\r\ncd"},               // an LF after a lone CR
        {"ab\rcd", {0, 3}, {0, 3}, "\nx\r\ny", "ab\r\nx\r\nycd"},
        {"ab\ncd", {0, 2}, {0, 2}, "x\r", "abx\r\ncd"},              // a CR before a lone LF
        {"\r\n\ncd", {1, 0}, {1, 0}, "\r", "\r\n\r\ncd"},
        {"a\rb", {0, 2}, {0, 2}, "\n\r", "a\r\n\rb"},
        {"ab\rx\ncd", {0, 3}, {0, 4}, "", "ab\r\ncd"},               // removed between a CR and an LF
        {"ab\r\r\n\ncd", {0, 3}, {1, 0}, "", "ab\r\ncd"},          // a line end joins a CR to an LF
        {"a\r\r\nb\r\n\nc", {0, 2}, {2, 0}, "", "a\r\nc"},
        {"ab\rx\ncd", {0, 3}, {0, 4}, "y", "ab\ry\ncd"},            // a replacement stays between them
        {"ab\rx\ncd", {0, 3}, {0, 4}, "\n", "ab\r\n\ncd"},
        {"a\r\nb", {0, 1}, {0, 1}, "\n", "a\n\r\nb"},              // the CR is a line end's already
    };
    for (const Edit& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.text)) + " -> " + ::testing::PrintToString(std::string(c.after)));
        SECEdit model;
        model.SetEditText(c.text);
        model.ReplaceText(c.from, c.to, c.inserted);
        ExpectHolds(model, c.after);
        ASSERT_TRUE(model.Undo());
        ExpectHolds(model, c.text);
        ASSERT_TRUE(model.Redo());
        ExpectHolds(model, c.after);
    }
}

TEST(TextModel, OutOfRangeQueriesAreRefusedOrClamped)
{
    SECEdit model;
    model.SetEditText("ab\r\ncd");
    std::string text = "x";
    EXPECT_FALSE(model.GetTextBlock(text, 5, 0, -1, -1));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(model.GetTextBlock(text, -1, 0, -1, -1));
    EXPECT_EQ(model.GetLineLength(2), -1);
    EXPECT_TRUE(model.IsLineColValid(0, 2));
    EXPECT_FALSE(model.IsLineColValid(0, 3));
    EXPECT_FALSE(model.IsLineColValid(2, 0));
    EXPECT_FALSE(model.IsLineColValid(0, -1));
    model.GetTextBlock(text, 0, 1, 9, 99);
    EXPECT_EQ(text, "b\r\ncd");
    SECEditLineCol end;
    model.InsertText({7, 40}, "!", &end);
    EXPECT_EQ(Text(model), "ab\r\ncd!");
    EXPECT_EQ(end, SECEditLineCol(1, 3));
}

TEST(TextModel, InsertAndDeleteAcrossLines)
{
    SECEdit model;
    model.SetEditText("first\r\nsecond\r\nthird");
    SECEditLineCol end;
    model.InsertText({1, 3}, "X\r\nY\r\nZ", &end);
    EXPECT_EQ(end, SECEditLineCol(3, 1));
    EXPECT_EQ(Text(model), "first\r\nsecX\r\nY\r\nZond\r\nthird");
    model.DeleteText({0, 2}, {3, 1});
    EXPECT_EQ(Text(model), "fiond\r\nthird");
    EXPECT_EQ(model.GetLineCount(), 2);
    EXPECT_EQ(Line(model, 1), "third");
}

// Random edits checked against a plain string: line starts, lengths and
// text must agree after every step, wherever the edits fall and whatever
// line ends they make or break with the lone CRs and LFs around them, and the
// model's own invariants hold; undoing every step then gives back each
// earlier text byte for byte.
TEST(TextModel, RandomEditsMatchReference)
{
    SECEdit model;
    std::string reference = "alpha\r\nbe\rta\r\n\ngamma\n";
    model.SetEditText(reference);
    std::vector<std::string> history;
    std::mt19937 random(7);
    const char* pieces[] = {"x", "\r\n", "yz\r\nw", "", "\r\n\r\n", "long text here", "\r", "\n", "a\r", "\nb", "\n\r"};
    for (int step = 0; step < 2000; ++step) {
        const std::string previous = reference;
        int line = static_cast<int>(random() % model.GetLineCount());
        int col = static_cast<int>(random() % (model.GetLineLength(line) + 1));
        std::string before;
        model.GetTextBlock(before, 0, 0, line, col);
        std::size_t position = before.size();
        if (random() % 3 == 0 && reference.size() > position) {
            int line2 = line + static_cast<int>(random() % 3);
            line2 = std::min(line2, model.GetLineCount() - 1);
            int col2 = line2 == line ? col + static_cast<int>(random() % 4) : 0;
            col2 = std::min(col2, model.GetLineLength(line2));
            std::string upTo;
            model.GetTextBlock(upTo, 0, 0, line2, col2);
            model.DeleteText({line, col}, {line2, col2});
            reference.erase(position, upTo.size() - position);
        } else {
            const char* piece = pieces[random() % std::size(pieces)];
            model.InsertText({line, col}, piece);
            reference.insert(position, piece);
        }
        ASSERT_EQ(Text(model), reference) << "step " << step;
        ASSERT_EQ(LinesOf(model), LinesOf(reference)) << "step " << step;
        ASSERT_EQ(model.CheckInvariants(), "") << "step " << step;
        if (reference != previous)  // an empty change is no undo step
            history.push_back(previous);
    }
    while (!history.empty()) {
        ASSERT_TRUE(model.Undo());
        ASSERT_EQ(Text(model), history.back()) << "undo to step " << history.size() - 1;
        ASSERT_EQ(LinesOf(model), LinesOf(history.back())) << "undo to step " << history.size() - 1;
        ASSERT_EQ(model.CheckInvariants(), "") << "undo to step " << history.size() - 1;
        history.pop_back();
    }
    EXPECT_FALSE(model.CanUndo());
}

TEST(TextModel, ItemDataFollowsItsLine)
{
    SECEdit model;
    model.SetEditText("a\r\nb\r\nc");
    model.SetItemDataFlag(2, SECEDIT_BOOKMARK);
    model.InsertText({0, 0}, "new\r\n");
    EXPECT_EQ(model.GetItemData(3), SECEDIT_BOOKMARK);
    EXPECT_EQ(model.GetItemData(2), 0u);
    model.DeleteText({0, 0}, {2, 0});
    EXPECT_EQ(model.GetItemData(1), SECEDIT_BOOKMARK);
    EXPECT_EQ(model.FindItemDataFlag(0, SECEDIT_BOOKMARKS), 1);
    model.DeleteAllItemDataFlag(SECEDIT_BOOKMARKS);
    EXPECT_EQ(model.GetItemData(1), 0u);
    EXPECT_EQ(model.GetItemData(99), 0u);
}

TEST(TextModel, ItemDataFollowsItsLineWhenACrAndAnLfMeet)
{
    SECEdit model;
    model.SetEditText("a\rX\nb\r\nc");
    model.SetItemDataFlag(1, SECEDIT_BOOKMARK);
    model.DeleteText({0, 2}, {0, 3});  // "a\r\nb": a line more above "c"
    EXPECT_EQ(model.GetItemData(2), SECEDIT_BOOKMARK);
    EXPECT_EQ(model.GetItemData(1), 0u);
    model.Undo();
    EXPECT_EQ(model.GetItemData(1), SECEDIT_BOOKMARK);
    EXPECT_EQ(model.FindItemDataFlag(0, SECEDIT_BOOKMARKS), 1);
}

struct RecordingObserver : SECEditObserver {
    std::vector<SECEditUpdate> updates;
    void OnUpdate(SECEdit*, const SECEditUpdate& update) override { updates.push_back(update); }
};

TEST(TextModel, ObserversHearWhichLinesChanged)
{
    SECEdit model;
    model.SetEditText("a\r\nb\r\nc");
    RecordingObserver observer;
    model.AddObserver(&observer);
    model.InsertText({1, 1}, "x\r\ny");
    ASSERT_EQ(observer.updates.size(), 1u);
    EXPECT_EQ(observer.updates[0].nFirstLine, 1);
    EXPECT_EQ(observer.updates[0].nLinesAdded, 1);
    model.RemoveObserver(&observer);
    model.InsertText({0, 0}, "z");
    EXPECT_EQ(observer.updates.size(), 1u);
}

} // namespace

namespace {

TEST(TextModel, NormalisingHandlesEveryMixOfLineEnds)
{
    struct { const char* in; const char* out; } cases[] = {
        {"a\nb", "a\r\nb"}, {"a\rb", "a\r\nb"}, {"a\r\nb", "a\r\nb"}, {"\n", "\r\n"}, {"\r", "\r\n"},
        {"\r\r\n\n", "\r\n\r\n\r\n"}, {"x\r", "x\r\n"}, {"\n\rx", "\r\n\r\nx"}, {"ab", "ab"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(secedit::TextStore::Normalise(c.in), c.out) << c.in;
}

} // namespace

#include "platform/edit/LineLimit.h"

namespace {

TEST(TextModel, ReplacementsAreHeldToTheLineLimit)
{
    const int limit = SECEDIT_MAX_LINE_LENGTH;
    SECEdit model;
    model.SetEditText(std::string(10, 'a') + "\r\n" + std::string(10, 'b'));
    const std::string full(static_cast<std::size_t>(limit), 'x');
    struct { SECEditLineColPair range; std::string text; bool fits; } cases[] = {
        {{{0, 0}, {0, 10}}, full, true},                        // the whole line becomes the limit
        {{{0, 0}, {0, 9}}, full, false},                        // one character too many
        {{{0, 5}, {1, 5}}, std::string(limit - 10, 'x'), true},  // joins 5 + text + 5
        {{{0, 5}, {1, 5}}, std::string(limit - 9, 'x'), false},
        {{{0, 10}, {0, 10}}, "\r\n" + full + "\r\n", true},      // a middle line of the text
        {{{0, 10}, {0, 10}}, "\r\n" + full + "x\r\n", false},
        {{{0, 1}, {0, 1}}, full + "\r\n", false},                // the first line joins what stands before
        {{{0, 1}, {0, 1}}, "\r\n" + full, false},                // the last line joins what stands after
    };
    for (const auto& c : cases)
        EXPECT_EQ(secedit::ReplacementFits(model, c.range, c.text), c.fits)
            << c.range.start.nCol << ".." << c.range.end.nLine << ":" << c.range.end.nCol << " " << c.text.size();
}

} // namespace

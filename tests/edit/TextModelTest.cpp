#include "platform/edit/SECEdit.h"

#include <gtest/gtest.h>

#include <random>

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

TEST(TextModel, LoneLineEndsBecomeCrLf)
{
    SECEdit model;
    model.SetEditText(std::string_view("a\nb\rc\r\nd"));
    EXPECT_EQ(Text(model), "a\r\nb\r\nc\r\nd");
    EXPECT_EQ(model.GetLineCount(), 4);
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
// text must agree after every step, wherever the edits fall.
TEST(TextModel, RandomEditsMatchReference)
{
    SECEdit model;
    std::string reference = "alpha\r\nbeta\r\ngamma";
    model.SetEditText(reference);
    std::mt19937 random(7);
    const char* pieces[] = {"x", "\r\n", "yz\r\nw", "", "\r\n\r\n", "long text here"};
    for (int step = 0; step < 2000; ++step) {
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
            const char* piece = pieces[random() % 6];
            model.InsertText({line, col}, piece);
            reference.insert(position, piece);
        }
        ASSERT_EQ(Text(model), reference) << "step " << step;
    }
    int lines = 1;
    for (std::size_t i = 0; i + 1 < reference.size(); ++i)
        lines += reference[i] == '\r' && reference[i + 1] == '\n';
    EXPECT_EQ(model.GetLineCount(), lines);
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

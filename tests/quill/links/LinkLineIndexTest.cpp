// The link-line index of a model gives the same answers as a fresh walk of
// the text after every kind of change, whatever order the lines are asked in.
#include "platform/edit/SECEdit.h"
#include "quill/links/LinkLineIndex.h"
#include "quill/links/LinkText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using quill::links::LinkLineIndex;
using quill::links::MarkLinkLines;

// Asks every line top-down, bottom-up and from the middle outwards, each
// time against the marks of a fresh pass over the whole text.
void ExpectIndexMatchesText(SECEdit& model, LinkLineIndex& index, const std::string& step)
{
    std::string text;
    model.GetEditText(text);
    const std::vector<bool> marks = MarkLinkLines(text);
    const int count = model.GetLineCount();
    ASSERT_EQ(marks.size(), static_cast<std::size_t>(count)) << step;
    for (int line = 0; line < count; ++line)
        EXPECT_EQ(index.IsLinkLine(line), marks[line]) << step << ", top-down, line " << line;
    for (int line = count - 1; line >= 0; --line)
        EXPECT_EQ(index.IsLinkLine(line), marks[line]) << step << ", bottom-up, line " << line;
    for (int offset = 0; offset < count; ++offset) {
        const int line = (count / 2 + (offset % 2 == 0 ? offset / 2 : -(offset / 2 + 1)) + count) % count;
        EXPECT_EQ(index.IsLinkLine(line), marks[line]) << step << ", outwards, line " << line;
    }
    EXPECT_FALSE(index.IsLinkLine(-1));
    EXPECT_FALSE(index.IsLinkLine(count));
}

TEST(LinkLineIndex, FollowsEveryChangeOfTheText)
{
    SECEdit model;
    LinkLineIndex index(model);
    model.SetEditText("x := 1;\r\n\xF0-> open\r\n-> a\r\n-> b\r\n-> c\r\ny := 2;\r\n-> d\r\n-> e\r\n-> f\r\nz;");
    ExpectIndexMatchesText(model, index, "loaded");

    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"typed inside the block", [&] { model.InsertText({3, 3}, "q", nullptr, true); }},
        {"the code line between the runs removed",
         [&] { model.DeleteText({5, 0}, {6, 0}); }},
        {"the opening line made plain code", [&] { model.DeleteText({1, 0}, {1, 1}); }},
        {"a code run opened as a block", [&] { model.InsertText({1, 0}, "\xF0"); }},
        {"the prefix of a middle line broken", [&] { model.DeleteText({4, 1}, {4, 2}); }},
        {"lines inserted at the top", [&] { model.InsertText({0, 0}, "\xF0-> new\r\n-> g\r\n"); }},
        {"a line split inside a block", [&] { model.InsertText({3, 3}, "\r\n-> "); }},
        {"two lines joined", [&] { model.DeleteText({2, model.GetLineLength(2)}, {3, 0}); }},
        {"undone", [&] { model.Undo(); }},
        {"redone", [&] { model.Redo(); }},
        {"the whole text replaced", [&] { model.SetEditText("-> a\r\n-> b\r\n\xF0->\r\n-> c"); }},
        {"emptied", [&] { model.SetEditText(""); }},
    };
    for (const auto& [name, change] : steps) {
        change();
        ExpectIndexMatchesText(model, index, name);
    }
}

// A block ends at its closing line: "-> " lines right below it are code,
// and they join the block again once its closing byte is gone.
TEST(LinkLineIndex, FollowsTheClosingLinesOfBlocks)
{
    SECEdit model;
    LinkLineIndex index(model);
    model.SetEditText("\xF0-> open\r\n-> a\r\n-> end\xBA  \r\n-> typed\r\n-> more\r\n"
                      "\xF0-> one line\xBA\r\n-> below\r\nx;");
    ExpectIndexMatchesText(model, index, "loaded");

    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"a line typed below the closing line", [&] { model.InsertText({3, 0}, "-> new\r\n"); }},
        {"the closing byte removed", [&] { model.DeleteText({2, 6}, {2, 7}); }},
        {"a closing byte typed inside the run", [&] { model.InsertText({1, 4}, "\xBA"); }},
        {"undone", [&] { model.Undo(); }},
        {"the one-line block opened up", [&] { model.DeleteText({6, 12}, {6, 13}); }},
        {"redone elsewhere", [&] { model.InsertText({7, 0}, "-> x\xBA\r\n-> y\r\n"); }},
    };
    for (const auto& [name, change] : steps) {
        change();
        ExpectIndexMatchesText(model, index, name);
    }
}

} // namespace

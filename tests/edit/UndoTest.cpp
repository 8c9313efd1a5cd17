/*
 * Edits a SECEdit model directly, with no view, and compares its whole text after undo and redo to
 * see where one step ends and the next begins. Edits made with the final argument true may join
 * the step before them; plain edits are steps of their own unless a group encloses them. Later
 * tests follow the modified flag as undo and redo leave the saved state and come back to it.
 */
#include "platform/edit/SECEdit.h"

#include <gtest/gtest.h>

namespace {

std::string Text(const SECEdit& model)
{
    std::string text;
    model.GetEditText(text);
    return text;
}

// The caret is both the insert position and the place the new position is written to, so each
// character lands after the last.
void Type(SECEdit& model, SECEditLineCol& caret, const std::string& keys)
{
    for (char c : keys)
        model.InsertText(caret, std::string(1, c), &caret, true);
}

TEST(Undo, TypedWordsAreOneStepEach)
{
    SECEdit model;
    SECEditLineCol caret;
    Type(model, caret, "IF x THEN");
    EXPECT_EQ(Text(model), "IF x THEN");
    ASSERT_TRUE(model.Undo(&caret));
    EXPECT_EQ(Text(model), "IF x ");
    EXPECT_EQ(caret, SECEditLineCol(0, 5));
    // A blank stays with the word before it, so the three steps are "IF ", "x " and "THEN".
    model.Undo();
    EXPECT_EQ(Text(model), "IF ");
    model.Undo();
    EXPECT_FALSE(model.CanUndo());
    EXPECT_EQ(Text(model), "");
    model.Redo();
    model.Redo();
    model.Redo();
    EXPECT_EQ(Text(model), "IF x THEN");
    EXPECT_FALSE(model.CanRedo());
}

TEST(Undo, NonTypedChangesAreStepsOfTheirOwn)
{
    SECEdit model;
    model.SetEditText("abc");
    SECEditLineCol caret{0, 3};
    Type(model, caret, "d");
    model.InsertText({0, 4}, "PASTE\r\nMORE");  // a paste: one step
    Type(model, caret, "e");                    // typing after it starts anew
    // The paste was not given the caret, which is still at column 4, so "e" went in before PASTE.
    model.Undo();
    EXPECT_EQ(Text(model), "abcdPASTE\r\nMORE");
    model.Undo();
    EXPECT_EQ(Text(model), "abcd");
}

TEST(Undo, GroupsAndReplaceAreOneStep)
{
    SECEdit model;
    model.SetEditText("one two");
    model.ReplaceText({0, 0}, {0, 3}, "1");
    EXPECT_EQ(Text(model), "1 two");
    model.BeginUndoGroup();
    model.InsertText({0, 0}, "[");
    // With "[" in front the text is "[1 two", and columns 2 to 6 hold " two".
    model.DeleteText({0, 2}, {0, 6});
    model.EndUndoGroup();
    EXPECT_EQ(Text(model), "[1");
    model.Undo();
    EXPECT_EQ(Text(model), "1 two");
    model.Undo();
    EXPECT_EQ(Text(model), "one two");
    model.Redo();
    model.Redo();
    EXPECT_EQ(Text(model), "[1");
}

TEST(Undo, BackspacesMergeAndRestore)
{
    SECEdit model;
    model.SetEditText("hello world");
    for (int col = 11; col > 6; --col)
        model.DeleteText({0, col - 1}, {0, col}, true);
    EXPECT_EQ(Text(model), "hello ");
    model.Undo();
    EXPECT_EQ(Text(model), "hello world");
}

TEST(Undo, ModifiedFollowsTheSavedState)
{
    SECEdit model;
    model.SetEditText("x");
    EXPECT_FALSE(model.IsModified());
    model.InsertText({0, 1}, "y");
    EXPECT_TRUE(model.IsModified());
    model.Undo();
    EXPECT_FALSE(model.IsModified());
    model.Redo();
    // This moves the saved state to "xy", so the next undo leaves it and the redo returns to it.
    model.SetModified(FALSE);
    model.Undo();
    EXPECT_TRUE(model.IsModified());
    model.Redo();
    EXPECT_FALSE(model.IsModified());
    // A new change after an undo never returns to a dropped saved state.
    model.Undo();
    model.InsertText({0, 0}, "z");
    EXPECT_TRUE(model.IsModified());
    model.FreeUndoBuffers();
    EXPECT_FALSE(model.CanUndo());
    EXPECT_TRUE(model.IsModified());
}

struct CountingModel : SECEdit {
    int updates = 0;
    void UpdateModifiedFlag() override
    {
        SECEdit::UpdateModifiedFlag();
        ++updates;
    }
};

TEST(Undo, EveryChangeUpdatesTheModifiedFlagHook)
{
    CountingModel model;
    model.InsertText({0, 0}, "a");
    model.Undo();
    model.Redo();
    model.SetModified(FALSE);
    EXPECT_EQ(model.updates, 4);
}

} // namespace

namespace {

TEST(Undo, DeleteKeyRunsRedoAcrossLineEnds)
{
    SECEdit model;
    model.SetEditText("ab\r\ncd\r\nef");
    model.DeleteText({0, 1}, {0, 2}, true);
    // This range is the line end itself: "a" and "cd" join to "acd", and the next delete takes the
    // "c".
    model.DeleteText({0, 1}, {1, 0}, true);
    model.DeleteText({0, 1}, {0, 2}, true);
    std::string text;
    model.GetEditText(text);
    EXPECT_EQ(text, "ad\r\nef");
    model.Undo();
    model.GetEditText(text);
    EXPECT_EQ(text, "ab\r\ncd\r\nef");
    model.Redo();
    model.GetEditText(text);
    EXPECT_EQ(text, "ad\r\nef");
}

} // namespace

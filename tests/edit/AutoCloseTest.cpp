// Closing brackets and quotes as they are typed, with the option on and off.
#include "EditFixture.h"

#include "platform/edit/SECEditCommands.h"

namespace {

// Runs the edit fixture with auto close turned on. The option is static in the controller and
// outlives the fixture, so TearDown turns it off; otherwise later tests in the same process would
// get partners they don't expect.
struct AutoCloseFixture : EditFixture {
    void SetUp() override
    {
        EditFixture::SetUp();
        SECEditController::SetAutoClose(TRUE);
    }
    void TearDown() override { SECEditController::SetAutoClose(FALSE); }
};

using AutoClose = AutoCloseFixture;

struct TypingCase {
    const char* name;
    const char* text;
    int col;            // the caret on line 0
    const char* typed;  // '\b' for Backspace
    const char* after;
    int caret;
};

TEST_F(AutoClose, BracketsAndQuotesGetTheirPartnerOutsideCommentsAndStrings)
{
    // In the second case "(" gives "()" with the caret at 6, "a" moves it to 7, and ")" steps over
    // the waiting partner to 8 instead of adding another.
    const TypingCase cases[] = {
        {"a bracket at the line's end", "x := ", 5, "(", "x := ()", 6},
        {"its closer steps over the partner", "x := ", 5, "(a)", "x := (a)", 8},
        {"a square bracket before a semicolon", "a;", 1, "[", "a[];", 2},
        {"not before a word", "x := abc", 5, "(", "x := (abc", 6},
        {"a quote", "s := ", 5, "'ab'", "s := 'ab'", 9},
        {"a double quote", "s := ", 5, "\"", "s := \"\"", 6},
        {"not a quote after a word", "don", 3, "'", "don'", 4},
        {"not inside a block comment", "(* note  *)", 8, "(", "(* note ( *)", 9},
        {"not inside a string", "s := 'a  b';", 8, "[", "s := 'a [ b';", 9},
        {"not after a line comment", "x; // c", 7, "(", "x; // c(", 8},
        {"after a closed comment", "(* c *)", 7, "(", "(* c *)()", 8},
        {"Backspace takes an empty pair", "f()", 2, "\b", "f", 1},
        {"Backspace of text in brackets leaves them", "f(a)", 3, "\b", "f()", 2},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.name);
        model.SetEditText(c.text);
        ctl->MoveCaret(0, c.col);
        // Backspace goes in as a key press, since the controller deletes on the key and not on its
        // character.
        for (const char* p = c.typed; *p; ++p) {
            if (*p == '\b')
                Key(VK_BACK);
            else
                Type(std::string(1, *p));
        }
        EXPECT_EQ(Text(), c.after);
        EXPECT_EQ(ctl->GetCaret(), SECEditLineCol(0, c.caret));
    }
}

TEST_F(AutoClose, OneUndoTakesThePairAndTheOptionIsOffUntilAsked)
{
    model.SetEditText("x := ");
    ctl->MoveCaret(0, 5);
    Type("(");
    // The bracket and its partner came from one keystroke, so a single Undo must remove both.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Text(), "x := ");
    // The command toggles the option that SetUp turned on. After it, "(" and "'" stay without
    // partners.
    Command(ID_EDIT_AUTO_CLOSE);
    EXPECT_FALSE(SECEditController::GetAutoClose());
    ctl->MoveCaret(0, 5);
    Type("('");
    EXPECT_EQ(Text(), "x := ('");
}

}  // namespace

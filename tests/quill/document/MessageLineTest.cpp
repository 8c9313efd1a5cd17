// The jump from an output-window message to the line it names.
#include "tests/quill/document/DocFixture.h"

#include "quill/document/MessageLine.h"
#include "quill/editing/QuillController.h"

namespace quill::document::test {
namespace {

TEST(MessageLineIndex, NamesTheLineOfTheFirstBracketedNumber)
{
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"Error <12:5> undefined", 11},
        {"line (7) bad", 6},
        {"<3> then (9)", 2},
        {"(9) then <3>", 2},   // angle brackets win wherever they stand
        {"<4", std::nullopt},  // no closing bracket: no line
        {"no number here", std::nullopt},
        {"<x>", 0},
        {"(0)", 0},
        {"<99999999999999999999>", (1 << 30) - 1},
        {"<999999999>", 999999998},
        {"<9999999999>", (1 << 30) - 1},
        {"<1073741824>", (1 << 30) - 1},
        {"<1073741825>", (1 << 30) - 1},
        {"", std::nullopt},
    };
    for (const auto& [message, line] : cases)
        EXPECT_EQ(MessageLineIndex(message), line) << message;
}

TEST_F(DocTest, GoToMessageLineSelectsTheNamedLine)
{
    CQuillDoc* doc = Open(kNotes);
    auto* controller = dynamic_cast<CQuillController*>(doc->GetCodeView()->GetController());
    ASSERT_NE(controller, nullptr);
    doc->GoToMessageLine("NOTES <2:1> check");
    SECEditLineColPair selection;
    controller->GetSelection(selection);
    EXPECT_EQ(selection.Ordered().start, SECEditLineCol(1, 0));
    EXPECT_EQ(controller->GetSelText().rfind("FIC101 controls", 0), 0u);

    doc->GoToMessageLine("(500)");
    EXPECT_LT(controller->GetCaretLine(), doc->GetModel()->GetLineCount()) << "kept inside the text";

    // A line that names none leaves the caret and selects nothing.
    controller->ClearSelection();
    controller->MoveCaret(0, 3, FALSE);
    doc->GoToMessageLine("Starting Syntax Check and Compile...\r\n");
    EXPECT_EQ(controller->GetCaret(), SECEditLineCol(0, 3));
    EXPECT_FALSE(controller->GetSelection(selection, FALSE));
}

}  // namespace
}  // namespace quill::document::test

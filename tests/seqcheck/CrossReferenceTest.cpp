// The cross-reference of a clean SEQ block: every name with the lines where
// it is read and where it is written.
#include <gtest/gtest.h>

#include "platform/seqcheck/Check.h"

namespace {

// The sample uses one variable in three spellings and one line that both reads and writes it.
TEST(CrossReference, ListsReadAndWrittenLinesPerName)
{
    const char* text =
        "VAR level : INT; pump : BOOL; END_VAR\n"           // 1
        "INITIAL_STEP Idle: Fill(N); END_STEP\n"           // 2
        "TRANSITION FROM Idle TO Idle := LEVEL > 3; END_TRANSITION\n"  // 3
        "ACTION Fill:\n"                                    // 4
        "  pump := level < 10;\n"                           // 5
        "  Level := level + 1; pump := NOT pump;\n"         // 6
        "END_ACTION\n";
    const seqcheck::CheckResult result = seqcheck::Analyse(text, seqcheck::Mode::SeqBlock);
    // The source has to be free of diagnostics first, since the expected line lists are those of a
    // clean block.
    ASSERT_TRUE(result.diagnostics.empty());
    // Three names are listed, and the step Idle is not among them.
    ASSERT_EQ(result.crossReference.size(), 3u);
    EXPECT_EQ(result.crossReference[0].name, "Fill");
    EXPECT_EQ(result.crossReference[0].readLines, std::vector<int>{2});
    EXPECT_EQ(result.crossReference[1].name, "LEVEL");
    EXPECT_EQ(result.crossReference[1].readLines, (std::vector<int>{3, 5, 6}));
    EXPECT_EQ(result.crossReference[1].writtenLines, std::vector<int>{6});
    EXPECT_EQ(result.crossReference[2].name, "pump");
    EXPECT_EQ(result.crossReference[2].readLines, std::vector<int>{6});
    EXPECT_EQ(result.crossReference[2].writtenLines, (std::vector<int>{5, 6}));
}

}  // namespace

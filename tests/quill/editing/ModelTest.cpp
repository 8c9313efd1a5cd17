// The code model on texts of its own: question-marker colouring, the colour
// entries it looks up, find over protected text, and the reset hook.
#include "quill/editing/QuillModel.h"

#include "quill/links/LinkBlock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Exercises the model without a view or controller: texts are set directly, and colours and
// matches are read back by line and column. The fixture adds the two named colour entries to the
// ST language and has the model look them up, and the colouring tests rely on the indexes found
// there. Link blocks and text between 0xA4 markers are the protected parts that a search must pass
// over.
std::string Block()
{
    quill::links::LinkHeader header;
    header.linkName = "LINK1";
    header.templateName = "TMPL";
    return quill::links::BuildShortLink(header);
}

// The colour of column `column` of line 0.
int ColourAt(CQuillModel& model, int column)
{
    SECEditColorRuns runs;
    model.GetLineColorRuns(0, runs);
    // Runs carry lengths, not positions, so the sum gives the end of each: with lengths 3 and 2,
    // column 4 lies in the second run. Columns past the last run give -1.
    int covered = 0;
    for (const SECEditColorRun& run : runs) {
        covered += run.length;
        if (column < covered)
            return run.color;
    }
    return -1;
}

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.SetLanguage("ST");
        SECEditLangConfig* lang = model.GetLangPtr();
        lang->AddColor({"Reference Links"});
        lang->AddColor({"Substitution Questions"});
        // Has to come after both entries are added, since the model keeps the indexes it finds
        // here.
        model.ResolveColorIndices();
    }
    BOOL Find(const std::string& what, int line, int col, int& foundLine, int& foundCol)
    {
        SECEditFindOptions options;
        return model.FindText(line, col, foundLine, foundCol, what.c_str(), options);
    }

    CQuillModel model;
};

TEST_F(ModelTest, LooksUpItsColourEntriesByName)
{
    const SECEditLangConfig* lang = model.GetLangPtr();
    EXPECT_EQ(model.GetLinkColourIndex(), lang->FindColor("Reference Links"));
    EXPECT_EQ(model.GetQuestionColourIndex(), lang->FindColor("Substitution Questions"));
    CQuillModel plain;
    plain.GetLangPtr()->ClearColors();
    plain.GetLangPtr()->AddColor({"Text"});
    plain.GetLangPtr()->AddColor({"Keywords"});
    plain.ResolveColorIndices();
    // A language with neither entry falls back to index 0 for both.
    EXPECT_EQ(plain.GetLinkColourIndex(), 0);
    EXPECT_EQ(plain.GetQuestionColourIndex(), 0);
}

TEST_F(ModelTest, WordsInsideMarkersTakeTheQuestionColourInTemplatesOnly)
{
    model.SetEditText("IF \xA4IF\xA4 THEN");
    const int keyword = ColourAt(model, 0);
    EXPECT_NE(keyword, model.GetQuestionColourIndex());
    // Column 4 is the IF between the markers; until the flag is set it is coloured as an ordinary
    // keyword.
    EXPECT_EQ(ColourAt(model, 4), keyword) << "no question markers coloured yet";
    model.SetQuestionMarkerFlag(1);
    EXPECT_EQ(ColourAt(model, 4), model.GetQuestionColourIndex());
    EXPECT_EQ(ColourAt(model, 0), keyword);
    EXPECT_EQ(ColourAt(model, 8), keyword);
}

TEST_F(ModelTest, FindSkipsLinkLinesAndQuestionMarkers)
{
    model.SetEditText("x := 1;\r\n" + Block() + "\r\ny := \xA4TAG\xA4;");
    int line = -1, col = -1;
    EXPECT_FALSE(Find("LINK1", 0, 0, line, col));
    EXPECT_FALSE(Find("TAG", 0, 0, line, col));
    EXPECT_TRUE(Find("y", 0, 0, line, col));
    EXPECT_EQ(line, 16);
    EXPECT_EQ(col, 0);
}

TEST_F(ModelTest, FindGoesOnFromTheStartAfterASkippedLastMatch)
{
    model.SetEditText("TAG first\r\nlast \xA4TAG\xA4");
    int line = -1, col = -1;
    EXPECT_TRUE(Find("TAG", 0, 1, line, col));
    EXPECT_EQ(line, 0);
    EXPECT_EQ(col, 0);
}

TEST_F(ModelTest, BackwardFindSkipsProtectedMatchesToo)
{
    model.SetEditText("TAG a \xA4TAG\xA4 b");
    int line = -1, col = -1;
    SECEditFindOptions options;
    options.bForward = FALSE;
    // Going back from the end at 13, the search meets the protected TAG at 7 first and carries on
    // to column 0.
    EXPECT_TRUE(model.FindText(0, 13, line, col, "TAG", options));
    EXPECT_EQ(col, 0);
}

// The hook resets the modified state only; the text, including the inserted character, stays.
TEST_F(ModelTest, DeleteContentsKeepsTheText)
{
    model.SetEditText("kept");
    model.InsertText({0, 4}, "!");
    ASSERT_TRUE(model.IsModified());
    model.OnDeleteContents();
    EXPECT_FALSE(model.IsModified());
    std::string text;
    model.GetEditText(text);
    EXPECT_EQ(text, "kept!");
}

} // namespace

// The written form of instance wizard answers.
#include "host/ui/WizardAnswerText.h"

#include <gtest/gtest.h>

namespace hostui {
namespace {

TEST(WizardAnswerText, ReadsChoicesAndCancel)
{
    std::string error;
    // A cancel is a valid answer without a choice; an empty result is kept for words that can't be
    // read.
    std::optional<WizardAnswerText> cancel = ParseWizardAnswer({"cancel"}, error);
    ASSERT_TRUE(cancel.has_value());
    EXPECT_FALSE(cancel->choice.has_value());

    // The first word is the template, the second the form, the rest are answers. "\x20" becomes a
    // blank, while the backslash in "INNER\RATE" stays because no "x" escape follows it. "EMPTY="
    // is an answer of no characters, not a missing one.
    std::optional<WizardAnswerText> link =
        ParseWizardAnswer({"RAMP_TMPL", "link=MY\\x20LINK", "RATE=0.5", "INNER\\RATE=a\\x20b", "EMPTY="}, error);
    ASSERT_TRUE(link && link->choice);
    EXPECT_EQ(link->choice->templateName, "RAMP_TMPL");
    EXPECT_TRUE(link->choice->asLink);
    EXPECT_EQ(link->choice->linkName, "MY LINK");
    std::map<std::string, std::string> answers{{"RATE", "0.5"}, {"INNER\\RATE", "a b"}, {"EMPTY", ""}};
    EXPECT_EQ(link->choice->answers, answers);

    std::optional<WizardAnswerText> code = ParseWizardAnswer({"PID_TMPL", "code"}, error);
    ASSERT_TRUE(code && code->choice);
    EXPECT_FALSE(code->choice->asLink);
    EXPECT_EQ(code->choice->linkName, "");
}

TEST(WizardAnswerText, RefusesOtherForms)
{
    // Refused in turn: no words, no form, an unknown form, a link name announced but left out, an
    // answer without "=", and an answer without a question.
    const std::vector<std::vector<std::string>> bad = {
        {}, {"RAMP_TMPL"}, {"RAMP_TMPL", "both"}, {"RAMP_TMPL", "link="}, {"RAMP_TMPL", "link", "RATE"},
        {"RAMP_TMPL", "code", "=5"},
    };
    for (const std::vector<std::string>& words : bad) {
        std::string error;
        EXPECT_FALSE(ParseWizardAnswer(words, error).has_value()) << words.size();
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
} // namespace hostui

// Splitting the question record stream and sorting it into entry texts.
#include "quill/links/QuestionRecords.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace quill::links {
namespace {

// Separates the three fields of a record; a line feed ends the record itself.
constexpr char kSep = '\xBF';

// Builds one record in stream form: Record("A", "1", "P") gives A, separator, 1, separator, P,
// line feed. An empty answer or path leaves its field empty but keeps both separators.
std::string Record(const std::string& oid, const std::string& answer, const std::string& path)
{
    return oid + kSep + answer + kSep + path + "\n";
}

// Questions and nested references of a small fixture, by identifier string.
class FixtureLookup : public QuestionLookup {
public:
    // The transparent comparison std::less<> lets find take a string_view without building a
    // std::string. GAIN has its type in lower case on purpose, to show that the type is compared
    // with regard to case.
    std::map<std::string, QuestionInfo, std::less<>> questions = {
        {"1-000-0000-00000001", {"TAG", "ST Substitution Question"}},
        {"1-000-0000-00000002", {"MODE", "ST Control Question"}},
        {"1-000-0000-00000003", {"RATE", "ST Substitution Question"}},
        {"1-000-0000-00000004", {"GAIN", "st control question"}},
    };
    std::map<std::string, std::string, std::less<>> nestedTemplates = {
        {"2-000-0000-00000001", "OUTER"},
        {"2-000-0000-00000002", "INNER"},
    };

    // An identifier outside the fixture gives nullopt, which makes the reader drop that record, as
    // with the 9-999 one below.
    std::optional<QuestionInfo> FindQuestion(std::string_view oid) override
    {
        auto it = questions.find(oid);
        if (it == questions.end())
            return std::nullopt;
        return it->second;
    }
    // An unknown reference gives an empty name rather than an error.
    std::string NestedTemplateName(std::string_view referenceOid) override
    {
        auto it = nestedTemplates.find(referenceOid);
        return it == nestedTemplates.end() ? std::string() : it->second;
    }
};

TEST(QuestionRecords, SortsIntoSectionsWithNestedPaths)
{
    FixtureLookup lookup;
    // The sixth record has a nested path of two identifiers of 19 characters each, written one
    // after the other with no separator between them.
    std::string stream = Record("1-000-0000-00000001", "FIC101", "") +
                         Record("1-000-0000-00000002", "AUTO", "") +
                         Record("1-000-0000-00000003", "5.0", "2-000-0000-00000001") +
                         Record("9-999-9999-99999999", "skipped", "") +
                         Record("1-000-0000-00000002", "", "") +
                         Record("1-000-0000-00000003", "", "2-000-0000-000000012-000-0000-00000002") +
                         Record("1-000-0000-00000004", "1.5", "");
    QuestionAnswers a = ReadQuestionAnswers(stream, lookup);
    // MODE has the exact control type and an answer, so it lands here. GAIN's lower-case type does
    // not match and sends it to the substitution entries instead.
    EXPECT_EQ(a.control, (std::vector<std::string>{"MODE-> AUTO"}));
    EXPECT_EQ(a.substitution,
              (std::vector<std::string>{"TAG-> FIC101", "OUTER\\RATE-> 5.0", "GAIN-> 1.5"}));
    // Records with an empty answer go here as bare names, whatever their type. The two-part path
    // becomes OUTER->INNER, and a backslash sets it off from the question name RATE.
    EXPECT_EQ(a.raised, (std::vector<std::string>{"MODE", "OUTER->INNER\\RATE"}));
}

TEST(QuestionRecords, SplittingStopsWithoutSeparator)
{
    std::string stream = Record("A", "1", "P") + "B-without-separator\n";
    // The second line has no separator, so splitting ends there, and the record already read is
    // kept.
    auto records = SplitQuestionRecords(stream);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].questionOid, "A");
    EXPECT_EQ(records[0].answer, "1");
    EXPECT_EQ(records[0].path, "P");

    // A last record without its line feed still counts.
    // The records point into the stream, which must outlive them.
    const std::string unterminated = std::string("A") + kSep + kSep + "P";
    // The two separators stand side by side, so the answer is empty and P is still read as the
    // path.
    records = SplitQuestionRecords(unterminated);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].path, "P");
    EXPECT_TRUE(SplitQuestionRecords("").empty());
}

TEST(QuestionRecords, RaisedQuestionTest)
{
    EXPECT_FALSE(HasRaisedQuestion(""));
    EXPECT_FALSE(HasRaisedQuestion(Record("A", "1", "") + Record("B", "2", "")));
    // One empty answer is enough, even after a record that has one; an empty stream has none to
    // find.
    EXPECT_TRUE(HasRaisedQuestion(Record("A", "1", "") + Record("B", "", "")));
}

} // namespace
} // namespace quill::links

// Splitting and sorting the question record stream.
#include "quill/links/QuestionRecords.h"

#include "quill/links/LinkMarkers.h"

#include <algorithm>

namespace quill::links {
namespace {

// Takes the text of `rest` up to the first `separator` and removes it and the
// separator from `rest`; takes all of `rest` when there is no separator.
std::string_view TakeField(std::string_view& rest, char separator)
{
    std::size_t end = rest.find(separator);
    std::string_view field = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return field;
}

// The names of the templates along `path`, joined by "->".
std::string NestedPath(std::string_view path, QuestionLookup& lookup)
{
    std::string joined;
    for (std::size_t pos = 0; pos < path.size(); pos += kOidStringLength) {
        if (!joined.empty())
            joined += kPathSeparator;
        joined += lookup.NestedTemplateName(path.substr(pos, kOidStringLength));
    }
    return joined;
}

} // namespace

std::vector<QuestionRecord> SplitQuestionRecords(std::string_view stream)
{
    std::vector<QuestionRecord> records;
    while (stream.find(kRecordFieldSeparator) != std::string_view::npos) {
        QuestionRecord record;
        record.questionOid = TakeField(stream, kRecordFieldSeparator);
        record.answer = TakeField(stream, kRecordFieldSeparator);
        record.path = TakeField(stream, kRecordEnd);
        records.push_back(record);
    }
    return records;
}

bool HasRaisedQuestion(std::string_view stream)
{
    std::vector<QuestionRecord> records = SplitQuestionRecords(stream);
    return std::any_of(records.begin(), records.end(),
                       [](const QuestionRecord& r) { return r.answer.empty(); });
}

QuestionAnswers ReadQuestionAnswers(std::string_view stream, QuestionLookup& lookup)
{
    QuestionAnswers answers;
    for (const QuestionRecord& record : SplitQuestionRecords(stream)) {
        std::optional<QuestionInfo> question = lookup.FindQuestion(record.questionOid);
        if (!question)
            continue;
        std::string path = NestedPath(record.path, lookup);
        if (record.answer.empty()) {
            answers.raised.push_back(EntryText(path, question->name));
            continue;
        }
        std::vector<std::string>& list =
            question->type == kControlQuestionType ? answers.control : answers.substitution;
        list.push_back(AnsweredEntryText(path, question->name, record.answer));
    }
    return answers;
}

} // namespace quill::links

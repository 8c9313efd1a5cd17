// The question record stream that a reference object writes about its
// questions, and its sorting into the entry texts of a link block.
//
// The stream is a sequence of records, each ended by a line feed; a record's
// three fields are separated by the byte 0xBF: the question's identifier
// string, the answer (empty when the link does not answer the question) and
// the path of nested references through which the question is reached (zero
// or more 19-character identifier strings written one after another).
#pragma once

#include "platform/base/CodeMarkers.h"
#include "quill/links/LinkBlock.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quill::links {

constexpr char kRecordFieldSeparator = codetext::kQuestionFieldSeparator;
constexpr char kRecordEnd = '\n';
// The question type whose answers are listed under the control heading.
constexpr std::string_view kControlQuestionType = "ST Control Question";

// One record of the stream; the views point into the stream.
struct QuestionRecord {
    std::string_view questionOid;
    std::string_view answer;
    std::string_view path;
};

// The records of `stream`, in order. Splitting stops at the first remainder
// that holds no field separator; a field whose closing separator is missing
// runs to the end of the stream.
std::vector<QuestionRecord> SplitQuestionRecords(std::string_view stream);

// Whether some record of `stream` has an empty answer.
bool HasRaisedQuestion(std::string_view stream);

// What the object services tell about one question.
struct QuestionInfo {
    std::string name;
    std::string type; // the question's "TYPE" attribute
};

// The object lookups that sorting needs, supplied by the caller (the
// object-services side, inside its transaction).
class QuestionLookup {
public:
    virtual ~QuestionLookup() = default;
    // The question named by `oid`; nothing when the identifier string does
    // not parse or names no object (the record is then skipped).
    virtual std::optional<QuestionInfo> FindQuestion(std::string_view oid) = 0;
    // The name of the template that the reference named by `referenceOid`
    // refers to.
    virtual std::string NestedTemplateName(std::string_view referenceOid) = 0;
};

// Sorts the records of `stream` into control answers, substitution answers
// and raised questions, as entry texts, in record order.
QuestionAnswers ReadQuestionAnswers(std::string_view stream, QuestionLookup& lookup);

} // namespace quill::links

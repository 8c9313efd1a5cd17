// What the mouse resting on protected text tells: a link line describes its
// link, a question marker its question.
#include "quill/editing/QuillModel.h"

#include "platform/objsvc/Objects.h"
#include "quill/document/HolderText.h"
#include "quill/document/QuillDoc.h"
#include "quill/links/LinkChecks.h"
#include "quill/links/LinkMarkers.h"
#include "quill/links/LinkText.h"
#include "quill/links/ProtectedText.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"
#include "quill/resources/StringTable.h"

using quill::document::FormatMessageText;

namespace {

constexpr const char* kSource = "QuillModel";

// The text of the link block that holds `line`, or "".
std::string BlockTextAt(const SECEdit& model, int line)
{
    // The callback hands over the text of whatever line the search asks for, so the bounds of the
    // block come from the model's present text and not from a stored copy.
    const auto range = quill::links::LinkLinesAround(line, model.GetLineCount(), [&model](long at) {
        return quill::LineTextOf(model, static_cast<int>(at));
    });
    if (!range)
        return {};
    std::string text;
    model.GetTextBlock(text, static_cast<int>(range->first), 0, static_cast<int>(range->last), -1);
    return text;
}

// Builds the description from three sources: the template name and the answers are gathered in a
// read transaction, the status comes from two checks made after it, and a message text joins them.
// An oid that cannot be turned into a handle, or that gives a null one, yields "".
std::string DescribeLink(const std::string& name, const std::string& oid)
{
    COidHandle<CpoSTReference> reference;
    if (FAILED(reference.DeStringify(oid)) || reference.IsNull())
        return {};
    std::string templateName;
    std::string answers;
    quill::RunTransaction("DescribeLink", objsvc::TransMode::Read, QUILL_HERE(kSource), [&](CTransToken&) {
        // Both strings live outside the transaction body, so a body that ran a second time would
        // otherwise append its answers to those of the first run.
        templateName.clear();
        answers.clear();
        if (COidHandle<CpoSTTemplate> templ = reference->GetTemplate(); templ.NotNull())
            templateName = templ->GetName();
        for (const objsvc::snapshot::Answer& answer : reference->GetAnswers()) {
            COidHandle<CpoPObject> question;
            question.DeStringify(answer.question);
            // The separator goes before every answer but the first: a question A answered x and a
            // question B answered y give "A = x, B = y".
            answers += answers.empty() ? "" : ", ";
            // A question whose handle is null is shown by its stored string in place of its name,
            // so its answer still appears in the list.
            answers += (question.NotNull() ? question->GetName() : answer.question) + " = ";
            answers += answer.answer.empty() ? quill::LoadString(quill::IDS_DESCRIBE_NOT_ANSWERED) : answer.answer;
        }
    });
    // The order decides when both checks fail: a template that has changed and is also invalid is
    // reported as changed.
    const UINT status = !quill::links::IsVersionSame(reference)            ? quill::IDS_DESCRIBE_TEMPLATE_CHANGED
                        : !quill::links::IsTemplateValid(reference, false) ? quill::IDS_DESCRIBE_TEMPLATE_INVALID
                                                                           : quill::IDS_DESCRIBE_TEMPLATE_SAME;
    return FormatMessageText(quill::IDS_DESCRIBE_LINK,
                             {name, templateName, quill::LoadString(status),
                              answers.empty() ? quill::LoadString(quill::IDS_DESCRIBE_NO_ANSWERS)
                                              : FormatMessageText(quill::IDS_DESCRIBE_ANSWERS, {answers})});
}

// The name inside the question marker that holds `column` of `line`:
// markers pair up from the start of the line, and a column after an opening
// marker up to its closing one lies inside.
std::string MarkerNameAt(const std::string& line, int column)
{
    const std::size_t at = static_cast<std::size_t>(column);
    for (std::size_t open = line.find(quill::links::kQuestionMarker); open != std::string::npos;) {
        const std::size_t close = line.find(quill::links::kQuestionMarker, open + 1);
        // An opening marker without a partner ends the search, so the text after it never counts
        // as a name.
        if (close == std::string::npos)
            return {};
        // With markers at columns 4 and 9, columns 5 to 9 match and the name is the four
        // characters from 5 to 8. Column 4, just before the opening marker, does not match.
        if (open < at && at <= close)
            return line.substr(open + 1, close - open - 1);
        // The search resumes after the closing marker, so that one is never taken for the next
        // opening. With pairs at 4 and 9 and at 12 and 15, column 10 lies in neither and gives "".
        open = line.find(quill::links::kQuestionMarker, close + 1);
    }
    return {};
}

std::string DescribeQuestion(const std::string& name, const quill::links::QuestionList& questions)
{
    std::string type;
    // Names and oids are parallel lists, and the loop stops at the end of the shorter one. The
    // first entry with the name decides: if its oid cannot be read, no later entry is tried.
    for (std::size_t i = 0; i < questions.names.size() && i < questions.oids.size(); ++i) {
        if (questions.names[i] != name)
            continue;
        COidHandle<CpoSubstitutionQuestion> question;
        if (FAILED(question.DeStringify(questions.oids[i])))
            break;
        quill::RunTransaction("DescribeQuestion", objsvc::TransMode::Read, QUILL_HERE(kSource), [&](CTransToken&) {
            type = question.NotNull() ? question->GetQuestionType() : std::string();
        });
        break;
    }
    // An unknown name, a null question and an empty type all end here with an empty type, and so
    // with no description.
    return type.empty() ? std::string() : FormatMessageText(quill::IDS_DESCRIBE_QUESTION, {name, type});
}

} // namespace

// The link test comes first, so a question marker on a link line is never described as a question.
// An empty result means there is nothing to tell.
std::string CQuillModel::DescribeProtectedAt(int line, int column) const
{
    if (m_pDocument == nullptr || line < 0 || line >= GetLineCount())
        return {};
    if (quill::IsLinkLineOf(*this, line)) {
        const std::string name = quill::links::GetLinkName(BlockTextAt(*this, line));
        // The text holds only the link's name; the document's reference list supplies its oid. A
        // negative entry means that the name is not in the list.
        const long entry = m_pDocument->GetReferences().FindName(name);
        return name.empty() || entry < 0
                   ? std::string()
                   : DescribeLink(name, m_pDocument->GetReferences()[static_cast<std::size_t>(entry)].oid);
    }
    const std::string text = quill::LineTextOf(*this, line);
    if (m_questionMarkerFlag == 0 || !quill::IsInsideQuestionMarker(text, column))
        return {};
    return DescribeQuestion(MarkerNameAt(text, column), m_pDocument->GetQuestions());
}
